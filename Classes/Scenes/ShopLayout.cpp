/*
 * Switches between two pages, chests and battle items, which are taken out of the template at the
 * start and attached one at a time. The item tiles are built one per lazyInit call, while the
 * chests are made anew from the player's tier whenever their page is shown. Chest panels, button
 * tags and the chest list share one numbering from 1, by which a touched button finds its chest. A
 * timed refresh keeps the first panel in step with the free chest, and guide steps are finished
 * and shown along the way.
 */
#include "Scenes/ShopLayout.h"

#include "Data/ChestInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/ChestDetailLayer.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/ShopItem.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
constexpr int kItemsPerLine = 2;
constexpr float kItemLineHeight = 170.0f;
// Shop chests are of the qualities 101 to 104, the first being the free chest's.
constexpr int kShopChestQualityBase = 100;

// The shop's steps may belong to the novice script or to an introduction, as the guide table has it.
void finishGuideStep(const char* name) {
    for (bool novice : {true, false}) GuideManager::getInstance()->checkGuideAndFinish(name, false, novice);
}
}  // namespace

ShopLayout::ShopLayout() = default;

bool ShopLayout::init() {
    if (!MainMenuBaseLayout::init() || !loadTemplate("ShopLayout.csb")) return false;
    _treasurePanel = getKelLayoutByName("panel_treasure_chests");
    _itemsPanel = getKelLayoutByName("panel_battle_items");
    if (!_treasurePanel || !_itemsPanel) return false;
    // Removal from the parent below gives up the tree's references, so the layout needs its own
    // first to keep the pages alive while detached.
    _treasurePanel->retain();
    _itemsPanel->retain();
    // Pages are attached only while shown.
    _treasurePanel->removeFromParent();
    _itemsPanel->removeFromParent();
    for (const char* name : {"btn_treasue_chests", "btn_battle_items"}) {
        if (KelButton* tab = getKelButtonByName(name)) {
            Utils::setWidgetStr(tab);
            addTabBtn(tab);
        }
    }
    addTabBtnTouchedListener(this, &ShopLayout::onMenuBtnTouched);
    // The search starts at _itemsPanel because the page has been detached and can no longer be
    // found from the layout itself.
    if (KelListView* list = _itemsPanel->getKelListViewByName("listview_battle_items")) {
        list->setPerLineCount(kItemsPerLine);
        list->setViewLineSize(eng::Size(list->getContentSize().width, kItemLineHeight));
    }
    // Just the prototypes are gathered here; lazyInit turns them into tiles later, one by one.
    _itemPrototypes = GlobalManager::getInstance()->getItemPrototypeArrayWithType(ItemPrototype::kBattle);
    for (int i = 1; i <= kChestPanelCount; ++i) {
        KelLayout* panel = chestPanel(i);
        if (!panel) continue;
        if (KelButton* detail = panel->getKelButtonByName("btn_detail")) {
            // The tag is the panel's number from 1, which getShopChest turns back into a chest on
            // a touch: tag 2 gives _shopChests.at(1).
            detail->setTag(i);
            detail->addTouchDownListener(this, &ShopLayout::onDetailBtnTouched);
        }
        if (KelButton* claim = panel->getKelButtonByName("btn_claim")) {
            claim->setTag(i);
            claim->addTouchDownListener(this, &ShopLayout::onClaimBtnTouched);
        }
    }
    return true;
}

ShopLayout::~ShopLayout() {
    if (_treasurePanel) _treasurePanel->release();
    if (_itemsPanel) _itemsPanel->release();
}

KelLayout* ShopLayout::chestPanel(int index) const {
    return _treasurePanel ? _treasurePanel->getKelLayoutByName(Utils::formatString("panel_chest%d", index)) : nullptr;
}

ChestInfo* ShopLayout::getShopChest(int index) const {
    // A number outside the list gives null, and so does any number before the chests have been
    // made, so callers have to test the result.
    return index >= 1 && index <= static_cast<int>(_shopChests.size()) ? _shopChests.at(index - 1) : nullptr;
}

