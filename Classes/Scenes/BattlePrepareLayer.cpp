#include "Scenes/BattlePrepareLayer.h"
#include "Scenes/ShopItem.h"

#include <algorithm>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/GuideLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/PageManager.h"
#include "Scenes/TipManager.h"
#include "Scenes/TouchBlockLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"

namespace {
constexpr float kOpenTime = 0.2f;
constexpr int kHeroCardsPerLine = 7;
constexpr float kHeroLineHeight = 100.0f;
constexpr int kItemCardsPerLine = 6;
constexpr float kItemLineHeight = 110.0f;
constexpr float kItemDescWidth = 250.0f;
constexpr int kBattleItemType = 3;
const char* const kPrepareGuide =
    "TouchBattleBtn;TouchMyTroopsPanel;SelectHero;TouchConfirmBtn;TouchMyItemsPanel;SelectItems;TouchBuyItemsBtn";

// Gives null for a null parent, a missing child or a child of another widget type, so callers need
// a single check.
template <class T>
T* childOf(eng::ui::Widget* parent, const char* name) {
    return parent ? dynamic_cast<T*>(parent->getChildWidgetByName(name)) : nullptr;
}

// A detail row is a panel with its own label_value inside. A row or label absent from the template
// is skipped.
void setValue(KelLayout* detail, const char* row, const std::string& text) {
    KelLayout* panel = detail ? detail->getKelLayoutByName(row) : nullptr;
    if (KelLabelBMFont* value = panel ? panel->getKelLabelBMFontByName("label_value") : nullptr) value->setText(text);
}
}  // namespace

// Clamps the player's allowance to 0 up to kMaxItemSlotCount: an allowance of -1 gives 0 slots,
// and one above the maximum gives the maximum.
int BattlePrepareLayer::getItemSlotCount() {
    return std::max(0, std::min(kMaxItemSlotCount, PlayerInfo::getInstance()->getBattleItemsMaxCount()));
}

bool BattlePrepareLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("BattlePrepareLayer.csb")) return false;
    fitRootPanel();
    _contentPanel = panel("panel_battle_content");
    _changePanel = panel("panel_change_my_troops");
    _selectPanel = panel("panel_select_items");
    if (!_contentPanel || !_changePanel || !_selectPanel) return false;
    _contentPanelHome = _contentPanel->getPosition();
    _changePanel->setVisible(false);
    _selectPanel->setVisible(false);
    _shownPanel = _contentPanel;
    placeCloseBtn(_contentPanel, false);
    for (const char* caption : {"label_enemy_troops"}) Utils::setWidgetStrWithWidgetName(_contentPanel, caption);
    if (KelButton* battle = _contentPanel->getKelButtonByName("btn_battle")) {
        Utils::setWidgetStr(battle);
        battle->addTouchDownListener(this, &BattlePrepareLayer::onBattleBtnTouched);
    }
    if (KelButton* confirm = _changePanel->getKelButtonByName("btn_confirm")) {
        Utils::setWidgetStr(confirm);
        confirm->addTouchDownListener(this, &BattlePrepareLayer::onHeroConfirmBtnTouched);
    }
    if (KelButton* confirm = _selectPanel->getKelButtonByName("btn_confirm")) {
        Utils::setWidgetStr(confirm);
        confirm->addTouchDownListener(this, &BattlePrepareLayer::onItemsConfirmBtnTouched);
    }
    if (KelLayout* detail = _selectPanel->getKelLayoutByName("panel_items_detail")) {
        if (KelButton* buy = detail->getKelButtonByName("btn_buy")) buy->addTouchDownListener(this, &BattlePrepareLayer::onBuyBtnTouched);
    }

    PlayerInfo* player = PlayerInfo::getInstance();
    KelLayout* troops = panel("panel_my_troops");
    KelLayout* items = panel("panel_my_items");
    if (!troops || !items) return false;
    for (KelLayout* owner : {troops, items}) {
        owner->setTouchEnabled(true);
        owner->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onPanelTouched(sender, static_cast<int>(type)); });
        if (eng::ui::Widget* border = owner->getChildWidgetByName("img_border")) border->setVisible(false);
    }
    if (eng::ui::Widget* mark = troops->getChildWidgetByName("img_hero_new")) mark->setVisible(player->hasNewHero());

    const eng::Size& troopsSize = troops->getContentSize();
    for (int index = 0; index < kTroopSlotCount; ++index) {
        HeroItem1* slot = HeroItem1::create();
        if (!slot) return false;
        slot->setIndex(index);
        slot->setName(Utils::formatString("hero_item_slot%d", index));
        const eng::Size& size = slot->getContentSize();
        int gap = static_cast<int>((troopsSize.width - kTroopSlotCount * size.width - 5.0f) / (kTroopSlotCount + 1));
        float x = static_cast<float>(static_cast<int>(static_cast<float>(gap + 5) + (static_cast<float>(gap) + size.width) * index));
        slot->setPosition(eng::Vec2(x, (troopsSize.height - size.height) * 0.5f));
        slot->setTouchEnabled(true);
        slot->addTouchEventListener([this, slot](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) onTroopSlotTouched(slot);
        });
        troops->addChild(slot, kTroopSlotCount - index);
        _troopSlots.pushBack(slot);
    }
    // Only as many slots as a battle takes: more would make the whole choice be refused.
    int itemSlots = getItemSlotCount();
    const eng::Size& itemsSize = items->getContentSize();
    for (int index = 0; index < itemSlots; ++index) {
        ItemsItem* slot = ItemsItem::create();
        if (!slot) return false;
        slot->setItemPrototype(player->getBattleItemPrototype(index));
        slot->setName(Utils::formatString("items_slot%d", index));
        const eng::Size& size = slot->getContentSize();
        slot->setPosition(eng::Vec2((itemsSize.width - size.width) * 0.5f,
                                    static_cast<float>(ViewHelper::getEvenlySpacedPos(itemsSize.height, size.height, itemSlots, index))));
        slot->setTouchEnabled(true);
        slot->addTouchEventListener([this, slot](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) onItemSlotTouched(slot);
        });
        items->addChild(slot);
        _itemSlots.pushBack(slot);
    }
    _itemsPanelHome = items->getPosition();
    _troopsPanelHome = troops->getPosition();
    items->setPositionX(-itemsSize.width);
    troops->setPositionY(-troopsSize.height);

    _touchBlockLayer = TouchBlockLayer::create();
    _touchBlockLayer->retain();
    addChild(_touchBlockLayer, 1000);
    return true;
}

