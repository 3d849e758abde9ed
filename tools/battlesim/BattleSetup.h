#pragma once
#include <string>

#include <json/json.h>

class BattleInfo;
struct SimOptions;

// Builds the description of the battle the options ask for, as the game's screens would: a
// campaign chapter, a crusade battle at an index, two line-ups, or the replay of a record.
class BattleSetup {
public:
    // Autoreleased; null with a message when the chapter, tier, file or record does not exist.
    // For a replay, storedOutcome receives what the record says the battle came to (null when it
    // says nothing).
    static BattleInfo* make(const SimOptions& options, Json::Value& storedOutcome, std::string& error);
};
