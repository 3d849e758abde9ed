/*
 * Sums the report's rows into one entry per tier, with chapter and crusade battles kept apart, and
 * returns the entries in ascending tier order because a std::map gathers them.
 */
#include "ReportTiers.h"

#include <algorithm>
#include <map>

#include "ReportData.h"

std::vector<ReportTier> ReportTier::of(const ReportData& data) {
    std::map<int, ReportTier> tiers;
    for (const ReportData::Row& row : data.rows) {
        ReportTier& tier = tiers[row.job.tier];
        // While no battles are counted, the level range holds no real levels; without this start
        // the minimum would stay at its initial 0.
        if (tier.chapterBattles + tier.crusadeBattles == 0) {
            tier.levelMin = row.levelMin;
            tier.levelMax = row.levelMax;
        }
        tier.tier = row.job.tier;
        tier.levelMin = std::min(tier.levelMin, row.levelMin);
        tier.levelMax = std::max(tier.levelMax, row.levelMax);
        if (row.job.kind == ReportJob::Kind::Chapter) {
            tier.chapterBattles += row.battles;
            tier.chapterWins += row.wins;
        } else {
            tier.crusadeBattles += row.battles;
            tier.crusadeWins += row.wins;
        }
    }
    std::vector<ReportTier> list;
    for (const auto& entry : tiers) list.push_back(entry.second);
    return list;
}
