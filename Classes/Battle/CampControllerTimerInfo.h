#pragma once
#include "engine/base/Ref.h"

class BattleItemStateItem;

// A camp's timed effects, by kind.
enum CampControllerTimerType {
    CampTimerAlert = 0,
    CampTimerEnergyGen = 1,
    CampTimerAttackSpeed = 2,
    CampTimerAttack = 3,
    CampTimerArmor = 4,
    CampTimerHeal = 5,
};

// One running timed effect of a camp, with the HUD icon that shows it (when there is a HUD).
class CampControllerTimerInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(CampControllerTimerInfo)
    bool init() { return true; }
    ~CampControllerTimerInfo() override;
    // The left time runs down; the icon shows its whole seconds.
    void gameUpdate(float dt);

    virtual void setTimerType(int type);
    virtual int getTimerType() const;
    virtual float getLeftTime() const { return _leftTime; }
    virtual void setLeftTime(float seconds) { _leftTime = seconds; }
    virtual int getValue() const { return _value; }
    virtual void setValue(int value) { _value = value; }
    virtual BattleItemStateItem* getBattleItemStateItem() const { return _battleItemStateItem; }
    virtual void setBattleItemStateItem(BattleItemStateItem* item);

private:
    int _timerType = 0;
    float _leftTime = 0.0f;
    int _value = 0;
    BattleItemStateItem* _battleItemStateItem = nullptr;  // retained
};
