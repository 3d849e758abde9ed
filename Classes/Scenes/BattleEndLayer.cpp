#include "Scenes/BattleEndLayer.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleStatisticsInfo.h"
#include "Battle/CampController.h"
#include "Data/ChestInfo.h"
#include "Data/GuideCommand.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/ItemInfo.h"
#include "Data/ItemPrototype.h"
#include "Data/PlayerInfo.h"
#include "Data/ValueObj.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Manager/SoundsHelper.h"
#include "Platform/AdManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleScene.h"
#include "Scenes/BattleStatisticsItem.h"
#include "Scenes/ChapterBattlePrepareLayer.h"
#include "Scenes/ItemBuyOrUseLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/ActionEase.h"
#include "engine/core/Actions.h"

namespace {
const char* const kTabs[3] = {"btn_damage_output", "btn_take_damage", "btn_training_count"};
const char* const kTabDescs[3] = {"label_damage_output_desc", "label_take_damage_desc", "label_training_count_desc"};
constexpr float kRewardIconWidth = 90.0f;
constexpr float kTipWidth = 560.0f;

// A child of a picture, of the kind asked.
template <class T>
T* childOf(eng::ui::Widget* parent, const char* name) {
    // A null parent gives null, so lookups can be chained without a test in between.
    return parent ? dynamic_cast<T*>(parent->getChildWidgetByName(name)) : nullptr;
}
}  // namespace

bool BattleEndLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("BattleEndLayer.csb")) return false;
    fitRootPanel(eng::Vec2(0.0f, -20.0f));

    for (const char* name : kTabs) {
        if (KelButton* tab = _rootPanel->getKelButtonByName(name)) {
            Utils::setWidgetStr(tab);
            _rootPanel->addTabBtn(tab);
        }
    }
    _rootPanel->addTabBtnTouchedListener(this, &BattleEndLayer::onMenuTouched);
    if (KelButton* first = _rootPanel->getKelButtonByName(kTabs[0])) onMenuTouched(first);

    Utils::setWidgetStrWithWidgetName(_rootPanel, "label_time");
    if (KelLabelBMFont* time = _rootPanel->getKelLabelBMFontByName("label_time_value"))
        time->setText(Utils::formatTimeStr(BattleManager::getInstance()->getBattleGameTime(), "%dd #%02d:#%02d:#%02d", 4, false));
    initStars();
    initBottomPanel();
    initOutcome();
    if (BattleInfo* info = BattleManager::getInstance()->getBattleInfo()) SoundsHelper::playStingerThenMusic(info->isVictory() ? "battle_victory_stinger.wav" : "battle_defeat_stinger.wav", "battle_end_music.mp3");
    return true;
}

bool BattleEndLayer::isLost() const {
    BattleManager* manager = BattleManager::getInstance();
    BattleInfo* info = manager->getBattleInfo();
    return info && !manager->isReplayMode() && !info->isVictory();
}

// What to try after a loss: cards to upgrade first, then items, else more heroes before attacking.
std::string BattleEndLayer::defeatTipKey() {
    PlayerInfo* player = PlayerInfo::getInstance();
    for (HeroCardInfo* card : player->getHeroCardInfoArray())
        if (card->enableUpgrade()) return "tip_defeat_upgrade";
    if (player->isShopItemsActive()) return "tip_defeat_items";
    return "tip_defeat_train";
}

void BattleEndLayer::initOutcome() {
    BattleManager* manager = BattleManager::getInstance();
    BattleInfo* info = manager->getBattleInfo();
    const bool lost = isLost();
    if (KelLabelBMFont* title = _rootPanel->getKelLabelBMFontByName("label_title")) {
        // A replay says how the kept battle ended.
        title->setText(Utils::getString(info && info->isVictory() ? "label_victory" : "label_defeat"));
        title->setVisible(info != nullptr);
    }
    KelLayout* bottom = bottomPanel();
    if (!bottom) return;
    if (KelLabelBMFont* tip = bottom->getKelLabelBMFontByName("label_defeat_tip")) {
        tip->setVisible(lost);
        if (lost) {
            tip->setTextWidth(tip->getScaleX() > 0 ? kTipWidth / tip->getScaleX() : kTipWidth);
            tip->setText(Utils::getString(defeatTipKey()));
        }
    }
    if (KelButton* retry = bottom->getKelButtonByName("btn_retry")) {
        const bool chapter = lost && info->getBattleType() == BattleInfo::BattleChapter && info->getCampaignChapter();
        if (chapter) {
            Utils::setWidgetStr(retry);
            retry->addTouchDownListener(this, &BattleEndLayer::onRetryBtnTouched);
            retry->showSelf();
        } else {
            retry->hideSelf();
        }
    }
}

