#pragma once
#include <string>
#include <vector>

#include "Scenes/GameBaseLayer.h"
#include "Scenes/HeroItem1.h"
#include "Scenes/ItemsItem.h"
#include "engine/base/RefVector.h"

class BattleInfo;
class HeroInfo;
class KelLayout;
class TouchBlockLayer;

// The screen before a chapter or crusade battle: the enemy line-up, the player's 11 troop slots and
// battle item slots, the panels that change them (hero cards, item cards with buying), and the
// battle button. Subclasses give the enemy, the battle and the warning for full chest slots.
class BattlePrepareLayer : public GameBaseLayer {
public:
    static constexpr int kTroopSlotCount = 11;
    static constexpr int kMaxItemSlotCount = 5;

    bool init() override;
    ~BattlePrepareLayer() override;
    void onEnter() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;

    // As many item slots as a battle may take ("battle_items_max_count"), at most 5.
    static int getItemSlotCount();

    void initBattleConentPanel(const std::string& name, int tier, const std::vector<HeroInfo*>& enemies);
    virtual BattleInfo* getBattleInfo() { return nullptr; }
    virtual void onReachedCapacityWarning() {}
    void onBattleBtnTouched(KelButton* button);
    void gotoBattle();
    // The chest page, for a player whose chest slots are full.
    void onOpenChestBtnTouched(KelButton* button);

    void showPanel(KelLayout* panel);
    KelLayout* getShownPanel() const { return _shownPanel; }
    void showChangeMyTroopsPanel();
    void showSelectItemsPanel();
    void selectHeroItem(HeroItem1* card);
    void onHeroCardTouched(HeroItem1* card);
    void onTroopSlotTouched(HeroItem1* slot);
    void onHeroConfirmBtnTouched(KelButton* button);
    void selectItemsItem(ItemsItem* card);
    void onItemCardTouched(ItemsItem* card);
    void onItemSlotTouched(ItemsItem* slot);
    void onBuyBtnTouched(KelButton* button);
    void onItemsConfirmBtnTouched(KelButton* button);

    const eng::RefVector<HeroItem1>& getTroopSlots() const { return _troopSlots; }
    const eng::RefVector<ItemsItem>& getItemSlots() const { return _itemSlots; }
    const eng::RefVector<HeroItem1>& getHeroCards() const { return _heroCards; }
    const eng::RefVector<ItemsItem>& getItemCards() const { return _itemCards; }

protected:
    BattlePrepareLayer() = default;
    KelLayout* panel(const char* name) const;
    HeroItem1* heroCardOf(HeroInfo* hero) const;
    ItemsItem* itemCardOf(ItemPrototype* prototype) const;
    // Filled slots move to the front, altar and tavern slots each within their own kind.
    void compactTroopSlots();
    void compactItemSlots();
    void refreshHeroConfirmBtn();
    // A step of the other guides done here; the next one shows at once where it can.
    void finishAndOffer(const char* step);
    bool canBuySelectedItem() const;
    void blinkBorder(KelLayout* owner, bool blink);
    void onPanelTouched(eng::Ref* sender, int event);

    eng::RefVector<HeroItem1> _heroCards;
    eng::RefVector<HeroItem1> _troopSlots;
    eng::RefVector<ItemsItem> _itemSlots;
    eng::RefVector<ItemsItem> _itemCards;
    TouchBlockLayer* _touchBlockLayer = nullptr;  // retained while the opening runs
    KelLayout* _contentPanel = nullptr;           // children of the root, held by the tree
    KelLayout* _changePanel = nullptr;
    KelLayout* _selectPanel = nullptr;
    KelLayout* _shownPanel = nullptr;
    bool _goingToBattle = false;  // set when the battle button leaves the screen
    HeroItem1* _selectedHeroCard = nullptr;
    ItemsItem* _selectedItemCard = nullptr;
    eng::Vec2 _itemsPanelHome;
    eng::Vec2 _troopsPanelHome;
    eng::Vec2 _contentPanelHome;
};
