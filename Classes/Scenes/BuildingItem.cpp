#include "Scenes/BuildingItem.h"

#include <cstdlib>

#include "Battle/BattleManager.h"
#include "Data/BuildingConfig.h"
#include "Data/BuildingInfo.h"
#include "Manager/GuideManager.h"
#include "Scenes/TipContentExtra.h"
#include "Scenes/TipManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/ProgressTimer.h"

namespace {
const eng::Color3B kWhite(255, 255, 255);
}  // namespace

bool BuildingItem::init() {
    if (!GameBaseLayout::init() || !loadTemplate("BuildingItem.csb")) return false;
    for (const char* caption : {"label_max", "label_upgrading"}) Utils::setWidgetStrWithWidgetName(this, caption);
    // A locked building is built but capped: its next level waits for a higher player level.
    if (KelLabelBMFont* locked = getKelLabelBMFontByName("label_locked")) locked->setText(Utils::getString("label_max_for_your_level"));
    _ring = ViewHelper::addCoolDownRing(getKelImageViewByName("img_icon_bg"), 170);
    // The ring darkens the picture, not what is written on it.
    if (_ring) {
        for (const char* text : {"label_level", "label_cost", "label_max", "label_locked", "label_upgrading"})
            if (eng::ui::Widget* label = getChildWidgetByName(text)) label->setLocalZOrder(_ring->getLocalZOrder() + 1);
    }
    setTouchEnabled(true);
    addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onItemTouched(sender, static_cast<int>(type)); });
    return true;
}

BuildingItem::~BuildingItem() { eng::releaseAndNull(_buildingInfo); }

// Null releases the old record and leaves the last picture standing; the frame update and the
// touch handler then return at once.
void BuildingItem::setBuildingInfo(BuildingInfo* building) {
    eng::setRetained(_buildingInfo, building);
    if (!building) return;
    if (KelImageView* icon = getKelImageViewByName("img_icon"))
        icon->loadTexture(Utils::formatString("icon_building_%d.png", building->getBuildingType()));
    // The lock state goes first because refreshUI returns while _isLocked is set; the other way
    // round, a newly unlocked building would keep level 0 and no cost.
    setIsLocked(building->isLocked());
    refreshUI();
}

void BuildingItem::setIsLocked(bool locked) {
    _isLocked = locked;
    if (eng::ui::Widget* label = getKelLabelBMFontByName("label_locked")) label->setVisible(locked);
    if (locked) {
        if (eng::ui::Widget* cost = getKelLabelBMFontByName("label_cost")) cost->setVisible(false);
    }
    setGreyLook(locked);
}

// Records the look even if a child is missing, so updateInPerFrame can compare the flag and leave
// the shaders alone while nothing changes.
void BuildingItem::setGreyLook(bool grey) {
    _greyLook = grey;
    for (const char* name : {"img_icon", "label_level", "label_cost"}) {
        eng::ui::Widget* widget = getChildWidgetByName(name);
        if (!widget) continue;
        if (grey) ViewHelper::setWidgetShader(widget, "Gray.shader");
        else ViewHelper::resetWidgetShader(widget);
    }
}

void BuildingItem::refreshUI() {
    if (!_buildingInfo) return;
    if (KelLabelBMFont* level = getKelLabelBMFontByName("label_level")) level->setTextWithNum(_buildingInfo->getLevel());
    // isMaxLevel also holds for a level capped by the player's level, which shows its own label.
    bool max = _buildingInfo->isMaxLevel();
    if (eng::ui::Widget* label = getKelLabelBMFontByName("label_max")) label->setVisible(max && !_isLocked);
    KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost");
    if (!cost) return;
    cost->setVisible(!max);
    if (!max && _buildingInfo->getNextLevelBuildingConfig())
        cost->setTextWithNum(_buildingInfo->getNextLevelBuildingConfig()->getEnergyCost());
}

