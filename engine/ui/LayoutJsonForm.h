#pragma once
#include <string>

#include "engine/ui/LayoutDocument.h"

namespace eng::ui {

// The JSON form of a layout file:
//   { "version": "1.6.0.0", "designWidth": 1280, "designHeight": 720, "textures": [...],
//     "widgetTree": { "classname": "Panel", "options": {...}, "children": [ ... ] } }
// False with a message in error when the text is no JSON or the tree is malformed.
bool layoutFromJsonText(const std::string& text, LayoutDocument& out, std::string& error);
// False with a message when the value is not a layout document.
bool layoutFromJsonValue(const Json::Value& root, LayoutDocument& out, std::string& error);
Json::Value layoutToJsonValue(const LayoutDocument& doc);

}  // namespace eng::ui
