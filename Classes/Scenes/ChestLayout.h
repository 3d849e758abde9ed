#pragma once
#include "Scenes/ChestItem1.h"
#include "Scenes/MainMenuBaseLayout.h"
#include "engine/base/RefVector.h"

class KelButton;

// The chest page of the main menu: twelve chest slots (those beyond the player's slot count
// locked), the keys held and when the next key comes back.
class ChestLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(ChestLayout)
    bool init() override;

    // One slot a call until all twelve exist.
    void lazyInit() override;
    void onEnter() override;
    void refreshMyChest();
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;
    void onSwitchAnimationMoveFinished() override;
    void onAddKeysBtnTouched(KelButton* button);
    const eng::RefVector<ChestItem1>& getChestItemArray() const { return _chestItemArray; }

    static constexpr int kSlotCount = 12;

protected:
    ChestLayout();
    ~ChestLayout() override;

    eng::RefVector<ChestItem1> _chestItemArray;
};
