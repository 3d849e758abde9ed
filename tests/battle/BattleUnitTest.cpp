// Units: the closest-enemy scan, hit points with shields and undying, rage, the attack cycle, stun
// and control switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "BattleFixture.h"
#include "engine/core/Sprite.h"

namespace {

using pmtest::BattleTest;

// Checks single units in a replay with an empty record, where the two castles and the units a test
// places are the whole battle. Units are put at exact positions and driven by calling their own
// methods with a time step, mostly ticks of 0.1 s, so the number of steps can be worked out by
// hand. A strike follows the path playAttack, StateAttackPre, StateAttackAfter, with
// refreshWithTimer moving it on. Hit points go through changeHp, which also feeds shield, undying,
// rage and death. The closest enemy is a stored result that changes while the scan is refreshed,
// so tests scan again after altering the field.
class BattleUnitTest : public BattleTest {
protected:
    // The base set-up has to come first, since the replay is started on the manager it leaves
    // ready.
    void SetUp() override {
        BattleTest::SetUp();
        startReplay(makeRecord({}, {}));
    }
    HeroBattleUnitItem* at(bool isPlayerA, int prototypeId, float x, float y) {
        return spawnAt(isPlayerA, prototypeId, x, y);
    }
    // One full pass of the scan over the enemy heroes and the castle slot.
    static void scan(HeroBattleUnitItem* unit) {
        for (int i = 0; i < 12; ++i) unit->refreshClosestTargetUnitItem(0.1f);
    }
};

TEST_F(BattleUnitTest, ClosestEnemyTiesPreferTheSmallerVerticalGapThenKeepTheFirst) {
    HeroBattleUnitItem* self = at(true, 103, 400, 300);
    // Same distance from (400, 300) to their body boxes (80 before the own body range): one
    // level, one above.
    HeroBattleUnitItem* above = at(false, 103, 400, 420);
    // Placed second on purpose: if the first unit found won this tie, the one above would be
    // chosen.
    HeroBattleUnitItem* level = at(false, 103, 500, 300);
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), level);
    (void)above;

    // A fresh battle removes the earlier units, which would otherwise join the scan; the old
    // pointers are replaced before they are used again.
    BattleManager::destroyInstance();
    startReplay(makeRecord({}, {}));
    self = at(true, 103, 400, 300);
    HeroBattleUnitItem* first = at(false, 103, 500, 300);
    // 100 to the left instead of 100 to the right, on the same level: distance and vertical gap
    // both tie, so the order of placing decides.
    HeroBattleUnitItem* mirror = at(false, 103, 300, 300);
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), first);
    (void)mirror;
}

TEST_F(BattleUnitTest, OtherLinesAreNeverChosenAndTheCastleOnlyWhileNoneIsKnown) {
    HeroBattleUnitItem* self = at(true, 103, 400, 300);
    HeroBattleUnitItem* otherLine = at(false, 103, 420, 300);
    // This enemy is a mere 20 away, so distance alone would make it the choice; the line number
    // rules it out.
    otherLine->setLineNum(2);
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), camp(false)->getCampBattleUnitItem());
    // 500 away but in the same line: a hero found there replaces the castle as closest enemy.
    HeroBattleUnitItem* far = at(false, 103, 900, 300);
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), far);
    // Known enemy: the castle slot examines nothing, even though the castle is not farther.
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), far);
    // A dead closest enemy is forgotten.
    far->changeHp(-100000, false, false);
    // With the far hero dead and the near one still in another line, the choice falls back to the
    // castle.
    scan(self);
    EXPECT_EQ(self->getClosestEnemy(), camp(false)->getCampBattleUnitItem());
}

TEST_F(BattleUnitTest, ShieldAbsorbsFirstAndUndyingKeepsOneHitPoint) {
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    // Passing true yields a buff to fill in although the hero has had no shield so far.
    BattleBuffInfo* shield = hero->getBattleBufferInfo(BuffShield, true);
    shield->setBuffValue(BuffSubShield, 100);
    shield->setLeftTime(5.0f);
    int hp = hero->getHp();
    hero->changeHp(-60, true, true);
    EXPECT_EQ(hero->getHp(), hp);
    // 100 - 60 leaves 40 in the shield; a hit that is fully absorbed costs no hit points and earns
    // no rage.
    EXPECT_EQ(shield->getBuffValue(BuffSubShield), 40);
    EXPECT_EQ(hero->getRage(), 0);
    hero->changeHp(-50, true, true);
    // The remaining 40 take their part of the 50 and the other 10 reach the hit points.
    EXPECT_EQ(hero->getHp(), hp - 10);
    EXPECT_EQ(shield->getBuffValue(BuffSubShield), 0);

    HeroBattleUnitItem* undying = at(true, 103, 300, 300);
    undying->setTimer(TimerUndying, 3.0f);
    // Brings the unit down to 10 hit points, so the next hit of 50 would kill it without the
    // undying timer.
    undying->changeHp(-(undying->getHp() - 10), false, false);
    undying->changeHp(-50, true, false);
    EXPECT_EQ(undying->getHp(), 1);
    EXPECT_TRUE(undying->isAlive());
}

