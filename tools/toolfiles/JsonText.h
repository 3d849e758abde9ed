#pragma once
#include <string>

#include <json/json.h>

namespace toolfiles {

// The first error of jsoncpp's report ("* Line 3, Column 7\n  Missing ','...") as one line:
// "line 3, column 7: Missing ','...".
std::string firstJsonError(const std::string& report);

// text as one JSON document, strictly: no comments, no duplicate keys, nothing after it, nested at
// most maxDepth levels. False with one line of why.
bool parseStrictJson(const std::string& text, int maxDepth, Json::Value& root, std::string& why);

}  // namespace toolfiles
