/*
 * Turns a training request into a hero on the field in two steps. The request stamps the battle
 * time and adds a record point; a later gameUpdate checks every condition again, starts the
 * cool-down and asks the camp to create the unit. The camp supplies energy, population and
 * building levels, so both it and the hero must be set before the checks run.
 */
#include "Battle/HeroCreatingInfo.h"

#include "Battle/BattleManager.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/HeroItemSelection.h"

HeroCreatingInfo::~HeroCreatingInfo() { eng::releaseAndNull(_heroInfo); }

void HeroCreatingInfo::setHeroInfo(HeroInfo* hero) { eng::setRetained(_heroInfo, hero); }

bool HeroCreatingInfo::compare(HeroCreatingInfo* a, HeroCreatingInfo* b) {
    bool altarA = a->getHeroInfo()->isAltarHero();
    bool altarB = b->getHeroInfo()->isAltarHero();
    if (altarA != altarB) return altarA;
    return HeroInfo::compareWithCostPerformance(a->getHeroInfo(), b->getHeroInfo());
}

bool HeroCreatingInfo::fitEnergyCondition() const {
    return _campController->getEnergy() >= _heroInfo->getTrainEnergyCost();
}

// Compares free room with the hero's need: capacity 50 with 48 in use leaves 2, which is too
// little for a hero of population 3.
bool HeroCreatingInfo::fitPopulationCapacityCondition() const {
    return _campController->getPopulationCapacity() - _campController->getCurPopulation() >= _heroInfo->getPopulation();
}

bool HeroCreatingInfo::fitAltarCondition() const {
    return _campController->enableCreateAltarHero(_heroInfo->getPrototypeId());
}

// Leaves out energy, cool-down and lock, so hasHigherTrainingPriority can still rank a hero that
// merely has to wait.
bool HeroCreatingInfo::fitOtherCondtion() const {
    if (!fitPopulationCapacityCondition()) return false;
    return !_heroInfo->isAltarHero() || fitAltarCondition();
}

bool HeroCreatingInfo::enableCreateHeroBattleUnitItem() const {
    return !isBusy() && fitEnergyCondition() && fitOtherCondtion() && isUnlocked();
}

void HeroCreatingInfo::refreshUnlockCondition() {
    // Unlocking is one-way: a later drop in building level doesn't lock the hero again.
    if (_unlocked) return;
    if (_heroInfo->isAltarHero()) {
        _unlocked = _campController->getBuildingLevel(4) > 0;
    } else {
        HeroPrototype* prototype = _heroInfo->getHeroPrototype();
        // A hero without a prototype stays locked.
        _unlocked = prototype && _campController->getBuildingLevel(3) >= prototype->getTitle();
    }
}

void HeroCreatingInfo::nextActionCreateHeroBattleUnitItem() {
    // One request at a time: further calls are ignored until gameUpdate clears the pending one.
    if (_pendingActionTime > 0) return;
    BattleManager* manager = BattleManager::getInstance();
    _pendingActionTime = manager->getBattleGameTime();
    manager->addRecordPoint(BattleRecordPoint::RecordCreateHero, _campController->getIsPlayerA(),
                            _heroInfo->getPrototypeId(), 1, this);
}

HeroBattleUnitItem* HeroCreatingInfo::createHeroBattleUnitItem(int lineNum) {
    // Checked here and not at request time, because energy or population may have changed in
    // between.
    if (!enableCreateHeroBattleUnitItem()) return nullptr;
    _trainingState = 1;
    _nextCdTime = BattleManager::getInstance()->getBattleGameTime() + _heroInfo->getTrainingCd();
    if (_campController->getIsPlayerA()) SoundsHelper::playEffect("ui_btn_click2.wav");
    return _campController->createHeroBattleUnitItem(_heroInfo, lineNum);
}

void HeroCreatingInfo::gameUpdate(float) {
    int now = BattleManager::getInstance()->getBattleGameTime();
    // The strict comparison keeps a request from being carried out at the same game time it was
    // made.
    if (_pendingActionTime > 0 && _pendingActionTime < now) {
        // Cleared before the attempt, so a request that fails its conditions is dropped, not
        // retried.
        _pendingActionTime = 0;
        HeroBattleUnitItem* unit = createHeroBattleUnitItem(1);
        if (unit && _heroInfo->isAltarHero() && _heroItemSelection) {
            unit->setHeroItemSelection(_heroItemSelection);
            _heroItemSelection->setAltarHeroBattleUnitItem(unit);
        }
    }
    // Comes after the creation step, so a cool-down ending in this tick frees the hero only for
    // later ticks.
    if (isBusy() && now >= _nextCdTime) _trainingState = 0;
}

// Gives 1 when the hero is free or nearly so: 2999 left counts as ready, 3000 doesn't.
int HeroCreatingInfo::getTrainingCdState() const {
    if (!isBusy()) return 1;
    int left = _nextCdTime - BattleManager::getInstance()->getBattleGameTime();
    return left < 3000 ? 1 : 0;
}

float HeroCreatingInfo::getTrainingCdLeftPercentInUI() const {
    // Reads the per-frame clock, not the tick clock. With a training time of 8000 and 2000 left
    // the result is 0.25; it isn't clamped.
    return static_cast<float>(_nextCdTime - BattleManager::getInstance()->getPerFrameGameTime()) /
           static_cast<float>(_heroInfo->getTrainingCd());
}

bool HeroCreatingInfo::hasHigherTrainingPriority(HeroCreatingInfo* other, bool preferMelee) const {
    if (!fitOtherCondtion()) return false;
    if (!other->fitOtherCondtion()) return true;
    int own = getTrainingCdState();
    int others = other->getTrainingCdState();
    // The altar preference applies only when neither hero has a long wait ahead.
    if (own == 1 && others == 1 && _heroInfo->isAltarHero() && !other->getHeroInfo()->isAltarHero()) return true;
    HeroPrototype* prototype = _heroInfo->getHeroPrototype();
    HeroPrototype* otherPrototype = other->getHeroInfo()->getHeroPrototype();
    bool melee = prototype && prototype->isMeleeHero();
    bool otherMelee = otherPrototype && otherPrototype->isMeleeHero();
    // Matching the wanted fighting style outranks the cool-down comparison below.
    if (melee == preferMelee && otherMelee != preferMelee) return true;
    if (own == 0 && others == 0) return _nextCdTime < other->getNextCdTime();
    // True only when this hero is ready and the other isn't; two ready heroes give false, so a tie
    // doesn't favour this one.
    return others < own;
}
