// The camp AI: what the side spends its energy on next and whether its heroes attack or hold.
// It acts only through the next-action requests the player's controls use, so every decision is
// recorded and a replay needs none of this.
#include <cmath>
#include <cstdlib>

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/ConsumeEnergyAction.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroBattleUnitItemSummaryInfo.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/BattleItemInfo.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Utils/Utils.h"

namespace {

// The plan's type decides what its extra points to: a HeroCreatingInfo for PlanTrain, a
// BuildingInfo for PlanUpgrade, a BattleItemInfo for PlanUseItem and null for PlanNone. The extra
// is a plain engine reference that gets static_cast by type, so a new value here needs its own
// branch wherever the extra is read.
enum PlanType { PlanNone = 0, PlanTrain = 1, PlanUpgrade = 2, PlanUseItem = 3 };

// A hero without a prototype counts as not melee.
bool isMelee(HeroInfo* hero) {
    HeroPrototype* prototype = hero->getHeroPrototype();
    return prototype && prototype->isMeleeHero();
}

// No use left, or (an item that is not cooling down failing its use conditions) gone from the
// player's inventory: no amount of energy or waiting makes it usable again.
bool isUsedUp(BattleItemInfo* item) {
    // A busy item with uses left is never used up, because a failed condition may pass again once
    // it stops being busy.
    return item->getItemCount() < 1 || (!item->isBusy() && !item->fitUseConditionExceptEnergy());
}

}  // namespace

// Type and extra change together here so that no reader casts the extra of one plan as that of
// another.
void CampController::setNextConsumeEnergyAction(int type, eng::Ref* extra) {
    _nextConsumeEnergyAction->setType(type);
    _nextConsumeEnergyAction->setExtra(extra);
}

// ---- strength ----

float CampController::getEnemyPopulationOrPowerGap() {
    // Without an enemy, or with an enemy of zero power, a fixed 2.0 stands for clear superiority
    // and keeps the power ratio from dividing by zero.
    CampController* enemy = getEnemyCampController();
    if (!enemy || enemy->getTotalPower() == 0) return 2.0f;
    float powerRatio = static_cast<float>(_totalPower) / static_cast<float>(enemy->getTotalPower());
    float populationRatio = static_cast<float>(getCurPopulation()) / static_cast<float>(enemy->getCurPopulation());
    bool ownMelee = hasMeleeHeroInFront();
    bool enemyMelee = enemy->hasMeleeHeroInFront();
    float frontBonus = ownMelee && !enemyMelee ? 0.3f : (enemyMelee && !ownMelee ? -0.3f : 0.0f);
    // Power counts most until the own heroes average 1.5 or more levels below the enemy's; then
    // numbers count most. Power 120 against 100 and population 20 against 25 give 1.2 * 0.8 + 0.8
    // * 0.2 = 1.12, but 1.2 * 0.3 + 0.8 * 0.7 = 0.92 for the low-level side, before the front
    // bonus.
    if (getEnemyAvgHeroLevelOffset() > -1.5f) return powerRatio * 0.8f + populationRatio * 0.2f + frontBonus;
    return powerRatio * 0.3f + populationRatio * 0.7f + frontBonus;
}

bool CampController::hasMeleeHeroInFront() const {
    int initX = BattleManager::getInstance()->getInitPosX(_isPlayerA);
    HeroBattleUnitItem* front = nullptr;
    int frontDistance = 0;
    for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray) {
        int distance = std::abs(static_cast<int>(unit->getGamePos().x) - initX);
        // The strict comparison keeps the earlier unit when two are equally far out. Without
        // units, front stays null and the result is false.
        if (!front || distance > frontDistance) {
            front = unit;
            frontDistance = distance;
        }
    }
    return front && front->getHeroInfo() && isMelee(front->getHeroInfo());
}

