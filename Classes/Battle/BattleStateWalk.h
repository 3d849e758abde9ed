#pragma once

class BattleManager;

// Receives the battle state field by field: what a digest hashes and a dump prints, from one list
// of fields so that the two never disagree.
class BattleStateVisitor {
public:
    virtual ~BattleStateVisitor() = default;
    // An object of the state ("unit", "camp", "building", ...) with its stable id in the battle.
    virtual void beginObject(const char* kind, long long id) = 0;
    virtual void intField(const char* name, long long value) = 0;
    // A unit named by its stable id (BattleStateWalk::unitId), -1 for none.
    virtual void idField(const char* name, long long id) { intField(name, id); }
    virtual void floatField(const char* name, float value) = 0;
    // One of a map of timers, by its type.
    virtual void timerField(const char* name, int type, float seconds) = 0;
};

// The battle state that replays must reproduce, in a fixed order. Only simulation state goes in:
// nothing drawn, nothing of the screen.
class BattleStateWalk {
public:
    // Ids of camp B's units start here.
    static constexpr long long kCampIdStride = 1 << 20;
    // A unit's id: its camp and its training serial number (0 for the castle), so the same unit has
    // the same id in every run and the ids of the fallen need no list of them.
    static long long unitId(bool isPlayerA, int index);
    // The units on the field, castle first, then the heroes by serial number, camp A then camp B;
    // targets are named by id (-1 for none).
    static void units(BattleManager* manager, BattleStateVisitor& visitor);
    // Both camps: energy, population, control state, buildings, trainable heroes, items, timers.
    static void camps(BattleManager* manager, BattleStateVisitor& visitor);
    // The projectiles in flight, in the order launched.
    static void projectiles(BattleManager* manager, BattleStateVisitor& visitor);
};
