#pragma once
#include <string>
#include <vector>

#include <json/json.h>

#include "engine/base/Geometry.h"

namespace eng::ui {

// One widget of a layout file: its class name as the editor writes it ("Panel", "Button",
// "TextArea", ...), its properties (common ones and those of its kind, see assets/layouts/FORMAT.md)
// and its children in drawing order.
struct LayoutRecord {
    std::string className;
    Json::Value options{Json::objectValue};
    std::vector<LayoutRecord> children;

    bool operator==(const LayoutRecord& o) const {
        return className == o.className && options == o.options && children == o.children;
    }
    bool operator!=(const LayoutRecord& o) const { return !(*this == o); }
};

// A whole layout file, the same tree in its JSON and its binary (.csb) form.
struct LayoutDocument {
    std::string version;
    Size designSize;
    std::vector<std::string> textures;  // sprite sheets (.plist) the widgets' images come from
    LayoutRecord root;

    bool operator==(const LayoutDocument& o) const {
        return version == o.version && designSize == o.designSize && textures == o.textures &&
               root == o.root;
    }
};

}  // namespace eng::ui