float CampController::getAvgHeroLevel() const {
    if (_heroCreatingInfoArray.empty()) return 0.0f;
    float sum = 0.0f;
    for (HeroCreatingInfo* creating : _heroCreatingInfoArray) {
        HeroInfo* hero = creating->getHeroInfo();
        HeroPrototype* prototype = hero->getHeroPrototype();
        // A missing prototype counts as title 1 and adds the bare level. Level 5 with title 3
        // gives 7, so together with a level 4 hero of title 1 the mean is 5.5.
        sum += static_cast<float>(hero->getLevel() + (prototype ? prototype->getTitle() : 1) - 1);
    }
    return sum / static_cast<float>(_heroCreatingInfoArray.size());
}

float CampController::getEnemyAvgHeroLevelOffset() {
    // The field starts at 1000, which marks it as not yet computed. The first call stores own
    // average minus enemy average and later calls reuse it, so both sides need their hero lists
    // filled before that call.
    if (_enemyLevelOffset > 100.0f) {
        CampController* enemy = getEnemyCampController();
        _enemyLevelOffset = getAvgHeroLevel() - (enemy ? enemy->getAvgHeroLevel() : 0.0f);
    }
    return _enemyLevelOffset;
}

float CampController::getEnergyBuildingChance(int level, float gap) {
    // Levels divisible by three lose far less chance. At an even gap, level 2 gives 1 - 0.30 =
    // 0.70, level 3 gives 1 - 0.09 = 0.91 and level 4 gives 0.40. Being behind costs more than
    // being ahead earns: at level 2 a gap of 0.8 lowers 0.70 to 0.10, while 1.2 raises it to 1.10.
    // The result is not clamped to 0..1.
    return 1.0f - static_cast<float>(level) * (level % 3 == 0 ? 0.03f : 0.15f) + (gap - 1.0f) * (gap < 1.0f ? 3.0f : 2.0f);
}

// ---- recommended army ----

void CampController::refreshRecommendCounts(int meleeWeight, int rangedWeight) {
    int capacity = getPopulationCapacity();
    int meleeBudget = 0;
    int rangedBudget = 0;
    if (meleeWeight >= 1 && rangedWeight >= 1) {
        rangedBudget = static_cast<int>(static_cast<float>(capacity) * 0.5f);
        // Melee takes the remainder, so an odd capacity is spent in full: 41 becomes 20 ranged and
        // 21 melee.
        meleeBudget = capacity - rangedBudget;
    } else if (rangedWeight == 0) {
        meleeBudget = capacity;
    } else {
        rangedBudget = capacity;
    }
    int altarCount = 0;
    int altarLevel = getBuildingLevel(4);
    for (HeroCreatingInfo* creating : _unlockedArray) {
        HeroInfo* hero = creating->getHeroInfo();
        HeroPrototype* prototype = hero->getHeroPrototype();
        if (!prototype) continue;
        bool melee = prototype->isMeleeHero();
        // These are references, so what one hero takes is gone for later heroes of the same kind.
        // The order of _unlockedArray therefore affects the counts.
        int& budget = melee ? meleeBudget : rangedBudget;
        int& totalWeight = melee ? meleeWeight : rangedWeight;
        // The two budgets are tested as a sum: a kind that has overdrawn its own still gets units
        // while the other kind's remainder outweighs the debt.
        if (meleeBudget + rangedBudget < 1) {
            creating->setRecommendCount(0);
            continue;
        }
        int population = hero->getPopulation();
        switch (prototype->getRecommendPopulationType()) {
            case 0: {
                int weight = hero->getPower() * prototype->getRecommendPopulationExtraInt();
                // A kind whose weights are used up (or zero) gets one unit, as an overdrawn budget does.
                float share = population <= budget && totalWeight > 0 && population > 0
                                  ? static_cast<float>(budget) * static_cast<float>(weight) /
                                        static_cast<float>(totalWeight) / static_cast<float>(population)
                                  : 1.0f;
                // Each hero gets its weight's share of what is left, rounded up. With budget 20
                // and total weight 300, a hero of weight 100 and population 3 gets 20 * 100 / 300
                // / 3 = 2.2, so 3 units, leaving 11 and 200. A hero of weight 200 and population 4
                // then gets 2.75, so 3 units, and the budget ends at -1.
                int count = static_cast<int>(std::ceil(share));
                creating->setRecommendCount(count);
                budget -= count * population;
                totalWeight -= weight;
                break;
            }
            case 1:
                // Heroes of this type are recommended once each, and the building of type 4 allows
                // as many of them as its level. The first ones in the unlocked list take the
                // places.
                if (altarCount < altarLevel) {
                    creating->setRecommendCount(1);
                    ++altarCount;
                    budget -= population;
                } else {
                    creating->setRecommendCount(0);
                }
                break;
            default: break;
        }
    }
}

