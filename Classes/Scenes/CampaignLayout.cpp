#include "Scenes/CampaignLayout.h"

#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/ChapterTierPanel.h"
#include "Scenes/CrusadeEventLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Label.h"

namespace {
constexpr float kSlideSeconds = 0.25f;
const char* const kCountdownFormat = "%dd #%02d:#%02d:#%02d";

std::string dotName(int index) { return Utils::formatString("img_dot%d", index); }

// A dot for each tier of the chapter table.
int pageDotCount() { return GlobalManager::getInstance()->getLastChapterTier(); }
}  // namespace

bool CampaignLayout::init() {
    if (!MainMenuBaseLayout::init()) return false;
    if (!loadTemplate("CampaignLayout.csb")) return false;
    _chapterPanel = getKelLayoutByName("panel_chapter");
    _pageDotsPanel = getKelLayoutByName("panel_page_dots");
    _eventPanel = getKelLayoutByName("panel_event");
    _nextTierBtn = getKelButtonByName("btn_next_tier");
    _preTierBtn = getKelButtonByName("btn_pre_tier");
    _achieveBtn = getKelButtonByName("btn_achieve");
    if (!_chapterPanel || !_pageDotsPanel || !_eventPanel || !_nextTierBtn || !_preTierBtn || !_achieveBtn) {
        Utils::logE("CampaignLayout.csb lacks a widget of the campaign page");
        return false;
    }
    for (KelButton* button : {_nextTierBtn, _preTierBtn, _achieveBtn}) Utils::setWidgetStr(button);
    // The tier buttons are narrow and tall: their titles take two lines at a readable size.
    for (KelButton* button : {_nextTierBtn, _preTierBtn}) {
        button->setTitleFontSize(18);
        eng::Label* title = button->getTitleRenderer();
        title->setAlignment(eng::TextAlignment::Center);
        title->setMaxLineWidth(button->getContentSize().width - 8);
    }
    _nextTierBtn->addTouchDownListener(this, &CampaignLayout::onNextTierBtnTouched);
    _preTierBtn->addTouchDownListener(this, &CampaignLayout::onPreTierBtnTouched);
    _achieveBtn->addTouchDownListener(this, &CampaignLayout::onAchieveBtnTouched);
    Utils::setWidgetStrWithWidgetName(_eventPanel, "label_event");
    _eventPanel->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { onEventPanelTouch(sender, type); });

    const eng::Size dotsSize = _pageDotsPanel->getContentSize();
    const int dots = pageDotCount();
    for (int i = 1; i <= dots; ++i) {
        KelImageView* dot = KelImageView::create();
        dot->loadTexture("img_dot_o.png");
        dot->setName(dotName(i));
        dot->setPosition(eng::Vec2(i * (dotsSize.width / (dots + 1)), dotsSize.height / 2));
        _pageDotsPanel->addChild(dot);
    }

    _curTierPanel = createTierPanel(PlayerInfo::getInstance()->getLastChapterTier());
    _chapterPanel->addChild(_curTierPanel);
    refreshUI();
    return true;
}

ChapterTierPanel* CampaignLayout::createTierPanel(int tier) {
    ChapterTierPanel* panel = ChapterTierPanel::create();
    // The size must be set before the tier, since setTier places its tiles by the panel's content
    // size.
    panel->setSize(_chapterPanel->getContentSize());
    panel->setTier(tier);
    return panel;
}

void CampaignLayout::onEnter() {
    MainMenuBaseLayout::onEnter();
    // Stars and locks may have changed in a battle fought since the page was last shown.
    _curTierPanel->refreshUI();
    // Brings the red dot and the banner up to date as the page appears.
    refresh1s();
}

void CampaignLayout::refreshUI() {
    const int tier = _curTierPanel->getTier();
    if (KelLabelBMFont* label = getKelLabelBMFontByName("label_tier")) {
        label->setText(Utils::formatString("Tier %d", tier));
    }
    _preTierBtn->setNormalState();
    _nextTierBtn->setNormalState();
    if (tier <= 1) _preTierBtn->setDisabledState();
    if (tier >= GlobalManager::getInstance()->getLastChapterTier()) _nextTierBtn->setDisabledState();
    for (int i = 1; i <= pageDotCount(); ++i) {
        if (auto* dot = dynamic_cast<KelImageView*>(_pageDotsPanel->getChildWidgetByName(dotName(i)))) {
            dot->loadTexture(i == tier ? "img_dot_s.png" : "img_dot_o.png");
        }
    }
}

void CampaignLayout::refreshAchievementRedDot() {
    ViewHelper::setRedDotCount(_achieveBtn->getChildWidgetByName("img_red_dot"),
                               PlayerInfo::getInstance()->getRedDotCount(RedDotAchievement));
}

