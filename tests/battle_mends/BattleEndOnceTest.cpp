// The end of a battle runs once: leaving twice, pausing in the end countdown, both castles falling
// in one tick, and a castle that starts without hit points.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ProjectileSprite.h"
#include "BattleFixture.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"

namespace {

using pmtest::BattleTest;

class BattleEndOnceTest : public BattleTest {
protected:
    // Brings a running chapter battle into its end countdown. A few ticks run first so that the
    // castle falls in a battle under way, and the blow is far larger than its hit points.
    void winChapterOne() {
        startChapter(1);
        frame(0.1f);
        runTicks(3);
        camp(false)->getCampBattleUnitItem()->changeHp(-1000000, false, false);
        ASSERT_EQ(manager()->getBattleState(), BattleEnding);
    }
    int victories() { return PlayerInfo::getInstance()->getChapterVictoryCount(1); }
    // Counts in steps of a tenth of a second, so 3.4 means about 34 frames, just enough for the
    // end countdown to run out.
    void framesOf(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) frame(0.1f);
    }
};

TEST_F(BattleEndOnceTest, LeavingTwicePaysTheVictoryOnce) {
    winChapterOne();
    manager()->battleStop();
    // The second call finds the battle already stopped and must change nothing, or the chapter
    // would count two victories.
    manager()->battleStop();
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_EQ(victories(), 1);
    EXPECT_TRUE(manager()->getBattleInfo()->isVictory());
}

TEST_F(BattleEndOnceTest, PauseInTheEndCountdownContinuesTheCountdownNotTheBattle) {
    winChapterOne();
    // The battle clock is kept from the moment the castle fell. It must read the same at the very
    // end, which shows that neither the pause nor the countdown after it lets the battle tick on.
    int clock = manager()->getBattleGameTime();
    manager()->battlePause(false);
    // Five seconds are longer than the whole countdown, so a countdown that ran on during the
    // pause would already have stopped the battle.
    framesOf(5.0f);
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    manager()->battleContinue();
    EXPECT_EQ(manager()->getBattleState(), BattleEnding);
    framesOf(3.4f);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_EQ(manager()->getBattleGameTime(), clock);
    EXPECT_EQ(victories(), 1);
}

TEST_F(BattleEndOnceTest, LeavingAPauseOfTheEndCountdownKeepsTheDecidedVictory) {
    winChapterOne();
    manager()->battlePause(true);
    // The battle is stopped from the paused state, not from the ending one. The result must come
    // from the castle that already fell, so leaving here does not count as giving up.
    manager()->battleStop();
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_TRUE(manager()->getBattleInfo()->isVictory());
    EXPECT_EQ(manager()->getBattleRecord()->getWinner(), 1);
    EXPECT_EQ(victories(), 1);
}

TEST_F(BattleEndOnceTest, BothCastlesFallingInOneTickIsADefeat) {
    startChapter(1);
    // Player B is kept from acting on its own, so that nothing but the two shots decides the
    // battle.
    camp(false)->setIsAI(false);
    frame(0.1f);
    runTicks(2);
    // One shot at each castle from the same distance: both land in the same tick, player A's
    // shot first in the projectile list.
    ProjectileConfig* arrow = GlobalManager::getInstance()->getProjectileConfig("Arrow");
    // Each side shoots from 200 in front of the other's castle, which has one hit point left.
    // Player A's shot is added first, so the enemy castle falls first within the tick, and the
    // result still has to be a defeat.
    for (bool isPlayerA : {true, false}) {
        CampBattleUnitItem* target = camp(!isPlayerA)->getCampBattleUnitItem();
        target->setHp(1);
        eng::Vec2 from = target->getGamePos() + eng::Vec2(isPlayerA ? -200.0f : 200.0f, 0.0f);
        HeroBattleUnitItem* shooter = idle(spawnAt(isPlayerA, 101, from.x, from.y));
        ProjectileSprite* shot = ProjectileSprite::create(arrow, shooter, target, 40, DamageNormal);
        shot->setGamePos(from, true);
        manager()->addProjectileSprite(shot);
    }
    // The loop ends as soon as the battle is no longer running. Its limit of 100 frames, ten
    // seconds, lets a shot that never lands fail the next check instead of hanging the test.
    for (int i = 0; i < 100 && manager()->getBattleState() == BattleRunning; ++i) frame(0.1f);
    ASSERT_EQ(manager()->getBattleState(), BattleEnding);
    EXPECT_TRUE(camp(true)->isDefeated());
    EXPECT_TRUE(camp(false)->isDefeated());
    EXPECT_FALSE(manager()->getBattleInfo()->isVictory());
    EXPECT_EQ(manager()->getBattleRecord()->getWinner(), 0);
    EXPECT_EQ(victories(), 0);
}

TEST_F(BattleEndOnceTest, CastleWithoutHitPointsEndsTheBattleAtTheStart) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    record->setPlayerBHpBuff(0);
    startReplay(record);
    // With a factor of zero the castle has no hit points from the start. No blow ever falls on it,
    // so the start itself must notice this and go straight into the end countdown.
    EXPECT_EQ(manager()->getBattleState(), BattleEnding);
    EXPECT_TRUE(manager()->getBattleInfo()->isVictory());
    framesOf(3.4f);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
}

}  // namespace