// Looked up on each call and null when the layout has no such panel, so callers test it.
KelLayout* BattleEndLayer::bottomPanel() const { return _rootPanel->getKelLayoutByName("panel_bottom"); }

void BattleEndLayer::onMenuTouched(KelButton* button) {
    // When the panel turns the touch down, the rankings stay as they are.
    if (!_rootPanel->onTabBtnTouched(button)) return;
    for (int kind = 0; kind < 3; ++kind) {
        if (button->getName() != kTabs[kind]) continue;
        _rankingKind = kind;
        fillRanking(_rootPanel->getKelListViewByName("listview_left"), true);
        fillRanking(_rootPanel->getKelListViewByName("listview_right"), false);
        if (KelLabelBMFont* desc = _rootPanel->getKelLabelBMFontByName("label_statistics_desc")) desc->setText(Utils::getString(kTabDescs[kind]));
    }
}

void BattleEndLayer::fillRanking(KelListView* list, bool isPlayerA) {
    if (!list) return;
    // The same list serves all three tabs, so the lines of the previous kind go first.
    list->removeAllViewLineItems();
    eng::RefVector<BattleStatisticsInfo> rows = BattleManager::getInstance()->getCampController(isPlayerA)->getBattleStatisticsInfoArray(_rankingKind);
    for (BattleStatisticsInfo* row : rows) {
        BattleStatisticsItem* item = BattleStatisticsItem::create();
        if (!item) continue;
        // The line size is taken from the item itself and set before the item is pushed, one item
        // to a line.
        list->setPerLineCount(1);
        list->setViewLineSize(item->getContentSize());
        item->setBattleStatisticsInfo(row);
        list->pushBackCustomItemInViewLine(item);
    }
    list->refreshLayout();
}

void BattleEndLayer::initStars() {
    int stars = BattleManager::getInstance()->getStarReward();
    // Star i goes into slot "img_star" plus i, counted from 1. With two stars the third slot keeps
    // its look from the layout, and a missing slot is skipped without stopping the rest.
    for (int i = 1; i <= stars; ++i) {
        KelImageView* slot = _rootPanel->getKelImageViewByName(Utils::formatString("img_star%d", i));
        if (!slot) continue;
        KelImageView* star = KelImageView::create();
        star->loadTexture("img_star_large_s.png");
        star->setName("img_star_large");
        star->setPosition(eng::Vec2(slot->getContentSize().width * 0.5f, slot->getContentSize().height * 0.5f));
        // At scale 0 the star stays unseen until its delay is over.
        star->setScale(0.0f);
        slot->addChild(star);
        // Stars follow one another: they start after 0.1, 0.5 and 0.9 seconds and grow for 0.4
        // seconds each, so one begins as the one before it ends. The sound sits between delay and
        // growth to fall on the start of each star.
        star->runAction(eng::Sequence::create(
            {eng::DelayTime::create(static_cast<float>(i - 1) * 0.4f + 0.1f),
             eng::CallFunc::create([]() { SoundsHelper::playEffect("battle_star_reward.wav"); }),
             eng::EaseElasticOut::create(eng::ScaleTo::create(0.4f, 1.0f), 0.5f)}));
    }
}

