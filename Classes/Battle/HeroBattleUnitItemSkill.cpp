// What a hero's skills do in battle: active effects when a wind-up ends, effects added to normal
// hits, one-second effects, damage over time, area look-ups and skill armatures. Nothing here draws
// random numbers or asks whether a side is steered by the AI, so replays stay exact.
#include <algorithm>
#include <vector>

#include "Battle/BattleArmature.h"
#include "Battle/BattleBuffInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroBattleUnitItemTimesObj.h"
#include "Battle/ProjectileSprite.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleLayer.h"
#include "Utils/Utils.h"

namespace {

// Each skill carries a flag type, and two switches turn it into action: takeSkillEffect for active
// casts and takeOnHitEffect for normal hits. Targets come from fresh lists of living heroes, cut
// down by range, key or count. The effect then lands at once through attackWithTarget, travels
// with a projectile or armature handed to the BattleManager, or stays on a hero as a buff or
// timer. Poison and burning leave one record per source in _damageOverTimeSources, and
// onOneSecBuffFire uses these up tick by tick. Buff values must be written before
// refreshBuffValueMap is called.
enum SkillKind {
    SkillShield = 1,
    SkillBash = 2,
    SkillHammerClap = 3,
    SkillArrows = 4,
    SkillArcLightning = 5,
    SkillThunderClap = 6,
    SkillTaunt = 7,
    SkillDivineBlessing = 8,
    SkillFocusFire = 9,
    SkillFrostNova = 11,
    SkillHealing = 13,
    SkillPoisonSting = 14,
    SkillLiquidFire = 15,
    SkillBomb = 16,
    SkillArcticBurn = 17,
    SkillRabid = 18,
    SkillRabidVampire = 19,
    SkillHealingWave = 20,
    SkillVampire = 21,
    SkillForkedLightning = 24,
    SkillSwingingAxe = 25,
    SkillRoar = 100,
};

// One-second effect keys of a hero.
enum OneSecKey { OneSecPoison = 0, OneSecBurning = 1, OneSecImmolation = 2, OneSecBlessing = 3, OneSecInnerVitality = 4 };

// Squared distance in whole hundredths, as every battle comparison of distances.
int squaredGap(const eng::Vec2& a, const eng::Vec2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // Both the gap and the squared range limit pass through float2Int, so they are compared on the
    // same integer scale and no square root is needed.
    return Utils::float2Int(dx * dx + dy * dy);
}

// Without a battle layer the shake is skipped, so a skill's effect does not depend on the picture
// being there.
void shakeBattleLayer(float duration, float strength) {
    if (BattleLayer* layer = BattleManager::getInstance()->getBattleLayer()) layer->runShakeAction(duration, strength);
}

// Keeps the maxCount best units by the key: filled in list order, then each further unit replaces
// the first member whose key is larger.
template <class Key>
std::vector<HeroBattleUnitItem*> nearestOf(const std::vector<HeroBattleUnitItem*>& candidates, int maxCount, Key key) {
    std::vector<HeroBattleUnitItem*> chosen;
    if (maxCount <= 0) return chosen;
    for (HeroBattleUnitItem* unit : candidates) {
        if (static_cast<int>(chosen.size()) < maxCount) {
            chosen.push_back(unit);
            continue;
        }
        int own = key(unit);
        for (auto it = chosen.begin(); it != chosen.end(); ++it) {
            if (key(*it) > own) {
                // The walk has to stop after this swap, because erase and push_back invalidate the
                // iterator. The newcomer goes to the back, so callers must not read the result as
                // sorted. A unit whose key equals a member's key does not displace it.
                chosen.erase(it);
                chosen.push_back(unit);
                break;
            }
        }
    }
    return chosen;
}

// The result is a separate list of plain pointers, so a loop over it keeps running even if a
// strike changes the camp's own array. Life is tested only while collecting: a hero killed halfway
// through the caller's loop is still in the list. A null camp gives an empty list.
std::vector<HeroBattleUnitItem*> livingHeroes(CampController* camp) {
    std::vector<HeroBattleUnitItem*> living;
    if (!camp) return living;
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray())
        if (unit->isAlive()) living.push_back(unit);
    return living;
}