void BuildingItem::updateInPerFrame(float, int) {
    if (!_buildingInfo) return;
    if (_buildingInfo->getHasDataChanged()) {
        _buildingInfo->setHasDataChanged(false);
        setIsLocked(_buildingInfo->isLocked());
        refreshUI();
    }
    bool max = _buildingInfo->isMaxLevel();
    KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost");
    eng::ui::Widget* upgrading = getKelLabelBMFontByName("label_upgrading");
    if (_buildingInfo->isBusy()) {
        if (cost) cost->setVisible(false);
        if (upgrading) upgrading->setVisible(true);
        if (_ring) {
            _ring->setVisible(true);
            _ring->setPercentage(_buildingInfo->getUpgradingLeftPercentInUI() * 100.0f);
        }
    } else {
        if (upgrading) upgrading->setVisible(false);
        if (_ring) _ring->setVisible(false);
        if (cost) cost->setVisible(!max);
    }
    if (max || !cost) return;
    if (_buildingInfo->fitOtherBuildingLevelCondition()) {
        cost->setColor(_buildingInfo->fitUpgradeEnergyCondtion() ? kWhite : ViewHelper::kCostShortColour);
        if (_greyLook) setGreyLook(false);
    } else {
        cost->setColor(kWhite);
        if (!_greyLook) setGreyLook(true);
    }
}

void BuildingItem::onItemTouched(eng::Ref*, int event) {
    if (event != static_cast<int>(eng::ui::TouchEventType::Ended) || !_buildingInfo) return;
    if (BattleManager::getInstance()->isReplayMode()) {
        // The replay plays the battle as it was fought: the touch says so.
        TipManager::getInstance()->showTip(Utils::getString("tip_replay_controls"), 3);
        return;
    }
    if (_isLocked) {
        BuildingConfig* next = _buildingInfo->getNextLevelBuildingConfig();
        TipManager::getInstance()->showTip(Utils::formatString(Utils::getString("format_requires_player_level").c_str(),
                                                               next ? next->getPlayerLevelRequirement() : 0), 3);
        return;
    }
    if (_buildingInfo->isMaxLevel()) {
        TipManager::getInstance()->showTip(Utils::getString("alert_building_max_level"), 3);
        return;
    }
    if (_buildingInfo->enableUpgrade()) {
        GuideManager* guide = GuideManager::getInstance();
        if (guide->isGuide("TouchBuildingItem", true, true)) guide->finishCurCommand();
        else guide->checkGuideAndFinish(Utils::formatString("TouchBuildingItem%d", _buildingInfo->getBuildingType()), true, false);
        _buildingInfo->nextActionUpgrading();
        return;
    }
    if (_buildingInfo->isBusy()) {
        TipManager::getInstance()->showTip(Utils::getString("alert_building_busy_now"), 3);
    } else if (_buildingInfo->fitOtherBuildingLevelCondition()) {
        // Only energy can be short here; otherwise nothing is shown.
        std::string text = _buildingInfo->fitUpgradeEnergyCondtion() ? "" : Utils::getString("alert_energy_not_enough");
        TipManager::getInstance()->showTip(text, 3);
    } else {
        std::vector<std::string> parts = Utils::splitStringToVector(_buildingInfo->getRequiresBuildingIconAndLevel(), ";");
        showRequiresBuildingTip(parts.empty() ? "" : parts[0], parts.size() > 1 ? std::atoi(parts[1].c_str()) : 0);
    }
}

void BuildingItem::showRequiresBuildingTip(const std::string& iconFileName, int level) {
    TipContentExtra* extra = TipContentExtra::create();
    extra->setExtraType(0);
    extra->setStringValue("img_file_name", iconFileName);
    extra->setStringValue("label2_text", Utils::formatString(Utils::getString("format_level").c_str(), level));
    TipManager::getInstance()->showTip(Utils::getString("requires_building"), 3, extra);
}
