/*
 * Keeps a singleton made on first use with two independent caches: folder names in a set and
 * widget trees by file name. A template request is answered from the map when it can be; otherwise
 * the file is read and its tree stored.
 */
#include "Manager/GameCacheManager.h"

#include "UI/KelGUIReader.h"
#include "engine/ui/Widget.h"

namespace {
GameCacheManager* instance = nullptr;
}

GameCacheManager* GameCacheManager::getInstance() {
    if (!instance) {
        instance = new GameCacheManager();
        instance->init();
    }
    return instance;
}

void GameCacheManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool GameCacheManager::init() { return true; }

bool GameCacheManager::hasFolderCache(const std::string& folder) const { return _folderCache.count(folder) > 0; }

void GameCacheManager::addFolderCache(const std::string& folder) { _folderCache.insert(folder); }

eng::ui::Widget* GameCacheManager::getLayoutTemplate(const char* fileName, LayoutTemplateLoadingType type) {
    if (!fileName) return nullptr;
    // The key is the file name alone, so type has no effect once a tree is cached.
    if (eng::ui::Widget* cached = _layoutTemplates.at(fileName)) return cached;
    KelGUIReader* reader = KelGUIReader::shareReader();
    eng::ui::Widget* tree = type == LAYOUT_TEMPLATE_JSON ? reader->widgetFromJsonFile(fileName)
                                                         : reader->widgetFromBinaryFile(fileName);
    // A failed read is not stored, so the next request tries the file again.
    if (tree) _layoutTemplates.insert(fileName, tree);
    return tree;
}

void GameCacheManager::removeAllCache() { _layoutTemplates.clear(); }
