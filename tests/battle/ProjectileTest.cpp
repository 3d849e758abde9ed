// Shots in flight: the lob's arc, homing, the bouncing beam and the holding beam.
#include <gtest/gtest.h>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ProjectileSprite.h"
#include "BattleFixture.h"
#include "Manager/GlobalManager.h"

namespace {

using pmtest::BattleTest;

// Checks shots by creating them from the named configurations and stepping them by hand instead of
// letting the battle run. shoot builds the shot, places it at its start and adds it to the
// manager, after which a test calls gameUpdate until needRemoved says the shot is finished.
// Targets are moved or weakened between these steps to show which state is read at launch and
// which at the strike. Loops carry a step limit, so a shot that does not finish fails an
// expectation instead of hanging.
class ProjectileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        startReplay(makeRecord({}, {}));
    }
    HeroBattleUnitItem* at(bool isPlayerA, int prototypeId, float x, float y) {
        return spawnAt(isPlayerA, prototypeId, x, y);
    }
    ProjectileSprite* shoot(const char* config, HeroBattleUnitItem* from, HeroBattleUnitItem* to, eng::Vec2 start) {
        ProjectileSprite* shot = ProjectileSprite::create(GlobalManager::getInstance()->getProjectileConfig(config), from,
                                                          to, 40, DamageNormal);
        shot->setGamePos(start, true);
        manager()->addProjectileSprite(shot);
        return shot;
    }
};

TEST_F(ProjectileTest, LobPeaksASixthOfItsGapAboveTheMiddleOrTenForShortOnes) {
    HeroBattleUnitItem* archer = at(true, 101, 100, 300);
    struct Case {
        float gap;
        float rise;
    };
    // 300 / 6 = 50, and 60 / 6 = 10, which is just the smallest rise.
    for (Case c : {Case{300.0f, 50.0f}, Case{60.0f, 10.0f}}) {
        HeroBattleUnitItem* target = at(false, 103, 100 + c.gap, 300);
        // "Bomb" aims at the feet, so start and end share y.
        ProjectileSprite* shot = shoot("Bomb", archer, target, eng::Vec2(100, 300));
        float mid = 100 + c.gap / 2;
        // The arc is y = A x² + B x + C in field coordinates. For the gap of 300 the middle is x =
        // 250, where y should be 350.
        float peak = shot->getArcA() * mid * mid + shot->getArcB() * mid + shot->getArcC();
        EXPECT_NEAR(peak, 300 + c.rise, 0.05f) << c.gap;
    }
}

TEST_F(ProjectileTest, LobStrikesItsTargetWhereverItStandsWhenTheArcEnds) {
    HeroBattleUnitItem* archer = at(true, 101, 100, 300);
    HeroBattleUnitItem* target = at(false, 103, 400, 300);
    ProjectileSprite* shot = shoot("Bomb", archer, target, eng::Vec2(100, 300));
    // Moved after launch, far off the arc's end: the lob strikes the unit it was aimed at, not the
    // spot.
    target->setGamePos(eng::Vec2(600, 250), true);
    int hp = target->getHp();
    for (int i = 0; i < 20 && !shot->needRemoved(); ++i) shot->gameUpdate(0.1f);
    EXPECT_TRUE(shot->needRemoved());
    EXPECT_LT(target->getHp(), hp);
}

TEST_F(ProjectileTest, HomingShotFollowsAMovingTarget) {
    HeroBattleUnitItem* archer = at(true, 102, 100, 300);
    HeroBattleUnitItem* target = at(false, 103, 500, 300);
    ProjectileSprite* shot = shoot("ElvesArrow", archer, target, eng::Vec2(100, 300));
    // One step first, so the target moves while the shot is already in flight.
    shot->gameUpdate(0.1f);
    target->setGamePos(eng::Vec2(500, 380), true);
    int hp = target->getHp();
    for (int i = 0; i < 20 && !shot->needRemoved(); ++i) shot->gameUpdate(0.1f);
    EXPECT_TRUE(shot->needRemoved());
    EXPECT_LT(target->getHp(), hp);
}

TEST_F(ProjectileTest, BouncingBeamStrikesDifferentHeroesLowestHitPointsFirst) {
    HeroBattleUnitItem* caster = at(true, 401, 100, 300);
    HeroBattleUnitItem* enemies[5];
    for (int i = 0; i < 5; ++i) enemies[i] = at(false, 104, 300.0f + 40 * i, 300);
    // The weakest enemy is neither next to the first target nor next in order, so the beam's
    // choice must come from hit points.
    enemies[3]->setHp(100);
    enemies[1]->setHp(200);
    ProjectileSprite* beam = shoot("ArcLighting", caster, enemies[0], eng::Vec2(100, 300));
    // The limit counts strikes including the first one, so three heroes are hit in total.
    beam->setMaxBouceTime(3);
    for (int i = 0; i < 40 && !beam->needRemoved(); ++i) beam->gameUpdate(0.1f);
    EXPECT_TRUE(beam->needRemoved());
    ASSERT_EQ(beam->getHitArray().size(), 3u);
    EXPECT_EQ(beam->getHitArray().at(0), enemies[0]);
    EXPECT_EQ(beam->getHitArray().at(1), enemies[3]);
    EXPECT_EQ(beam->getHitArray().at(2), enemies[1]);
    // This hero stands between two that were struck and is spared, because its hit points are
    // full.
    EXPECT_EQ(enemies[2]->getHp(), enemies[2]->getTotalHp());
}

TEST_F(ProjectileTest, HoldingBeamWaitsOnItsTargetThenStrikesOnce) {
    HeroBattleUnitItem* caster = at(true, 304, 100, 300);
    HeroBattleUnitItem* target = at(false, 104, 300, 300);
    ProjectileSprite* beam = shoot("ForkedLighting", caster, target, eng::Vec2(100, 300));
    int hp = target->getHp();
    // The beam grows for two steps (1600 a second over about 206), then holds its 0.3 s.
    int steps = 0;
    while (!beam->hasArrived() && steps < 20) {
        beam->gameUpdate(0.1f);
        ++steps;
        // Hit points stay whole through the last of these steps too, so reaching the target does
        // no damage by itself.
        EXPECT_EQ(target->getHp(), hp);
    }
    // Two steps of 160 cover the 206, and 0.3 s take three more; a sixth is allowed for float
    // rounding of the hold time.
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 6);
    // The strike falls in the step after arrival, and the same step marks the beam for removal.
    beam->gameUpdate(0.1f);
    EXPECT_TRUE(beam->needRemoved());
    int struck = target->getHp();
    EXPECT_LT(struck, hp);
    // A finished beam that is stepped once more must not strike again.
    beam->gameUpdate(0.1f);
    EXPECT_EQ(target->getHp(), struck);
}

}  // namespace
