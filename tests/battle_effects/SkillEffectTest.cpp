// What each skill kind does on the battlefield: buffs on the caster, taunts, area look-ups, skill
// armatures, splash and fire on normal hits, effects each second and damage over time.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Battle/BattleArmature.h"
#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "BattleFixture.h"
#include "Data/HeroInfo.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"

namespace {

using pmtest::IdleBattleTest;

class SkillEffectTest : public IdleBattleTest {
protected:
    // The tests take the skill from the hero and compare with its configured values, so most
    // expectations follow the game's tables instead of repeating their numbers.
    static SkillInfo* firstSkill(HeroBattleUnitItem* unit) { return unit->getHeroInfo()->getSkillInfo1(); }
    // Takes a positive amount and passes it on as a loss, because changeHp adds what it is given.
    static void wound(HeroBattleUnitItem* unit, int amount) { unit->changeHp(-amount, false, false); }
};

TEST_F(SkillEffectTest, SelfBuffsFileTheirValuesForTheDurationAndRebuildTheSums) {
    // One row per hero: the buff its skill must file, which skill value feeds each sub-type, and
    // whether the skill also makes the hero undying for a time.
    struct Case {
        int prototypeId;
        int buffType;
        std::map<int, int> valueOf;  // sub-type -> which skill value (1..3)
        bool undying;
    };
    const Case cases[] = {
        {308, BuffRoar, {{BuffSubArmor, 1}}, false},
        {106, BuffRabid, {{BuffSubAttackSpeed, 1}, {BuffSubMoveSpeed, 1}, {BuffSubAttack, 2}}, false},
        {402, BuffRabidVampire, {{BuffSubAttackSpeed, 1}, {BuffSubAttack, 2}, {BuffSubLifeSteal, 3}}, true},
        {306, BuffVampire, {{BuffSubAttack, 1}, {BuffSubLifeSteal, 2}}, true},
        {102, BuffFocusFire, {{BuffSubAttackSpeed, 1}, {BuffSubAttack, 2}}, false},
    };
    for (const Case& c : cases) {
        HeroBattleUnitItem* hero = at(true, c.prototypeId, 200, 300);
        SkillInfo* skill = firstSkill(hero);
        // Index 0 is only a filler, so the 1 to 3 in the table can be used as they are. For hero
        // 106 the attack entry is 2, which picks getValue2.
        const int values[] = {0, skill->getValue1(), skill->getValue2(), skill->getValue3()};
        hero->takeSkillEffect(skill);
        // With false the look-up returns null for a buff the hero does not have, so a skill that
        // filed nothing is caught here.
        BattleBuffInfo* buff = hero->getBattleBufferInfo(c.buffType, false);
        ASSERT_NE(buff, nullptr) << c.prototypeId;
        EXPECT_FLOAT_EQ(buff->getLeftTime(), skill->getSkillPrototype()->getDuration()) << c.prototypeId;
        for (const auto& entry : c.valueOf) {
            // A configured value of zero would match a sub-type that was never filed, so the
            // table's entry must be non-zero for the next two checks to mean anything.
            ASSERT_NE(values[entry.second], 0) << c.prototypeId;
            EXPECT_EQ(buff->getBuffValue(entry.first), values[entry.second]) << c.prototypeId << " sub " << entry.first;
            // The hero is new and this is its only buff with the sub-type, so the sum over its
            // buffs must equal this one value. It fails if the buff is filed without rebuilding
            // the sums.
            EXPECT_EQ(hero->getBufferValueWithBufferSubType(entry.first), values[entry.second]) << c.prototypeId;
        }
        EXPECT_EQ(hero->getTimer(TimerUndying) > 0.0f, c.undying) << c.prototypeId;
    }
}

TEST_F(SkillEffectTest, FocusFireSwapsTheArrowUntilItsBuffEnds) {
    HeroBattleUnitItem* ranger = at(true, 102, 200, 300);
    ASSERT_EQ(ranger->getProjectileConfig()->getProjectileName(), "ElvesArrow");
    ranger->takeSkillEffect(firstSkill(ranger));
    EXPECT_EQ(ranger->getProjectileConfig()->getProjectileName(), "ElvesArrow2");
    // 0.15 s outlasts the first tick of 0.1 s and runs out in the second; the third is to spare.
    // The buff thus ends by the normal update and not by a direct removal.
    ranger->getBattleBufferInfo(BuffFocusFire, false)->setLeftTime(0.15f);
    runTicks(3);
    EXPECT_EQ(ranger->getBattleBufferInfo(BuffFocusFire, false), nullptr);
    EXPECT_EQ(ranger->getProjectileConfig()->getProjectileName(), "ElvesArrow");
    // The sums must be rebuilt when a buff ends as well, or the hero would keep the extra attack.
    EXPECT_EQ(ranger->getBufferValueWithBufferSubType(BuffSubAttack), 0);
}

TEST_F(SkillEffectTest, AreaLookUpKeepsTheNearestLivingHeroesUpToItsCount) {
    // Distances from the point at x = 500 are 80 for far, 0 for dead, 20 for near1, 200 for
    // outside and 40 for near2. The order of creation matters, because the look-up goes through
    // the camp in that order.
    HeroBattleUnitItem* caster = at(true, 101, 100, 300);
    HeroBattleUnitItem* far = at(false, 103, 580, 300);
    HeroBattleUnitItem* dead = at(false, 103, 500, 300);
    HeroBattleUnitItem* near1 = at(false, 103, 520, 300);
    HeroBattleUnitItem* outside = at(false, 103, 700, 300);
    HeroBattleUnitItem* near2 = at(false, 103, 540, 300);
    // The dead hero lies exactly on the point, so it would be the first choice if the look-up did
    // not skip the dead.
    dead->changeHp(-100000, false, false);
    ASSERT_TRUE(dead->isDead());
    eng::Vec2 point(500, 300);
    using List = std::vector<HeroBattleUnitItem*>;
    // far and near1 fill the list; near2 then replaces far, the first member farther than it.
    EXPECT_EQ(caster->getRangeEnemyHeroBattleUnitItemArray(point, 100, 2), (List{near1, near2}));
    // With room for all, the result keeps the camp's order and is not sorted by distance: far at
    // 80 comes before near1 at 20.
    EXPECT_EQ(caster->getRangeEnemyHeroBattleUnitItemArray(point, 100, 5), (List{far, near1, near2}));
    // The range is inclusive: a hero at exactly the range counts.
    EXPECT_EQ(caster->getRangeEnemyHeroBattleUnitItemArray(point, 20, 5), (List{near1}));
    // A count of 0 means no heroes at all, not an unlimited number, even with a range that covers
    // everyone.
    EXPECT_TRUE(caster->getRangeEnemyHeroBattleUnitItemArray(point, 1000, 0).empty());
    (void)outside;
}

TEST_F(SkillEffectTest, TauntBindsNearbyEnemiesToTheCasterAndShieldsIt) {
    HeroBattleUnitItem* guardian = at(true, 206, 300, 300);
    SkillInfo* taunt = firstSkill(guardian);
    // The taunt reaches the skill range plus the caster's own body range, so the two enemies are
    // placed 5 inside and 20 outside that sum.
    int reach = taunt->getSkillPrototype()->getSkillRange() + guardian->getBodyRange();
    HeroBattleUnitItem* near = at(false, 103, 300.0f + static_cast<float>(reach) - 5.0f, 300);
    HeroBattleUnitItem* far = at(false, 103, 300.0f + static_cast<float>(reach) + 20.0f, 300);
    guardian->takeSkillEffect(taunt);
    BattleBuffInfo* bound = near->getBattleBufferInfo(BuffTaunted, false);
    ASSERT_NE(bound, nullptr);
    // The buff on the enemy carries the caster in its extra field, which is what ties the enemy to
    // this one guardian.
    EXPECT_EQ(bound->getExtra(), guardian);
    EXPECT_FLOAT_EQ(bound->getLeftTime(), taunt->getSkillPrototype()->getDuration());
    EXPECT_EQ(far->getBattleBufferInfo(BuffTaunted, false), nullptr);
    BattleBuffInfo* shield = guardian->getBattleBufferInfo(BuffShield, false);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getBuffValue(BuffSubShield), taunt->getValue1());
}

