#pragma once
#include "engine/base/Ref.h"

class HeroBattleUnitItem;

// One damage-over-time source on one victim: ticks left, damage per tick and the source hero. The
// source is retained, so the ticks go on after it has died and left the battle.
class HeroBattleUnitItemTimesObj : public eng::Ref {
public:
    static HeroBattleUnitItemTimesObj* create(HeroBattleUnitItem* source);
    ~HeroBattleUnitItemTimesObj() override;

    virtual int getTimes() const { return _times; }
    virtual void setTimes(int times) { _times = times; }
    virtual int getValue() const { return _value; }
    virtual void setValue(int value) { _value = value; }
    virtual HeroBattleUnitItem* getHeroBattleUnitItem() const { return _heroBattleUnitItem; }
    virtual void setHeroBattleUnitItem(HeroBattleUnitItem* hero);

private:
    HeroBattleUnitItemTimesObj() = default;
    int _times = 0;
    int _value = 0;
    HeroBattleUnitItem* _heroBattleUnitItem = nullptr;
};
