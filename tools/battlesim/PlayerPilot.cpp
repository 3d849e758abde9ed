#include "PlayerPilot.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroBattleUnitItemSummaryInfo.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/BuildingConfig.h"
#include "Data/BuildingInfo.h"
#include "Data/Condition.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Utils/Utils.h"

namespace {

enum Building { kGenerator = 1, kHouse = 2, kTavern = 3, kAltar = 4, kCastle = 5 };
constexpr int kBuildingTypes = 5;
// Energy that trains back a good part of a full house's losses at once.
constexpr int kRichEnergy = 600;
// The population of an army that holds the field (or half the room, when smaller).
constexpr int kHoldingArmy = 6;
// The population of a first line, behind which a person builds towards their locked heroes.
constexpr int kFirstLine = 3;
enum ItemKind { kEnergyBoost = 1, kAttackSpeed = 2, kAttackUp = 3, kArmorUp = 4, kHealing = 5 };
constexpr int kAttack = 1;
constexpr int kDefend = 2;
// A fight is lost when the army's hit points fall below this share of their whole: time to heal.
constexpr float kHealBelow = 0.6f;

bool melee(HeroCreatingInfo* hero) { return hero->getHeroInfo()->getHeroPrototype()->isMeleeHero(); }

float hitPointShare(CampController* camp) {
    long long hp = 0;
    long long total = 0;
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray()) {
        if (!unit->isAlive()) continue;
        hp += unit->getHp();
        total += unit->getTotalHp();
    }
    return total > 0 ? static_cast<float>(hp) / static_cast<float>(total) : 1.0f;
}

int upgradeCost(BuildingInfo* building) {
    BuildingConfig* next = building ? building->getNextLevelBuildingConfig() : nullptr;
    return next ? next->getEnergyCost() : 0;
}

}  // namespace

PlayerPilot::PlayerPilot(unsigned seed) : _state(seed * 2654435761u + 0x9e3779b9u) {
    _reactionMs = 200 + 100 * static_cast<int>(next() % 5);
    _attackRatio = 1.1f + 0.1f * static_cast<float>(next() % 5);
    _retreatRatio = 0.6f + 0.05f * static_cast<float>(next() % 4);
    _economyFirst = next() % 2 == 0;
    _generatorGoal = 2 + static_cast<int>(next() % 2);
    _newestFirst = next() % 2 == 0;
}

// A generator of its own (xorshift), so the battle's random numbers stay the battle's.
uint32_t PlayerPilot::next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

void PlayerPilot::play(BattleManager* manager) {
    const int now = manager->getBattleGameTime();
    // Requests stamped while the battle clock still reads 0 are never carried out.
    if (now <= 0 || now < _nextLookMs || manager->getBattleState() >= BattleEnding) return;
    _nextLookMs = now + _reactionMs;
    CampController* camp = manager->getCampController1();
    CampController* enemy = manager->getCampController2();
    fireSkills(camp);
    useItems(camp, enemy);
    spendEnergy(camp, enemy);
    command(camp, enemy);
}

void PlayerPilot::fireSkills(CampController* camp) {
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray()) {
        if (!unit->getHeroInfo() || !unit->getHeroInfo()->isAltarHero()) continue;
        if (unit->getQueuedSkillTime() == 0 && unit->enablePlayingInitiativeSkill(true)) unit->nextActionPlayingSkill();
    }
}

bool PlayerPilot::fighting(CampController* camp, CampController* enemy) const {
    return camp->getCurPopulation() > 0 && enemy->getCurPopulation() > 0 &&
           (camp->getCurControlState() == kAttack || enemy->getCurControlState() == kAttack);
}

bool PlayerPilot::underPressure(CampController* camp, CampController* enemy) const {
    if (enemy->getCurPopulation() == 0) return false;
    if (camp->getCurPopulation() == 0) return true;
    return enemy->getCurControlState() == kAttack &&
           static_cast<float>(enemy->getTotalPower()) > 0.7f * static_cast<float>(camp->getTotalPower());
}

void PlayerPilot::useItems(CampController* camp, CampController* enemy) {
    const bool fight = fighting(camp, enemy);
    for (BattleItemInfo* item : camp->getBattleItemInfoArray()) {
        ItemPrototype* prototype = item->getItemPrototype();
        if (!prototype || item->getPendingActionTime() > 0 || !item->enableUse()) continue;
        bool wanted = false;
        switch (prototype->getSubType()) {
            case kEnergyBoost: wanted = true; break;
            case kAttackSpeed:
            case kAttackUp:
            case kArmorUp: wanted = fight; break;
            case kHealing: wanted = fight && hitPointShare(camp) < kHealBelow; break;
            default: break;
        }
        if (!wanted) continue;
        item->nextActionUse();
        return;  // one touch a look
    }
}

