#include "Scenes/HeroLayout.h"

#include <algorithm>

#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/HeroCardItem.h"
#include "Scenes/HeroSkillLayer.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/TipManager.h"
#include "UI/DiamondConfirm.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "Utils/GameHelper.h"
#include "Utils/NumberText.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
// Layout of the grid: each view line holds five cards and is as wide as the list.
constexpr int kCardsPerLine = 5;
constexpr float kLineHeight = 240.0f;

void showButton(KelButton* button, bool shown) {
    if (!button) return;
    if (shown) {
        button->showSelf();
    } else {
        button->hideSelf();
    }
}
}  // namespace

// Out of line: the members hold classes the header only names.
HeroLayout::HeroLayout() = default;
HeroLayout::~HeroLayout() = default;

bool HeroLayout::init() {
    if (!MainMenuBaseLayout::init() || !loadTemplate("HeroLayout.csb")) return false;
    if (KelListView* list = getListView()) {
        list->setPerLineCount(kCardsPerLine);
        list->setViewLineSize(eng::Size(list->getContentSize().width, kLineHeight));
    }
    KelLayout* detail = getDetailPanel();
    // A missing detail panel makes init fail, while a missing list is tolerated here and tested
    // again wherever it is used.
    if (!detail) return false;
    for (const char* name : {"btn_skill", "btn_upgrade", "btn_finish_now", "btn_max_level"}) {
        Utils::setWidgetStrWithWidgetName(detail, name);
    }
    if (KelLayout* property = detail->getKelLayoutByName("panel_property")) {
        for (const char* name : {"label_training_cd", "label_energy_cost", "label_atk_interval", "label_dps",
                                 "label_atk_range", "label_upgrade_time"}) {
            Utils::setWidgetStrWithWidgetName(property, name);
        }
    }
    // The caption is set in the detail panel as well as in panel_property above; showing and
    // hiding it later goes through the detail panel.
    Utils::setWidgetStrWithWidgetName(detail, "label_upgrade_time");
    // Captions of the three numbers.
    const char* const captions[][2] = {{"panel_hp", "label_hp"}, {"panel_atk", "label_atk"}, {"panel_armor", "label_armor"}};
    for (const auto& caption : captions) Utils::setWidgetStrWithWidgetName(detail->getKelLayoutByName(caption[0]), caption[1]);
    if (KelButton* skill = detail->getKelButtonByName("btn_skill")) {
        skill->addTouchDownListener(this, &HeroLayout::onSkillBtnTouched);
    }
    if (KelButton* upgrade = detail->getKelButtonByName("btn_upgrade")) {
        upgrade->addTouchDownListener(this, &HeroLayout::onUpgradeBtnTouched);
    }
    if (KelButton* finish = detail->getKelButtonByName("btn_finish_now")) {
        finish->addTouchDownListener(this, &HeroLayout::onFinishNowBtnTouched);
    }
    return true;
}

// Null passes through, so nested lookups can be chained and end in null when a widget on the way
// is missing.
eng::ui::Widget* HeroLayout::widgetChild(eng::ui::Widget* parent, const char* name) {
    return parent ? parent->getChildWidgetByName(name) : nullptr;
}

KelLayout* HeroLayout::getDetailPanel() const { return getKelLayoutByName("panel_hero_detail"); }

// The result is null when the background or the list is missing or the widget is of another class,
// so callers must test it.
KelListView* HeroLayout::getListView() const {
    return dynamic_cast<KelListView*>(widgetChild(getChildWidgetByName("img_listview_bg"), "listview_hero_card"));
}

HeroCardItem* HeroLayout::getHeroCardItem(int prototypeId) const { return _heroCardItemDict.at(prototypeId); }

// The array is filled once, since a second filling would list each hero twice, but sorted on each
// call, so that the order follows the present state of the cards.
void HeroLayout::refreshHeroPrototypeArray() {
    if (!_prototypesSorted) {
        for (const auto& entry : GlobalManager::getInstance()->getHeroPrototypeDict()) _heroPrototypeArray.pushBack(entry.second);
        _prototypesSorted = true;
    }
    _heroPrototypeArray.sort(&HeroPrototype::compareWithHeroCardPriority);
}

