#include "Scenes/ItemsSelection.h"

#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Data/ItemPrototype.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/TipManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ProgressTimer.h"

namespace {
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
}  // namespace

bool ItemsSelection::init() {
    if (!GameBaseLayout::init() || !loadTemplate("ItemSelection.csb")) return false;
    _ring = ViewHelper::addCoolDownRing(getKelImageViewByName("img_icon_bg"), 170);
    setTouchEnabled(true);
    addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onItemTouched(sender, static_cast<int>(type)); });
    return true;
}

ItemsSelection::~ItemsSelection() { eng::releaseAndNull(_battleItemInfo); }

void ItemsSelection::setBattleItemInfo(BattleItemInfo* item) {
    // The old item is let go and the new one held in one step; the destructor drops the last one.
    eng::setRetained(_battleItemInfo, item);
    // For an empty slot these widgets are hidden and the rest of the template stays visible.
    for (const char* name : {"img_icon", "label_count", "img_count_bg", "label_cost"}) {
        if (eng::ui::Widget* widget = getChildWidgetByName(name)) widget->setVisible(item != nullptr);
    }
    if (!item) return;
    ItemPrototype* prototype = item->getItemPrototype();
    if (KelImageView* icon = getKelImageViewByName("img_icon")) {
        if (prototype) icon->loadTexture(prototype->getIconFileName());
    }
    refreshUI();
}

void ItemsSelection::refreshUI() {
    if (!_battleItemInfo) return;
    if (KelLabelBMFont* count = getKelLabelBMFontByName("label_count")) {
        count->setTextWithNum(_battleItemInfo->getItemCount());
        count->setColor(_battleItemInfo->getItemCount() == 0 ? kRed : kWhite);
    }
    ItemPrototype* prototype = _battleItemInfo->getItemPrototype();
    if (KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost")) cost->setTextWithNum(prototype ? prototype->getEnergyCost() : 0);
}

void ItemsSelection::updateInPerFrame(float, int) {
    if (!_battleItemInfo) return;
    // The item raises this flag and the button clears it, so count and cost are written only after
    // a change, not every frame.
    if (_battleItemInfo->getHasDataChanged()) {
        _battleItemInfo->setHasDataChanged(false);
        refreshUI();
    }
    // Tested every frame apart from the flag, so the colour follows the energy even when the item
    // itself has not changed.
    if (KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost"))
        cost->setColor(_battleItemInfo->fitEnergyCost() ? kWhite : kRed);
    if (!_ring) return;
    _ring->setVisible(_battleItemInfo->isBusy());
    // The item gives a share from 0 to 1 and the ring takes percent: 0.4 of the cool-down left
    // gives 40.
    if (_battleItemInfo->isBusy()) _ring->setPercentage(_battleItemInfo->getUsingCdLeftPercentInUI() * 100.0f);
}

void ItemsSelection::onItemTouched(eng::Ref*, int event) {
    if (event != static_cast<int>(eng::ui::TouchEventType::Ended)) return;
    if (BattleManager::getInstance()->isReplayMode()) {
        TipManager::getInstance()->showTip(Utils::getString("tip_replay_controls"), 3);
        return;
    }
    if (!_battleItemInfo) {
        TipManager::getInstance()->showTip(Utils::getString("tip_no_item_in_slot"), 3);
        SoundsHelper::playEffect("ui_btn_click1.wav");
        return;
    }
    if (_battleItemInfo->enableUse()) {
        _battleItemInfo->nextActionUse();
        return;
    }
    std::string text;
    if (_battleItemInfo->getItemCount() == 0) text = Utils::getString("alert_item_used_up");
    else if (_battleItemInfo->isBusy()) text = Utils::getString("alert_item_using_in_cooling");
    else if (!_battleItemInfo->fitEnergyCost()) text = Utils::getString("alert_energy_not_enough");
    TipManager::getInstance()->showTip(text, 3);
    SoundsHelper::playEffect("ui_btn_click1.wav");
}
