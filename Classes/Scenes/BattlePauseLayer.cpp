#include "Scenes/BattlePauseLayer.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Data/HeroInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleScene.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"

bool BattlePauseLayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("BattlePauseLayer.csb")) return false;
    fitRootPanel();
    if (KelButton* resume = _rootPanel->getKelButtonByName("btn_continue")) {
        Utils::setWidgetStr(resume);
        resume->addTouchDownListener(this, &BattlePauseLayer::onContinueBtnTouched);
    }
    if (KelButton* leave = _rootPanel->getKelButtonByName("btn_leave")) {
        Utils::setWidgetStr(leave);
        leave->addTouchDownListener(this, &BattlePauseLayer::onLeaveBtnTouched);
    }
    BattleManager* manager = BattleManager::getInstance();
    if (KelButton* victory = _rootPanel->getKelButtonByName("btn_victory")) {
        Utils::setWidgetStr(victory);
        victory->addTouchDownListener(this, &BattlePauseLayer::onVictoryBtnTouched);
        if (!GameConfig::enableFunc(GameFuncInstantVictory) || manager->isReplayMode()) victory->hideSelf();
    }
    // Goals in whole minutes.
    BattleInfo* info = manager->getBattleInfo();
    if (KelLayout* stars = _rootPanel->getKelLayoutByName("panel_star")) {
        const std::pair<const char*, int> goals[] = {{"panel_star2", info ? info->getStar2TimeLimit() : 0},
                                                     {"panel_star3", info ? info->getStar3TimeLimit() : 0}};
        for (const auto& goal : goals) {
            KelLayout* panel = stars->getKelLayoutByName(goal.first);
            KelLabelBMFont* label = panel ? panel->getKelLabelBMFontByName("label_desc") : nullptr;
            if (label) label->setText(Utils::formatString(Utils::getString("format_finish_battle_in").c_str(), goal.second / 60000));
        }
    }
    return true;
}

void BattlePauseLayer::onEnter() {
    GameBaseLayer::onEnter();
    SoundsHelper::pauseMusic();
}

void BattlePauseLayer::onExit() {
    // Pairs with the pause in onEnter and runs however the layer is taken off, so a new button
    // needs no music code.
    SoundsHelper::resumeMusic();
    GameBaseLayer::onExit();
}

void BattlePauseLayer::onContinueBtnTouched(KelButton*) {
    BattleManager::getInstance()->battleContinue();
    popSelf();
}

// A battle left is neither won nor lost and its reward is gone: asked first. A replay has
// nothing to lose and leaves at once.
void BattlePauseLayer::onLeaveBtnTouched(KelButton* button) {
    if (BattleManager::getInstance()->isReplayMode()) {
        onLeaveConfirmed(button);
        return;
    }
    AlertDialogLayer* question = AlertDialogLayer::create();
    if (!question) return;
    question->setTitleStr(Utils::getString("alert_leave_battle"));
    question->setRightBtnStr(Utils::getString("btn_leave"));
    question->addRightBtnTouchedListener(this, &BattlePauseLayer::onLeaveConfirmed);
    GlobalManager::getInstance()->pushLayer(question, PUSH_OR_POP_LAYER_POPUP);
}

void BattlePauseLayer::onLeaveConfirmed(KelButton*) {
    BattleManager::getInstance()->battleStop();
    retain();
    popSelf();
    BattleScene::leaveToMainScene();
    release();
}

void BattlePauseLayer::onVictoryBtnTouched(KelButton*) {
    BattleManager* manager = BattleManager::getInstance();
    // This button closes the pause screen as continue does, so the battle has to be resumed here
    // too; without a unit only the hit points are skipped.
    manager->battleContinue();
    if (CampBattleUnitItem* castle = manager->getCampController2()->getCampBattleUnitItem()) castle->setHp(0);
    popSelf();
}
