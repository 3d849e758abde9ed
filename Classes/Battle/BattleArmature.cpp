/*
 * Runs a skill effect's strike and lifetime on the battlefield. Each gameUpdate() step lowers a
 * fire timer and a dismiss timer. When the first crosses zero, fireEffect() picks damage or
 * healing by the skill's kind; the second is only counted down here and acted on by the battle
 * manager. The units, the skill, the value and the timers are set after create().
 */
#include "Battle/BattleArmature.h"

#include <new>

#include "Battle/BattleManager.h"
#include "Battle/BattleUnitItem.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Scenes/BattleLayer.h"

namespace {

bool isHealing(int kind) { return kind == SkillDivineBlessing || kind == SkillHealing || kind == SkillHealingWave; }

}  // namespace

BattleArmature* BattleArmature::create(const std::string& name, bool flag) {
    BattleArmature* armature = new (std::nothrow) BattleArmature();
    // Without loaded pictures (a headless battle) the effect is a node without figure: its timers
    // and its strike run all the same, and nothing is logged for the missing pictures.
    bool made = armature && (GameArmature::isLoaded(name) ? armature->initWithName(name, flag) : armature->Node::init());
    if (made) {
        armature->getAnimation()->setSpeedScale(0.4f);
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

// Both units are retained until they are replaced or the destructor releases them, so a late
// strike still finds its target object.
void BattleArmature::setFireUnitItem(BattleUnitItem* unit) { eng::setRetained(_fireUnitItem, unit); }

void BattleArmature::setTargetBattleUnitItem(BattleUnitItem* unit) { eng::setRetained(_targetBattleUnitItem, unit); }

void BattleArmature::gameUpdate(float dt) {
    // A heal stays on its (walking) target until it lands.
    if (_skillInfo && isHealing(_skillInfo->getFlagType()) && _targetBattleUnitItem)
        setPositionX(_targetBattleUnitItem->getPositionX());
    float before = _fireLeftTimer;
    _fireLeftTimer -= dt;
    _dismissLeftTimer -= dt;
    // Only the step that crosses zero fires: with 0.05 s left and a step of 0.1, the timer goes
    // from 0.05 to -0.05. Later steps start at or below 0, so there is no second strike unless the
    // timer is set again, and a timer left at 0 never fires.
    if (before > 0.0f && _fireLeftTimer <= 0.0f && _targetBattleUnitItem && _targetBattleUnitItem->isAlive()) fireEffect();
}

void BattleArmature::fireEffect() {
    if (!_skillInfo) return;
    BattleUnitItem* target = _targetBattleUnitItem;
    switch (_skillInfo->getFlagType()) {
        case SkillArrows:
            if (_fireUnitItem) _fireUnitItem->attackWithTarget(target, _value1, DamageSkill);
            break;
        case SkillThunderClap: {
            if (BattleLayer* layer = BattleManager::getInstance()->getBattleLayer()) layer->runShakeAction(0.4f, 10.0f);
            if (_fireUnitItem) _fireUnitItem->attackWithTarget(target, _value1, DamageSkill);
            SkillPrototype* prototype = _skillInfo->getSkillPrototype();
            // Only a hero is made dizzy, and only when the skill has a prototype to give the
            // duration.
            if (target->isHeroBattleUnitItem() && prototype) target->getDizzy(prototype->getDuration());
            break;
        }
        case SkillDivineBlessing:
        case SkillHealing:
        case SkillHealingWave: target->changeHp(_value1, false, true); break;
        default: break;
    }
}
