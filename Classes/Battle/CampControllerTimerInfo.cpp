/*
 * Counts down one timed effect of a camp and mirrors it on a retained icon, if one is set.
 */
#include "Battle/CampControllerTimerInfo.h"

#include <algorithm>

#include "Scenes/BattleItemStateItem.h"
#include "Utils/Utils.h"

CampControllerTimerInfo::~CampControllerTimerInfo() { eng::releaseAndNull(_battleItemStateItem); }

void CampControllerTimerInfo::setTimerType(int type) { _timerType = Utils::encryptIntValue(type); }

int CampControllerTimerInfo::getTimerType() const { return Utils::decryptIntValue(_timerType); }

void CampControllerTimerInfo::setBattleItemStateItem(BattleItemStateItem* item) { eng::setRetained(_battleItemStateItem, item); }

void CampControllerTimerInfo::gameUpdate(float dt) {
    _leftTime -= dt;
    // The float may run below zero, but the icon gets whole seconds from 0 up: 2.9 shows 2, -0.3
    // shows 0.
    if (_battleItemStateItem) _battleItemStateItem->setLeftTime(std::max(0, static_cast<int>(_leftTime)));
}
