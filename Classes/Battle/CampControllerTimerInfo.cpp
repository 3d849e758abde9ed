#include "Battle/CampControllerTimerInfo.h"

#include "Utils/Utils.h"

void CampControllerTimerInfo::setTimerType(int type) { _timerType = Utils::encryptIntValue(type); }

int CampControllerTimerInfo::getTimerType() const { return Utils::decryptIntValue(_timerType); }

void CampControllerTimerInfo::gameUpdate(float dt) {
    _leftTime -= dt;
}