BattlePrepareLayer::~BattlePrepareLayer() { eng::releaseAndNull(_touchBlockLayer); }

KelLayout* BattlePrepareLayer::panel(const char* name) const { return _rootPanel ? _rootPanel->getKelLayoutByName(name) : nullptr; }

void BattlePrepareLayer::onEnter() {
    GameBaseLayer::onEnter();
    GuideManager::getInstance()->checkGuideAndFinish("TouchChapter", false, true);
    if (KelLayout* items = panel("panel_my_items")) items->runAction(eng::MoveTo::create(kOpenTime, _itemsPanelHome));
    if (KelLayout* troops = panel("panel_my_troops")) troops->runAction(eng::MoveTo::create(kOpenTime, _troopsPanelHome));
    // The delay equals the slide time, so touches are blocked until both panels have arrived, and
    // the guide looks for its targets only once they are in place.
    scheduleOnce(
        [this](float) {
            if (_touchBlockLayer) _touchBlockLayer->removeFromParent();
            showNextGuideCommand();
        },
        kOpenTime, "prepare_open");
}

// Every path starts at the root panel; a step whose widget is hidden (a panel not open) waits
// until the panel opens or closes and offers again.
void BattlePrepareLayer::showNextGuideCommand() {
    GuideManager* guide = GuideManager::getInstance();
    if (guide->getGuideLayer()->isShowing()) return;
    guide->checkGuideAndShow(kPrepareGuide, _rootPanel, false, true);
    if (guide->isGuide("TouchBuyItemsBtn", false, false) && !canBuySelectedItem()) {
        // Nothing to buy with: the step is passed over.
        guide->checkGuideAndFinish("TouchBuyItemsBtn", false, false);
        return;
    }
    guide->checkGuideAndShow(kPrepareGuide, _rootPanel, false, false);
}