// Sets up texts and listeners first, then works through the cases with early returns: no victory,
// no chest, no ad to show. Each case hides the widgets it has no use for, so a new widget needs a
// decision in each branch that returns before it.
void BattleEndLayer::initBottomPanel() {
    KelLayout* bottom = bottomPanel();
    if (!bottom) return;
    BattleManager* manager = BattleManager::getInstance();
    BattleInfo* info = manager->getBattleInfo();
    KelLayout* rewards = bottom->getKelLayoutByName("panel_battle_reward");
    KelLayout* ad = bottom->getKelLayoutByName("panel_ad");
    KelButton* save = bottom->getKelButtonByName("btn_save");
    KelButton* saved = bottom->getKelButtonByName("btn_saved");
    KelButton* next = bottom->getKelButtonByName("btn_next");
    for (KelButton* button : {save, saved, next}) Utils::setWidgetStr(button);
    if (save) save->addTouchDownListener(this, &BattleEndLayer::onSaveBtnTouched);
    if (next) next->addTouchDownListener(this, &BattleEndLayer::onNextBtnTouched);
    // This button is a mark that the replay has been kept, not something to touch;
    // onSaveBtnTouched reveals it.
    if (saved) {
        saved->setVisible(false);
        saved->setDisabledState();
    }
    // Missing battle info counts as no victory, and so does the replay of a battle that was won.
    bool victory = info && !manager->isReplayMode() && info->isVictory();
    if (!victory) {
        // A replay or a lost battle: nothing won, nothing to keep.
        if (rewards) rewards->setVisible(false);
        if (ad) ad->setVisible(false);
        if (save) save->setVisible(false);
        return;
    }
    if (save) save->showSelf();
    if (!rewards) return;
    ChestInfo* chest = manager->getChestInfoReward();
    KelImageView* chestSlot = rewards->getKelImageViewByName("img_rewards1_bg");
    KelImageView* itemSlot = rewards->getKelImageViewByName("img_rewards2_bg");
    eng::ui::Widget* title = rewards->getChildWidgetByName("label_rewards");
    KelLabelBMFont* full = rewards->getKelLabelBMFontByName("label_reached_chest_capacity");
    if (!chest) {
        // The chest slots were full: only that is said.
        for (eng::ui::Widget* widget : {static_cast<eng::ui::Widget*>(chestSlot), static_cast<eng::ui::Widget*>(itemSlot), title})
            if (widget) widget->setVisible(false);
        if (full) {
            full->setVisible(true);
            full->setTextWidth(600.0f);
            Utils::setWidgetStr(full);
        }
        if (ad) ad->setVisible(false);
        return;
    }
    if (full) full->setVisible(false);
    Utils::setWidgetStr(title);
    if (chestSlot) {
        if (KelImageView* icon = childOf<KelImageView>(chestSlot, "img_icon")) icon->loadTexture(chest->getIconFileName());
    }
    ItemInfo* item = manager->getItemInfoReward();
    if (itemSlot) {
        // A chest can come without an item, in which case the second slot is hidden.
        itemSlot->setVisible(item != nullptr);
        if (item) {
            ItemPrototype* prototype = item->getItemPrototype();
            if (KelImageView* icon = childOf<KelImageView>(itemSlot, "img_icon"))
                if (prototype) icon->loadTexture(prototype->getIconFileName());
            KelImageView* countBg = childOf<KelImageView>(itemSlot, "img_count_bg");
            KelLabelBMFont* count = childOf<KelLabelBMFont>(countBg, "label_count");
            // The count label may lie on its own background or directly in the slot; without the
            // background the first lookup gives null and this one takes over.
            if (!count) count = childOf<KelLabelBMFont>(itemSlot, "label_count");
            if (count) count->setText(Utils::formatString("x%d", item->getCount()));
        }
    }
    if (!ad) return;
    // Without an ad to show the whole panel goes, including the bubble that advertises the reward.
    if (!AdManager::getInstance()->enableShowRewardAd(true)) {
        ad->setVisible(false);
        return;
    }
    if (KelImageView* bubble = ad->getKelImageViewByName("img_bubble")) {
        Utils::setWidgetStrWithWidgetName(bubble, "label_video_reward");
        // The two moves cancel out, so the bubble returns to its place every 0.6 seconds and does
        // not drift.
        bubble->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -10.0f)), eng::MoveBy::create(0.3f, eng::Vec2(0.0f, 10.0f))})));
    }
    if (KelButton* play = ad->getKelButtonByName("btn_play")) {
        // The layout leaves the button blank: without its title it reads as an empty bar.
        Utils::setWidgetStrWithWidgetName(ad, "btn_play");
        play->addTouchDownListener(this, &BattleEndLayer::onPlayBtnTouched);
    }
    // Stays hidden until onNotify has a reward to put in.
    if (eng::ui::Widget* reward = ad->getChildWidgetByName("panel_reward")) reward->setVisible(false);
}

// With the replay store full nothing is saved: the player is offered an expansion, and the save
// button stays for another try. Otherwise the record is saved and the button gives way to the
// saved mark.
void BattleEndLayer::onSaveBtnTouched(KelButton* button) {
    if (PlayerInfo::getInstance()->hasReachedReplayCapacity()) {
        AlertDialogLayer* alert = AlertDialogLayer::create();
        if (!alert) return;
        alert->setTitleStr(Utils::getString("label_replay_capacity_warinig"));
        alert->setRightBtnStr(Utils::getString("btn_expand"));
        // The dialog keeps a plain pointer to this layer without retaining it, so this layer has
        // to outlive the dialog's buttons.
        alert->addRightBtnTouchedListener(this, &BattleEndLayer::onExpandReplayCapacity);
        GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
        return;
    }
    BattleManager::getInstance()->saveBattleRecord();
    // Hiding the button keeps the same battle from being saved a second time with it.
    button->hideSelf();
    if (KelLayout* bottom = bottomPanel()) {
        if (KelButton* saved = bottom->getKelButtonByName("btn_saved")) {
            saved->setVisible(true);
            saved->setDisabledState();
        }
    }
}