void ShopLayout::lazyInit() {
    if (getLazyInitFinshed()) return;
    // The number of tiles built is also the index of the next prototype, so no separate counter is
    // kept.
    const size_t index = _shopItems.size();
    if (index < _itemPrototypes.size()) {
        if (ShopItem* item = ShopItem::create()) {
            item->setName(Utils::formatString("items_item_%d", static_cast<int>(index)));
            item->setItemPrototype(_itemPrototypes.at(index));
            _shopItems.pushBack(item);
            if (KelListView* list = _itemsPanel->getKelListViewByName("listview_battle_items")) {
                list->pushBackCustomItemInViewLine(item);
            }
        } else {
            // When a tile can't be made, emptying the prototypes makes the test below true, so the
            // build ends with the tiles it has instead of trying again on each call.
            _itemPrototypes.clear();
        }
    }
    // Tested after adding, so the last tile and the finish fall in the same call: three prototypes
    // take three calls.
    if (_shopItems.size() >= _itemPrototypes.size()) setLazyInitFinshed(true);
}

void ShopLayout::onEnter() {
    MainMenuBaseLayout::onEnter();
    // As if the chests tab were touched, and its chests made again for the player's tier.
    if (KelButton* tab = getKelButtonByName("btn_treasue_chests")) onTabBtnTouched(tab);
    // Called whatever onTabBtnTouched returned, unlike in onMenuBtnTouched, so entering always
    // brings up the chests.
    showTreasureChestPanel();
}

void ShopLayout::onMenuBtnTouched(KelButton* button) {
    // The page changes only if onTabBtnTouched accepts the touch; a false result leaves the shown
    // page and its content alone.
    if (!button || !onTabBtnTouched(button)) return;
    if (button->getName() == "btn_battle_items") {
        showBattleItemsPanel();
    } else {
        showTreasureChestPanel();
    }
}

void ShopLayout::showPage(KelLayout* page) {
    // Asking for the page already shown changes nothing here, so callers can go on to refresh its
    // content either way.
    if (_currentPage == page) return;
    // The outgoing page lives on through the reference taken in init and can be attached again
    // without being rebuilt.
    if (_currentPage) _currentPage->removeFromParent();
    _currentPage = page;
    addChild(page);
}

void ShopLayout::showTreasureChestPanel() {
    showPage(_treasurePanel);
    PlayerInfo* player = PlayerInfo::getInstance();
    // Read once for the whole loop, so the panels all show chests of the same tier.
    const int tier = player->getLastChapterTier();
    _shopChests.clear();
    for (int i = 1; i <= kChestPanelCount; ++i) {
        ChestInfo* chest = GameHelper::getChestInfoWithTier(tier);
        // The quality is set before anything is read from the chest, and it follows the panel
        // number: panel 3 gets 100 + 3 = 103.
        chest->setQuality(kShopChestQualityBase + i);
        // The chest is added before the panel is looked up, so a missing panel does not shift the
        // numbering: entry i - 1 belongs to panel i.
        _shopChests.pushBack(chest);
        KelLayout* panel = chestPanel(i);
        if (!panel) continue;
        if (KelLabelBMFont* tierLabel = panel->getKelLabelBMFontByName("label_tier")) {
            tierLabel->setText(Utils::formatString(Utils::getString("format_tier").c_str(), tier));
        }
        if (KelLabelBMFont* name = panel->getKelLabelBMFontByName("label_chest_name")) name->setText(chest->getChestName());
        if (KelImageView* icon = panel->getKelImageViewByName("img_chest_icon")) icon->loadTexture(chest->getIconFileName());
        if (KelButton* detail = panel->getKelButtonByName("btn_detail")) {
            detail->setBtnTitleAndResourceCount(Utils::getString("btn_detail"), chest->getPrice(), KEL_RESOURCE_DIAMOND);
            player->refreshButtonResouceEnough(detail);
        }
        if (KelButton* claim = panel->getKelButtonByName("btn_claim")) {
            Utils::setWidgetStr(claim);
            // Claim buttons start hidden on every panel. The call of refresh1s at the end brings
            // back the one on the first panel if the free chest is ready.
            claim->hideSelf();
        }
        // The first panel has two labels for the same name, and refresh1s shows one of them at a
        // time: label_chest_name with the claim button, label_chest_name2 with the countdown. Both
        // are filled here, so refresh1s only has to switch them.
        if (i == 1) {
            if (KelLabelBMFont* name2 = panel->getKelLabelBMFontByName("label_chest_name2")) name2->setText(chest->getChestName());
        }
    }
    refresh1s();
}

void ShopLayout::showBattleItemsPanel() {
    showPage(_itemsPanel);
    // While the chests are shown, onNotify leaves these tiles alone, so they catch up here.
    for (ShopItem* item : _shopItems) {
        item->refeshCountLabel();
        item->refreshResourcesEnoughState();
    }
    // The step is finished before the next one is asked for, since TouchItemsBtn is itself among
    // the steps showNextGuideCommand looks at.
    finishGuideStep("TouchItemsBtn");
    showNextGuideCommand();
}

