#pragma once
#include "Scenes/GameBaseLayout.h"

class BattleItemInfo;
namespace eng {
class ProgressTimer;
}

// The HUD button of one battle item slot of player A, or an empty slot: icon, count, energy cost and
// cool-down ring; a touch asks the camp to use it, or a tip says why not.
class ItemsSelection : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ItemsSelection)
    bool init() override;
    ~ItemsSelection() override;

    // Null makes an empty slot.
    void setBattleItemInfo(BattleItemInfo* item);
    BattleItemInfo* getBattleItemInfo() const { return _battleItemInfo; }
    void refreshUI() override;
    void updateInPerFrame(float dt, int framesSinceTick);
    void onItemTouched(eng::Ref* sender, int event);
    eng::ProgressTimer* getCoolDownRing() const { return _ring; }

protected:
    ItemsSelection() = default;

    BattleItemInfo* _battleItemInfo = nullptr;  // retained
    eng::ProgressTimer* _ring = nullptr;        // a child
};