// Called by the dialog before it closes itself, so the purchase layer is pushed while the dialog
// is still there.
void BattleEndLayer::onExpandReplayCapacity(KelButton*) {
    ItemBuyOrUseLayer* layer = ItemBuyOrUseLayer::create();
    if (!layer) return;
    layer->setItemType(ItemPrototype::kReplayCapacity);
    GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
}

void BattleEndLayer::onEnter() {
    GameBaseLayer::onEnter();
    GuideManager* guide = GuideManager::getInstance();
    GuideCommand* step = guide->getCurNoviceGuideCommand();
    // The first battle lost: its end-screen step cannot come, so the guide leads back to the
    // chapter (and to the same place after a restart).
    if (isLost() && step && step->getCommandName() == "TouchNextBtn" && !step->fitCondition())
        _guideBattleLost = guide->rewindNovice("TouchBattleBtn", true);
    showNextGuideCommand();
}

// The step's path starts at the root panel ("panel_bottom;btn_next").
void BattleEndLayer::showNextGuideCommand() { GuideManager::getInstance()->checkGuideAndShow("TouchNextBtn", _rootPanel, false, true); }

void BattleEndLayer::onNextBtnTouched(KelButton*) {
    // The guide step ends while the button it points at still exists.
    GuideManager::getInstance()->checkGuideAndFinish("TouchNextBtn", false, true);
    // popSelf can release the last outside reference; the layer holds itself until the scene
    // change has been requested.
    retain();
    popSelf();
    BattleScene::leaveToMainScene();
    release();
}

// The lost chapter's preparation screen over the ended battle: its battle button fights again.
void BattleEndLayer::onRetryBtnTouched(KelButton*) {
    BattleInfo* info = BattleManager::getInstance()->getBattleInfo();
    ChapterBattlePrepareLayer* prepare = info ? ChapterBattlePrepareLayer::createOverEndedBattle(info->getCampaignChapter()) : nullptr;
    if (!prepare) return;
    // The guide's first battle again: the step after the chapter's is its battle button.
    GuideManager* guide = GuideManager::getInstance();
    if (_guideBattleLost && guide->rewindNovice("TouchChapter", false)) guide->finishCurCommand();
    retain();
    popSelf();
    GlobalManager::getInstance()->pushLayer(prepare, PUSH_OR_POP_LAYER_PLAIN);
    release();
}

void BattleEndLayer::onPlayBtnTouched(KelButton*) { AdManager::getInstance()->playRewardAd(); }

// Expects an array with the count first and the icon's file name second; other codes, other
// objects and shorter arrays are ignored.
void BattleEndLayer::onNotify(int code, eng::Ref* object) {
    if (code != 22) return;
    auto* value = dynamic_cast<ValueObj*>(object);
    if (!value || !value->getValue().isArray() || value->getValue().size() < 2) return;
    KelLayout* bottom = bottomPanel();
    KelLayout* ad = bottom ? bottom->getKelLayoutByName("panel_ad") : nullptr;
    if (!ad) return;
    // The offer goes before the reward appears, so the ad cannot be started again from here.
    for (const char* name : {"img_bubble", "btn_play"}) {
        if (eng::ui::Widget* widget = ad->getChildWidgetByName(name)) widget->setVisible(false);
    }
    KelLayout* reward = ad->getKelLayoutByName("panel_reward");
    if (!reward) return;
    reward->setVisible(true);
    KelLabelBMFont* count = reward->getKelLabelBMFontByName("label_count");
    KelImageView* icon = reward->getKelImageViewByName("img_icon");
    if (count) count->setText(Utils::formatString("%dx", value->getValue()[0].asInt()));
    if (icon) {
        icon->loadTexture(value->getValue()[1].asString());
        float width = icon->getContentSize().width;
        // Wide icons shrink to 90 and small ones keep their size: a width of 180 gives a scale of
        // 0.5, a width of 60 gives 1.
        icon->setScale(width > kRewardIconWidth ? kRewardIconWidth / width : 1.0f);
    }
    // The count and the icon side by side, centred as a pair.
    if (count && icon) {
        // Measured after the text and the picture are set, as both change the widths, and
        // multiplied by the scale to get the size on screen. In a panel 300 wide, a count of 60
        // and an icon of 90 leave 150, so the count starts at 75 and the icon at 135.
        float countWidth = count->getContentSize().width * count->getScaleX();
        float iconWidth = icon->getContentSize().width * icon->getScaleX();
        float left = (reward->getContentSize().width - countWidth - iconWidth) * 0.5f;
        // With the anchor on the left edge, the x position is where the widget begins, which the
        // sums above rely on.
        count->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        count->setPositionX(left);
        icon->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        icon->setPositionX(left + countWidth);
    }
}