bool BattlePrepareLayer::canBuySelectedItem() const {
    // The Buy button knows the price in the item's own currency.
    KelLayout* detail = _selectPanel ? _selectPanel->getKelLayoutByName("panel_items_detail") : nullptr;
    KelButton* buy = detail ? detail->getKelButtonByName("btn_buy") : nullptr;
    return _selectedItemCard && buy && buy->isResourceEnough();
}

void BattlePrepareLayer::initBattleConentPanel(const std::string& name, int tier, const std::vector<HeroInfo*>& enemies) {
    if (KelLabelBMFont* title = _contentPanel->getKelLabelBMFontByName("label_battle_name")) title->setText(name);
    if (KelLabelBMFont* label = _contentPanel->getKelLabelBMFontByName("label_tier")) {
        label->setText(Utils::formatString(Utils::getString("format_tier").c_str(), tier));
    }
    KelLayout* line = _contentPanel->getKelLayoutByName("panel_enemy_troops");
    if (!line) return;
    line->removeAllChildren();
    int count = static_cast<int>(enemies.size());
    for (int i = 0; i < count; ++i) {
        HeroItem1* item = HeroItem1::create();
        if (!item) continue;
        item->setHeroInfo(enemies[static_cast<size_t>(i)]);
        const eng::Size& size = item->getContentSize();
        float gap = (line->getContentSize().width - kTroopSlotCount * size.width) / (kTroopSlotCount + 1);
        item->setPosition(eng::Vec2(gap + (gap + size.width) * static_cast<float>(i), (line->getContentSize().height - size.height) * 0.5f));
        line->addChild(item, count - i);
    }
}

// ---- panels ----

void BattlePrepareLayer::finishAndOffer(const char* step) {
    GuideManager::getInstance()->checkGuideAndFinish(step, false, false);
    showNextGuideCommand();
}

void BattlePrepareLayer::showPanel(KelLayout* shown) {
    if (!shown || shown == _shownPanel) return;
    _shownPanel->setVisible(false);
    shown->setPosition(_contentPanelHome);
    shown->setVisible(true);
    _shownPanel = shown;
    blinkBorder(panel("panel_my_troops"), shown == _changePanel);
    blinkBorder(panel("panel_my_items"), shown == _selectPanel);
    showNextGuideCommand();
}

void BattlePrepareLayer::blinkBorder(KelLayout* owner, bool blink) {
    auto* border = childOf<eng::ui::Widget>(owner, "img_border");
    if (!border) return;
    // Without this, each call would add another endless fade to the border, and a hidden border
    // would go on fading.
    border->stopAllActions();
    border->setVisible(blink);
    if (!blink) return;
    // The sequence begins with a fade in, so the border starts out clear.
    border->setOpacity(0);
    border->runAction(eng::RepeatForever::create(eng::Sequence::create({eng::FadeIn::create(1.0f), eng::FadeOut::create(1.0f)})));
}

void BattlePrepareLayer::onPanelTouched(eng::Ref* sender, int event) {
    // Only the content panel reacts here. While a choice panel is open, a touch beside the slots
    // must not switch to the other one and skip its confirm button.
    if (event != static_cast<int>(eng::ui::TouchEventType::Ended) || _shownPanel != _contentPanel) return;
    if (sender == panel("panel_my_troops")) showChangeMyTroopsPanel();
    else if (sender == panel("panel_my_items") && PlayerInfo::getInstance()->isShopItemsActive()) showSelectItemsPanel();
}

// ---- troops ----

HeroItem1* BattlePrepareLayer::heroCardOf(HeroInfo* hero) const {
    if (!hero) return nullptr;
    for (HeroItem1* card : _heroCards)
        if (card->getHeroInfo() && card->getHeroInfo()->getPrototypeId() == hero->getPrototypeId()) return card;
    return nullptr;
}

