#include "Scenes/CrusadeEventLayer.h"

#include "Data/CrusadeEventConfig.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/CrusadeEventBattlePrepareLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

namespace {
constexpr float kDescriptionWidth = 605.0f;

// The image's "img_icon" and "label_count" children.
void setRewardImage(KelImageView* image, const char* icon, int count) {
    if (!image) return;
    // A null icon keeps the picture the template already has.
    if (icon) {
        if (auto* picture = dynamic_cast<KelImageView*>(image->getChildWidgetByName("img_icon"))) picture->loadTexture(icon);
    }
    if (auto* label = dynamic_cast<KelLabelBMFont*>(image->getChildWidgetByName("label_count"))) {
        label->setText(Utils::formatString("x%d", count));
    }
}
}  // namespace

bool CrusadeEventLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("CrusadeEventLayer.csb")) return false;
    CrusadeEventInfo* event = PlayerInfo::getInstance()->getCrusadeEventInfo();
    if (!event) return false;
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
    for (const char* name : {"btn_enter", "label_crusade_event_title", "label_crusade_event_desc", "label_time_left"}) {
        Utils::setWidgetStrWithWidgetName(_rootPanel, name);
    }
    KelButton* enter = _rootPanel->getKelButtonByName("btn_enter");
    if (enter) enter->addTouchDownListener(this, &CrusadeEventLayer::onEnterBtnTouched);
    KelLabelBMFont* description = _rootPanel->getKelLabelBMFontByName("label_crusade_event_desc");
    if (description && description->getScaleX() > 0) description->setTextWidth(kDescriptionWidth / description->getScaleX());
    showEvent(event);
    refresh1s();
    return true;
}

void CrusadeEventLayer::showEvent(CrusadeEventInfo* event) {
    _shownEventStartTime = event->getStartTime();
    const bool completed = event->hasCompletedEvent();
    if (KelLabelBMFont* description = _rootPanel->getKelLabelBMFontByName("label_crusade_event_desc")) {
        description->setVisible(!completed);
    }
    if (KelButton* enter = _rootPanel->getKelButtonByName("btn_enter")) {
        if (completed) {
            enter->setDisabledState();
        } else {
            enter->setNormalState();
        }
    }
    if (KelLayout* progressPanel = _rootPanel->getKelLayoutByName("panel_progress")) {
        if (KelImageView* background = progressPanel->getKelImageViewByName("img_progress_bg")) {
            if (auto* progress = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_progress"))) {
                progress->setSizeWidthPercent(event->getCrusadeEventPercent());
            }
        }
    }
    CrusadeEventConfig* config = event->getCrusadeEventConfig();
    const int index = event->getCurEventIndex();
    initRewardPanel(5, index, config ? config->getEvent5GoldReward() : 0, "img_gold.png");
    initRewardPanel(10, index, config ? config->getEvent10GoldReward() : 0, "img_gold.png");
    initRewardPanel(15, index, config ? config->getEvent15GoldReward() : 0, "img_gold.png");
    initRewardPanel(20, index, config ? config->getEvent20DiamondReward() : 0, "img_diamond.png");
}

// The current index is the battle still to be fought, so the comparison is strict: at index 5
// milestone 5 is still veiled, at index 6 its veil is gone.
void CrusadeEventLayer::initRewardPanel(int milestone, int curEventIndex, int amount, const char* icon) {
    KelLayout* panel = _rootPanel->getKelLayoutByName(Utils::formatString("panel_event_reward_%d", milestone));
    if (!panel) return;
    Utils::setWidgetStrWithWidgetName(panel, "label_reward2");
    // The veil lifts once the milestone's battle is won.
    if (KelImageView* musk = panel->getKelImageViewByName("img_musk")) musk->setVisible(!(milestone < curEventIndex));
    // The first reward keeps its template picture and is a single piece at every milestone; only
    // the second varies in kind and amount.
    setRewardImage(panel->getKelImageViewByName("img_reward1"), nullptr, 1);
    setRewardImage(panel->getKelImageViewByName("img_reward2"), icon, amount);
}

void CrusadeEventLayer::refresh1s() {
    CrusadeEventInfo* event = PlayerInfo::getInstance()->getCrusadeEventInfo();
    KelLabelBMFont* value = _rootPanel->getKelLabelBMFontByName("label_time_left_value");
    if (!event || !value) return;
    // The cycle rolled over while the dialog was open: the new event's ladder, not the old one's.
    if (event->getStartTime() != _shownEventStartTime) showEvent(event);
    value->setText(Utils::formatTimeStr(static_cast<double>(event->getCrusadeEventResetLeftTime()), "%dd #%02d:#%02d:#%02d", 4, true));
}

void CrusadeEventLayer::onEnterBtnTouched(KelButton*) {
    // Closed first, so the preparation screen takes this dialog's place on the stack.
    retain();
    // The hold taken above keeps this object alive to the end of the handler, as popSelf may drop
    // the last other reference. The dialog stays closed even if the preparation screen can't be
    // created.
    popSelf();
    if (CrusadeEventBattlePrepareLayer* prepare = CrusadeEventBattlePrepareLayer::create())
        GlobalManager::getInstance()->pushLayer(prepare, PUSH_OR_POP_LAYER_PLAIN);
    release();
}