// The first living hero that is strictly smallest by less (earlier ones win ties).
HeroBattleUnitItem* firstLowest(const std::vector<HeroBattleUnitItem*>& units,
                                bool (*less)(HeroBattleUnitItem*, HeroBattleUnitItem*)) {
    // Stays null for an empty list, so callers have to test the result.
    HeroBattleUnitItem* best = nullptr;
    for (HeroBattleUnitItem* unit : units)
        if (!best || less(unit, best)) best = unit;
    return best;
}

}  // namespace

// ---- look-ups ----

CampController* HeroBattleUnitItem::getEnemyCampController() const {
    // The flag is inverted to get the opposing side. The skills here pass the result to
    // livingHeroes, which accepts null.
    return BattleManager::getInstance()->getCampController(!_isPlayerA);
}

std::vector<HeroBattleUnitItem*> HeroBattleUnitItem::getRangeEnemyHeroBattleUnitItemArray(const eng::Vec2& point, int range,
                                                                                         int maxCount) const {
    std::vector<HeroBattleUnitItem*> inRange;
    if (maxCount <= 0) return inRange;
    // The limit is the squared range and the border counts as inside. With range 100, a unit 60
    // across and 80 up gives 3600 + 6400 = 10000, equal to the limit, so it is taken.
    int limit = Utils::float2Int(static_cast<float>(range) * static_cast<float>(range));
    for (HeroBattleUnitItem* unit : livingHeroes(getEnemyCampController()))
        if (squaredGap(point, unit->getGamePos()) <= limit) inRange.push_back(unit);
    return nearestOf(inRange, maxCount, [&point](HeroBattleUnitItem* unit) { return squaredGap(point, unit->getGamePos()); });
}

// Each hero found takes the full damage; it is not shared out. The list is complete before the
// first strike, so a death during the loop does not bring in a replacement.
void HeroBattleUnitItem::takeRangeDamage(const eng::Vec2& point, int damage, int range, int maxCount) {
    for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(point, range, maxCount))
        attackWithTarget(unit, damage, DamagePure);
}

// ---- buffs ----

BattleBuffInfo* HeroBattleUnitItem::applySkillBuff(int type, float duration) {
    // The result is used without a null test, so passing true has to yield a buff even when the
    // hero has none of this type yet. The time is set, not added: casting again with 5 seconds
    // while 2 are left gives 5, not 7. Callers fill in the values and then refresh the value map
    // themselves.
    BattleBuffInfo* buff = getBattleBufferInfo(type, true);
    buff->setLeftTime(duration);
    return buff;
}

// The points are stored twice, as the shield value and as the buff's extra integer, and both have
// to be set together. A new shield sets its points instead of adding them to what is left of an
// earlier one. The value map is refreshed only once the points are in place.
void HeroBattleUnitItem::applyShield(int points, float duration) {
    BattleBuffInfo* buff = applySkillBuff(BuffShield, duration);
    buff->setBuffValue(BuffSubShield, points);
    buff->setExtraInt(points);
    refreshBuffValueMap();
    setPreventBarVisible(true);
}

void HeroBattleUnitItem::onBattleBufferInfoRefresh(BattleBuffInfo* buff) {
    // Only a buff whose time has run out needs undoing here; a refresh while time is left changes
    // nothing.
    if (buff->getLeftTime() > 0.0f) return;
    if (buff->getBuffType() == BuffFocusFire) {
        // Undoes the arrow swap made by SkillFocusFire by taking the projectile from the hero's
        // prototype again. Without hero info or a prototype the config becomes null.
        HeroPrototype* prototype = _heroInfo ? _heroInfo->getHeroPrototype() : nullptr;
        _projectileConfig = prototype ? prototype->getProjectileConfig() : nullptr;
    } else if (buff->getBuffType() == BuffShield) {
        buff->setBuffValue(BuffSubShield, 0);
    }
}

// ---- active skills ----