void BattlePrepareLayer::showChangeMyTroopsPanel() {
    if (_heroCards.empty()) {
        KelListView* list = _changePanel->getKelListViewByName("listview_hero_items");
        if (list) {
            list->setPerLineCount(kHeroCardsPerLine);
            list->setViewLineSize(eng::Size(list->getContentSize().width, kHeroLineHeight));
        }
        for (HeroCardInfo* hero : PlayerInfo::getInstance()->getHeroCardInfoArray()) {
            HeroItem1* card = HeroItem1::create();
            if (!card) continue;
            card->setHeroInfo(hero);
            card->setName(Utils::formatString("hero_item%d", hero->getPrototypeId()));
            card->setTouchEnabled(true);
            card->addTouchEventListener([this, card](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::Ended) onHeroCardTouched(card);
            });
            _heroCards.pushBack(card);
            if (list) list->pushBackCustomItemInViewLine(card);
        }
        if (list) list->refreshLayout();
    }
    for (HeroItem1* card : _heroCards) card->setShadowed(false);
    for (HeroItem1* slot : _troopSlots)
        if (HeroItem1* card = heroCardOf(slot->getHeroInfo())) card->setShadowed(true);
    if (!_heroCards.empty()) selectHeroItem(_heroCards.at(0));
    refreshHeroConfirmBtn();
    showPanel(_changePanel);
    finishAndOffer("TouchMyTroopsPanel");
}

// Moves the selection to the card, then fills the detail panel. The selection holds even if the
// detail panel or the prototype is missing, because those checks come afterwards.
void BattlePrepareLayer::selectHeroItem(HeroItem1* card) {
    if (_selectedHeroCard) _selectedHeroCard->setSelected(false);
    _selectedHeroCard = card;
    card->setSelected(true);
    HeroInfo* hero = card->getHeroInfo();
    // The new mark exists only on HeroCardInfo, so any other kind of HeroInfo passes by this step.
    if (auto* cardInfo = dynamic_cast<HeroCardInfo*>(hero)) {
        if (cardInfo->getIsNewHero()) {
            cardInfo->setIsNewHero(false, true);
            card->refreshUI();
        }
    }
    KelLayout* detail = _changePanel->getKelLayoutByName("panel_hero_detail");
    HeroPrototype* prototype = hero ? hero->getHeroPrototype() : nullptr;
    if (!detail || !prototype) return;
    if (KelImageView* picture = detail->getKelImageViewByName("img_hero")) picture->loadTexture(prototype->getCardFileName());
    if (KelLabelBMFont* name = detail->getKelLabelBMFontByName("label_hero_name")) name->setText(prototype->getHeroName());
    setValue(detail, "panel_hp", Utils::formatString("%d", hero->getHp()));
    setValue(detail, "panel_atk", Utils::formatString("%d", hero->getAttack()));
    setValue(detail, "panel_armor", Utils::formatString("%d", hero->getArmor()));
    setValue(detail, "panel_training_cd", Utils::formatString("%ds", prototype->getTrainingCd()));
    setValue(detail, "panel_atk_range", prototype->getAttackRangeStr());
    setValue(detail, "panel_energy_cost", Utils::formatString("%d", hero->getTrainEnergyCost()));
    const std::pair<const char*, const char*> captions[] = {{"panel_hp", "label_hp"}, {"panel_atk", "label_atk"},
                                                            {"panel_armor", "label_armor"}, {"panel_training_cd", "label_training_cd"},
                                                            {"panel_atk_range", "label_atk_range"}, {"panel_energy_cost", "label_energy_cost"}};
    for (const auto& caption : captions) Utils::setWidgetStrWithWidgetName(detail->getKelLayoutByName(caption.first), caption.second);
}

void BattlePrepareLayer::onHeroCardTouched(HeroItem1* card) {
    selectHeroItem(card);
    // A hero already in the troops is chosen too: a player whose heroes all march goes on.
    if (card->isShadowed()) {
        finishAndOffer("SelectHero");
        return;
    }
    HeroInfo* hero = card->getHeroInfo();
    int required = hero->getPlayerLevelRequiredInBattleField();
    if (PlayerInfo::getInstance()->getLevel() < required) {
        TipManager::getInstance()->showTip(Utils::formatString(Utils::getString("format_requires_player_level").c_str(), required), 1);
        return;
    }
    int first = hero->isAltarHero() ? 0 : 2;
    int last = hero->isAltarHero() ? 1 : kTroopSlotCount - 1;
    for (int index = first; index <= last; ++index) {
        HeroItem1* slot = _troopSlots.at(static_cast<size_t>(index));
        if (slot->isLocked()) break;
        if (slot->getHeroInfo()) continue;
        slot->setHeroInfo(hero);
        card->setShadowed(true);
        slot->moveHeroPanel(card->convertToWorldSpace(eng::Vec2::ZERO));
        refreshHeroConfirmBtn();
        finishAndOffer("SelectHero");
        return;
    }
}

