#include "Battle/BattleArmature.h"

#include <new>

#include "Battle/BattleUnitItem.h"

BattleArmature* BattleArmature::create(const std::string& name, bool flag) {
    BattleArmature* armature = new (std::nothrow) BattleArmature();
    if (armature && armature->initWithName(name, flag)) {
        armature->autorelease();
        return armature;
    }
    delete armature;
    return nullptr;
}

BattleArmature::~BattleArmature() {
    eng::releaseAndNull(_fireUnitItem);
    eng::releaseAndNull(_targetBattleUnitItem);
}

void BattleArmature::setFireUnitItem(BattleUnitItem* unit) { eng::setRetained(_fireUnitItem, unit); }

void BattleArmature::setTargetBattleUnitItem(BattleUnitItem* unit) { eng::setRetained(_targetBattleUnitItem, unit); }

void BattleArmature::gameUpdate(float dt) {
    float before = _fireLeftTimer;
    _fireLeftTimer -= dt;
    _dismissLeftTimer -= dt;
    if (before > 0.0f && _fireLeftTimer <= 0.0f && _targetBattleUnitItem && _targetBattleUnitItem->isAlive()) fireEffect();
}