TEST_F(SkillEffectTest, ArmaturesStrikeTheWeakestAtTheirFireMomentOnlyOnce) {
    HeroBattleUnitItem* windrunner = at(true, 403, 100, 300);
    SkillInfo* arrows = firstSkill(windrunner);
    // With fewer than two arrows the test could not tell several separate targets from one.
    ASSERT_GE(arrows->getValue2(), 2);
    std::vector<HeroBattleUnitItem*> enemies;
    // One enemy more than there are arrows, each wounded 10 deeper than the one before. With 3
    // arrows there are 4 enemies, wounded by 0, 10, 20 and 30, and the unwounded first one must be
    // left out.
    for (int i = 0; i < arrows->getValue2() + 1; ++i) {
        enemies.push_back(at(false, 308, 600, 200.0f + 40.0f * static_cast<float>(i)));
        wound(enemies.back(), 10 * i);
    }
    HeroBattleUnitItem* healthiest = enemies.front();
    windrunner->takeSkillEffect(arrows);
    // The skill deals no damage itself. It puts one armature on the battlefield for each target,
    // and each strikes later at its own fire time.
    ASSERT_EQ(manager()->getBattleArmatureArray().size(), static_cast<size_t>(arrows->getValue2()));
    for (BattleArmature* armature : manager()->getBattleArmatureArray())
        EXPECT_NE(armature->getTargetBattleUnitItem(), healthiest);

    std::vector<int> before;
    for (HeroBattleUnitItem* enemy : enemies) before.push_back(enemy->getHp());
    // Fire time 0.3 s: nothing lands in the first two steps.
    runTicks(2);
    for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->getHp(), before[i]);
    // Four ticks make 0.4 s, past the fire time, so each chosen enemy has been struck by now.
    runTicks(2);
    std::vector<int> struck;
    for (HeroBattleUnitItem* enemy : enemies) struck.push_back(enemy->getHp());
    EXPECT_EQ(struck[0], before[0]);
    for (size_t i = 1; i < enemies.size(); ++i) EXPECT_LT(struck[i], before[i]);
    // Another 1.5 s lets the armatures play out. Hit points that stay as they were show that none
    // fires twice, and the empty array shows that finished ones are removed.
    runTicks(15);
    for (size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i]->getHp(), struck[i]);
    EXPECT_TRUE(manager()->getBattleArmatureArray().empty());
}