// ---- spending ----

void CampController::refreshNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    // The checks run in order of priority and the first that succeeds sets the plan and returns.
    // Only items of subtype 1 are planned, and they come before any building or hero.
    for (BattleItemInfo* item : _battleItemInfoArray) {
        ItemPrototype* prototype = item->getItemPrototype();
        if (prototype && prototype->getSubType() == 1 && item->fitUseConditionExceptEnergy()) {
            setNextConsumeEnergyAction(PlanUseItem, item);
            return;
        }
    }
    float gap = getEnemyPopulationOrPowerGap();
    CampController* enemy = getEnemyCampController();
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();

    // With no population against an enemy that has some, the generator is skipped so that the
    // energy can go to units.
    bool outnumbered = enemy && enemy->getCurPopulation() != 0 && population < 1;
    BuildingInfo* generator = getBuildingInfo(1);
    if (!outnumbered && generator) {
        float chance = getEnergyBuildingChance(generator->getLevel(), gap);
        if (Utils::fitProability(chance) && generator->fitUpgradeExceptEnergyCondition()) {
            setNextConsumeEnergyAction(PlanUpgrade, generator);
            return;
        }
    }

    BuildingInfo* house = getBuildingInfo(2);
    // Both limits must hold. At capacity 60, a population of 48 reaches 80% but leaves 12 free, so
    // the house is not planned until 51.
    if (house && capacity - population < 10 && static_cast<float>(population) >= static_cast<float>(capacity) * 0.8f &&
        house->fitUpgradeExceptEnergyCondition()) {
        setNextConsumeEnergyAction(PlanUpgrade, house);
        return;
    }

    int half = capacity / 2;
    if (population > half && population > 10) {
        auto* planned = _nextConsumeEnergyAction->getType() == PlanUpgrade
                            ? static_cast<BuildingInfo*>(_nextConsumeEnergyAction->getExtra())
                            : nullptr;
        // An upgrade plan that can still be carried out skips the dice roll unless the side is
        // clearly behind. The building is chosen afresh, so the new plan may name another one.
        if (planned && gap > 0.85f && planned->fitUpgradeExceptEnergyCondition()) {
            refreshNextUpgradeBuildingAction();
            return;
        }
        // The first term grows from 0 at half capacity to 1 at full. At capacity 40 and population
        // 30 it is 10 / 20 = 0.5; an even gap leaves that unchanged, while a gap of 0.8 takes off
        // 0.7 and rules the upgrade out.
        float chance = static_cast<float>(population - half) / static_cast<float>(capacity - half) +
                       (gap - 1.0f) * (gap < 1.0f ? 3.5f : 2.5f);
        if (gap > 0.85f) {
            BuildingInfo* altar = getBuildingInfo(4);
            BuildingInfo* tavern = getBuildingInfo(3);
            if (altar && altar->fitUpgradeExceptEnergyCondition()) chance += 0.4f;
            if (tavern && tavern->fitUpgradeExceptEnergyCondition()) chance += 0.4f;
        }
        if (Utils::fitProability(chance)) {
            refreshNextUpgradeBuildingAction();
            return;
        }
    }
    if (!refreshNextTrainHeroAction()) refreshNextUpgradeBuildingAction();
}

