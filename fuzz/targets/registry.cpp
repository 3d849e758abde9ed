// The whole registry over a package folder: the first byte picks the table the rest replaces
// (plain; enciphered as the package stores it); every other table is the game's own.
#include "Battle/AnimationConfigManager.h"
#include "FuzzSupport.h"
#include "Manager/GlobalManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1) return 0;
    const std::string table = fuzz::kTables[data[0] % fuzz::kTableCount];
    fuzz::writePackageFile("config/" + table, fuzz::text(data + 1, size - 1), true);
    fuzz::resetGame();
    GlobalManager* registry = GlobalManager::getInstance();
    registry->getHeroCardMaxLevel("W");
    registry->getLastChapterTier();
    AnimationConfigManager::getInstance();
    fuzz::resetGame();
    fuzz::restoreTable(table);
    return 0;
}