TEST_F(BattleUnitTest, RageGains) {
    // 103 has a first skill that is an initiative skill: room for 1000 rage.
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    ASSERT_EQ(hero->getMaxRage(), 1000);
    int total = hero->getTotalHp();
    struct Case {
        int delta;
        bool undying;
        int gain;
    };
    // The gain is the lost share of total hit points times 1400, cut to a whole number, and at
    // least 25. With a total of 1000, a loss of 100 would give 140, and a loss of 1 would give 1,
    // raised to 25. While undying, a fifth counts: 140 becomes 28, under the same minimum.
    const Case cases[] = {
        {-100, false, static_cast<int>(100000 * 1.4 / total)},
        {0, false, 25},
        {-1, false, 25},
        {-100, true, std::max(25, static_cast<int>(static_cast<int>(100000 * 1.4 / total) * 0.2))},
    };
    for (const Case& c : cases) {
        // Hit points, rage and the undying timer are all reset so that no case inherits from the
        // one before; a timer of 0 switches undying off.
        hero->setHp(total);
        hero->setRage(0);
        hero->setTimer(TimerUndying, c.undying ? 1.0f : 0.0f);
        hero->changeHp(c.delta, true, false);
        EXPECT_EQ(hero->getRage(), c.gain) << c.delta << " " << c.undying;
    }
    // A delivered strike gives 167.
    HeroBattleUnitItem* enemy = at(false, 103, 430, 300);
    // Rage from the table above is cleared, so what is read after the wind-up comes from the
    // strike.
    hero->setRage(0);
    hero->setTargetBattleUnitItem(enemy);
    hero->playAttack(0.1f);
    while (hero->getCurState() == StateAttackPre) hero->refreshWithTimer(0.1f);
    EXPECT_EQ(hero->getRage(), 167);
    EXPECT_LT(enemy->getHp(), enemy->getTotalHp());
    // Even the minimum gain of 25 would pass 1000 from here, so rage must stop at its maximum.
    hero->setRage(990);
    hero->changeHp(-100, true, false);
    EXPECT_EQ(hero->getRage(), 1000);
}

TEST_F(BattleUnitTest, DeathRunsOnceAndLeavesZero) {
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    hero->changeHp(-100000, false, false);
    EXPECT_EQ(hero->getHp(), 0);
    EXPECT_TRUE(hero->isDead());
    EXPECT_EQ(camp(true)->getHeroDeadCount(103), 1);
    // Setting zero again on a dead hero must not run the death a second time, or the camp would
    // count two dead.
    hero->setHp(0);
    EXPECT_EQ(camp(true)->getHeroDeadCount(103), 1);
    EXPECT_EQ(hero->getCurState(), StateDie);
}

TEST_F(BattleUnitTest, NormalDamageMeetsArmourAndACastleTakesItWhole) {
    HeroBattleUnitItem* attacker = at(true, 103, 400, 300);
    CampBattleUnitItem* castle = camp(false)->getCampBattleUnitItem();
    int hp = castle->getHp();
    EXPECT_EQ(attacker->attackWithTarget(castle, 100, DamageNormal), 100);
    EXPECT_EQ(castle->getHp(), hp - 100);

    HeroBattleUnitItem* target = at(false, 103, 450, 300);
    int armour = target->getCurArmor();
    // Armour below 70 keeps the expected damage above 30, so the plain subtraction is what gets
    // tested.
    ASSERT_LT(armour, 70);
    EXPECT_EQ(attacker->attackWithTarget(target, 100, DamageNormal), 100 - armour);
    // Skill damage passes armour by: the same target loses the full 100.
    EXPECT_EQ(attacker->attackWithTarget(target, 100, DamageSkill), 100);
}

TEST_F(BattleUnitTest, AttackSpeedBuffShortensTheWindUp) {
    // Hero 302 winds up for 0.6 s: six ticks plainly, five under a 30 % attack speed buff.
    for (int percent : {0, 30}) {
        HeroBattleUnitItem* hero = at(true, 302, 400, 300);
        HeroBattleUnitItem* target = at(false, 103, 500, 300);
        if (percent) {
            BattleBuffInfo* buff = BattleBuffInfo::create();
            buff->setBuffType(BuffFocusFire);
            buff->setBuffValue(BuffSubAttackSpeed, percent);
            buff->setLeftTime(10.0f);
            hero->addBattleBufferInfo(buff);
        }
        // The target is set by hand, so units left from the first pass cannot change whom this
        // archer shoots at.
        hero->setTargetBattleUnitItem(target);
        hero->playAttack(0.1f);
        ASSERT_EQ(hero->getCurState(), StateAttackPre);
        int steps = 0;
        // The limit of 20 steps lets a wind-up that does not end fail the test instead of hanging
        // it.
        while (hero->getCurState() == StateAttackPre && steps < 20) {
            hero->refreshWithTimer(0.1f);
            ++steps;
        }
        // 0.6 s fill six ticks of 0.1 s. The buff brings the wind-up to between 0.4 and 0.5 s, and
        // the started fifth tick counts in full.
        EXPECT_EQ(steps, percent ? 5 : 6);
        EXPECT_EQ(hero->getCurState(), StateAttackAfter);
        // The launch of the shot earned the archer its rage (as far as its skills hold any).
        EXPECT_EQ(hero->getRage(), std::min(167, hero->getMaxRage()));
    }
}