int PlayerPilot::livingPopulation(CampController* camp, HeroCreatingInfo* hero) {
    HeroBattleUnitItemSummaryInfo* summary = camp->getHeroBattleUnitItemSummaryInfo(hero->getHeroInfo()->getPrototypeId());
    return summary ? summary->getCount() * hero->getHeroInfo()->getPopulation() : 0;
}

HeroCreatingInfo* PlayerPilot::heroToTrain(CampController* camp) const {
    // A front line as deep as the ranks behind it: melee when melee is the smaller part.
    const bool wantMelee = camp->getMeleePopulation() <= camp->getRangedPopulation();
    HeroCreatingInfo* best = nullptr;
    float bestScore = 0.0f;
    for (HeroCreatingInfo* hero : camp->getHeroCreatingInfoArray()) {
        if (!hero->isUnlocked() || hero->isBusy() || hero->getPendingActionTime() > 0 || !hero->fitOtherCondtion())
            continue;
        HeroInfo* info = hero->getHeroInfo();
        // An altar hero back on the field is always worth it; otherwise the kind the line needs,
        // and within it the hero with the least of the field for its strength per energy.
        const float value = static_cast<float>(info->getPower()) / static_cast<float>(std::max(1, info->getTrainEnergyCost()));
        float score = static_cast<float>(livingPopulation(camp, hero) + 1) / std::max(0.001f, value);
        if (melee(hero) != wantMelee) score *= 4.0f;
        // The altar hero trained less often first, so every altar hero of the line-up takes its turn.
        const int trained = camp->getHeroTrainingCount(info->getPrototypeId());
        if (info->isAltarHero()) score = static_cast<float>(trained) * 1e-3f;
        // A hero brought to the battle and not yet tried comes first (the line's needs order
        // those too).
        else if (trained == 0) score *= 1e-3f;
        // Between altar heroes trained equally often, a person keen on new cards tries the one of
        // the latest tier; the others keep the camp's order.
        const bool newer = _newestFirst && best && score == bestScore && info->isAltarHero() &&
                           best->getHeroInfo()->isAltarHero() &&
                           info->getHeroPrototype()->getTier() > best->getHeroInfo()->getHeroPrototype()->getTier();
        if (!best || score < bestScore || newer) {
            best = hero;
            bestScore = score;
        }
    }
    return best;
}

BuildingInfo* PlayerPilot::buildingToUpgrade(CampController* camp, bool pressed, int populationWanted, bool& saveFor) const {
    saveFor = true;
    auto ready = [camp](int type) {
        BuildingInfo* building = camp->getBuildingInfo(type);
        return building && building->fitUpgradeExceptEnergyCondition() && building->getPendingUpgradeTime() == 0
                   ? building
                   : nullptr;
    };
    // Room for the next heroes first: a full house stops every training.
    const int room = camp->getPopulationCapacity() - camp->getCurPopulation();
    if (room < populationWanted || room * 4 < camp->getPopulationCapacity())
        if (BuildingInfo* house = ready(kHouse)) return house;
    // A pressed army takes every energy, unless none of its heroes can be trained yet.
    bool anyUnlocked = false;
    for (HeroCreatingInfo* hero : camp->getHeroCreatingInfoArray()) anyUnlocked = anyUnlocked || hero->isUnlocked();
    if (pressed && anyUnlocked) return nullptr;
    // Heroes of the line-up still locked behind the tavern or the altar, or behind the buildings
    // that those wait for: saved for once a first line stands, before that they only take energy
    // that the army does not need.
    for (HeroCreatingInfo* hero : camp->getHeroCreatingInfoArray()) {
        if (hero->isUnlocked()) continue;
        BuildingInfo* gate = camp->getBuildingInfo(hero->getHeroInfo()->isAltarHero() ? kAltar : kTavern);
        if (BuildingInfo* building = towards(camp, gate)) {
            saveFor = camp->getCurPopulation() >= std::min(kFirstLine, camp->getPopulationCapacity() / 2);
            return building;
        }
    }
    if (pressed) return nullptr;
    // An altar level for every altar hero of the line-up.
    int altarHeroes = 0;
    for (HeroCreatingInfo* hero : camp->getHeroCreatingInfoArray()) altarHeroes += hero->getHeroInfo()->isAltarHero();
    if (camp->getBuildingLevel(kAltar) < altarHeroes)
        if (BuildingInfo* altar = ready(kAltar)) return altar;
    if (camp->getBuildingLevel(kGenerator) < _generatorGoal)
        if (BuildingInfo* generator = ready(kGenerator)) return generator;
    // The castle when it is what holds another building back.
    for (int type : {kGenerator, kHouse, kTavern, kAltar}) {
        BuildingInfo* building = camp->getBuildingInfo(type);
        if (building && !building->isMaxLevel() && !building->fitOtherBuildingLevelCondition())
            if (BuildingInfo* castle = ready(kCastle)) return castle;
    }
    return nullptr;
}

