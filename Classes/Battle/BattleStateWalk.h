#pragma once

class BattleManager;

// Receives the battle state field by field: what a digest hashes and a dump prints, from one list
// of fields so that the two never disagree.
class BattleStateVisitor {
public:
    virtual ~BattleStateVisitor() = default;
    // An object of the state ("unit", "camp", "building", ...) with its stable id in the battle.
    virtual void beginObject(const char* kind, int id) = 0;
    virtual void intField(const char* name, long long value) = 0;
    virtual void floatField(const char* name, float value) = 0;
    // One of a map of timers, by its type.
    virtual void timerField(const char* name, int type, float seconds) = 0;
};

// The battle state that replays must reproduce, in a fixed order. Only simulation state goes in:
// nothing drawn, nothing of the screen.
class BattleStateWalk {
public:
    // Every unit the battle has had (castles and heroes, living or fallen) in the order they joined;
    // a unit's id is its place in that order, and targets are named by it (-1 for none).
    static void units(BattleManager* manager, BattleStateVisitor& visitor);
    // Both camps: energy, population, control state, buildings, trainable heroes, items, timers.
    static void camps(BattleManager* manager, BattleStateVisitor& visitor);
    // The projectiles in flight, in the order launched.
    static void projectiles(BattleManager* manager, BattleStateVisitor& visitor);
};
