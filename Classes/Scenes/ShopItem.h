#pragma once
#include "Scenes/GameBaseLayout.h"

class ItemPrototype;
class KelButton;

// One battle item of the shop: its picture and how many the player holds, what it does, its cool-
// down and energy cost in battle, and a buy button (gold, or diamonds when it has no gold price).
class ShopItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ShopItem)
    bool init() override;

    void setItemPrototype(ItemPrototype* prototype);
    ItemPrototype* getItemPrototype() const { return _itemPrototype; }
    void refeshCountLabel();
    void refreshResourcesEnoughState();
    void onBuyBtnTouched(KelButton* button);
    // A buy button shows the price the purchase takes: gold when the item has one, else diamonds.
    static void showPrice(KelButton* buy, ItemPrototype* prototype);

protected:
    ShopItem() = default;
    ~ShopItem() override;

    KelLayout* background() const;

    ItemPrototype* _itemPrototype = nullptr;  // retained
};
