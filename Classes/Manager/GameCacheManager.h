#pragma once
#include <set>
#include <string>

// Caches that live for the run: the folders known to exist in the data directory.
class GameCacheManager {
public:
    static GameCacheManager* getInstance();
    // Tests only: the next getInstance() starts empty.
    static void destroyInstance();

    bool hasFolderCache(const std::string& folder) const;
    void addFolderCache(const std::string& folder);

private:
    GameCacheManager() = default;
    bool init();

    std::set<std::string> _folderCache;
};
