#pragma once
#include <map>

#include "engine/base/Ref.h"

class BattleUnitItem;

// What a buff changes on the unit that holds it.
enum BattleBuffSubType {
    BuffSubAttack = 0,
    BuffSubArmor = 1,
    BuffSubShield = 2,
    BuffSubAttackSpeed = 3,
    BuffSubMoveSpeed = 4,
    BuffSubLifeSteal = 5,
};

// Keys of a unit's buff dictionary.
enum BattleBuffType {
    BuffFocusFire = 0,
    BuffTaunted = 1,
    BuffRoar = 3,
    BuffShield = 4,
    BuffFrost = 5,
    BuffRabid = 6,
    BuffRabidVampire = 7,
    BuffVampire = 8,
};

// A timed buff held by a unit. The extra unit (a taunter) is not retained: the battle manager keeps
// every unit of the battle alive until the battle is reset, so it cannot dangle.
class BattleBuffInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(BattleBuffInfo)
    bool init() { return true; }

    virtual void setBuffType(int type);
    virtual int getBuffType() const;
    virtual float getLeftTime() const { return _leftTime; }
    virtual void setLeftTime(float seconds) { _leftTime = seconds; }
    virtual BattleUnitItem* getExtra() const { return _extra; }
    virtual void setExtra(BattleUnitItem* unit) { _extra = unit; }
    virtual int getExtraInt() const { return _extraInt; }
    virtual void setExtraInt(int value) { _extraInt = value; }
    int getBuffValue(int subType) const;
    void setBuffValue(int subType, int value) { _values[subType] = value; }

private:
    int _buffType = 0;
    float _leftTime = 0.0f;
    BattleUnitItem* _extra = nullptr;
    int _extraInt = 0;
    std::map<int, int> _values;
};
