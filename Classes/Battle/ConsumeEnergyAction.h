#pragma once
#include "engine/base/Ref.h"

// The AI's planned spending: 0 none, 1 train a hero, 2 upgrade a building, 3 use an item. The
// extra object (creating info, building or item) is not retained.
class ConsumeEnergyAction : public eng::Ref {
public:
    ENG_CREATE_FUNC(ConsumeEnergyAction)
    bool init() { return true; }

    virtual int getType() const { return _type; }
    virtual void setType(int type) { _type = type; }
    virtual eng::Ref* getExtra() const { return _extra; }
    virtual void setExtra(eng::Ref* extra) { _extra = extra; }

private:
    int _type = 0;
    eng::Ref* _extra = nullptr;
};
