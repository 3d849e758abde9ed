#pragma once
#include <json/json.h>

#include "engine/base/Ref.h"

class ItemPrototype;

// A stack of one item kind the player owns, and the generic reward line: the prototype id is then
// a reward code (1 gold, 2 diamonds, 3 a gift chest of the tier in the extra int, 11 keys) or an
// item prototype id. Numbers are held masked.
class ItemInfo : public eng::Ref {
public:
    enum RewardCode { kRewardGold = 1, kRewardDiamond = 2, kRewardGiftChest = 3, kRewardKeys = 11 };

    ENG_CREATE_FUNC(ItemInfo)
    static ItemInfo* create(int prototypeId, int count, int extraInt);
    // The masked words as stored; null for a value that is not an object.
    static ItemInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    Json::Value toJsonValue() const;

    virtual void setPrototypeId(int prototypeId);
    virtual int getPrototypeId() const;
    virtual void setCount(int count);
    virtual int getCount() const;
    virtual void setExtraInt(int extraInt);
    virtual int getExtraInt() const;

    // Looked up on first use; null for a reward code or an unknown id.
    ItemPrototype* getItemPrototype();

private:
    int _prototypeId = 0;
    int _count = 0;
    int _extraInt = 0;
    ItemPrototype* _itemPrototype = nullptr;
};