// Only the first panel changes with time: the free chest to claim, or the countdown to the next.
void ShopLayout::refresh1s() {
    if (!isShowingTreasureChests()) return;
    KelLayout* panel = chestPanel(1);
    if (!panel) return;
    KelButton* buy = panel->getKelButtonByName("btn_detail");
    KelButton* claim = panel->getKelButtonByName("btn_claim");
    KelLabelBMFont* nextIn = panel->getKelLabelBMFontByName("label_free_chest_next_in");
    KelLabelBMFont* name = panel->getKelLabelBMFontByName("label_chest_name");
    KelLabelBMFont* name2 = panel->getKelLabelBMFontByName("label_chest_name2");
    // Whatever depends on the free chest is hidden first, and then one branch shows its own set,
    // so nothing of the former state stays visible when the countdown runs out or a chest is
    // claimed.
    if (buy) buy->hideSelf();
    if (claim) claim->hideSelf();
    for (KelLabelBMFont* label : {nextIn, name, name2}) {
        if (label) label->setVisible(false);
    }
    PlayerInfo* player = PlayerInfo::getInstance();
    const long long left = player->getFreeChestLeftTime();
    // Time left means the chest is still to come: the price button, the second name and the
    // countdown appear. At 0 or below, the first name and the claim button take their place.
    if (left > 0) {
        if (buy) buy->showSelf();
        if (name2) name2->setVisible(true);
        if (nextIn) {
            nextIn->setVisible(true);
            nextIn->setText(Utils::formatString(Utils::getString("format_free_chest_next_in").c_str(),
                                                Utils::formatLeftTimeStr(static_cast<double>(left)).c_str()));
        }
    } else {
        if (name) name->setVisible(true);
        if (claim) claim->showSelf();
    }
    if (claim) ViewHelper::setRedDotCount(claim->getChildWidgetByName("img_red_dot"), player->getRedDotCount(RedDotShop));
}

void ShopLayout::onNotify(int code, eng::Ref* object) {
    if (code != 8) return;
    // Only the page on screen is refreshed; the other one is brought up to date when it is next
    // shown.
    if (isShowingTreasureChests()) {
        for (int i = 1; i <= kChestPanelCount; ++i) {
            if (KelLayout* panel = chestPanel(i)) {
                PlayerInfo::getInstance()->refreshButtonResouceEnough(panel->getKelButtonByName("btn_detail"));
            }
        }
    } else {
        for (ShopItem* item : _shopItems) item->refreshResourcesEnoughState();
    }
    refresh1s();
}

void ShopLayout::onDetailBtnTouched(KelButton* button) {
    // The chest that filled the panel is the one passed on, so the detail layer starts from the
    // same tier and quality.
    ChestInfo* chest = getShopChest(button->getTag());
    if (!chest) return;
    ChestDetailLayer* layer = ChestDetailLayer::create();
    if (!layer) return;
    layer->setChestInfo(chest);
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
}

void ShopLayout::onClaimBtnTouched(KelButton* button) {
    // The touch itself finishes the step, before it is known whether the claim yields anything.
    finishGuideStep("TouchShopClaimBtn");
    ChestInfo* chest = getShopChest(button->getTag());
    // Null lines, or no chest for the tag, open no layer. The refresh at the end runs in either
    // case and sets the panel by the time left after the claim.
    RefArray<ChestOpenedInfo>* lines = PlayerInfo::getInstance()->claimFreeChest();
    if (chest && lines) {
        if (ChestOpenedLayer* layer = ChestOpenedLayer::create()) {
            layer->setChestInfo(chest);
            layer->setChestRewardInfoArray(lines);
            GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        }
    }
    refresh1s();
}

void ShopLayout::onSwitchAnimationMoveFinished() {
    finishGuideStep("TouchShopBtn");
    showNextGuideCommand();
}

void ShopLayout::showNextGuideCommand() {
    GuideManager* guide = GuideManager::getInstance();
    const char* const steps = "TouchShopClaimBtn;TouchItemsBtn;IntroduceItems";
    // The steps are first asked for as novice steps. If isGuide says no, the same list goes out
    // with the last flag false, the second of the two kinds that finishGuideStep tries.
    if (guide->isGuide(steps, false, true)) {
        guide->checkGuideAndShow(steps, this, false, true);
    } else {
        guide->checkGuideAndShow(steps, this, false, false);
    }
}
