#pragma once
#include <initializer_list>
#include <utility>

#include "support/TempDataDir.h"

class BattleManager;
class BattleRecord;
class CampController;
class HeroBattleUnitItem;
class HeroInfo;

namespace pmtest {

// The game's own package, a fresh data directory and a fresh battle manager for each test.
class BattleTest : public DataDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    BattleManager* manager();
    CampController* camp(bool isPlayerA);
    // A record of two sides: (prototype id, level) heroes, levels, buffs in percent.
    static BattleRecord* makeRecord(std::initializer_list<std::pair<int, int>> heroesA,
                                    std::initializer_list<std::pair<int, int>> heroesB, int levelA = 1, int levelB = 1,
                                    int energyBuff = 100, int hpBuff = 100);
    static HeroInfo* makeHero(int prototypeId, int level = 1);
    // Fights the record as a replay (nothing recorded, no AI): ready and started.
    void startReplay(BattleRecord* record);
    // Fights chapter 1 of the campaign as the new player: ready and started.
    void startChapter(int chapterId = 1);
    // One frame of dt seconds of scaled time.
    void frame(float dt);
    // Frames of 0.1 s until the battle clock has advanced by count ticks.
    void runTicks(int count);
    // A unit of camp A or B trained at once, without its costs and conditions.
    HeroBattleUnitItem* spawn(bool isPlayerA, int prototypeId, int level = 1);
    // The same, standing at a battlefield point.
    HeroBattleUnitItem* spawnAt(bool isPlayerA, int prototypeId, float x, float y, int level = 1);
    // A unit that never acts on its own, so only what a test does to it changes anything.
    static HeroBattleUnitItem* idle(HeroBattleUnitItem* unit);
};

// An empty battle fought as a replay, its units placed idle where the test stands them.
class IdleBattleTest : public BattleTest {
protected:
    void SetUp() override;
    HeroBattleUnitItem* at(bool isPlayerA, int prototypeId, float x, float y, int level = 1) {
        return idle(spawnAt(isPlayerA, prototypeId, x, y, level));
    }
};

}  // namespace pmtest
