// The HUD only shows the battle: a replay fought with the battle scene and its HUD ends exactly as
// the same replay fought headless.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "HudFixture.h"
#include "engine/core/Director.h"

namespace {

using pmtest::HudTest;

// What two runs are compared by: the battle clock, both castles' hit points and both camps'
// energy. Energy is included because it can show a difference that has not yet reached a castle.
struct Outcome {
    int time = 0;
    int hpA = 0;
    int hpB = 0;
    int energyA = 0;
    int energyB = 0;
    bool operator==(const Outcome& o) const {
        return time == o.time && hpA == o.hpA && hpB == o.hpB && energyA == o.energyA && energyB == o.energyB;
    }
};

class HudDeterminismTest : public HudTest {
protected:
    Outcome outcome() {
        return {manager()->getBattleGameTime(), camp(true)->getCampBattleUnitItem()->getHp(),
                camp(false)->getCampBattleUnitItem()->getHp(), camp(true)->getEnergy(), camp(false)->getEnergy()};
    }
};

TEST_F(HudDeterminismTest, AReplayOnTheHudEndsAsTheSameReplayHeadless) {
    // A live battle of two camp AIs, kept.
    startChapter(1);
    // The player's camp is handed to an AI as well, so both sides act and the record holds actions
    // of both.
    camp(true)->setIsAI(true);
    // The limit of 40000 frames, about 667 s at 60 a second, keeps a battle without an end from
    // hanging the test. The comparison relies on the ending and stopped states coming after the
    // running one.
    for (int i = 0; i < 40000 && manager()->getBattleState() < BattleEnding; ++i) frame(1.0f / 60.0f);
    ASSERT_GE(manager()->getBattleState(), BattleEnding);
    BattleRecord* record = manager()->getBattleRecord();
    // Held by the test, because the manager moves on to other battles while the record is still
    // needed for two replays.
    record->retain();

    startReplay(record);
    for (int i = 0; i < 40000 && manager()->getBattleState() < BattleEnding; ++i) frame(1.0f / 60.0f);
    // Read before the next battle starts, since that one uses the same manager and camps.
    Outcome headless = outcome();

    enterReplay(record);
    untilStarted();
    // Here the director's main loop drives the battle, so the scene and HUD update along with it.
    for (int i = 0; i < 40000 && manager()->getBattleState() < BattleEnding; ++i) frames(1);
    Outcome shown = outcome();
    record->release();
    EXPECT_TRUE(headless == shown) << headless.time << " " << shown.time << " / " << headless.hpA << " " << shown.hpA
                                   << " / " << headless.hpB << " " << shown.hpB;
    // Rules out two battles that agree only because neither ever ran.
    EXPECT_GT(headless.time, 0);
}

}  // namespace