void CampaignLayout::refresh1s() {
    refreshAchievementRedDot();
    PlayerInfo* player = PlayerInfo::getInstance();
    CrusadeEventInfo* event = player->getCrusadeEventInfo();
    // Both tests are needed: the event record is used below and may be null. Otherwise the banner
    // is hidden and takes no touches.
    const bool active = player->isCrusadeEventActive() && event;
    _eventPanel->setVisible(active);
    _eventPanel->setTouchEnabled(active);
    if (!active) return;
    if (KelLabelBMFont* left = _eventPanel->getKelLabelBMFontByName("label_next_reset_left_time")) {
        left->setText(Utils::formatTimeStr(static_cast<double>(event->getCrusadeEventResetLeftTime()), kCountdownFormat, 4, true));
    }
    if (KelImageView* background = _eventPanel->getKelImageViewByName("img_progress_bg")) {
        if (auto* progress = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_progress"))) {
            progress->setSizeWidthPercent(event->getCrusadeEventPercent());
        }
    }
}

void CampaignLayout::onNotify(int code, eng::Ref* object) {
    switch (code) {
        case 0:  // a chapter won
            // Repaints the tiles of the tier on show, so new stars and a newly opened chapter
            // appear without rebuilding the panel.
            _curTierPanel->refreshUI();
            break;
        case 1:  // the player's last chapter tier rose
            switchAnotherChapterTierPanel(_curTierPanel->getTier() + 1);
            break;
        case 15:  // an achievement claimed
            refreshUI();
            break;
        case 17:
            refreshAchievementRedDot();
            break;
        default:
            break;
    }
}

void CampaignLayout::switchAnotherChapterTierPanel(int tier) {
    // One slide at a time: a second one would start from a current panel that is about to be
    // removed. The range test also covers the arrow handlers, which pass the tier plus or minus
    // one unchecked.
    if (_moving || tier < 1 || tier > GlobalManager::getInstance()->getLastChapterTier()) return;
    const float width = _chapterPanel->getContentSize().width;
    // Going from tier 2 to 3 with a width of 600, the new panel starts at x 600 and moves to 0
    // while the old one moves to -600. Going back, the signs are swapped.
    const float direction = tier > _curTierPanel->getTier() ? 1.0f : -1.0f;
    ChapterTierPanel* next = createTierPanel(tier);
    next->setPosition(eng::Vec2(direction * width, 0));
    _chapterPanel->addChild(next);
    _moving = true;
    _curTierPanel->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(-direction * width, 0)));
    // The finishing call is chained behind the new panel's move. Until it runs, _curTierPanel is
    // still the old panel and the title and dots keep the old tier.
    next->runAction(eng::Sequence::create({eng::MoveTo::create(kSlideSeconds, eng::Vec2(0, 0)),
                                           eng::CallFunc::create([this, next] { onChapterPanelMovingFinished(next); })}));
}

void CampaignLayout::onChapterPanelMovingFinished(ChapterTierPanel* panel) {
    // The test keeps the current panel from being removed if it is itself passed in.
    if (_curTierPanel != panel) _curTierPanel->removeFromParent();
    _curTierPanel = panel;
    _moving = false;
    // Must follow the pointer change, as the title, dots and buttons are read from the current
    // panel.
    refreshUI();
}

void CampaignLayout::onNextTierBtnTouched(KelButton*) { switchAnotherChapterTierPanel(_curTierPanel->getTier() + 1); }

void CampaignLayout::onPreTierBtnTouched(KelButton*) { switchAnotherChapterTierPanel(_curTierPanel->getTier() - 1); }

void CampaignLayout::onAchieveBtnTouched(KelButton*) {
    // The guide step counts as done on the touch itself, before the layer is made.
    GuideManager::getInstance()->checkGuideAndFinish("TouchAchievementBtn", false, false);
    if (AchievementLayer* layer = AchievementLayer::create()) {
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
    }
}

void CampaignLayout::onEventPanelTouch(eng::Ref*, eng::ui::TouchEventType type) {
    // The listener gets each touch phase; acting on the last one alone opens a single layer per
    // tap.
    if (type != eng::ui::TouchEventType::Ended) return;
    GuideManager::getInstance()->checkGuideAndFinish("TouchCrusadeEvent", false, false);
    if (CrusadeEventLayer* layer = CrusadeEventLayer::create()) {
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
    }
}

void CampaignLayout::onSwitchAnimationMoveFinished() {
    GuideManager* guide = GuideManager::getInstance();
    // Nothing happens unless the guide is waiting for the battle button; reaching this page
    // completes that step, and the next one is shown at once.
    if (!guide->isGuide("TouchBattleBtn", false, true)) return;
    guide->finishCommandWithName("TouchBattleBtn", true);
    showNextGuideCommand();
}

void CampaignLayout::showNextGuideCommand() {
    GuideManager* guide = GuideManager::getInstance();
    // The chapter step takes precedence: while it is current, the achievement and crusade hints
    // are not tried.
    if (guide->isGuide("TouchChapter", false, true)) {
        guide->checkGuideAndShow("TouchChapter", this, false, true);
        return;
    }
    guide->checkGuideAndShow("TouchAchievementBtn", this, false, false);
    guide->checkGuideAndShow("TouchCrusadeEvent", this, false, false);
}
