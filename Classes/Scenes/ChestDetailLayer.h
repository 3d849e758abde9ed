#pragma once
#include <string>

#include "Scenes/GameBaseLayer.h"

class ChestInfo;
class KelButton;

// What a chest holds (gold range, cards per quality) with its open button (keys) or, for a shop
// chest, its buy button (diamonds); opening hands over to the opening sequence.
class ChestDetailLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(ChestDetailLayer)
    bool init() override;
    void onEnter() override;

    void setChestInfo(ChestInfo* chest);
    ChestInfo* getChestInfo() const { return _chestInfo; }
    void refreshUI();
    void setCardIcon(const std::string& name, int count);
    void refreshResourcesEnoughState();
    void onNotify(int code, eng::Ref* object) override;
    void onOpenBtnTouched(KelButton* button);
    void onBuyBtnTouched(KelButton* button);
    // Closes this dialog, opens the chest and shows its rewards one by one.
    void showChestOpenedLayer();
    void showNextGuideCommand() override;

protected:
    ChestDetailLayer() = default;
    ~ChestDetailLayer() override;

    ChestInfo* _chestInfo = nullptr;  // retained
    KelButton* _openBtn = nullptr;    // in the root panel
    KelButton* _buyBtn = nullptr;
};