// Makes the item for one hero and files it under the prototype id, so id 7 gives the name
// hero_item_7 and the key 7. The caller still has to set the card and put the item into the list.
// Null is returned, and nothing filed, when creation fails.
HeroCardItem* HeroLayout::createItem(HeroPrototype* prototype) {
    HeroCardItem* item = HeroCardItem::create();
    if (!item) return nullptr;
    item->setName(Utils::formatString("hero_item_%d", prototype->getPrototypeId()));
    item->setTouchEnabled(true);
    item->setItemSelectedType(KEL_ITEM_SELECTED_SCALE);
    item->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onHeroCardItemTouch(sender, type); });
    _heroCardItemDict.insert(prototype->getPrototypeId(), item);
    return item;
}

// Spreads the building of the grid over many calls: with 12 heroes each call adds one card, and
// the twelfth also sets the finished flag. With no heroes the first call finishes at once.
void HeroLayout::lazyInit() {
    if (getLazyInitFinshed()) return;
    if (!_prototypesSorted) refreshHeroPrototypeArray();
    if (_builtCount < static_cast<int>(_heroPrototypeArray.size())) {
        HeroPrototype* prototype = _heroPrototypeArray.at(_builtCount);
        if (HeroCardItem* item = createItem(prototype)) {
            item->setHeroCardInfoAndHeroPrototype(prototype->getHeroCardInfo(), prototype);
            if (KelListView* list = getListView()) list->pushBackCustomItemInViewLine(item);
            // The first card is selected as soon as it exists, so the detail panel need not wait
            // for the rest of the grid.
            if (_builtCount == 0) onHeroCardItemSelected(item);
        }
        // The count advances even when no item could be made; otherwise the same hero would be
        // tried forever and the building would never finish.
        ++_builtCount;
    }
    if (_builtCount >= static_cast<int>(_heroPrototypeArray.size())) setLazyInitFinshed(true);
}

void HeroLayout::onEnter() {
    MainMenuBaseLayout::onEnter();
    // Until the grid is finished, lazyInit is still adding cards, so a refill on entering is left
    // out.
    if (getLazyInitFinshed()) refreshAllHeros();
}

// Empties the list and fills it again in sorted order, reusing items and making those that are
// absent. Each item gets its card anew, because a hero may have become owned since the last
// filling. The selection always moves to the first card.
void HeroLayout::refreshAllHeros() {
    refreshHeroPrototypeArray();
    KelListView* list = getListView();
    if (!list) return;
    list->removeAllViewLineItems();
    HeroCardItem* first = nullptr;
    for (HeroPrototype* prototype : _heroPrototypeArray) {
        // Null here is taken to mean that no item has been made for this hero yet.
        HeroCardItem* item = _heroCardItemDict.at(prototype->getPrototypeId());
        if (!item) item = createItem(prototype);
        if (!item) continue;
        item->setHeroCardInfoAndHeroPrototype(prototype->getHeroCardInfo(), prototype);
        list->pushBackCustomItemInViewLine(item);
        if (!first) first = item;
    }
    // The layout must be done before the loop below, which reads the positions of the cards.
    list->refreshLayout();
    // Cards to the left draw over their right neighbours (the selection frame overlaps).
    for (const auto& entry : _heroCardItemDict) {
        // A card at x 120 gets order 9880 and one at x 360 gets 9640, so the left one is drawn
        // later.
        entry.second->setLocalZOrder(static_cast<int>(10000 - entry.second->getPositionX()));
    }
    if (first) onHeroCardItemSelected(first);
}

void HeroLayout::onHeroCardItemTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* item = dynamic_cast<HeroCardItem*>(sender);
    if (!item) return;
    ViewHelper::preDealWithItemTouch(item, static_cast<int>(type), item);
    if (type != eng::ui::TouchEventType::Ended) return;
    if (item->getHeroCardInfo()) onHeroCardItemSelected(item);
    else TipManager::getInstance()->showTip(Utils::getString("tip_hero_not_found"), 3);
    showNextGuideCommand();
}

// The old card loses its frame before the new one gets it. Selecting the same card again is
// allowed and fills the panel anew; null clears the selection but leaves the panel's last
// contents.
void HeroLayout::onHeroCardItemSelected(HeroCardItem* item) {
    if (_selectedItem && _selectedItem != item) _selectedItem->setSelected(false);
    _selectedItem = item;
    if (item) item->setSelected(true);
    showCurSelectedHeroCardItem();
}

