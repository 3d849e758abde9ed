#pragma once
#include <string>

#include <json/json.h>

class BattleManager;

// How a battle came out, as battlesim reports and verifies it.
struct SimOutcome {
    std::string winner = "none";  // "A", "B", or "none" when the time ran out first
    long long totalTimeMs = 0;
    int stars = 0;
    long long ticks = 0;
    int castleHp[2] = {0, 0};
    int trained[2] = {0, 0};
    int lost[2] = {0, 0};
    int points = 0;
    std::string digest;

    // Read when the battle has just ended (or been cut off): decided tells which.
    static SimOutcome take(BattleManager* manager, bool decided);

    // The --json object: "winner", "total_time_ms", "stars", "ticks", "castle_hp", "trained",
    // "lost", "points", "digest".
    Json::Value toJson() const;
    // One line for people.
    std::string summary(const std::string& title) const;
};