// On the content panel a slot opens the hero choice; inside the hero choice it gives up its hero.
// While items are being chosen it does nothing.
void BattlePrepareLayer::onTroopSlotTouched(HeroItem1* slot) {
    if (_shownPanel == _contentPanel) {
        showChangeMyTroopsPanel();
        return;
    }
    if (_shownPanel != _changePanel || !slot->getHeroInfo()) return;
    // The card is looked up through the slot's hero, so this has to come before the slot is
    // emptied.
    if (HeroItem1* card = heroCardOf(slot->getHeroInfo())) card->setShadowed(false);
    slot->setHeroInfo(nullptr);
    compactTroopSlots();
    refreshHeroConfirmBtn();
}

// Closes the gaps left by a removed hero, group by group, so that no hero crosses between slots 0
// to 1 and the rest. If slots 2, 3 and 4 hold A, nothing and B, they end up with A, B and nothing.
void BattlePrepareLayer::compactTroopSlots() {
    for (auto range : {std::make_pair(0, 1), std::make_pair(2, kTroopSlotCount - 1)}) {
        std::vector<HeroInfo*> heroes;
        for (int i = range.first; i <= range.second; ++i)
            if (HeroInfo* hero = _troopSlots.at(static_cast<size_t>(i))->getHeroInfo()) heroes.push_back(hero);
        // Held while the slots are refilled, so no slot's release frees a hero another takes.
        eng::RefVector<HeroInfo> keep;
        for (HeroInfo* hero : heroes) keep.pushBack(hero);
        size_t next = 0;
        for (int i = range.first; i <= range.second; ++i) {
            HeroItem1* slot = _troopSlots.at(static_cast<size_t>(i));
            // A locked slot is left as it is and uses up no hero; the next hero goes to the next
            // open slot.
            if (slot->isLocked()) continue;
            slot->setHeroInfo(next < heroes.size() ? heroes[next++] : nullptr);
        }
    }
}

// Allows confirming only with at least one hero in a slot. It must be called after each change to
// the slots, as nothing here watches them.
void BattlePrepareLayer::refreshHeroConfirmBtn() {
    KelButton* confirm = _changePanel->getKelButtonByName("btn_confirm");
    if (!confirm) return;
    bool any = false;
    for (HeroItem1* slot : _troopSlots) any = any || slot->getHeroInfo();
    if (any) confirm->setNormalState();
    else confirm->setDisabledState();
}

void BattlePrepareLayer::onHeroConfirmBtnTouched(KelButton*) {
    std::vector<int> ids;
    for (HeroItem1* slot : _troopSlots)
        if (slot->getHeroInfo()) ids.push_back(slot->getHeroInfo()->getPrototypeId());
    PlayerInfo::getInstance()->setBattleHeroIdVector(ids, true);
    GuideManager::getInstance()->checkGuideAndFinish("TouchConfirmBtn", false, false);
    showPanel(_contentPanel);
}

// ---- items ----

ItemsItem* BattlePrepareLayer::itemCardOf(ItemPrototype* prototype) const {
    if (!prototype) return nullptr;
    for (ItemsItem* card : _itemCards)
        if (card->getItemPrototype() == prototype) return card;
    return nullptr;
}

void BattlePrepareLayer::showSelectItemsPanel() {
    if (_itemCards.empty()) {
        KelListView* list = _selectPanel->getKelListViewByName("listview_items");
        if (list) {
            list->setPerLineCount(kItemCardsPerLine);
            list->setViewLineSize(eng::Size(list->getContentSize().width, kItemLineHeight));
        }
        for (ItemPrototype* prototype : GlobalManager::getInstance()->getItemPrototypeArrayWithType(kBattleItemType)) {
            ItemsItem* card = ItemsItem::create();
            if (!card) continue;
            card->setItemPrototype(prototype);
            card->setName(Utils::formatString("items_item_%d", prototype->getPrototypeId()));
            card->setTouchEnabled(true);
            card->addTouchEventListener([this, card](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::Ended) onItemCardTouched(card);
            });
            _itemCards.pushBack(card);
            if (list) list->pushBackCustomItemInViewLine(card);
        }
        if (list) list->refreshLayout();
    }
    for (ItemsItem* card : _itemCards) card->setShadowed(false);
    for (ItemsItem* slot : _itemSlots)
        if (ItemsItem* card = itemCardOf(slot->getItemPrototype())) card->setShadowed(true);
    if (!_itemCards.empty()) selectItemsItem(_itemCards.at(0));
    showPanel(_selectPanel);
    finishAndOffer("TouchMyItemsPanel");
}