void HeroLayout::showCurSelectedHeroCardItem() {
    KelLayout* detail = getDetailPanel();
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    HeroPrototype* prototype = card ? card->getHeroPrototype() : nullptr;
    if (!detail || !prototype) return;
    const int level = card->getLevel();
    KelImageView* nameBg = detail->getKelImageViewByName("img_hero_name_bg");
    if (KelLabelBMFont* name = ViewHelper::getLabelBMFontIn(nameBg, "label_hero_name")) name->setText(prototype->getHeroName());
    if (KelLabelBMFont* levelLabel = ViewHelper::getLabelBMFontIn(nameBg, "label_level")) levelLabel->setText(Utils::formatString("Lv.%d", level));
    if (nameBg) nameBg->loadTexture(Utils::formatString("hero_name_bg_%s.png", prototype->getCardTitleStr().c_str()));
    if (KelImageView* picture = detail->getKelImageViewByName("img_hero_anim")) picture->loadTexture(prototype->getCardFileName());

    if (KelLayout* property = detail->getKelLayoutByName("panel_property")) {
        if (KelLabelBMFont* cd = property->getKelLabelBMFontByName("label_training_cd_value")) {
            cd->setText(Utils::formatString(Utils::getString("format_second").c_str(), card->getTrainingCd() / 1000));
        }
        if (KelLabelBMFont* energy = property->getKelLabelBMFontByName("label_energy_cost_value")) {
            energy->setTextWithNum(card->getTrainEnergyCost());
        }
        if (KelLabelBMFont* range = property->getKelLabelBMFontByName("label_atk_range_value")) {
            range->setText(prototype->getAttackRangeStr());
        }
        const int attackTime = prototype->getAttackPreTime() + prototype->getAttackAfterTime();
        if (KelLabelBMFont* dps = property->getKelLabelBMFontByName("label_dps_value")) {
            dps->setTextWithNum(attackTime > 0 ? card->getAttack() * 100 / attackTime : 0);
        }
        if (KelLabelBMFont* interval = property->getKelLabelBMFontByName("label_atk_interval_value")) {
            // The times are in hundredths of a second: 1.15 s is not cut to 1.1.
            interval->setText(Utils::formatString(Utils::getString("format_second_decimal").c_str(),
                                                  NumberText::hundredths(attackTime).c_str()));
        }
    }

    int addedHp = 0, addedAttack = 0, addedArmor = 0;
    KelImageView* countBg = detail->getKelImageViewByName("img_card_count_bg");
    KelLabelBMFont* count = ViewHelper::getLabelBMFontIn(countBg, "label_card_count");
    KelImageView* bar = ViewHelper::getImageViewIn(countBg, "img_card_count");
    const bool belowMax = level < card->getMaxLevel();
    for (const char* name : {"label_upgrade_time", "label_upgrade_need_time", "img_timer"}) ViewHelper::setChildVisible(detail, name, belowMax);
    if (belowMax) {
        HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
        if (count) count->setText(Utils::formatString("%d/%d", card->getCardCount(), row ? row->getUpgradeCardCountNeed() : 0));
        if (bar) bar->setSizeWidthPercent(card->getNextLevelCardCountPercent());
        if (KelButton* upgrade = detail->getKelButtonByName("btn_upgrade")) {
            upgrade->setBtnTitleAndResourceCount(Utils::getString("btn_upgrade"), row ? row->getUpgradeGoldCost() : 0,
                                                 KEL_RESOURCE_GOLD);
        }
        if (KelLabelBMFont* needTime = detail->getKelLabelBMFontByName("label_upgrade_need_time")) {
            needTime->setText(Utils::formatTimeStr(row ? row->getUpgradeTimeCost() : 0, "%dd #%dh#%dmin#%ds", 1, true));
        }
        if (card->fitUpgradeExceptResourceCondition()) {
            addedHp = card->getHpWithLevel(level + 1) - card->getHp();
            addedAttack = card->getAttackWithLevel(level + 1) - card->getAttack();
            addedArmor = card->getArmorWithLevel(level + 1) - card->getArmor();
        }
    } else {
        if (bar) {
            bar->loadTexture("img_progress4.png");
            bar->setSizeWidthPercent(1.0f);
        }
        if (count) count->setText("1/1");
    }
    refreshValueAndAddedValueLabel(detail->getKelLayoutByName("panel_hp"), card->getHp(), addedHp);
    refreshValueAndAddedValueLabel(detail->getKelLayoutByName("panel_atk"), card->getAttack(), addedAttack);
    refreshValueAndAddedValueLabel(detail->getKelLayoutByName("panel_armor"), card->getArmor(), addedArmor);
    if (KelButton* skill = detail->getKelButtonByName("btn_skill")) showButton(skill, card->enableSkill());
    refresh1s();
    refreshResourcesEnoughState();
}

