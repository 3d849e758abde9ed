#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: a package made once from the game's own tables (the seeds of the
// registry target) and a data directory, both held in memory (no input writes, syncs or reads a
// file), files written into either as the game would find them, and the game's singletons
// forgotten between inputs so each input starts the game afresh. Only the one picture the seed
// sheets and fonts name lies on disk in the package folder.
namespace fuzz {

// The tables of the registry target, in the order of its first input byte.
constexpr const char* kTables[] = {
    "hero_prototype.cfg", "building.cfg",    "projectile.cfg",     "player_level.cfg",   "player_level_unlock.cfg",
    "skill_prototype.cfg", "skill_level.cfg", "campaign_chapter.cfg", "item_prototype.cfg", "pay_package.cfg",
    "achievement.cfg",    "crusade_event.cfg", "hero_card_level.cfg", "chest.cfg",         "key_value_int.cfg",
    "key_value_string.cfg", "animation.cfg"};
constexpr size_t kTableCount = sizeof(kTables) / sizeof(kTables[0]);

// Sets PEBBLEMARCH_PACKAGE_DIR and PEBBLEMARCH_DATA_DIR to folders of this process, the package
// holding the game's tables; runs once, every later call does nothing.
void setUp();
const std::string& packageDir();
const std::string& dataDir();

std::string text(const uint8_t* data, size_t size);
// Writes bytes to NAME below the package or the data directory, enciphered with the data-file
// cipher when cipher is true (as tables and data files are stored).
void writePackageFile(const std::string& name, const std::string& bytes, bool cipher);
void writeDataFile(const std::string& name, const std::string& bytes, bool cipher);
// Puts the game's own table back after a target replaced it.
void restoreTable(const std::string& name);
// Forgets the player's singletons (settings, player state, ad counters, caches) and empties the
// data directory in memory: the next use reads the data files anew. The tables stay loaded.
void resetPlayer();

}  // namespace fuzz
