#include "Scenes/HeroSkillItemController.h"

#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/SkillInfo.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkillPrototype.h"
#include "UI/DiamondConfirm.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

namespace {
constexpr float kDescWidth = 400.0f;
}

HeroSkillItemController::~HeroSkillItemController() {
    // Only the skill and the panel are retained, so only they are released; the button pointers
    // merely point into the panel.
    if (_skillInfo) _skillInfo->release();
    if (_panel) _panel->release();
}

void HeroSkillItemController::setSkillPanel(KelLayout* panel) {
    // Retaining before releasing keeps the panel alive when the same one is set again.
    if (panel) panel->retain();
    if (_panel) _panel->release();
    _panel = panel;
    if (!panel) return;
    _upgradeBtn = panel->getKelButtonByName("btn_upgrade");
    _finishNowBtn = panel->getKelButtonByName("btn_finish_now");
    _maxBtn = panel->getKelButtonByName("btn_max");
    for (KelButton* button : {_upgradeBtn, _finishNowBtn, _maxBtn}) Utils::setWidgetStr(button);
    if (_upgradeBtn) _upgradeBtn->addTouchDownListener(this, &HeroSkillItemController::onUpgradeBtnTouched);
    if (_finishNowBtn) _finishNowBtn->addTouchDownListener(this, &HeroSkillItemController::onFinishNowBtnTouched);
}

void HeroSkillItemController::setSkillInfo(SkillInfo* skill) {
    // The layer sets the skill again on notification 11, possibly the very object already held, so
    // the new reference is taken before the old one is dropped.
    if (skill) skill->retain();
    if (_skillInfo) _skillInfo->release();
    _skillInfo = skill;
    // The skill is kept even without a panel, but a panel set later does not fill itself from it;
    // setSkillInfo has to be called again.
    if (!skill || !_panel) return;
    if (KelLabelBMFont* name = _panel->getKelLabelBMFontByName("label_skill_name")) name->setText(skill->getSkillName());
    if (KelLabelBMFont* desc = _panel->getKelLabelBMFontByName("label_skill_desc")) {
        ViewHelper::setLabelLineWidth(desc, kDescWidth);
        desc->setText(skill->getSkillDesc());
    }
    if (KelImageView* icon = _panel->getKelImageViewByName("img_skill_icon")) {
        if (skill->getSkillPrototype()) icon->loadTexture(skill->getSkillPrototype()->getIconFileName());
    }
    if (_upgradeBtn) {
        // The price comes from the config row the skill returns now, so it has to be set again
        // after a level change; a skill without a row shows 0.
        SkillLevelConfig* row = skill->getSkillLevelConfig();
        _upgradeBtn->setBtnTitleAndResourceCount(Utils::getString("btn_upgrade"), row ? row->getUpgradeGoldCost() : 0,
                                                 KEL_RESOURCE_GOLD);
    }
    // refresh1s may set a new diamond price on the finish button, so the check of both prices
    // comes after it.
    refresh1s();
    refreshResourcesEnoughState();
}

void HeroSkillItemController::refresh1s() {
    if (!_skillInfo || !_panel) return;
    SkillInfo* skill = _skillInfo;
    for (KelButton* button : {_upgradeBtn, _finishNowBtn, _maxBtn}) {
        if (button) button->hideSelf();
    }
    KelLabelBMFont* require = _panel->getKelLabelBMFontByName("label_require_desc");
    KelImageView* upgradeBg = _panel->getKelImageViewByName("img_upgrade_left_time_bg");
    if (require) require->setVisible(false);
    if (upgradeBg) upgradeBg->setVisible(false);
    if (KelImageView* icon = _panel->getKelImageViewByName("img_skill_icon")) {
        if (eng::ui::Widget* levelBg = icon->getChildWidgetByName("img_level_bg")) {
            if (auto* level = dynamic_cast<KelLabelBMFont*>(levelBg->getChildWidgetByName("label_level"))) {
                level->setTextWithNum(skill->getLevel());
            }
        }
    }
    if (skill->isUpgrading()) {
        if (_finishNowBtn) {
            _finishNowBtn->showSelf();
            _finishNowBtn->setBtnTitleAndResourceCount(Utils::getString("btn_finish_now"),
                                                      GameHelper::getDiamondCostWithTime(skill->getUpgradeLeftTime()),
                                                      KEL_RESOURCE_DIAMOND);
            PlayerInfo::getInstance()->refreshButtonResouceEnough(_finishNowBtn);
        }
        if (!upgradeBg) return;
        upgradeBg->setVisible(true);
        ViewHelper::startProgressBar(dynamic_cast<KelImageView*>(upgradeBg->getChildWidgetByName("img_upgrade_left_time")), 0,
                                 1 - skill->getUpgradeLeftPercent(), skill->getUpgradePercentChangeSpeed());
        if (auto* left = dynamic_cast<KelLabelBMFont*>(upgradeBg->getChildWidgetByName("label_upgrade_left_time"))) {
            left->setText(Utils::formatLeftTimeStr(static_cast<double>(skill->getUpgradeLeftTime())));
        }
        return;
    }
    if (skill->isMaxLevel()) {
        if (_maxBtn) {
            _maxBtn->showSelf();
            _maxBtn->setDisabledState();
        }
        return;
    }
    if (!_upgradeBtn) return;
    _upgradeBtn->showSelf();
    if (skill->fitUpgradeExceptResourceCondition()) {
        _upgradeBtn->setNormalState();
        return;
    }
    _upgradeBtn->setDisabledState();
    HeroInfo* hero = skill->getHeroInfo();
    const int needed = skill->getNextLeveHeroMinLevel();
    if (hero && hero->getLevel() < needed) {
        const std::string why = Utils::formatString(Utils::getString("format_requires_hero_level").c_str(), needed);
        // A touch on the grey button says it again.
        _upgradeBtn->setRefusalTip(why);
        if (require) {
            require->setVisible(true);
            require->setText(why);
        }
    }
}

void HeroSkillItemController::refreshResourcesEnoughState() {
    PlayerInfo::getInstance()->refreshButtonResouceEnough(_upgradeBtn);
    PlayerInfo::getInstance()->refreshButtonResouceEnough(_finishNowBtn);
}

void HeroSkillItemController::onUpgradeBtnTouched(KelButton* button) {
    // The button's look dates from the last refresh, so the conditions are tested again at the
    // touch.
    if (!_skillInfo || !_skillInfo->fitUpgradeExceptResourceCondition()) return;
    SkillLevelConfig* row = _skillInfo->getSkillLevelConfig();
    PlayerInfo* player = PlayerInfo::getInstance();
    if (row && player->checkGoldEnough(row->getUpgradeGoldCost())) player->startSkillUpgrading(_skillInfo);
}

void HeroSkillItemController::onFinishNowBtnTouched(KelButton* button) {
    SkillInfo* skill = _skillInfo;
    if (!skill) return;
    DiamondConfirm::finishNow(
        skill, skill->getUpgradeFinishTime(), [skill]() { return skill->isUpgrading() ? skill->getUpgradeLeftTime() : -1LL; },
        [skill]() { PlayerInfo::getInstance()->finishSkillUpgrading(skill); });
}