// Writes a value and, right behind it, its gain. The gain is hidden unless it is above zero, and
// nothing is written when either label is missing.
void HeroLayout::refreshValueAndAddedValueLabel(KelLayout* panel, int value, int added) {
    if (!panel) return;
    KelLabelBMFont* valueLabel = panel->getKelLabelBMFontByName("label_value");
    KelLabelBMFont* addedLabel = panel->getKelLabelBMFontByName("label_value_added");
    if (!valueLabel || !addedLabel) return;
    valueLabel->setTextWithNum(value);
    addedLabel->setText(Utils::formatString("+%d", added));
    addedLabel->setVisible(added > 0);
    // The value's text must be set before this, since its width decides the place: x 100, width 40
    // and scale 0.5 put the gain at 122. This suits a value label anchored at its left edge.
    addedLabel->setPositionX(valueLabel->getPositionX() + valueLabel->getContentSize().width * valueLabel->getScaleX() + 2);
}

void HeroLayout::refreshResourcesEnoughState() {
    KelLayout* detail = getDetailPanel();
    if (!detail) return;
    PlayerInfo::getInstance()->refreshButtonResouceEnough(detail->getKelButtonByName("btn_upgrade"));
    PlayerInfo::getInstance()->refreshButtonResouceEnough(detail->getKelButtonByName("btn_finish_now"));
}

void HeroLayout::refresh1s() {
    for (const auto& entry : _heroCardItemDict) entry.second->refresh1s();
    KelLayout* detail = getDetailPanel();
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    if (!detail || !card) return;
    for (const char* name : {"img_card_count_bg", "img_upgrade_left_time_bg", "label_upgrade_need_time", "img_timer",
                             "label_upgrade_time"}) {
        ViewHelper::setChildVisible(detail, name, false);
    }
    KelButton* upgrade = detail->getKelButtonByName("btn_upgrade");
    KelButton* finish = detail->getKelButtonByName("btn_finish_now");
    KelButton* maxLevel = detail->getKelButtonByName("btn_max_level");
    showButton(upgrade, false);
    showButton(finish, false);
    showButton(maxLevel, false);
    ViewHelper::setChildVisible(detail->getKelButtonByName("btn_skill"), "img_fit_upgrade", card->fitSkillUpgradeExceptResourceCondition());
    if (card->isUpgrading()) {
        KelImageView* upgradeBg = detail->getKelImageViewByName("img_upgrade_left_time_bg");
        if (upgradeBg) upgradeBg->setVisible(true);
        ViewHelper::startProgressBar(ViewHelper::getImageViewIn(upgradeBg, "img_upgrade_left_time"), 1, 1 - card->getUpgradeLeftPercent(),
                                 card->getUpgradePercentChangeSpeed());
        if (KelLabelBMFont* left = ViewHelper::getLabelBMFontIn(upgradeBg, "label_upgrade_left_time")) {
            left->setText(Utils::formatLeftTimeStr(static_cast<double>(card->getUpgradeLeftTime())));
        }
        if (finish) {
            showButton(finish, true);
            finish->setBtnTitleAndResourceCount(Utils::getString("btn_finish_now"),
                                                GameHelper::getDiamondCostWithTime(card->getUpgradeLeftTime()),
                                                KEL_RESOURCE_DIAMOND);
            PlayerInfo::getInstance()->refreshButtonResouceEnough(finish);
        }
        return;
    }
    KelImageView* countBg = detail->getKelImageViewByName("img_card_count_bg");
    if (countBg) countBg->setVisible(true);
    KelImageView* arrow = ViewHelper::getImageViewIn(countBg, "img_arrow");
    KelImageView* bar = ViewHelper::getImageViewIn(countBg, "img_card_count");
    if (card->isMaxLevel()) {
        if (maxLevel) {
            showButton(maxLevel, true);
            maxLevel->setDisabledState();
        }
        if (arrow) arrow->loadTexture("img_max_level_flag.png");
        return;
    }
    for (const char* name : {"label_upgrade_need_time", "img_timer", "label_upgrade_time"}) ViewHelper::setChildVisible(detail, name, true);
    const bool fit = card->fitUpgradeExceptResourceCondition();
    if (upgrade) {
        showButton(upgrade, true);
        if (fit) {
            upgrade->setNormalState();
        } else {
            upgrade->setDisabledState();
            // The cards still missing are why.
            HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
            const int missing = std::max(0, (row ? row->getUpgradeCardCountNeed() : 0) - card->getCardCount());
            upgrade->setRefusalTip(
                Utils::formatString(NumberText::countPattern("format_upgrade_needs_cards", missing).c_str(), missing));
        }
    }
    if (bar) bar->loadTexture(fit ? "img_progress2.png" : "img_progress1.png");
    if (arrow) arrow->loadTexture(fit ? "img_arrow_green.png" : "img_arrow_blue.png");
}

