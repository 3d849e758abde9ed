/*
 * Fits the general preparation screen to the player's crusade event. The event's name, tier and
 * heroes fill the base's battle panel in init, and getBattleInfo packs the same event into a
 * crusade battle. The event is fetched from PlayerInfo at each use rather than kept here.
 */
#include "Scenes/CrusadeEventBattlePrepareLayer.h"

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Utils/Utils.h"

bool CrusadeEventBattlePrepareLayer::init() {
    if (!BattlePrepareLayer::init()) return false;
    CrusadeEventInfo* event = PlayerInfo::getInstance()->getCrusadeEventInfo();
    // Having no event does not fail the screen: it is created without battle content, and
    // getBattleInfo then returns null.
    if (!event) return true;
    std::vector<HeroInfo*> enemies;
    for (HeroInfo* hero : event->getHeroInfoArray()) enemies.push_back(hero);
    initBattleConentPanel(event->getEventName(), event->getTier(), enemies);
    return true;
}

BattleInfo* CrusadeEventBattlePrepareLayer::getBattleInfo() {
    CrusadeEventInfo* event = PlayerInfo::getInstance()->getCrusadeEventInfo();
    if (!event) return nullptr;
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleCrusade);
    info->setCrusadeEventInfo(event);
    return info;
}

void CrusadeEventBattlePrepareLayer::onReachedCapacityWarning() {
    AlertDialogLayer* alert = AlertDialogLayer::create();
    if (!alert) return;
    alert->setTitleStr(Utils::getString("label_chest_capacity_warning2"));
    alert->setLeftBtnStr(Utils::getString("btn_open_chest"));
    alert->setRightBtnStr(Utils::getString("btn_cancel"));
    // The cast makes the target's type match the base class method that is passed with it.
    alert->addLeftBtnTouchedListener(static_cast<BattlePrepareLayer*>(this), &BattlePrepareLayer::onOpenChestBtnTouched);
    GlobalManager::getInstance()->pushLayer(alert, PUSH_OR_POP_LAYER_POPUP);
}
