// Skills and buffs: shields, frost, damage over time, healing waves and lightning.
#include <gtest/gtest.h>

#include "Battle/BattleArmature.h"
#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/ProjectileSprite.h"
#include "BattleFixture.h"
#include "Data/HeroInfo.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"

namespace {

using pmtest::IdleBattleTest;

class SkillTest : public IdleBattleTest {
protected:
    // Returns the unit's own skill object, so a level set on it changes what the unit does from
    // then on.
    static SkillInfo* firstSkill(HeroBattleUnitItem* unit) { return unit->getHeroInfo()->getSkillInfo1(); }
};

TEST_F(SkillTest, ShieldCastTwiceKeepsOneBuffWithTheNewerValuesAndTime) {
    HeroBattleUnitItem* knight = spawn(true, 201);
    SkillInfo* shield = firstSkill(knight);
    int points = shield->getValue1();
    // The hit of 100 below has to fit wholly into the shield, or part of it would reach the
    // health.
    ASSERT_GT(points, 100);
    knight->takeSkillEffect(shield);
    BattleBuffInfo* buff = knight->getBattleBufferInfo(BuffShield, false);
    ASSERT_NE(buff, nullptr);
    int hp = knight->getHp();
    knight->changeHp(-100, true, false);
    EXPECT_EQ(knight->getHp(), hp);
    EXPECT_EQ(buff->getBuffValue(BuffSubShield), points - 100);
    // Together with the 100 points already used up, the shortened time makes a renewal visible:
    // both must be back at full after the second cast.
    buff->setLeftTime(1.0f);

    knight->takeSkillEffect(shield);
    EXPECT_EQ(knight->getBattleBufferInfo(BuffShield, false), buff);
    EXPECT_EQ(buff->getBuffValue(BuffSubShield), points);
    EXPECT_EQ(buff->getExtraInt(), points);
    EXPECT_FLOAT_EQ(buff->getLeftTime(), shield->getSkillPrototype()->getDuration());
    // The sum over all buffs of this sub type is one shield's worth and not two, so the second
    // cast has not been stacked on the first.
    EXPECT_EQ(knight->getBufferValueWithBufferSubType(BuffSubShield), points);
}

TEST_F(SkillTest, FrostNovaHitsNearbyEnemiesAndHalvesItsSlowForAttackSpeed) {
    // Level 2: value 2 = 31, so attack speed -(31 / 2) = -15 and move speed -31.
    HeroBattleUnitItem* archer = at(true, 202, 300, 300);
    firstSkill(archer)->setLevel(2);
    ASSERT_EQ(firstSkill(archer)->getValue2(), 31);
    HeroBattleUnitItem* target = at(false, 103, 600, 300);
    // This enemy stands 60 from the one attacked and the next one 200, on either side of the
    // nova's reach.
    HeroBattleUnitItem* near = at(false, 103, 660, 300);
    HeroBattleUnitItem* far = at(false, 103, 800, 300);
    int nearHp = near->getHp();
    archer->attackWithTarget(target, 10, DamageNormal);
    for (HeroBattleUnitItem* unit : {target, near}) {
        BattleBuffInfo* frost = unit->getBattleBufferInfo(BuffFrost, false);
        ASSERT_NE(frost, nullptr);
        EXPECT_EQ(frost->getBuffValue(BuffSubAttackSpeed), -15);
        EXPECT_EQ(frost->getBuffValue(BuffSubMoveSpeed), -31);
        EXPECT_FLOAT_EQ(unit->getBufferPercentWithBufferSubType(BuffSubAttackSpeed), -0.15f);
        EXPECT_GT(unit->getTimer(TimerFrostMark), 0.0f);
    }
    // A neighbour loses only the nova's own damage; the 10 of the attack goes to its target alone.
    EXPECT_EQ(near->getHp(), nearHp - firstSkill(archer)->getValue1());
    EXPECT_EQ(far->getBattleBufferInfo(BuffFrost, false), nullptr);

    // Skill damage carries no on-hit effect.
    HeroBattleUnitItem* other = at(false, 103, 600, 500);
    archer->attackWithTarget(other, 10, DamageSkill);
    EXPECT_EQ(other->getBattleBufferInfo(BuffFrost, false), nullptr);
}

TEST_F(SkillTest, PoisonIsCappedPerSourceAndEachSourceTicksOnItsOwn) {
    HeroBattleUnitItem* first = spawn(true, 101);
    HeroBattleUnitItem* second = spawn(true, 101);
    HeroBattleUnitItem* victim = spawn(false, 308, 5);
    // Three doses of 10 would make 30, but the cap of 25 holds for what one source has on the
    // victim. The second source has a record of its own, so its 10 is added in full.
    for (int i = 0; i < 3; ++i) victim->getPoisoning(10, 25, 4.0f, first);
    EXPECT_EQ(victim->getDamageOverTimeValue(0, first->getIndex()), 25);
    victim->getPoisoning(10, 25, 4.0f, second);
    EXPECT_EQ(victim->getDamageOverTimeValue(0, second->getIndex()), 10);
    EXPECT_GT(victim->getTimer(TimerPoison), 4.0f);

    int hp = victim->getHp();
    // The ticks are fired by hand, each with the sum of what is still running: 25 + 10 = 35 a
    // second. Inside the loop, second is the number of ticks and hides the unit of that name.
    for (int second = 1; second <= 4; ++second) {
        victim->onOneSecBuffFire(0, victim->getOneSecBuffValue(0));
        EXPECT_EQ(victim->getHp(), hp - 35 * second);
    }
    // Four ticks of four seconds: both records are used up.
    EXPECT_EQ(victim->getDamageOverTimeValue(0, first->getIndex()), 0);
    // With both records used up a fifth tick adds nothing, so the loss stays at 4 * 35 = 140.
    victim->onOneSecBuffFire(0, victim->getOneSecBuffValue(0));
    EXPECT_EQ(victim->getHp(), hp - 140);
}

TEST_F(SkillTest, HealingWaveSortsTheCampMostWoundedFirstAndHealsThatMany) {
    HeroBattleUnitItem* priest = idle(spawn(true, 205));
    const float fractions[] = {0.9f, 0.3f, 0.6f, 0.1f};
    std::vector<HeroBattleUnitItem*> allies;
    for (float f : fractions) {
        HeroBattleUnitItem* unit = idle(spawn(true, 103));
        unit->setHp(static_cast<int>(static_cast<float>(unit->getTotalHp()) * f));
        allies.push_back(unit);
    }
    SkillInfo* wave = firstSkill(priest);
    ASSERT_EQ(wave->getValue2(), 3);
    // Casting reorders the camp's own list, so an index into that list taken before the cast may
    // point to another unit afterwards.
    priest->takeSkillEffect(wave);

    const auto& list = camp(true)->getHeroBattleUnitItemArray();
    // By health left: 0.1, 0.3, 0.6, 0.9, and the unhurt priest at the end. The first three are
    // the ones healed.
    std::vector<HeroBattleUnitItem*> expected = {allies[3], allies[1], allies[2], allies[0], priest};
    ASSERT_EQ(list.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.at(i), expected[i]) << i;

    const auto& armatures = manager()->getBattleArmatureArray();
    ASSERT_EQ(armatures.size(), 3u);
    int before[3];
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(armatures.at(i)->getTargetBattleUnitItem(), expected[i]);
        // Read after the cast but before the ticks, so the whole of the healing must arrive while
        // the armatures play.
        before[i] = expected[i]->getHp();
    }
    int untouched = allies[0]->getHp();
    runTicks(5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i]->getHp(), before[i] + wave->getValue1()) << i;
    EXPECT_EQ(allies[0]->getHp(), untouched);
}

