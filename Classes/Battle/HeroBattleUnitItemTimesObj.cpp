/*
 * Builds an autoreleased record around its damage source, so a caller that keeps it must retain
 * it; times and value stay 0 until the caller sets them.
 */
#include "Battle/HeroBattleUnitItemTimesObj.h"

#include <new>

#include "Battle/HeroBattleUnitItem.h"

HeroBattleUnitItemTimesObj* HeroBattleUnitItemTimesObj::create(HeroBattleUnitItem* source) {
    auto* record = new (std::nothrow) HeroBattleUnitItemTimesObj();
    if (!record) return nullptr;
    record->setHeroBattleUnitItem(source);
    record->autorelease();
    return record;
}

HeroBattleUnitItemTimesObj::~HeroBattleUnitItemTimesObj() { eng::releaseAndNull(_heroBattleUnitItem); }

void HeroBattleUnitItemTimesObj::setHeroBattleUnitItem(HeroBattleUnitItem* hero) { eng::setRetained(_heroBattleUnitItem, hero); }