void HeroBattleUnitItem::takeSkillEffect(SkillInfo* skill) {
    // A missing skill or prototype ends the cast with no effect at all.
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!prototype) return;
    float duration = prototype->getDuration();
    // The three values have no fixed meaning; each case reads them its own way. Value2, for
    // example, limits the number of targets for SkillHammerClap but is an attack change for
    // SkillRabid.
    int value1 = skill->getValue1();
    int value2 = skill->getValue2();
    int value3 = skill->getValue3();
    switch (skill->getFlagType()) {
        case SkillShield: applyShield(value1, duration); break;
        case SkillBash: {
            // The local copy makes sure that damage and stun go to the same unit, even if the
            // strike changes _attackTarget. Targets that are not heroes take the damage but no
            // stun.
            BattleUnitItem* target = _attackTarget;
            if (!target || !target->isAlive()) break;
            attackWithTarget(target, value1, DamageSkill);
            if (target->isHeroBattleUnitItem()) target->getDizzy(duration);
            break;
        }
        case SkillHammerClap: {
            // The blow is centred one body range in front of the hero, not on the hero. With a
            // body range of 40 and x at 300, the centre is 340 when looking right and 260 when
            // looking left.
            float reach = static_cast<float>(getBodyRange());
            eng::Vec2 centre = _gamePos + eng::Vec2(isLookingAtRight() ? reach : -reach, 0.0f);
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(centre, prototype->getSkillRange(), value2)) {
                attackWithTarget(unit, value1, DamageSkill);
                unit->getDizzy(duration);
                unit->startDispalcement(0, 0.4f);
            }
            // The shake runs once per cast, also when nobody was in range.
            shakeBattleLayer(0.5f, 20.0f);
            break;
        }
        case SkillArrows:
        case SkillThunderClap: {
            // This list is a copy, so sorting it leaves the camp's order alone. The stable sort
            // keeps heroes that compare equal in camp order, which gives the same targets in every
            // replay.
            std::vector<HeroBattleUnitItem*> enemies = livingHeroes(getEnemyCampController());
            std::stable_sort(enemies.begin(), enemies.end(), HeroBattleUnitItem::compareWithHp);
            // Value2 is raised to at least 0 before the cast, because a negative number would turn
            // into a huge size_t and select everyone. With value2 at 3, five enemies give 3
            // targets and two enemies give 2.
            size_t count = std::min(enemies.size(), static_cast<size_t>(std::max(value2, 0)));
            for (size_t i = 0; i < count; ++i) addSkillArmatureAndPlay(enemies[i], skill);
            if (!prototype->getSounds2FileName().empty()) SoundsHelper::playEffect(prototype->getSounds2FileName());
            break;
        }
        case SkillArcLightning: {
            HeroBattleUnitItem* target = firstLowest(livingHeroes(getEnemyCampController()), HeroBattleUnitItem::compareWithHp);
            if (!target) break;
            // Only the first target is chosen here; value2 goes to the bolt as its bounce limit.
            // The bolt is null when its config or sprite could not be obtained, hence the test
            // before setting the limit.
            ProjectileSprite* bolt = launchSkillProjectile("ArcLighting", target, value1, getProjectileGamePos());
            if (bolt) bolt->setMaxBouceTime(value2);
            break;
        }
        case SkillTaunt: {
            // The body range is added so that the reach counts from the hero's edge instead of its
            // centre.
            int range = prototype->getSkillRange() + getBodyRange();
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(_gamePos, range, value2)) {
                BattleBuffInfo* taunted = unit->getBattleBufferInfo(BuffTaunted, true);
                taunted->setLeftTime(duration);
                // Stores the taunting hero in the buff, so the taunted unit's buff says who caused
                // it.
                taunted->setExtra(this);
            }
            // The shield does not depend on the taunt: it is applied even when no enemy was in
            // range.
            applyShield(value1, duration);
            break;
        }
        case SkillDivineBlessing:
            // The one-second timer is set to zero on every cast, also while an earlier blessing
            // still runs. Value1 is the amount meant for each living ally on a tick, which
            // onOneSecBuffFire hands out.
            setOneSecBuffTimer(OneSecBlessing, 0.0f);
            setOneSecBuffValue(OneSecBlessing, value1);
            setTimerForOneSecBuff(TimerBlessing, duration);
            break;
        case SkillFocusFire: {
            BattleBuffInfo* buff = applySkillBuff(BuffFocusFire, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            refreshBuffValueMap();
            // If the config is not found, the current projectile stays and only the speed and
            // attack changes apply. The swap lasts until onBattleBufferInfoRefresh sees this buff
            // with no time left.
            if (ProjectileConfig* arrow = GlobalManager::getInstance()->getProjectileConfig("ElvesArrow2")) _projectileConfig = arrow;
            break;
        }
        case SkillHealing: {
            // One ally is chosen by share of HP, not by absolute HP. The heal itself is left to
            // the armature, which receives value1.
            HeroBattleUnitItem* target = firstLowest(livingHeroes(_campController), HeroBattleUnitItem::compareWithHpPercent);
            if (target) addSkillArmatureAndPlay(target, skill);
            break;
        }
        case SkillRabid: {
            BattleBuffInfo* buff = applySkillBuff(BuffRabid, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubMoveSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            refreshBuffValueMap();
            break;
        }
        case SkillRabidVampire: {
            BattleBuffInfo* buff = applySkillBuff(BuffRabidVampire, duration);
            buff->setBuffValue(BuffSubAttackSpeed, value1);
            buff->setBuffValue(BuffSubAttack, value2);
            buff->setBuffValue(BuffSubLifeSteal, value3);
            refreshBuffValueMap();
            // The undying timer gets the same duration as the buff, so both start with equal time.
            // Changing one without the other would separate the protection from the bonuses.
            setTimer(TimerUndying, duration);
            break;
        }
        case SkillHealingWave: {
            // This test is needed because the sort is called directly on the camp; livingHeroes
            // alone would cope with null.
            if (!_campController) break;
            // The camp's own list keeps the order, most wounded first.
            _campController->sortHeroBattleUnitItemArray(HeroBattleUnitItem::compareWithHpPercent);
            // The living are collected after the sort, so they come in the new order. Dead heroes
            // are already filtered out and use up none of the value2 places: if the first in order
            // is dead and value2 is 3, the next three living heroes are healed.
            int healed = 0;
            for (HeroBattleUnitItem* unit : livingHeroes(_campController)) {
                if (healed >= value2) break;
                addSkillArmatureAndPlay(unit, skill);
                ++healed;
            }
            break;
        }
        case SkillVampire: {
            BattleBuffInfo* buff = applySkillBuff(BuffVampire, duration);
            // There is no attack speed in this skill, so the values move up compared with
            // SkillRabidVampire: value1 is attack and value2 is life steal.
            buff->setBuffValue(BuffSubAttack, value1);
            buff->setBuffValue(BuffSubLifeSteal, value2);
            refreshBuffValueMap();
            setTimer(TimerUndying, duration);
            break;
        }
        case SkillForkedLightning: {
            std::vector<HeroBattleUnitItem*> targets =
                nearestOf(livingHeroes(getEnemyCampController()), value2,
                          [this](HeroBattleUnitItem* unit) { return Utils::float2Int(unit->getDistance(this)); });
            // Each target gets a projectile of its own with the full value1. All of them start
            // from the same point, slightly offset from the usual launch position.
            for (HeroBattleUnitItem* target : targets)
                launchSkillProjectile("ForkedLighting", target, value1, getProjectileGamePos() + eng::Vec2(7.0f, 10.0f));
            break;
        }
        case SkillRoar: {
            BattleBuffInfo* buff = applySkillBuff(BuffRoar, duration);
            buff->setBuffValue(BuffSubArmor, value1);
            refreshBuffValueMap();
            break;
        }
        // Kinds that work on normal hits, such as SkillPoisonSting, end up here and do nothing;
        // takeOnHitEffect handles them.
        default: break;
    }
}