void BattlePrepareLayer::selectItemsItem(ItemsItem* card) {
    if (_selectedItemCard) _selectedItemCard->setSelected(false);
    _selectedItemCard = card;
    card->setSelected(true);
    ItemPrototype* prototype = card->getItemPrototype();
    KelLayout* detail = _selectPanel->getKelLayoutByName("panel_items_detail");
    if (!detail || !prototype) return;
    if (KelLabelBMFont* name = detail->getKelLabelBMFontByName("label_items_name")) name->setText(prototype->getItemName());
    if (KelLabelBMFont* desc = detail->getKelLabelBMFontByName("label_items_desc")) {
        desc->setTextWidth(desc->getScaleX() > 0 ? kItemDescWidth / desc->getScaleX() : kItemDescWidth);
        desc->setText(prototype->getItemDesc());
    }
    setValue(detail, "panel_using_cd", Utils::formatString("%dsec", prototype->getUsingCd() / 1000));
    setValue(detail, "panel_energy_cost", Utils::formatString("%d", prototype->getEnergyCost()));
    Utils::setWidgetStrWithWidgetName(detail->getKelLayoutByName("panel_using_cd"), "label_using_cd");
    Utils::setWidgetStrWithWidgetName(detail->getKelLayoutByName("panel_energy_cost"), "label_energy_cost");
    if (KelImageView* background = detail->getKelImageViewByName("img_icon_bg")) {
        if (auto* icon = childOf<KelImageView>(background, "img_icon")) icon->loadTexture(prototype->getIconFileName());
    }
    ItemInfo* owned = PlayerInfo::getInstance()->getItemInfo(prototype->getPrototypeId());
    auto* count = childOf<KelLabelBMFont>(detail->getKelImageViewByName("img_count_bg"), "label_count");
    if (!count) count = detail->getKelLabelBMFontByName("label_count");
    if (count) count->setTextWithNum(owned ? owned->getCount() : 0);
    ShopItem::showPrice(detail->getKelButtonByName("btn_buy"), prototype);
    finishAndOffer("SelectItems");
}

// Places the item if its card is not shadowed, and selects the card in any case. When every slot
// holds an item of another sub type, the slots stay as they are.
void BattlePrepareLayer::onItemCardTouched(ItemsItem* card) {
    ItemPrototype* prototype = card->getItemPrototype();
    if (!card->isShadowed() && prototype) {
        // A slot of the same sub type is replaced before an empty slot is filled: two items of one
        // sub type would leave one of them out of the saved choice.
        ItemsItem* target = nullptr;
        // If the slots hold sub types 1, 2 and nothing, an item of sub type 2 takes the second
        // slot and the third stays empty.
        for (ItemsItem* slot : _itemSlots) {
            ItemPrototype* held = slot->getItemPrototype();
            if (held && held->getSubType() == prototype->getSubType()) {
                target = slot;
                break;
            }
        }
        for (size_t i = 0; !target && i < _itemSlots.size(); ++i)
            if (!_itemSlots.at(i)->getItemPrototype()) target = _itemSlots.at(i);
        if (target) {
            // The old item's card is freed while the slot still names it. For an empty slot the
            // lookup gives null and nothing is freed.
            if (ItemsItem* replaced = itemCardOf(target->getItemPrototype())) replaced->setShadowed(false);
            target->setItemPrototype(prototype);
            card->setShadowed(true);
            target->moveItemsPanel(card->convertToWorldSpace(eng::Vec2::ZERO));
        }
    }
    selectItemsItem(card);
}