// Code 6 refills the grid and so moves the selection to the first card; 10 and 11 keep the
// selection and fill its panel again, and 8 touches just the two buttons with a price.
void HeroLayout::onNotify(int code, eng::Ref* object) {
    if (code == 6) refreshAllHeros();
    if (code == 8) refreshResourcesEnoughState();
    if (code == 10 || code == 11) showCurSelectedHeroCardItem();
}

// Offers the guide steps that fit the selected card. The two tests are independent, so both steps
// may be asked for in one call.
void HeroLayout::showNextGuideCommand() {
    auto* mainUI = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    // During the switch animation nothing is shown; onSwitchAnimationMoveFinished calls this
    // again.
    if (mainUI && mainUI->isRunningSwitchAnimation()) return;
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    if (!card) return;
    GuideManager* guide = GuideManager::getInstance();
    if (card->enableUpgrade()) guide->checkGuideAndShow("TouchHeroUpgradeBtn", this, false, false);
    if (card->fitSkillUpgradeExceptResourceCondition()) guide->checkGuideAndShow("TouchHeroSkillBtn", this, false, false);
}

void HeroLayout::onSwitchAnimationMoveFinished() { showNextGuideCommand(); }

void HeroLayout::onSkillBtnTouched(KelButton* button) {
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    if (!card) return;
    HeroSkillLayer* layer = HeroSkillLayer::create();
    if (!layer) return;
    // The layer is given its card before it is pushed.
    layer->setHeroCardInfo(card);
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
}

// Starts the upgrade after testing the card's own conditions, then the level row and the gold. On
// a failure nothing is started and the guide step stays open.
void HeroLayout::onUpgradeBtnTouched(KelButton* button) {
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    if (!card) return;
    if (!card->fitUpgradeExceptResourceCondition()) {
        Utils::logV("Did not fit Upgrade Condition");
        return;
    }
    HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
    PlayerInfo* player = PlayerInfo::getInstance();
    if (!row || !player->checkGoldEnough(row->getUpgradeGoldCost())) return;
    player->startHeroCardUpgrading(card);
    // The panel is filled again at once, so the change does not wait for the next refresh1s.
    showCurSelectedHeroCardItem();
    GuideManager::getInstance()->checkGuideAndFinish("TouchHeroUpgradeBtn", false, false);
}

void HeroLayout::onFinishNowBtnTouched(KelButton* button) {
    HeroCardInfo* card = _selectedItem ? _selectedItem->getHeroCardInfo() : nullptr;
    if (!card) return;
    DiamondConfirm::finishNow(
        card, card->getUpgradeFinishTime(), [card]() { return card->isUpgrading() ? card->getUpgradeLeftTime() : -1LL; },
        [card]() { PlayerInfo::getInstance()->finishHeroCardUpgrading(card); });
}