// The start position is set before the projectile is handed to the BattleManager. The returned
// projectile is therefore already registered, and a caller may only adjust it further. Null means
// that nothing was launched.
ProjectileSprite* HeroBattleUnitItem::launchSkillProjectile(const std::string& configName, BattleUnitItem* target, int damage,
                                                            const eng::Vec2& from) {
    ProjectileConfig* config = GlobalManager::getInstance()->getProjectileConfig(configName);
    ProjectileSprite* projectile = config ? ProjectileSprite::create(config, this, target, damage, DamageSkill) : nullptr;
    if (!projectile) return nullptr;
    projectile->setGamePos(from, true);
    BattleManager::getInstance()->addProjectileSprite(projectile);
    return projectile;
}

void HeroBattleUnitItem::addSkillArmatureAndPlay(BattleUnitItem* target, SkillInfo* skill) {
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!target || !prototype) return;
    // The strike or heal hangs on the armature, so if it cannot be created the target gets neither
    // the picture nor the effect.
    BattleArmature* armature = BattleArmature::create(prototype->getEffectArmatureName(), false);
    if (!armature) return;
    armature->setScale(_armatureScale);
    // Anchored at the middle of its lower edge, so the effect stands on the target's position
    // instead of being centred on it.
    armature->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    armature->setFireUnitItem(this);
    armature->setTargetBattleUnitItem(target);
    armature->setSkillInfo(skill);
    armature->setValue1(skill->getValue1());
    // The prototype gives both times in hundredths of a second: a fire time of 35 becomes 0.35
    // seconds.
    armature->setFireLeftTimer(static_cast<float>(prototype->getFireTime()) / 100.0f);
    armature->setDismissLeftTimer(static_cast<float>(prototype->getDismissTime()) / 100.0f);
    // Position and drawing order are read from the target at the moment of the cast; one level
    // higher draws the effect in front of it.
    armature->setPosition(target->getPosition());
    armature->setLocalZOrder(target->getLocalZOrder() + 1);
    BattleManager::getInstance()->addBattleArmature(armature);
    armature->getAnimation()->playWithIndex(0);
}

