#include "Manager/GameCacheManager.h"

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