TEST_F(SkillEffectTest, SplashOfNormalHitsStrikesEnemiesNearTheTarget) {
    for (int prototypeId : {105, 203}) {
        HeroBattleUnitItem* hitter = at(true, prototypeId, 100, 300);
        SkillInfo* skill = firstSkill(hitter);
        int range = skill->getSkillPrototype()->getSkillRange();
        HeroBattleUnitItem* target = at(false, 308, 600, 300);
        // One enemy stands 10 inside the splash range and one 10 outside, both measured from the
        // target and not from the hitter, who is 500 away.
        HeroBattleUnitItem* near = at(false, 308, 600.0f + static_cast<float>(range) - 10.0f, 300);
        HeroBattleUnitItem* far = at(false, 308, 600.0f + static_cast<float>(range) + 10.0f, 300);
        int nearHp = near->getHp();
        int farHp = far->getHp();
        hitter->attackWithTarget(target, 10, DamageNormal);
        // The neighbour loses the skill's first value, not the 10 dealt to the target.
        EXPECT_EQ(near->getHp(), nearHp - skill->getValue1()) << prototypeId;
        EXPECT_EQ(far->getHp(), farHp) << prototypeId;
        // A skill hit carries no splash.
        hitter->attackWithTarget(target, 10, DamageSkill);
        EXPECT_EQ(near->getHp(), nearHp - skill->getValue1()) << prototypeId;
        // The next hero of the loop fights at the same spot, so this round's enemies are killed to
        // keep them out of its splash.
        for (HeroBattleUnitItem* unit : {target, near, far}) unit->changeHp(-100000, false, false);
    }
}