// ---- effects of normal hits ----

void HeroBattleUnitItem::takeOnHitEffect(HeroBattleUnitItem* target) {
    // The first skill is read whatever its kind, so a hero whose first skill is an active one
    // falls through to the default and adds nothing to its hits.
    SkillInfo* skill = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
    SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
    if (!prototype) return;
    float duration = prototype->getDuration();
    int range = prototype->getSkillRange();
    int value1 = skill->getValue1();
    int value2 = skill->getValue2();
    int value3 = skill->getValue3();
    switch (skill->getFlagType()) {
        case SkillFrostNova:
        case SkillArcticBurn:
            // The area is centred on the unit that was hit, not on the attacker. That unit is at
            // distance 0, so it can be among those chosen. Value3 limits the count.
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(target->getGamePos(), range, value3)) {
                attackWithTarget(unit, value1, DamagePure);
                BattleBuffInfo* frost = unit->getBattleBufferInfo(BuffFrost, true);
                frost->setLeftTime(duration);
                // Attack speed drops by half as much as move speed, and the integer division cuts
                // off the fraction: a value2 of 25 gives -12 attack speed and -25 move speed.
                frost->setBuffValue(BuffSubAttackSpeed, -(value2 / 2));
                frost->setBuffValue(BuffSubMoveSpeed, -value2);
                // The buff belongs to the struck unit, so that unit's value map has to be
                // refreshed, not the attacker's.
                unit->refreshBuffValueMap();
                unit->setAnimationImgVisible(3, true);
                unit->setTimer(TimerFrostMark, duration);
            }
            break;
        case SkillPoisonSting: target->getPoisoning(value1, value2, duration, this); break;
        // The burn spreads to enemies around the target, while poison stays on the target alone.
        // In both, value2 is the damage cap per tick, so the burn takes its target count from
        // value3.
        case SkillLiquidFire:
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(target->getGamePos(), range, value3))
                unit->getFireBurned(value1, value2, duration, this);
            break;
        case SkillBomb:
        // No duration or cap is involved here, so value2 is the target count, unlike the cases
        // above that use value3.
        case SkillSwingingAxe: takeRangeDamage(target->getGamePos(), value1, range, value2); break;
        default: break;
    }
}

// ---- one-second effects and damage over time ----

void HeroBattleUnitItem::onOneSecBuffFire(int type, int value) {
    switch (type) {
        case OneSecImmolation: {
            SkillInfo* skill = _heroInfo ? _heroInfo->getSkillInfo1() : nullptr;
            SkillPrototype* prototype = skill ? skill->getSkillPrototype() : nullptr;
            if (!prototype) break;
            // The area follows the hero, as _gamePos is read anew on each tick. The damage comes
            // from the stored one-second value, but range and target count are read from the
            // skill.
            int range = prototype->getSkillRange() + getBodyRange();
            for (HeroBattleUnitItem* unit : getRangeEnemyHeroBattleUnitItemArray(_gamePos, range, skill->getValue2()))
                attackWithTarget(unit, value, DamagePure);
            break;
        }
        // Inner vitality heals without showing a number, whereas the blessing below shows one.
        // Neither gives rage.
        case OneSecInnerVitality: changeHp(value, false, false); break;
        case OneSecBlessing:
            for (HeroBattleUnitItem* unit : livingHeroes(_campController)) unit->changeHp(value, false, true);
            break;
        case OneSecPoison:
        case OneSecBurning: {
            auto found = _damageOverTimeSources.find(type);
            if (found == _damageOverTimeSources.end()) break;
            // Each source strikes with its own strength; used-up sources go after the walk.
            eng::RefIntMap<HeroBattleUnitItemTimesObj> sources = found->second;
            // The loop walks a copy of the map, so a strike that leads to
            // clearDamageOverTimeSources cannot pull the entries away under it. The copy points to
            // the same records, so the tick counts written here also hold for the stored ones.
            std::vector<int> usedUp;
            for (const auto& entry : sources) {
                HeroBattleUnitItemTimesObj* record = entry.second;
                // The source hero makes the attack, so the damage comes from it. The value passed
                // to this method is not used for poison and burning.
                record->getHeroBattleUnitItem()->attackWithTarget(this, record->getValue(), DamagePure);
                record->setTimes(record->getTimes() - 1);
                // The count drops after the strike: a record with 3 ticks strikes at 3, 2 and 1,
                // and is marked for removal once it reaches 0.
                if (record->getTimes() < 1) usedUp.push_back(entry.first);
            }
            // The map is looked up again instead of going through the earlier iterator, which
            // would be invalid if a strike had cleared the records. In that case the erase finds
            // nothing to remove.
            for (int key : usedUp) _damageOverTimeSources[type].erase(key);
            break;
        }
        default: break;
    }
}

