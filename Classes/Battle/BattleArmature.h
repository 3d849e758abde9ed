#pragma once
#include "Battle/GameArmature.h"

class BattleUnitItem;
class SkillInfo;

// A skill effect on the battlefield: strikes once when its fire timer runs out and is taken away
// by the battle manager once its dismiss timer has.
class BattleArmature : public GameArmature {
public:
    static BattleArmature* create(const std::string& name, bool flag);
    ~BattleArmature() override;

    virtual BattleUnitItem* getFireUnitItem() const { return _fireUnitItem; }
    virtual void setFireUnitItem(BattleUnitItem* unit);
    virtual BattleUnitItem* getTargetBattleUnitItem() const { return _targetBattleUnitItem; }
    virtual void setTargetBattleUnitItem(BattleUnitItem* unit);
    virtual SkillInfo* getSkillInfo() const { return _skillInfo; }
    virtual void setSkillInfo(SkillInfo* skill) { _skillInfo = skill; }
    virtual float getFireLeftTimer() const { return _fireLeftTimer; }
    virtual void setFireLeftTimer(float seconds) { _fireLeftTimer = seconds; }
    virtual float getDismissLeftTimer() const { return _dismissLeftTimer; }
    virtual void setDismissLeftTimer(float seconds) { _dismissLeftTimer = seconds; }
    virtual int getValue1() const { return _value1; }
    virtual void setValue1(int value) { _value1 = value; }

    // Both timers run down; the effect fires in the step in which the fire timer passes 0, when
    // the target is still alive.
    void gameUpdate(float dt);

private:
    // What the skill's kind does at the fire moment.
    void fireEffect();
    BattleArmature() = default;
    BattleUnitItem* _fireUnitItem = nullptr;
    BattleUnitItem* _targetBattleUnitItem = nullptr;
    SkillInfo* _skillInfo = nullptr;
    float _fireLeftTimer = 0.0f;
    float _dismissLeftTimer = 0.0f;
    int _value1 = 0;
};