TEST_F(SkillEffectTest, LiquidFireBurnsEnemiesNearTheTargetAndTicksAfterItsSourceHasLeft) {
    HeroBattleUnitItem* alchemist = at(true, 204, 100, 300);
    SkillInfo* fire = firstSkill(alchemist);
    int range = fire->getSkillPrototype()->getSkillRange();
    HeroBattleUnitItem* target = at(false, 308, 600, 300);
    HeroBattleUnitItem* near = at(false, 308, 600.0f + static_cast<float>(range) - 10.0f, 300);
    HeroBattleUnitItem* far = at(false, 308, 600.0f + static_cast<float>(range) + 10.0f, 300);
    alchemist->attackWithTarget(target, 10, DamageNormal);
    // The damage per tick is the skill's first value, capped by its second: with 30 and 20 it
    // would be 20.
    int perTick = std::min(fire->getValue1(), fire->getValue2());
    for (HeroBattleUnitItem* unit : {target, near}) {
        // Damage over time is filed under its kind and the index of the hero who caused it, so the
        // value can be looked up for this alchemist alone.
        EXPECT_EQ(unit->getDamageOverTimeValue(1, alchemist->getIndex()), perTick);
        EXPECT_GT(unit->getTimer(TimerBurning), fire->getSkillPrototype()->getDuration());
        // The damage is dealt by the effect that fires each second, so its entry must be set too,
        // or the filed value would never be applied.
        EXPECT_GT(unit->getOneSecBuffValue(1), 0);
    }
    EXPECT_EQ(far->getDamageOverTimeValue(1, alchemist->getIndex()), 0);

    // The source is killed and taken off the field first. The tick must then work from the value
    // stored on the victim, without reaching back to the alchemist.
    alchemist->changeHp(-100000, false, false);
    alchemist->removeSelf();
    int hp = near->getHp();
    // Fired by hand, so exactly one tick is measured and nothing else in the battle can change the
    // hit points.
    near->onOneSecBuffFire(1, near->getOneSecBuffValue(1));
    EXPECT_EQ(near->getHp(), hp - perTick);
}

TEST_F(SkillEffectTest, EffectsEachSecondBurnNearbyEnemiesHealSelfAndBlessTheCamp) {
    // Immolation: enemies within skill range + own body range.
    HeroBattleUnitItem* firelord = at(true, 303, 300, 300);
    SkillInfo* immolation = firstSkill(firelord);
    // This effect is present from the hero's creation, without any takeSkillEffect, unlike the
    // blessing further down, which has to be cast.
    int burn = firelord->getOneSecBuffValue(2);
    ASSERT_EQ(burn, immolation->getValue1());
    int reach = immolation->getSkillPrototype()->getSkillRange() + firelord->getBodyRange();
    HeroBattleUnitItem* near = at(false, 308, 300.0f + static_cast<float>(reach) - 5.0f, 300);
    HeroBattleUnitItem* far = at(false, 308, 300.0f + static_cast<float>(reach) + 5.0f, 300);
    int nearHp = near->getHp();
    int farHp = far->getHp();
    firelord->onOneSecBuffFire(2, burn);
    EXPECT_EQ(near->getHp(), nearHp - burn);
    EXPECT_EQ(far->getHp(), farHp);

    // Inner vitality heals the hero itself.
    HeroBattleUnitItem* troll = at(true, 207, 200, 400);
    int vitality = troll->getOneSecBuffValue(4);
    ASSERT_EQ(vitality, firstSkill(troll)->getValue1());
    // Wounded first, so that the heal has room to show.
    wound(troll, 100);
    int trollHp = troll->getHp();
    troll->onOneSecBuffFire(4, vitality);
    EXPECT_EQ(troll->getHp(), trollHp + vitality);

    // Divine blessing heals every living hero of the camp each second until its timer ends.
    HeroBattleUnitItem* paladin = at(true, 301, 200, 500);
    SkillInfo* blessing = firstSkill(paladin);
    // All three are wounded by 400 before the blessing, so the gain is visible on the caster and
    // on a hero of the camp standing elsewhere.
    for (HeroBattleUnitItem* unit : {firelord, troll, paladin}) wound(unit, 400);
    paladin->takeSkillEffect(blessing);
    EXPECT_EQ(paladin->getOneSecBuffValue(3), blessing->getValue1());
    int paladinHp = paladin->getHp();
    int firelordHp = firelord->getHp();
    paladin->onOneSecBuffFire(3, blessing->getValue1());
    EXPECT_EQ(paladin->getHp(), paladinHp + blessing->getValue1());
    EXPECT_EQ(firelord->getHp(), firelordHp + blessing->getValue1());
    // 0.05 s runs out within the first tick. The end of the timer must also clear the effect's
    // value, or the camp would go on being healed.
    paladin->setTimer(TimerBlessing, 0.05f);
    runTicks(2);
    EXPECT_EQ(paladin->getOneSecBuffValue(3), 0);
}

}  // namespace
