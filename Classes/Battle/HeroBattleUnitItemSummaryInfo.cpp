/*
 * Holds a counted reference to the hero from setHeroInfo until replacement or destruction, and
 * leaves ordering entirely to the heroes' own cost-performance comparison.
 */
#include "Battle/HeroBattleUnitItemSummaryInfo.h"

#include "Data/HeroInfo.h"

HeroBattleUnitItemSummaryInfo::~HeroBattleUnitItemSummaryInfo() { eng::releaseAndNull(_heroInfo); }

void HeroBattleUnitItemSummaryInfo::setHeroInfo(HeroInfo* hero) { eng::setRetained(_heroInfo, hero); }

bool HeroBattleUnitItemSummaryInfo::compare(HeroBattleUnitItemSummaryInfo* a, HeroBattleUnitItemSummaryInfo* b) {
    return HeroInfo::compareWithCostPerformance(a->getHeroInfo(), b->getHeroInfo());
}
