#pragma once
#include "engine/base/Ref.h"

// What a reward operation produced. Type 0: nothing to show; 1: a chest opened at once (the chest,
// then its array of reward lines); 2: a crusade-event reward (the event chest, then the gold or
// diamonds won as an item line, or none).
class ResultObj : public eng::Ref {
public:
    enum ResultType { kNone = 0, kChestOpened = 1, kCrusadeEventReward = 2 };

    ENG_CREATE_FUNC(ResultObj)
    bool init() { return true; }
    ~ResultObj() override;

    virtual int getResultType() const { return _resultType; }
    virtual void setResultType(int type) { _resultType = type; }
    // The objects are retained, so a caller may keep the result past the current frame.
    virtual eng::Ref* getObjParam1() const { return _objParam1; }
    virtual void setObjParam1(eng::Ref* object) { eng::setRetained(_objParam1, object); }
    virtual eng::Ref* getObjParam2() const { return _objParam2; }
    virtual void setObjParam2(eng::Ref* object) { eng::setRetained(_objParam2, object); }

private:
    int _resultType = kNone;
    eng::Ref* _objParam1 = nullptr;
    eng::Ref* _objParam2 = nullptr;
};