void CampController::refreshNextUpgradeBuildingAction() {
    if (!isAiEnable()) return;
    for (BuildingInfo* building : _buildingInfoArray) {
        // The first building in list order that qualifies wins, so the array's order is the
        // upgrade priority. Type 2, the house, is left for the fallback below.
        if (building->getBuildingType() != 2 && building->fitUpgradeExceptEnergyCondition()) {
            setNextConsumeEnergyAction(PlanUpgrade, building);
            return;
        }
    }
    // The old plan is cleared first because refreshNextTrainHeroAction leaves the plan untouched
    // when it finds no hero.
    setNextConsumeEnergyAction(PlanNone, nullptr);
    if (refreshNextTrainHeroAction()) return;
    // Nothing else to spend on: the house, whose level the other buildings may wait for, is the one
    // way left to grow (otherwise it is only built when the population nears its capacity).
    BuildingInfo* house = getBuildingInfo(2);
    if (house && house->fitUpgradeExceptEnergyCondition()) setNextConsumeEnergyAction(PlanUpgrade, house);
}

bool CampController::refreshNextTrainHeroAction() {
    if (!isAiEnable()) return false;
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();
    HeroCreatingInfo* found = nullptr;
    // With an empty field the best defence for the cost is wanted at once, so busy heroes are
    // skipped here, whereas findNextHero accepts them.
    if (population == 0) {
        float best = 0.0f;
        for (size_t i = 0; i < _unlockedArray.size(); ++i) {
            HeroCreatingInfo* creating = _unlockedArray.at(i);
            HeroInfo* hero = creating->getHeroInfo();
            if (creating->isBusy() || creating->getRecommendCount() == 0 || hero->getPopulation() > capacity ||
                !creating->fitOtherCondtion())
                continue;
            float value = hero->getDefenseCostPerformance();
            if (!found || value > best) {
                found = creating;
                best = value;
                creating->setExtraInt(static_cast<int>(i));
            }
        }
    } else {
        if (capacity <= population) return false;
        found = findNextHero(_lastTrainedUnlockedIndex + 1, true);
        // The second pass lets heroes exceed their recommended count, but those with a count of 0
        // stay excluded.
        if (!found) found = findNextHero(_lastTrainedUnlockedIndex + 1, false);
    }
    if (!found) return false;
    setNextConsumeEnergyAction(PlanTrain, found);
    return true;
}

HeroCreatingInfo* CampController::findNextHero(int start, bool limitToRecommend) {
    // The kind with less population is preferred; melee comes first when there is none of it, even
    // if both are at zero.
    bool preferMelee = _meleePopulation == 0 ? true : (_rangedPopulation == 0 ? false : _meleePopulation < _rangedPopulation);
    int free = getPopulationCapacity() - getCurPopulation();
    int count = static_cast<int>(_unlockedArray.size());
    int index = start;
    HeroCreatingInfo* best = nullptr;
    for (int step = 0; step < count; ++step, ++index) {
        // The search wraps around the list. With five heroes and index 3 trained last, it visits
        // 4, 0, 1, 2, 3, so the last trained hero is considered last.
        if (index < 0 || index >= count) index = 0;
        HeroCreatingInfo* creating = _unlockedArray.at(static_cast<size_t>(index));
        // The index is stored on each hero visited because the winner is known only at the end.
        // checkNextConsumeEnergyAction reads it back to move the starting point of the next
        // search.
        creating->setExtraInt(index);
        HeroInfo* hero = creating->getHeroInfo();
        // A hero the altar refuses (its unit lives, or the altar holds no more) would be a plan that
        // waits for ever, since a training plan is kept.
        if (creating->getRecommendCount() == 0 || hero->getPopulation() > free || !creating->fitOtherCondtion()) continue;
        if (limitToRecommend) {
            HeroBattleUnitItemSummaryInfo* summary = getHeroBattleUnitItemSummaryInfo(hero->getPrototypeId());
            if ((summary ? summary->getCount() : 0) >= creating->getRecommendCount()) continue;
        }
        if (!best || creating->hasHigherTrainingPriority(best, preferMelee)) best = creating;
    }
    return best;
}

