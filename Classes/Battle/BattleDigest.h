#pragma once
#include <cstdint>
#include <string>

#include "Battle/BattleStateWalk.h"
#include "Battle/DigestTrail.h"

class BattleManager;

// Fingerprints of a battle. Two runs that took the same path give the same digests; one differing
// hit point or position changes them. Floats go in bit for bit: a replay computes the very same
// numbers, so nothing is rounded away.
class BattleDigest : public BattleStateVisitor {
public:
    // The final state: the clock, both camps and every unit the battle has had, in the order they
    // joined (16 hex digits). Its fields stay as they are, or stored outcomes would stop verifying.
    static std::string ofBattle(BattleManager* manager);
    // One second of the trail: units, camps and projectiles, each folded to 32 bits.
    static DigestTrail::Entry trailEntry(BattleManager* manager);
    // The battle tables of the package (heroes, skills, projectiles, buildings, levels, items) as
    // 16 hex digits; read once a run. A record keeps it to tell a battle fought with other tables.
    static const std::string& ofBattleTables();

    void addInt(int64_t value);
    void addFloat(float value);
    void addBytes(const unsigned char* bytes, size_t size);
    std::string hex() const;
    uint32_t word() const { return static_cast<uint32_t>(_hash ^ (_hash >> 32)); }

    // The trail's fields: a whole word at a time (it runs every battle second); the final digest
    // keeps its byte-wise form above.
    void beginObject(const char* kind, long long id) override;
    void intField(const char*, long long value) override { mixWord(static_cast<uint64_t>(value)); }
    void floatField(const char*, float value) override;
    void timerField(const char*, int type, float seconds) override;

private:
    void mixWord(uint64_t word) {
        _hash = (_hash ^ word) * 1099511628211ull;
        _hash ^= _hash >> 29;
    }
    // FNV-1a, 64 bits.
    uint64_t _hash = 14695981039346656037ull;
};
