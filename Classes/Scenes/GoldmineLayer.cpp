#include "Scenes/GoldmineLayer.h"

#include "Data/PlayerInfo.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"

bool GoldmineLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("GoldmineLayer.csb")) return false;
    fitRootPanel();
    placeCloseBtn(_rootPanel, true);
    for (const char* name : {"label_goldmine", "label_gold_per_hour", "label_storage_capacity", "label_current_gold", "btn_collect"}) {
        Utils::setWidgetStrWithWidgetName(_rootPanel, name);
    }
    if (KelButton* collect = _rootPanel->getKelButtonByName("btn_collect")) {
        collect->addTouchDownListener(this, &GoldmineLayer::onCollectBtnTouched);
    }
    PlayerInfo* player = PlayerInfo::getInstance();
    if (KelLabelBMFont* perHour = _rootPanel->getKelLabelBMFontByName("label_gold_per_hour_value")) {
        perHour->setTextWithNum(player->getGoldGenPerHour());
    }
    if (KelLabelBMFont* capacity = _rootPanel->getKelLabelBMFontByName("label_storage_capacity_value")) {
        capacity->setTextWithNum(player->getGoldStorageCapacity());
    }
    refresh1s();
    return true;
}

void GoldmineLayer::refresh1s() {
    PlayerInfo* player = PlayerInfo::getInstance();
    const long long reward = player->getCurGoldmineGoldReward();
    if (KelLabelBMFont* current = _rootPanel->getKelLabelBMFontByName("label_current_gold_value")) {
        // With a capacity of 500, a reward of 499 shows as the bare number, and 500 gets the
        // "full" text in brackets.
        if (reward < player->getGoldStorageCapacity()) {
            current->setText(Utils::formatString("%lld", reward));
        } else {
            current->setText(Utils::formatString("%d(%s)", static_cast<int>(reward), Utils::getString("label_full").c_str()));
        }
    }
    if (KelButton* collect = _rootPanel->getKelButtonByName("btn_collect")) {
        if (reward < 1) {
            collect->setDisabledState();
        } else {
            collect->setNormalState();
        }
    }
}

void GoldmineLayer::onCollectBtnTouched(KelButton*) {
    PlayerInfo::getInstance()->collectGoldReward();
    // Redraws straight away, so the old amount does not stay on screen until the next tick.
    refresh1s();
}