TEST_F(SkillTest, ForkedLightningFiresOneBoltPerLivingEnemyWhenFewerThanItsCount) {
    HeroBattleUnitItem* caster = at(true, 304, 300, 300);
    ASSERT_EQ(firstSkill(caster)->getValue2(), 3);
    HeroBattleUnitItem* a = at(false, 103, 500, 300);
    HeroBattleUnitItem* b = at(false, 103, 600, 320);
    // Nearer to the caster than both living enemies, 150 against 200 and about 300, so it would be
    // chosen first if dead units counted.
    HeroBattleUnitItem* dead = at(false, 103, 450, 300);
    dead->doDieAction();
    caster->takeSkillEffect(firstSkill(caster));
    const auto& bolts = manager()->getProjectileSpriteArray();
    ASSERT_EQ(bolts.size(), 2u);
    EXPECT_EQ(bolts.at(0)->getTargetBattleUnitItem(), a);
    EXPECT_EQ(bolts.at(1)->getTargetBattleUnitItem(), b);

    // With more enemies than bolts: filled in list order, then each nearer enemy replaces the
    // first chosen one that is farther (here a, not the farther b).
    HeroBattleUnitItem* closer = at(false, 103, 400, 300);
    HeroBattleUnitItem* closest = at(false, 103, 350, 300);
    caster->takeSkillEffect(firstSkill(caster));
    // No tick has run between the casts, so the first two bolts are still in the list and the new
    // three follow them. The chosen were a, b and closer; closest then drove out a and went to the
    // end.
    ASSERT_EQ(bolts.size(), 5u);
    EXPECT_EQ(bolts.at(2)->getTargetBattleUnitItem(), b);
    EXPECT_EQ(bolts.at(3)->getTargetBattleUnitItem(), closer);
    EXPECT_EQ(bolts.at(4)->getTargetBattleUnitItem(), closest);
}

TEST_F(SkillTest, ArrowsStrikeAtTheFireMomentOnlyTargetsStillAlive) {
    HeroBattleUnitItem* archer = at(true, 403, 300, 300);
    HeroBattleUnitItem* weak = at(false, 103, 600, 300);
    HeroBattleUnitItem* strong = at(false, 103, 640, 300);
    weak->setHp(weak->getTotalHp() / 2);
    archer->takeSkillEffect(firstSkill(archer));
    const auto& armatures = manager()->getBattleArmatureArray();
    ASSERT_EQ(armatures.size(), 2u);
    EXPECT_EQ(armatures.at(0)->getTargetBattleUnitItem(), weak);
    // Dies after it was chosen and before the arrows strike, so the target has to be checked again
    // at that moment.
    weak->doDieAction();
    int hp = strong->getHp();
    // Read after the death, so that a strike on the dead unit would show as a difference.
    int weakHp = weak->getHp();
    runTicks(5);
    EXPECT_EQ(strong->getHp(), hp - firstSkill(archer)->getValue1());
    EXPECT_EQ(weak->getHp(), weakHp);
    runTicks(12);
    // The armature aimed at the dead unit has to go as well, not only the one that struck.
    EXPECT_TRUE(manager()->getBattleArmatureArray().empty());
}

TEST_F(SkillTest, ArcLightningWithoutLivingEnemiesFiresNothing) {
    // No enemy is spawned at all, so the search for a first target comes back with nothing and no
    // bolt may be made.
    HeroBattleUnitItem* mage = spawn(true, 401);
    mage->takeSkillEffect(firstSkill(mage));
    EXPECT_TRUE(manager()->getProjectileSpriteArray().empty());
}

}  // namespace
