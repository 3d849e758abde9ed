#pragma once
#include <json/json.h>

#include "engine/base/Ref.h"

// One action of a battle at the battle time it was requested: 0 train a hero, 1 upgrade a
// building, 2 change the control state, 3 play a hero's skill, 4 use a battle item.
class BattleRecordPoint : public eng::Ref {
public:
    enum RecordType {
        RecordCreateHero = 0,
        RecordUpgradeBuilding = 1,
        RecordControlState = 2,
        RecordPlaySkill = 3,
        RecordUseItem = 4,
    };

    ENG_CREATE_FUNC(BattleRecordPoint)
    static BattleRecordPoint* createWithJsonValue(const Json::Value& value);
    bool init() { return true; }
    bool initWithJsonValue(const Json::Value& value);
    Json::Value toJsonValue() const;
    // Whether the point holds values a battle writes: a known type at a time not below 0, and for
    // its type a building 1 to 5, a control state 1 (attack) or 2 (defend), a unit serial from 1
    // or an id not below 0. A replay applies nothing else (a control state 3 would end a camp).
    bool isValid() const;
    // The extra object names what the point is about while it is made; it is not kept.
    void setWithParam(int type, bool isPlayerA, int time, int param1, int param2, eng::Ref* extra);

    virtual int getRecordType() const { return _recordType; }
    virtual void setRecordType(int type) { _recordType = type; }
    virtual bool getIsPlayerA() const { return _isPlayerA; }
    virtual void setIsPlayerA(bool isPlayerA) { _isPlayerA = isPlayerA; }
    virtual int getTime() const { return _time; }
    virtual void setTime(int time) { _time = time; }
    virtual int getParam1() const { return _param1; }
    virtual void setParam1(int param) { _param1 = param; }
    virtual int getParam2() const { return _param2; }
    virtual void setParam2(int param) { _param2 = param; }

private:
    int _recordType = 0;
    bool _isPlayerA = false;
    int _time = 0;
    int _param1 = 0;
    int _param2 = 0;
};
