/*
 * Retains the line's hero card while it is set and releases it on destruction.
 */
#include "Data/ChestOpenedInfo.h"

#include "Data/HeroCardInfo.h"

ChestOpenedInfo::~ChestOpenedInfo() {
    eng::releaseAndNull(_heroCardInfo);
}

void ChestOpenedInfo::setHeroCardInfo(HeroCardInfo* card) {
    eng::setRetained(_heroCardInfo, card);
}
