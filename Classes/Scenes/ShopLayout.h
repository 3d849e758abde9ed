#pragma once
#include "Scenes/MainMenuBaseLayout.h"
#include "engine/base/RefVector.h"

class ChestInfo;
class ItemPrototype;
class KelButton;
class KelLayout;
class ShopItem;

// The shop page of the main menu, in two tabs: treasure chests (the free chest, then chests to buy
// with diamonds) and battle items.
class ShopLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(ShopLayout)
    bool init() override;
    ~ShopLayout() override;

    // One battle item a call until all are listed.
    void lazyInit() override;
    void onEnter() override;
    void onMenuBtnTouched(KelButton* button);
    void showTreasureChestPanel();
    void showBattleItemsPanel();
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void onDetailBtnTouched(KelButton* button);
    void onClaimBtnTouched(KelButton* button);
    void onSwitchAnimationMoveFinished() override;
    void showNextGuideCommand() override;

    bool isShowingTreasureChests() const { return _currentPage == _treasurePanel; }
    const eng::RefVector<ShopItem>& getShopItems() const { return _shopItems; }
    // The chest of panel "panel_chest%d", index 1 to 4.
    ChestInfo* getShopChest(int index) const;

    static constexpr int kChestPanelCount = 4;

protected:
    ShopLayout();

    void showPage(KelLayout* page);
    KelLayout* chestPanel(int index) const;

    KelLayout* _treasurePanel = nullptr;  // retained, attached while shown
    KelLayout* _itemsPanel = nullptr;     // retained, attached while shown
    KelLayout* _currentPage = nullptr;
    eng::RefVector<ItemPrototype> _itemPrototypes;
    eng::RefVector<ShopItem> _shopItems;
    eng::RefVector<ChestInfo> _shopChests;
};
