#include "Battle/BattleStateWalk.h"

#include <unordered_map>

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/CampControllerTimerInfo.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "Battle/ProjectileSprite.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"

namespace {

// A unit's stable id: its place among the battle's units (they are never removed before a reset).
class UnitIds {
public:
    explicit UnitIds(BattleManager* manager) {
        const auto& units = manager->getBattleUnitItemArray();
        _ids.reserve(units.size());
        for (size_t i = 0; i < units.size(); ++i) _ids.emplace(units.at(i), static_cast<int>(i));
    }
    int of(const BattleUnitItem* unit) const {
        if (!unit) return -1;
        auto found = _ids.find(unit);
        return found == _ids.end() ? -2 : found->second;
    }

private:
    std::unordered_map<const BattleUnitItem*, int> _ids;
};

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
    const auto& units = manager->getBattleUnitItemArray();
    const UnitIds ids(manager);
    for (size_t i = 0; i < units.size(); ++i) {
        BattleUnitItem* unit = units.at(i);
        visitor.beginObject("unit", static_cast<int>(i));
        visitor.intField("kind", unit->getPrototypeId());
        visitor.intField("camp", unit->getIsPlayerA() ? 0 : 1);
        visitor.floatField("x", unit->getGamePos().x);
        visitor.floatField("y", unit->getGamePos().y);
        visitor.intField("hp", unit->getHp());
        visitor.intField("total_hp", unit->getTotalHp());
        visitor.intField("state", unit->getCurState());
        visitor.intField("control_state", unit->getCurControlState());
        visitor.intField("dead", unit->isDead());
        visitor.intField("target", ids.of(unit->getTargetBattleUnitItem()));
        visitor.intField("attack_target", ids.of(unit->getAttackTargetBattleUnitItem()));
        visitor.intField("attack", unit->getCurAttack());
        visitor.intField("armor", unit->getCurArmor());
        if (unit->isHeroBattleUnitItem()) {
            auto* hero = static_cast<HeroBattleUnitItem*>(unit);
            visitor.intField("index", hero->getIndex());
            visitor.intField("level", hero->getLevel());
            visitor.intField("rage", hero->getRage());
            visitor.intField("queued_skill_time", hero->getQueuedSkillTime());
        }
        for (const auto& timer : unit->getTimerMap()) visitor.timerField("timer", timer.first, timer.second);
    }
}

void BattleStateWalk::camps(BattleManager* manager, BattleStateVisitor& visitor) {
    for (bool isPlayerA : {true, false}) campFields(manager->getCampController(isPlayerA), visitor);
}

void BattleStateWalk::projectiles(BattleManager* manager, BattleStateVisitor& visitor) {
    const auto& projectiles = manager->getProjectileSpriteArray();
    if (projectiles.empty()) return;
    const UnitIds ids(manager);
    for (size_t i = 0; i < projectiles.size(); ++i) {
        ProjectileSprite* projectile = projectiles.at(i);
        visitor.beginObject("projectile", static_cast<int>(i));
        visitor.intField("from", ids.of(projectile->getFireUnit()));
        visitor.intField("target", ids.of(projectile->getTargetBattleUnitItem()));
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