TEST_F(BattleUnitTest, SecondShorterStunLeavesTheLongerOne) {
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    hero->getDizzy(2.0f);
    hero->getDizzy(1.0f);
    // The longer time wins: the two stuns neither add up to 3 s nor shrink to 1 s.
    EXPECT_FLOAT_EQ(hero->getTimer(TimerStun), 2.0f);
    EXPECT_EQ(hero->getCurState(), StateControlled);
    for (int i = 0; i < 20; ++i) hero->refreshWithTimer(0.1f);
    EXPECT_EQ(hero->getCurState(), StateNone);
}

TEST_F(BattleUnitTest, SwitchingBetweenAttackAndDefencePausesTheHero) {
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    hero->setCurControlState(ControlAttack);
    // The first order after joining costs no pause; changing from attack to defence does.
    EXPECT_FLOAT_EQ(hero->getTimer(TimerControlPause), 0.0f);
    hero->setCurControlState(ControlDefense);
    EXPECT_FLOAT_EQ(hero->getTimer(TimerControlPause), 0.2f);
    hero->setCurControlState(ControlEnd);
    hero->setCurControlState(ControlAttack);
    // ControlEnd is final: a later order to attack is ignored.
    EXPECT_EQ(hero->getCurControlState(), ControlEnd);
}

TEST_F(BattleUnitTest, AStepLongerThanTheGapLandsExactly) {
    HeroBattleUnitItem* hero = at(true, 103, 400, 300);
    // The gap is 100 and a tenth of a second does not cover it, so the method reports that the
    // hero is still on the way.
    EXPECT_FALSE(hero->moveToTargetPos(0.1f, eng::Vec2(500, 300)));
    EXPECT_TRUE(hero->moveToTargetPos(10.0f, eng::Vec2(500, 300)));
    // Exact equality holds because the last step is set to the target position and does not
    // overshoot it.
    EXPECT_EQ(hero->getGamePos(), eng::Vec2(500, 300));
}

TEST_F(BattleUnitTest, HpBarShowsLossAtOnceAndDrainsTheCacheBehindIt) {
    HeroBattleUnitItem* hero = at(true, 104, 400, 300);
    hero->updateInPerFrame(0.01f, 2);
    // The bar stays hidden while the hero has lost nothing.
    EXPECT_EQ(hero->getHpSprite()->getOpacity(), 0);
    hero->setHp(hero->getTotalHp() * 7 / 10);
    float e = static_cast<float>(hero->getHp()) / hero->getTotalHp();
    hero->updateInPerFrame(0.01f, 2);
    EXPECT_FLOAT_EQ(hero->getHpSprite()->getScaleX(), e);
    // The cache drains by 1.0 a second: one frame of 0.01 s takes it from 1 to 0.99.
    EXPECT_NEAR(hero->getHpCacheSprite()->getScaleX(), 0.99f, 1e-5f);
    EXPECT_EQ(hero->getHpSprite()->getOpacity(), 255);
    // A long frame moves the cache by 0.03 only; it reaches the bar after about 0.3 s.
    hero->updateInPerFrame(0.5f, 2);
    EXPECT_NEAR(hero->getHpCacheSprite()->getScaleX(), 0.96f, 1e-5f);
    // From 0.96 down to about 0.7 takes some 26 frames; the others check that the cache stops at
    // the bar.
    for (int i = 0; i < 40; ++i) hero->updateInPerFrame(0.01f, 2);
    EXPECT_FLOAT_EQ(hero->getHpCacheSprite()->getScaleX(), e);
    // Opaque until 2.5 s after the last change, then fading over 0.625 s.
    for (int i = 0; i < 150; ++i) hero->updateInPerFrame(0.01f, 2);
    // Time since the loss is 0.01 + 0.5 + 0.4 + 1.5 = 2.41 s, just short of 2.5. The long frame
    // counts in full here, unlike for the cache.
    EXPECT_EQ(hero->getHpSprite()->getOpacity(), 255);
    for (int i = 0; i < 40; ++i) hero->updateInPerFrame(0.01f, 2);
    // At 2.81 s the fade is under way; 0.6 s later, at 3.41 s, it is past its end at 3.125 s.
    EXPECT_LT(hero->getHpSprite()->getOpacity(), 255);
    for (int i = 0; i < 60; ++i) hero->updateInPerFrame(0.01f, 2);
    EXPECT_EQ(hero->getHpSprite()->getOpacity(), 0);
}

}  // namespace
