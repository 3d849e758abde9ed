#pragma once
#include <set>
#include <string>

#include "engine/base/RefMap.h"

namespace eng::ui {
class Widget;
}

// How a layout template is read: 0 the binary ".csb" form the game ships, 1 the JSON form.
enum LayoutTemplateLoadingType { LAYOUT_TEMPLATE_BINARY = 0, LAYOUT_TEMPLATE_JSON = 1 };

// Caches that live for the run: the folders known to exist in the data directory, and the widget
// trees of the layout files (read once, copied by every panel made from them).
class GameCacheManager {
public:
    static GameCacheManager* getInstance();
    // Tests only: the next getInstance() starts empty.
    static void destroyInstance();

    bool hasFolderCache(const std::string& folder) const;
    void addFolderCache(const std::string& folder);

    // The tree read from the file, read on first use; null when the file cannot be read. The tree
    // is never shown: panels copy it.
    eng::ui::Widget* getLayoutTemplate(const char* fileName, LayoutTemplateLoadingType type);
    // Drops every template (on each scene change).
    void removeAllCache();

private:
    GameCacheManager() = default;
    bool init();

    std::set<std::string> _folderCache;
    eng::RefStringMap<eng::ui::Widget> _layoutTemplates;
};
