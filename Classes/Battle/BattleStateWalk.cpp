#include "Battle/BattleStateWalk.h"

#include <algorithm>
#include <vector>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "Battle/ProjectileSprite.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"

namespace {

// A unit's stable id: its camp and its training serial number in the camp (0 for the castle).
long long idOf(const BattleUnitItem* unit) {
    if (!unit) return -1;
    const int index = unit->isHeroBattleUnitItem() ? static_cast<const HeroBattleUnitItem*>(unit)->getIndex() : 0;
    return BattleStateWalk::unitId(unit->getIsPlayerA(), index);
}

void unitFields(BattleUnitItem* unit, BattleStateVisitor& visitor) {
    visitor.beginObject("unit", idOf(unit));
    visitor.intField("kind", unit->getPrototypeId());
    visitor.floatField("x", unit->getGamePos().x);
    visitor.floatField("y", unit->getGamePos().y);
    visitor.intField("hp", unit->getHp());
    visitor.intField("total_hp", unit->getTotalHp());
    visitor.intField("state", unit->getCurState());
    visitor.intField("control_state", unit->getCurControlState());
    visitor.intField("dead", unit->isDead());
    visitor.idField("target", idOf(unit->getTargetBattleUnitItem()));
    visitor.idField("attack_target", idOf(unit->getAttackTargetBattleUnitItem()));
    visitor.intField("attack", unit->getCurAttack());
    visitor.intField("armor", unit->getCurArmor());
    if (unit->isHeroBattleUnitItem()) {
        auto* hero = static_cast<HeroBattleUnitItem*>(unit);
        visitor.intField("level", hero->getLevel());
        visitor.intField("rage", hero->getRage());
        visitor.intField("queued_skill_time", hero->getQueuedSkillTime());
    }
    for (const auto& timer : unit->getTimerMap()) visitor.timerField("timer", timer.first, timer.second);
}

}  // namespace

long long BattleStateWalk::unitId(bool isPlayerA, int index) {
    return (isPlayerA ? 0 : kCampIdStride) + static_cast<long long>(index);
}

namespace {

void campFields(CampController* camp, BattleStateVisitor& visitor) {
    visitor.beginObject("camp", camp->getIsPlayerA() ? 0 : 1);
    visitor.intField("energy", camp->getEnergy());
    visitor.floatField("energy_remainder", camp->getEnergyRemainder());
    visitor.intField("total_energy_gained", camp->getTotalEnergyGained());
    visitor.intField("population", camp->getCurPopulation());
    visitor.intField("population_capacity", camp->getPopulationCapacity());
    visitor.intField("melee_population", camp->getMeleePopulation());
    visitor.intField("ranged_population", camp->getRangedPopulation());
    visitor.intField("total_power", camp->getTotalPower());
    visitor.intField("control_state", camp->getCurControlState());
    visitor.intField("next_control_state", camp->getNextControlState());
    visitor.intField("control_request_time", camp->getControlStateRequestTime());
    visitor.intField("trained", camp->getTotalHeroTrainingCount());
    visitor.intField("last_trained", camp->getLastTrainedPrototypeId());
    for (int type = CampTimerAlert; type <= CampTimerHeal; ++type) {
        CampControllerTimerInfo* timer = camp->getTimer(type);
        if (!timer) continue;
        visitor.timerField("timer", type, timer->getLeftTime());
        visitor.intField("timer_value", timer->getValue());
    }
    for (BuildingInfo* building : camp->getBuildingInfoArray()) {
        visitor.beginObject("building", building->getBuildingType());
        visitor.intField("level", building->getLevel());
        visitor.intField("state", building->getState());
        visitor.intField("next_action_time", building->getNextActionTime());
        visitor.intField("pending_time", building->getPendingUpgradeTime());
    }
    for (HeroCreatingInfo* creating : camp->getHeroCreatingInfoArray()) {
        HeroInfo* hero = creating->getHeroInfo();
        visitor.beginObject("trainable", hero ? hero->getPrototypeId() : 0);
        visitor.intField("unlocked", creating->isUnlocked());
        visitor.intField("training", creating->isBusy());
        visitor.intField("next_cd_time", creating->getNextCdTime());
        visitor.intField("pending_time", creating->getPendingActionTime());
    }
    for (BattleItemInfo* item : camp->getBattleItemInfoArray()) {
        visitor.beginObject("item", item->getPrototypeId());
        visitor.intField("count", item->getItemCount());
        visitor.intField("cooling_down", item->isBusy());
        visitor.intField("cd_left", item->getUsingItemCdLeft());
        visitor.intField("pending_time", item->getPendingActionTime());
    }
}

}  // namespace

void BattleStateWalk::units(BattleManager* manager, BattleStateVisitor& visitor) {
    // The units on the field, fallen ones until they are taken away: what a tick can still change.
    // By serial number, not by the camp's list, which the defence formation re-sorts.
    std::vector<HeroBattleUnitItem*> heroes;
    for (bool isPlayerA : {true, false}) {
        CampController* camp = manager->getCampController(isPlayerA);
        if (camp->getCampBattleUnitItem()) unitFields(camp->getCampBattleUnitItem(), visitor);
        const auto& list = camp->getHeroBattleUnitItemArray();
        heroes.assign(list.begin(), list.end());
        std::sort(heroes.begin(), heroes.end(),
                  [](HeroBattleUnitItem* a, HeroBattleUnitItem* b) { return a->getIndex() < b->getIndex(); });
        for (HeroBattleUnitItem* hero : heroes) unitFields(hero, visitor);
    }
}

void BattleStateWalk::camps(BattleManager* manager, BattleStateVisitor& visitor) {
    for (bool isPlayerA : {true, false}) campFields(manager->getCampController(isPlayerA), visitor);
}

void BattleStateWalk::projectiles(BattleManager* manager, BattleStateVisitor& visitor) {
    const auto& projectiles = manager->getProjectileSpriteArray();
    for (size_t i = 0; i < projectiles.size(); ++i) {
        ProjectileSprite* projectile = projectiles.at(i);
        visitor.beginObject("projectile", static_cast<int>(i));
        visitor.idField("from", idOf(projectile->getFireUnit()));
        visitor.idField("target", idOf(projectile->getTargetBattleUnitItem()));
        visitor.floatField("x", projectile->getGamePos().x);
        visitor.floatField("y", projectile->getGamePos().y);
        visitor.intField("damage", projectile->getDamage());
        visitor.intField("arrived", projectile->hasArrived());
        visitor.intField("removed", projectile->needRemoved());
        visitor.intField("hits", static_cast<long long>(projectile->getHitArray().size()));
        visitor.floatField("reach", projectile->getReach());
        visitor.floatField("time_left", projectile->getRemainingTime());
    }
}
