// Two camps steered by hand fight chapter 1 to a castle's fall; the kept record replays to the
// same end at another frame rate.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroCreatingInfo.h"
#include "BattleFixture.h"
#include "Data/BuildingInfo.h"
#include "Data/PlayerInfo.h"

namespace {

using pmtest::BattleTest;

class WholeBattleTest : public BattleTest {
protected:
    // Trains whatever it can, upgrades its generator, then its house, and attacks once it has
    // `attackAt` units, withdrawing again when it is down to one.
    static void steer(CampController* camp, int attackAt) {
        for (HeroCreatingInfo* creating : camp->getHeroCreatingInfoArray())
            if (creating->enableCreateHeroBattleUnitItem()) creating->nextActionCreateHeroBattleUnitItem();
        for (int type : {1, 2}) {
            BuildingInfo* building = camp->getBuildingInfo(type);
            if (building->enableUpgrade()) {
                building->nextActionUpgrading();
                break;
            }
        }
        size_t living = 0;
        for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray()) living += unit->isAlive() ? 1 : 0;
        if (living >= static_cast<size_t>(attackAt)) camp->setNextControlState(1);
        else if (living <= 1 && camp->getCurControlState() == 1) camp->setNextControlState(2);
    }

    // Runs frames of dt until the battle stops; the number of frames run.
    int fight(float dt, bool steering) {
        int frames = 0;
        while (manager()->getBattleState() != BattleStopped && frames < 400000) {
            frame(dt);
            ++frames;
            if (steering && manager()->getBattleState() == BattleRunning) {
                steer(camp(true), 4);
                steer(camp(false), 100);
            }
        }
        return frames;
    }
};

TEST_F(WholeBattleTest, HandSteeredChapterEndsAtACastleAndReplaysExactly) {
    startChapter(1);
    BattleRecord* record = manager()->getBattleRecord();
    record->retain();
    fight(0.05f, true);
    ASSERT_EQ(manager()->getBattleState(), BattleStopped);
    int endTime = manager()->getBattleGameTime();
    bool won = !camp(true)->isDefeated();
    int castleA = camp(true)->getCampBattleUnitItem()->getHp();
    int castleB = camp(false)->getCampBattleUnitItem()->getHp();
    int trainedA = camp(true)->getTotalHeroTrainingCount();
    int trainedB = camp(false)->getTotalHeroTrainingCount();
    EXPECT_TRUE(castleA == 0 || castleB == 0);
    EXPECT_GT(trainedA, 4);
    EXPECT_EQ(record->getTotalTime(), endTime);
    EXPECT_EQ(record->getWinner(), won ? 1 : 0);
    EXPECT_FALSE(record->getRecordPointArray().empty());
    if (won) EXPECT_GT(PlayerInfo::getInstance()->getChapterStarRecord(1), 0);

    // The same battle again from its record, at 30 frames a second.
    BattleInfo* replay = BattleInfo::create();
    replay->setBattleType(BattleInfo::BattleReplay);
    replay->setBattleRecord(record);
    size_t points = record->getRecordPointArray().size();
    manager()->setBattleInfo(replay);
    manager()->ready();
    manager()->startGame();
    fight(1.0f / 30.0f, false);
    EXPECT_EQ(manager()->getBattleGameTime(), endTime);
    EXPECT_EQ(camp(true)->getCampBattleUnitItem()->getHp(), castleA);
    EXPECT_EQ(camp(false)->getCampBattleUnitItem()->getHp(), castleB);
    EXPECT_EQ(camp(true)->getTotalHeroTrainingCount(), trainedA);
    EXPECT_EQ(camp(false)->getTotalHeroTrainingCount(), trainedB);
    EXPECT_EQ(replay->isVictory(), won);
    // A replay leaves its record as it was.
    EXPECT_EQ(record->getRecordPointArray().size(), points);
    EXPECT_EQ(record->getTotalTime(), endTime);
    record->release();
}

}  // namespace
