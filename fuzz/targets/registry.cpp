// The registry over a package folder: the first byte picks the table the rest replaces (plain;
// enciphered as the package stores it); every other table is the game's own. The registry is read
// once and each input is read into its one table. The game's own table comes back before an input
// replaces another one: libFuzzer mutates one input several times in a row, mostly keeping its
// first byte, so most inputs spare the reading of the game's table.
#include "Battle/AnimationConfigManager.h"
#include "FuzzSupport.h"
#include "Manager/GlobalManager.h"

namespace {
std::string s_replaced;  // the table an input replaced, until the game's own is back

void readTable(const std::string& table) {
    if (table == "animation.cfg") {
        AnimationConfigManager::destroyInstance();
        AnimationConfigManager::getInstance();
    } else {
        GlobalManager::getInstance()->reloadTable(table);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size < 1) return 0;
    GlobalManager* registry = GlobalManager::getInstance();
    const std::string table = fuzz::kTables[data[0] % fuzz::kTableCount];
    if (!s_replaced.empty() && s_replaced != table) {
        fuzz::restoreTable(s_replaced);
        readTable(s_replaced);
    }
    s_replaced = table;
    fuzz::writePackageFile("config/" + table, fuzz::text(data + 1, size - 1), true);
    readTable(table);
    registry->getHeroCardMaxLevel("W");
    registry->getLastChapterTier();
    registry->getChestConfig(1, 1);
    return 0;
}