void CampController::checkNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    eng::Ref* extra = _nextConsumeEnergyAction->getExtra();
    switch (_nextConsumeEnergyAction->getType()) {
        case PlanTrain: {
            auto* creating = static_cast<HeroCreatingInfo*>(extra);
            // A plan that is not yet possible simply stays for a later call. A training plan also
            // stays after its request, unlike upgrades and item uses, which are cleared once
            // requested.
            if (creating->enableCreateHeroBattleUnitItem()) {
                _lastTrainedUnlockedIndex = creating->getExtraInt();
                creating->nextActionCreateHeroBattleUnitItem();
            }
            break;
        }
        case PlanUpgrade: {
            auto* building = static_cast<BuildingInfo*>(extra);
            if (building->enableUpgrade()) {
                building->nextActionUpgrading();
                setNextConsumeEnergyAction(PlanNone, nullptr);
            }
            break;
        }
        case PlanUseItem: {
            auto* item = static_cast<BattleItemInfo*>(extra);
            // The plan made while the last use was being paid for still names the item.
            if (isUsedUp(item)) {
                // This only replaces the plan; the new one is acted on by a later call.
                refreshNextConsumeEnergyAction();
                break;
            }
            if (item->enableUse()) {
                item->nextActionUse();
                setNextConsumeEnergyAction(PlanNone, nullptr);
            }
            break;
        }
        default: break;
    }
}

void CampController::checkNeedRefreshNextConsumeEnergyAction() {
    if (!isAiEnable()) return;
    int type = _nextConsumeEnergyAction->getType();
    eng::Ref* extra = _nextConsumeEnergyAction->getExtra();
    // Plans that waiting for energy can never carry out are not kept.
    bool workable = type == PlanTrain     ? static_cast<HeroCreatingInfo*>(extra)->fitOtherCondtion()
                    : type == PlanUseItem ? !isUsedUp(static_cast<BattleItemInfo*>(extra))
                                          : true;
    if (workable && type == PlanTrain) return;
    // Upgrades and items are dropped once the side falls below 0.9, so that units can be
    // considered instead; a workable training plan is kept at any gap. PlanNone passes both tests
    // and gets a new plan.
    if (workable && (type == PlanUpgrade || type == PlanUseItem) && getEnemyPopulationOrPowerGap() >= 0.9f) return;
    refreshNextConsumeEnergyAction();
}

// ---- attack or hold ----

void CampController::refreshNextControlState() {
    if (!isAiEnable()) return;
    int population = getCurPopulation();
    int capacity = getPopulationCapacity();
    float gap = getEnemyPopulationOrPowerGap();
    int state;
    // A small army, such as 8 of 40, attacks only if the side has attacked before and is clearly
    // stronger. At 9 of 40 the second condition fails and the general rule below applies.
    if (2 * population <= capacity && population < 9) {
        state = !_neverAttacked && gap > 1.1f ? ControlAttack : ControlDefense;
    } else {
        // Two thresholds keep the side from flickering between states: an attack starts at 1.1 and
        // goes on until the gap drops below 0.86.
        float threshold = _curControlState == ControlAttack ? 0.86f : 1.1f;
        BuildingInfo* house = getBuildingInfo(2);
        // With the house at its highest level and at most 3 places free, waiting gains almost
        // nothing, so the side attacks whatever the gap.
        bool houseFull = house && house->isMaxLevel() && capacity - population <= 3;
        state = gap >= threshold || houseFull ? ControlAttack : ControlDefense;
    }
    // Only the change from holding to attacking is delayed; an attack already under way is not
    // called back by this check.
    if (state == ControlAttack && _curControlState != ControlAttack) {
        // Heroes still walking back to the formation hold the attack until all stand.
        for (HeroBattleUnitItem* unit : _heroBattleUnitItemArray)
            if (unit->isAlive() && unit->getCurControlState() != ControlStop) {
                state = ControlDefense;
                break;
            }
    }
    setNextControlState(state);
}
