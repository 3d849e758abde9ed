#pragma once
#include <string>

class BattleInfo;

// Two line-ups from a JSON file, fought as a campaign battle: side B becomes a chapter of its
// own (level, energy and hit-point buffs in percent, heroes, items), side A the player's troops
// (level, hero cards at their levels, items in the inventory). The form:
//   {"tier": 1,
//    "a": {"level": 5, "heroes": [{"prototype_id": 102, "level": 3, "skill1_level": 2}],
//          "items": [{"prototype_id": 201, "count": 2}]},
//    "b": {"level": 5, "energy_gen_buff": 100, "hp_buff": 100, "heroes": [...], "items": [...]}}
// Missing numbers take the defaults tier 1, level 1, buffs 100, hero level 1, item count 1;
// skill levels left out keep the game's own (a chapter hero's level + title - 1, a card's 1).
class LineupFile {
public:
    // Autoreleased; null with a message for a file that cannot be read or names what the game
    // does not have.
    static BattleInfo* makeBattleInfo(const std::string& path, std::string& error);
};
