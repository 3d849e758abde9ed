#pragma once
#include "Scenes/GameBaseLayout.h"
#include "engine/ui/Widget.h"

class ChestInfo;

// One chest slot of the chest page: a chest waiting to be opened, an empty slot, or a locked one
// (the first locked slot can be bought, the ones after it only show their lock).
class ChestItem1 : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ChestItem1)
    bool init() override;

    // Null for an empty slot.
    void setChestInfo(ChestInfo* chest);
    ChestInfo* getChestInfo() const { return _chestInfo; }
    // A locked slot that can be bought, or unlocked again.
    void setIsLocked(bool locked);
    // A locked slot behind the buyable one: its lock only, no touch.
    void setIsJustLock();
    bool isLocked() const { return _locked; }
    void onSelfTouched(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    ChestItem1() = default;
    ~ChestItem1() override;

    ChestInfo* _chestInfo = nullptr;  // retained
    bool _locked = false;
};
