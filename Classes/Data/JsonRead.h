#pragma once
#include <string>

#include <json/json.h>

// Reading fields of JSON documents that come from files or from the Java side, where a field may
// be missing or of another type: each answers the default then instead of throwing.
class JsonRead {
public:
    static int getInt(const Json::Value& object, const char* key, int defaultValue);
    static double getDouble(const Json::Value& object, const char* key, double defaultValue);
    static bool getBool(const Json::Value& object, const char* key, bool defaultValue);
    // Numbers and booleans are given as their text.
    static std::string getString(const Json::Value& object, const char* key, const std::string& defaultValue);
};