BuildingInfo* PlayerPilot::towards(CampController* camp, BuildingInfo* goal, int depth) {
    if (!goal || goal->isMaxLevel() || goal->isBusy() || goal->getPendingUpgradeTime() > 0 || depth > kBuildingTypes)
        return nullptr;
    if (goal->fitOtherBuildingLevelCondition()) return goal;
    BuildingConfig* next = goal->getNextLevelBuildingConfig();
    if (!next) return nullptr;
    // Each condition names buildings and levels: "Castle>=3;House>=3", or "Altar" for any level.
    for (Condition* condition : next->getUpgradeConditionArray()) {
        for (const std::string& part : Utils::splitStringToVector(condition->getParam(), ";")) {
            const std::vector<std::string> terms = Condition::patchCompareOperator(part);
            const int type = BuildingConfig::getBuildingTypeWithStr(terms[0]);
            const int level = terms.size() == 3 ? std::atoi(terms[2].c_str()) : 1;
            BuildingInfo* needed = camp->getBuildingInfo(type);
            if (!needed || camp->getBuildingLevel(type) >= level) continue;
            if (BuildingInfo* building = towards(camp, needed, depth + 1)) return building;
        }
    }
    return nullptr;
}

void PlayerPilot::spendEnergy(CampController* camp, CampController* enemy) {
    const int energy = camp->getEnergy();
    // The army holds its own: energy may go into the camp's growth, saved up where needed.
    const bool safe = !underPressure(camp, enemy) && camp->getTotalPower() >= enemy->getTotalPower();
    HeroCreatingInfo* hero = heroToTrain(camp);
    int smallest = 0;
    for (HeroCreatingInfo* each : camp->getHeroCreatingInfoArray())
        if (each->isUnlocked()) smallest = smallest == 0 ? each->getHeroInfo()->getPopulation()
                                                        : std::min(smallest, each->getHeroInfo()->getPopulation());
    const int wanted = hero ? hero->getHeroInfo()->getPopulation() : std::max(1, smallest);
    // A person who builds the economy first saves for one generator upgrade before the first hero.
    if (_economyFirst && camp->getTotalHeroTrainingCount() == 0 && enemy->getCurPopulation() == 0 &&
        camp->getBuildingLevel(kGenerator) < 2) {
        BuildingInfo* generator = camp->getBuildingInfo(kGenerator);
        if (generator && generator->getPendingUpgradeTime() == 0 && generator->fitUpgradeExceptEnergyCondition()) {
            if (energy >= upgradeCost(generator)) generator->nextActionUpgrading();
            return;
        }
    }
    bool saveFor = true;
    if (BuildingInfo* building = buildingToUpgrade(camp, !safe, wanted, saveFor)) {
        if (energy >= upgradeCost(building)) {
            building->nextActionUpgrading();
            return;
        }
        // Saving for it while the army is safe, or while no hero could be trained anyway.
        if ((safe && saveFor) || !hero) return;
    }
    if (hero) {
        if (energy >= hero->getHeroInfo()->getTrainEnergyCost()) hero->nextActionCreateHeroBattleUnitItem();
        return;
    }
    // Nothing to train (every hero cooling down, or no room left): energy goes into the buildings
    // that still grow.
    for (int type : {kGenerator, kCastle, kHouse}) {
        BuildingInfo* spare = camp->getBuildingInfo(type);
        if (spare && spare->getPendingUpgradeTime() == 0 && spare->enableUpgrade()) {
            spare->nextActionUpgrading();
            return;
        }
    }
}

void PlayerPilot::command(CampController* camp, CampController* enemy) {
    const float own = static_cast<float>(camp->getTotalPower());
    const float theirs = static_cast<float>(enemy->getTotalPower());
    const int population = camp->getCurPopulation();
    const int capacity = camp->getPopulationCapacity();
    const bool attacking = camp->getNextControlState() == kAttack;
    BuildingInfo* house = camp->getBuildingInfo(kHouse);
    if (attacking) {
        // With the house at its last level and the energy to train back what falls, a person
        // keeps pushing: calling the army back would only stall both camps at their full houses.
        const bool rich = house && house->isMaxLevel() && camp->getEnergy() >= kRichEnergy;
        if (population == 0 || (own < theirs * _retreatRatio && !rich)) camp->setNextControlState(kDefend);
        return;
    }
    if (population == 0) return;
    const bool full = capacity - population < 2 && house && house->isMaxLevel();
    const bool stronger = theirs <= 0.0f ? population >= 2
                                         : own >= theirs * _attackRatio && population >= std::min(kHoldingArmy, capacity / 2);
    if (stronger || full) camp->setNextControlState(kAttack);
}
