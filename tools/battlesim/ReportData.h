#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <json/json.h>

#include "ReportJob.h"
#include "ReportMeasures.h"

// The numbers of a balance report, summed from its battles: one row per chapter and crusade
// step, one entry per hero, and the sampled course of one battle per tier.
struct ReportData {
    struct Row {
        ReportJob job;  // the row's chapter or step (seed of its first battle)
        int battles = 0;
        int wins = 0;
        int undecided = 0;
        int errors = 0;
        double timeSum = 0.0;  // ms over all battles
        int starCounts[4] = {0, 0, 0, 0};
        std::set<std::string> digests;
        int levelMin = 0;
        int levelMax = 0;
        double winRate() const { return battles > 0 ? static_cast<double>(wins) / battles : 0.0; }
        double meanTimeS() const { return battles > 0 ? timeSum / battles / 1000.0 : 0.0; }
        double meanStars() const;
    };
    struct Hero {
        int battlesA = 0;  // battles it was in side A's troops
        int trainedA = 0;
        int lostA = 0;
        double damageA = 0.0;
        double winCredit = 0.0;  // wins, each split among A's heroes by their share of its damage
        int battlesB = 0;  // battles it was in side B's line-up
        int winsAgainst = 0;  // of those, the battles side A won
        int trainedB = 0;
        double damageB = 0.0;
    };
    // time ms, then energy, population and army power of side A, then of side B.
    using Sample = std::array<int, 7>;
    struct Timeline {
        ReportJob job;
        std::string winner;
        std::vector<Sample> samples;
    };

    std::vector<Row> rows;  // in job order: chapters, then the crusade steps tier by tier
    std::map<int, Hero> heroes;
    std::vector<Timeline> timelines;  // one per tier
    ReportMeasures measures;
    int battles = 0;
    int wins = 0;
    double seconds = 0.0;  // real time the report took
    int workers = 0;
    int seeds = 0;

    // One row per distinct row of the jobs, in order.
    explicit ReportData(const std::vector<ReportJob>& jobs);
    void add(const ReportJob& job, const Json::Value& battle);
    Row* rowOf(const ReportJob& job);

private:
    std::map<std::string, size_t> _rowIndex;
};
