#include "Scenes/ChapterBattlePrepareLayer.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Data/HeroInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleScene.h"
#include "Utils/Utils.h"

void ChapterBattlePrepareLayer::setCampaignChapter(CampaignChapter* chapter) {
    _campaignChapter = chapter;
    if (!chapter) return;
    std::vector<HeroInfo*> enemies;
    // Copied one by one because a vector of ChapterHeroInfo pointers does not convert to a vector
    // of HeroInfo pointers.
    for (ChapterHeroInfo* hero : chapter->getChapterHeroInfoArray()) enemies.push_back(hero);
    initBattleConentPanel(chapter->getChapterName(), chapter->getTier(), enemies);
}

ChapterBattlePrepareLayer* ChapterBattlePrepareLayer::createOverEndedBattle(CampaignChapter* chapter) {
    if (!chapter) return nullptr;
    ChapterBattlePrepareLayer* layer = create();
    if (!layer) return nullptr;
    layer->setCampaignChapter(chapter);
    layer->_overEndedBattle = true;
    return layer;
}

void ChapterBattlePrepareLayer::popSelf() {
    retain();
    const bool toMenu = _overEndedBattle && !_goingToBattle;
    BattlePrepareLayer::popSelf();
    if (toMenu) BattleScene::leaveToMainScene();
    release();
}

BattleInfo* ChapterBattlePrepareLayer::getBattleInfo() {
    // Without a chapter there is no battle to describe, so callers can get null; otherwise each
    // call makes a new BattleInfo.
    if (!_campaignChapter) return nullptr;
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    info->setCampaignChapter(_campaignChapter);
    return info;
}

void ChapterBattlePrepareLayer::onReachedCapacityWarning() {
    AlertDialogLayer* alert = AlertDialogLayer::create();
    if (!alert) return;
    alert->setTitleStr(Utils::getString("label_chest_capacity_warning"));
    alert->setLeftBtnStr(Utils::getString("btn_open_chest"));
    alert->setRightBtnStr(Utils::getString("btn_continue"));
    // The cast gives the target the same class as the handler, which is a member of the base
    // layer.
    alert->addLeftBtnTouchedListener(static_cast<BattlePrepareLayer*>(this), &BattlePrepareLayer::onOpenChestBtnTouched);
    alert->addRightBtnTouchedListener(this, &ChapterBattlePrepareLayer::onContinueBtnTouched);
    GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
}

// The battle is fought without a chest reward.
void ChapterBattlePrepareLayer::onContinueBtnTouched(KelButton*) { gotoBattle(); }
