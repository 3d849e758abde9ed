#pragma once
#include "Scenes/GameBaseLayer.h"

class KelButton;

// The keys shop: the keys held, the tax points that make each bought key dearer, when they next
// drop, the price of a key in each tax band, and buttons to buy one or five keys for diamonds.
class KeysShopLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(KeysShopLayer)
    bool init() override;

    void refreshUI();
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void buyKeys(KelButton* button, int count);
    void onBuy1BtnTouched(KelButton* button);
    void onBuy5BtnTouched(KelButton* button);

protected:
    KeysShopLayer() = default;

    KelButton* _buy1Btn = nullptr;  // in the root panel
    KelButton* _buy5Btn = nullptr;
};
