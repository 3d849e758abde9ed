// Projectiles: lobbed arcs, homing shots, bouncing beams and holding beams.
#include <gtest/gtest.h>

#include <cmath>

#include "Battle/BattleManager.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ProjectileSprite.h"
#include "BattleFixture.h"
#include "Data/ProjectileConfig.h"
#include "Manager/GlobalManager.h"

namespace {

using pmtest::IdleBattleTest;

class ProjectileTest : public IdleBattleTest {
protected:
    // The projectile gets its start position before the manager takes it over. The returned
    // pointer is for looking at the shot or stepping it by hand.
    ProjectileSprite* launch(const char* config, HeroBattleUnitItem* from, HeroBattleUnitItem* to, int damage,
                             const eng::Vec2& start, int damageType = DamageSkill) {
        ProjectileConfig* projectileConfig = GlobalManager::getInstance()->getProjectileConfig(config);
        ProjectileSprite* projectile = ProjectileSprite::create(projectileConfig, from, to, damage, damageType);
        projectile->setGamePos(start, true);
        manager()->addProjectileSprite(projectile);
        return projectile;
    }
    // Height of the path at a horizontal position, from y = A x² + B x + C. With A and B at 0 it
    // is the constant C.
    static float arcAt(ProjectileSprite* p, float x) { return p->getArcA() * x * x + p->getArcB() * x + p->getArcC(); }
};

TEST_F(ProjectileTest, LobsPeakASixthOfTheirWidthAboveTheMiddleOrTenWhenShort) {
    // "Arrow" aims at the target's centre, "Bomb" at its feet; each starts level with its end.
    const struct {
        // A gap of 300 gives a peak of 300 / 6 = 50. At a gap of 60 the two rules in the test's
        // name meet, since 60 / 6 is 10 as well.
        const char* config;
        bool atFeet;
        float gap, peak, tolerance;
    } cases[] = {{"Arrow", false, 300.0f, 50.0f, 0.5f},
                 {"Arrow", false, 60.0f, 10.0f, 0.5f},
                 {"Bomb", true, 300.0f, 50.0f, 0.05f},
                 {"Bomb", true, 60.0f, 10.0f, 0.05f}};
    for (const auto& c : cases) {
        HeroBattleUnitItem* shooter = at(true, 101, 400, 300);
        HeroBattleUnitItem* target = at(false, 103, 400 + c.gap, 300);
        eng::Vec2 end = c.atFeet ? target->getGamePos() : target->getCenterPos();
        // The start takes its height from the end the shot aims at. Only between level ends does
        // the highest point lie exactly in the middle, for example at x = 550 for a gap of 300.
        eng::Vec2 start(400, end.y);
        ProjectileSprite* shot = launch(c.config, shooter, target, 10, start, DamageNormal);
        float middle = 400 + c.gap / 2;
        EXPECT_NEAR(arcAt(shot, middle), end.y + c.peak, c.tolerance) << c.config << " " << c.gap;
        EXPECT_NEAR(arcAt(shot, start.x), start.y, 0.5f) << c.config << " " << c.gap;
        EXPECT_NEAR(arcAt(shot, end.x), end.y, 0.5f) << c.config << " " << c.gap;
    }
}

TEST_F(ProjectileTest, ALobStraightDownFallsOnItsTargetWithoutAnArc) {
    HeroBattleUnitItem* shooter = at(true, 101, 500, 300);
    HeroBattleUnitItem* target = at(false, 103, 500, 300);
    int hp = target->getHp();
    ProjectileSprite* arrow = launch("Arrow", shooter, target, 10, eng::Vec2(500, 500));
    // Start and target share x = 500, so there is no width to lay a parabola over. Working out the
    // coefficients as usual would divide by zero, and the result would spoil every later position.
    EXPECT_FLOAT_EQ(arrow->getArcA(), 0.0f);
    EXPECT_FLOAT_EQ(arrow->getArcB(), 0.0f);
    EXPECT_TRUE(std::isfinite(arrow->getArcC()));
    runTicks(10);
    EXPECT_TRUE(arrow->needRemoved());
    EXPECT_EQ(target->getHp(), hp - 10);
}

TEST_F(ProjectileTest, LobsAndHomingShotsStrikeTheirTargetWhereverItHasMoved) {
    const struct {
        const char* config;
        int shooterId;
        eng::Vec2 moveTo;
    } cases[] = {{"Bomb", 101, eng::Vec2(600, 250)}, {"ElvesArrow", 102, eng::Vec2(500, 380)}};
    for (const auto& c : cases) {
        HeroBattleUnitItem* shooter = at(true, c.shooterId, 100, 300);
        HeroBattleUnitItem* target = at(false, 103, 500, 300);
        ProjectileSprite* shot = launch(c.config, shooter, target, 40, eng::Vec2(100, 300), DamageNormal);
        // One step before the target moves, so the shot is already under way towards the old place
        // and has to follow.
        shot->gameUpdate(0.1f);
        target->setGamePos(c.moveTo, true);
        int hp = target->getHp();
        // Steps the shot alone while the rest of the battle stands still. The limit of 20 steps,
        // two seconds, turns a shot that never arrives into a failed check instead of an endless
        // loop.
        for (int i = 0; i < 20 && !shot->needRemoved(); ++i) shot->gameUpdate(0.1f);
        EXPECT_TRUE(shot->needRemoved()) << c.config;
        EXPECT_LT(target->getHp(), hp) << c.config;
    }
}

TEST_F(ProjectileTest, ABounceOfThreeOverFiveEnemiesStrikesTheWeakestNotYetStruck) {
    HeroBattleUnitItem* caster = at(true, 401, 300, 300);
    // The bolt starts on the enemy with 100, then takes the lowest health among those not yet
    // struck: 120, then 150. The first enemy is down to 90 by then and would be the weakest again,
    // so it is the list of those already hit that sends the bolt onwards.
    const int hps[] = {100, 200, 150, 300, 120};
    std::vector<HeroBattleUnitItem*> enemies;
    for (int i = 0; i < 5; ++i) {
        HeroBattleUnitItem* enemy = at(false, 103, 500.0f + 40.0f * static_cast<float>(i), 300);
        enemy->setHp(hps[i]);
        enemies.push_back(enemy);
    }
    ProjectileSprite* bolt = launch("ArcLighting", caster, enemies[0], 10, caster->getProjectileGamePos());
    // The three strikes include the one on the first target, so only two jumps follow. The value
    // has to be set before the ticks that move the bolt.
    bolt->setMaxBouceTime(3);
    runTicks(20);
    EXPECT_TRUE(bolt->needRemoved());
    const int expected[] = {90, 200, 140, 300, 110};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(enemies[i]->getHp(), expected[i]) << i;
    ASSERT_EQ(bolt->getHitArray().size(), 3u);
    EXPECT_EQ(bolt->getHitArray().at(0), enemies[0]);
    EXPECT_EQ(bolt->getHitArray().at(1), enemies[4]);
    EXPECT_EQ(bolt->getHitArray().at(2), enemies[2]);
}

TEST_F(ProjectileTest, ABoltWithoutBouncesStrikesOnce) {
    HeroBattleUnitItem* caster = at(true, 401, 300, 300);
    HeroBattleUnitItem* first = at(false, 103, 500, 300);
    // Only 40 away from the first, while the bolt in the bouncing test jumps from x = 500 to x =
    // 660. Distance is therefore not what spares this one.
    HeroBattleUnitItem* second = at(false, 103, 540, 300);
    int hp = second->getHp();
    ProjectileSprite* bolt = launch("ArcLighting", caster, first, 10, caster->getProjectileGamePos());
    runTicks(10);
    EXPECT_TRUE(bolt->needRemoved());
    EXPECT_EQ(second->getHp(), hp);
}

TEST_F(ProjectileTest, AHoldingBeamGrowsWaitsItsTimeThenStrikesOnce) {
    HeroBattleUnitItem* caster = at(true, 304, 100, 300);
    HeroBattleUnitItem* target = at(false, 103, 300, 300);
    int hp = target->getHp();
    ProjectileSprite* beam = launch("ForkedLighting", caster, target, 10, eng::Vec2(100, 300));
    beam->gameUpdate(0.1f);
    EXPECT_GT(beam->getReach(), 0.0f);
    EXPECT_FALSE(beam->hasArrived());
    // The beam grows for two steps (1600 a second over about 206), then holds its 0.3 s.
    int steps = 1;
    // The beam covers 160 in a step, so it spans the distance in the second step, and three more
    // steps of 0.1 s make up the hold, five in all. Adding up 0.1 in floats can cost one step
    // more, which is why both 5 and 6 pass.
    while (!beam->hasArrived() && steps < 20) {
        beam->gameUpdate(0.1f);
        ++steps;
        // Checked after the arriving step too: arriving does no damage yet, the strike falls in
        // the update that follows.
        EXPECT_EQ(target->getHp(), hp);
    }
    EXPECT_GE(steps, 5);
    EXPECT_LE(steps, 6);
    beam->gameUpdate(0.1f);
    EXPECT_TRUE(beam->needRemoved());
    EXPECT_EQ(target->getHp(), hp - 10);
    // A beam marked for removal may still be updated once more and must not strike a second time.
    beam->gameUpdate(0.1f);
    EXPECT_EQ(target->getHp(), hp - 10);
}

}  // namespace
