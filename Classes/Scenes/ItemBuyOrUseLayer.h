#pragma once
#include "Scenes/GameBaseLayer.h"

class ItemPrototype;
class KelButton;

// The dialog that sells an item taking effect at once (a key package, more replay slots, one more
// chest slot) for diamonds: its name, its description and a buy button with the price.
class ItemBuyOrUseLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(ItemBuyOrUseLayer)
    bool init() override;

    // Shows the first item prototype of that type.
    void setItemType(int type);
    void setItemPrototype(ItemPrototype* prototype);
    ItemPrototype* getItemPrototype() const { return _itemPrototype; }
    void refreshResourcesEnoughState();
    void onBuyBtnTouched(KelButton* button);
    void onNotify(int code, eng::Ref* object) override;

protected:
    ItemBuyOrUseLayer() = default;
    ~ItemBuyOrUseLayer() override;

    ItemPrototype* _itemPrototype = nullptr;  // retained
    KelButton* _buyBtn = nullptr;             // in the root panel
};