HeroBattleUnitItemTimesObj* HeroBattleUnitItem::addOneSecBuffHeroBattleUnitItem(HeroBattleUnitItem* source, int key, int ticks,
                                                                                int perTick, int cap) {
    // Records are told apart by the source's index, so that index has to be unique among the
    // heroes who can strike and must not change during a battle. The source must not be null;
    // takeDamageOverTime checks this before calling.
    eng::RefIntMap<HeroBattleUnitItemTimesObj>& sources = _damageOverTimeSources[key];
    HeroBattleUnitItemTimesObj* record = sources.at(source->getIndex());
    if (!record) {
        record = HeroBattleUnitItemTimesObj::create(source);
        if (!record) return nullptr;
        sources.insert(source->getIndex(), record);
    }
    // A repeated hit from the same source restarts the ticks but builds up the damage. A record at
    // 20 with perTick 10 and cap 25 goes to 25 and stays there on further hits.
    record->setTimes(ticks);
    record->setValue(std::min(cap, record->getValue() + perTick));
    return record;
}

void HeroBattleUnitItem::takeDamageOverTime(int key, int timerType, int overlay, int perTick, int cap, float seconds,
                                            HeroBattleUnitItem* source) {
    if (!source) return;
    // The cast drops the fraction, so 3.9 seconds give 3 ticks.
    addOneSecBuffHeroBattleUnitItem(source, key, static_cast<int>(seconds), perTick, cap);
    // The remaining time has to be read before the timer is set again below. Only a fresh effect
    // resets the one-second timer; resetting it on every hit would disturb the rhythm of ticks
    // already running.
    float running = getTimer(timerType);
    if (running <= 0.0f) setOneSecBuffTimer(key, 0.0f);
    // A new hit can lengthen the effect but not shorten it: with 5 seconds left a 3-second hit
    // keeps 5, with 2 left it gives 3.
    setTimerForOneSecBuff(timerType, std::max(running, seconds));
    setAnimationImgVisible(overlay, true);
    // This sum is shared by all sources of the effect, while the actual strikes use the value in
    // each source's own record.
    setOneSecBuffValue(key, std::min(cap, getOneSecBuffValue(key) + perTick));
}

// Poison and burning have separate keys and timers, so both can run on one hero at the same time
// without touching each other's records.
void HeroBattleUnitItem::getPoisoning(int perTick, int cap, float seconds, HeroBattleUnitItem* source) {
    takeDamageOverTime(OneSecPoison, TimerPoison, 1, perTick, cap, seconds, source);
}

void HeroBattleUnitItem::getFireBurned(int perTick, int cap, float seconds, HeroBattleUnitItem* source) {
    takeDamageOverTime(OneSecBurning, TimerBurning, 2, perTick, cap, seconds, source);
}

int HeroBattleUnitItem::getDamageOverTimeValue(int key, int sourceIndex) const {
    // Uses find because the method is const and a query must not create an empty entry for the
    // key. An unknown key and an unknown source both give 0.
    auto found = _damageOverTimeSources.find(key);
    if (found == _damageOverTimeSources.end()) return 0;
    HeroBattleUnitItemTimesObj* record = found->second.at(sourceIndex);
    return record ? record->getValue() : 0;
}