void BattlePrepareLayer::onItemSlotTouched(ItemsItem* slot) {
    if (!PlayerInfo::getInstance()->isShopItemsActive()) {
        TipManager::getInstance()->showTip(Utils::getString("tip_items_locked"), 3);
        return;
    }
    if (_shownPanel == _contentPanel) {
        showSelectItemsPanel();
        return;
    }
    if (_shownPanel != _selectPanel) return;
    if (!slot->getItemPrototype()) {
        TipManager::getInstance()->showTip(Utils::getString("tip_items_choose"), 3);
        return;
    }
    ItemsItem* card = itemCardOf(slot->getItemPrototype());
    if (card && card == _selectedItemCard) {
        card->setShadowed(false);
        slot->setItemPrototype(nullptr);
    } else if (card) {
        selectItemsItem(card);
    }
    compactItemSlots();
}

// Moves the held items to the front in their order: A, nothing, B becomes A, B, nothing. Items
// have no slot groups, so one pass over all slots is enough. Without gaps it changes nothing.
void BattlePrepareLayer::compactItemSlots() {
    std::vector<ItemPrototype*> held;
    for (ItemsItem* slot : _itemSlots)
        if (slot->getItemPrototype()) held.push_back(slot->getItemPrototype());
    for (size_t i = 0; i < _itemSlots.size(); ++i) _itemSlots.at(i)->setItemPrototype(i < held.size() ? held[i] : nullptr);
}

void BattlePrepareLayer::onBuyBtnTouched(KelButton*) {
    ItemPrototype* prototype = _selectedItemCard ? _selectedItemCard->getItemPrototype() : nullptr;
    PlayerInfo* player = PlayerInfo::getInstance();
    if (!prototype || !player->enableBuyItem(prototype)) return;
    player->buyItem(prototype);
    finishAndOffer("TouchBuyItemsBtn");
    for (ItemsItem* card : _itemCards) card->refreshCountLabel();
    for (ItemsItem* slot : _itemSlots) slot->refreshCountLabel();
    selectItemsItem(_selectedItemCard);
}

void BattlePrepareLayer::onItemsConfirmBtnTouched(KelButton*) {
    std::vector<int> ids;
    for (ItemsItem* slot : _itemSlots)
        if (slot->getItemPrototype()) ids.push_back(slot->getItemPrototype()->getPrototypeId());
    PlayerInfo::getInstance()->setBattleItemsIdVector(ids);
    GuideManager::getInstance()->checkGuideAndFinish("TouchConfirmBtn", false, false);
    showPanel(_contentPanel);
}

void BattlePrepareLayer::onNotify(int code, eng::Ref*) {
    // Needs a selected item, because the buy button gets its price only in selectItemsItem.
    if (code == 8 && _selectedItemCard) {
        KelLayout* detail = _selectPanel->getKelLayoutByName("panel_items_detail");
        if (KelButton* buy = detail ? detail->getKelButtonByName("btn_buy") : nullptr) PlayerInfo::getInstance()->refreshButtonResouceEnough(buy);
    } else if (code == 27) {
        if (eng::ui::Widget* mark = childOf<eng::ui::Widget>(panel("panel_my_troops"), "img_hero_new"))
            mark->setVisible(PlayerInfo::getInstance()->hasNewHero());
    }
}

// ---- battle ----

void BattlePrepareLayer::onBattleBtnTouched(KelButton* button) {
    // The menu's battle tab has a step of the same name.
    GuideManager::getInstance()->finishIfFrames("TouchBattleBtn", _rootPanel, button, true);
    PlayerInfo* player = PlayerInfo::getInstance();
    if (player->getChestCount() < player->getChestMaxCount()) gotoBattle();
    else onReachedCapacityWarning();
}

void BattlePrepareLayer::gotoBattle() {
    BattleInfo* info = getBattleInfo();
    if (!info) return;
    info->retain();
    retain();
    _goingToBattle = true;
    popSelf();
    if (GameTransationLayer* transition = GameTransationLayer::create()) {
        transition->setTargetSceneName("BattleScene");
        transition->setBattleInfo(info);
        GlobalManager::getInstance()->pushLayer(transition, PUSH_OR_POP_LAYER_PLAIN);
    }
    release();
    info->release();
}

void BattlePrepareLayer::onOpenChestBtnTouched(KelButton*) {
    // Keeps the layer alive until the page switch is done, since popSelf may drop its last
    // reference.
    retain();
    popSelf();
    PageManager::switchToPage(PAGE_TYPE_CHEST);
    release();
}
