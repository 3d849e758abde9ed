#pragma once
#include <cstdint>
#include <string>

class BattleManager;

// A fingerprint of the state of a battle: the clock, both camps and every unit the battle has
// had (castles and heroes, living or fallen), in the order they joined. Two runs that took the
// same path give the same digest; one differing hit point or position changes it.
class BattleDigest {
public:
    static std::string ofBattle(BattleManager* manager);

    void addInt(int64_t value);
    void addFloat(float value);
    std::string hex() const;

private:
    // FNV-1a, 64 bits.
    uint64_t _hash = 14695981039346656037ull;
};
