#pragma once
#include <json/json.h>

#include "engine/base/Ref.h"

class CampController;
class ItemPrototype;

// One battle item kind held by one side of a battle, with the uses left.
class BattleItemInfo : public eng::Ref {
public:
    enum State { kStateReady = 1, kStateCoolingDown = 2 };

    ENG_CREATE_FUNC(BattleItemInfo)
    // null for a value that is not an object.
    static BattleItemInfo* createWithJsonValue(const Json::Value& value);
    bool init();
    // {"prototype_id", "item_count"}: the masked words as they are.
    bool initWithJsonValue(const Json::Value& value);
    Json::Value toJsonValue() const;
    // A new item with the same prototype id and count.
    BattleItemInfo* copySelf() const;
    // The order of a side's item list: that of the two prototypes (sub-type, then id); an item
    // without a prototype comes last.
    static bool compare(BattleItemInfo* a, BattleItemInfo* b);

    virtual void setPrototypeId(int prototypeId);
    virtual int getPrototypeId() const;
    virtual void setItemCount(int count);
    virtual int getItemCount() const;
    virtual bool getHasDataChanged() const;
    virtual void setHasDataChanged(bool changed);
    virtual CampController* getCampController() const;
    virtual void setCampController(CampController* controller);

    // Looked up in the registry on first use and kept; null for an unknown id.
    ItemPrototype* getItemPrototype();
    bool isBusy() const { return _state == kStateCoolingDown; }

    // In battle. Player A's uses also need the item in the player's inventory (not in a replay).
    bool fitUseConditionExceptEnergy();
    bool fitEnergyCost();
    bool enableUse();
    // Records the request; the item is used in the next tick when still allowed.
    void nextActionUse();
    void gameUpdate(float dt);
    int getPendingActionTime() const { return _pendingActionTime; }
    int getUsingItemCdLeft() const;
    float getUsingCdLeftPercentInUI();

protected:
    void beginUseItem();

    int _prototypeId = 0;
    int _itemCount = 0;
    bool _hasDataChanged = false;
    CampController* _campController = nullptr;
    ItemPrototype* _itemPrototype = nullptr;
    int _state = kStateReady;
    // Battle time in ms of a requested use; 0 = none.
    int _pendingActionTime = 0;
    // Battle time in ms at which the cool-down ends.
    int _cdEndTime = 0;
};
