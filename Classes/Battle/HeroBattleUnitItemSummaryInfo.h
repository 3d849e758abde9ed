#pragma once
#include "engine/base/Ref.h"

class HeroInfo;

// How many units of one hero a camp has alive.
class HeroBattleUnitItemSummaryInfo : public eng::Ref {
public:
    ENG_CREATE_FUNC(HeroBattleUnitItemSummaryInfo)
    bool init() { return true; }
    ~HeroBattleUnitItemSummaryInfo() override;
    // By the heroes' cost performance.
    static bool compare(HeroBattleUnitItemSummaryInfo* a, HeroBattleUnitItemSummaryInfo* b);

    int getCount() const { return _count; }
    void setCount(int count) { _count = count; }
    HeroInfo* getHeroInfo() const { return _heroInfo; }
    void setHeroInfo(HeroInfo* hero);

private:
    int _count = 0;
    HeroInfo* _heroInfo = nullptr;
};
