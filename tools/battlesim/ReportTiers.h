#pragma once
#include <vector>

struct ReportData;

// The win-rate table by tier: the campaign's chapters and the crusade ladder of each tier.
struct ReportTier {
    int tier = 0;
    int chapterBattles = 0;
    int chapterWins = 0;
    int crusadeBattles = 0;
    int crusadeWins = 0;
    int levelMin = 0;
    int levelMax = 0;
    double chapterRate() const { return chapterBattles > 0 ? static_cast<double>(chapterWins) / chapterBattles : -1.0; }
    double crusadeRate() const { return crusadeBattles > 0 ? static_cast<double>(crusadeWins) / crusadeBattles : -1.0; }

    static std::vector<ReportTier> of(const ReportData& data);
};
