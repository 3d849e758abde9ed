// The balance report's measures on made-up battles: each limit is met on its edge and failed
// just past it, and the worst offender is the one named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/json.h>

#include "ReportData.h"
#include "ReportJob.h"
#include "ReportMeasures.h"

namespace {

ReportJob chapter(int id, unsigned seed) {
    ReportJob job;
    job.chapter = id;
    job.tier = (id - 1) / 10 + 1;
    job.seed = seed;
    return job;
}

ReportJob step(int tier, int index, unsigned seed) {
    ReportJob job;
    job.kind = ReportJob::Kind::Crusade;
    job.tier = tier;
    job.index = index;
    job.seed = seed;
    return job;
}

// One battle: side A's heroes as [id, trained, damage], the heroes its player owns.
Json::Value battle(bool won, double timeMs, const std::string& digest,
                   const std::vector<std::vector<int>>& heroes = {{103, 1, 100}}, const std::vector<int>& owned = {103}) {
    Json::Value value(Json::objectValue);
    value["winner"] = won ? "A" : "B";
    value["time_ms"] = timeMs;
    value["stars"] = won ? 3 : 0;
    value["digest"] = digest;
    value["level"] = 1;
    value["a"] = Json::Value(Json::arrayValue);
    for (const auto& hero : heroes) {
        Json::Value entry(Json::arrayValue);
        for (int v : {hero[0], 1, hero[1], 0, hero[2]}) entry.append(v);
        value["a"].append(entry);
    }
    value["b"] = Json::Value(Json::arrayValue);
    value["owned"] = Json::Value(Json::arrayValue);
    for (int id : owned) value["owned"].append(id);
    return value;
}

// Each row fought by ten seeds, the first `wins` of them won.
struct Fixture {
    std::vector<ReportJob> jobs;
    std::vector<std::pair<ReportJob, int>> rows;
    void row(const ReportJob& job, int wins) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            ReportJob one = job;
            one.seed = seed;
            jobs.push_back(one);
        }
        rows.push_back({job, wins});
    }
    ReportData data() const {
        ReportData report(jobs);
        for (const auto& [job, wins] : rows)
            for (unsigned seed = 1; seed <= 10; ++seed) {
                ReportJob one = job;
                one.seed = seed;
                report.add(one, battle(static_cast<int>(seed) <= wins, 60000.0 + 1000.0 * seed, std::to_string(seed)));
            }
        return report;
    }
};

const ReportMeasures::Measure& find(const std::vector<ReportMeasures::Measure>& measures, const std::string& start) {
    for (const auto& m : measures)
        if (m.name.rfind(start, 0) == 0) return m;
    static ReportMeasures::Measure none{"missing", "", "", false};
    ADD_FAILURE() << "no measure " << start;
    return none;
}

}  // namespace

TEST(ReportMeasures, CampaignLimitsHoldOnTheirEdgeAndFailPastIt) {
    struct Case {
        std::vector<int> wins;  // per chapter 1, 2, ... of ten seeds each
        const char* measure;
        bool pass;
        const char* value;
    };
    const std::vector<Case> cases = {
        {{10, 7}, "Neighbouring", true, "30 points (chapters 1-2)"},
        {{10, 9, 5}, "Neighbouring", false, "40 points (chapters 2-3)"},
        {{10, 3}, "Lowest chapter", true, "30 % (chapter 2)"},
        {{10, 2}, "Lowest chapter", false, "20 % (chapter 2)"},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        for (size_t i = 0; i < c.wins.size(); ++i) fixture.row(chapter(static_cast<int>(i) + 1, 1), c.wins[i]);
        const ReportData data = fixture.data();
        const auto measures = data.measures.evaluate(data);
        const auto& m = find(measures, c.measure);
        EXPECT_EQ(m.pass, c.pass) << c.measure << ": " << m.value;
        EXPECT_EQ(m.value, c.value);
    }
}

TEST(ReportMeasures, TiersMayOnlyFallAndByTenPointsAtMost) {
    // Tier 1 at 90 %, tier 2 at 80 %, tier 3 at 85 %: a 10-point fall (met), then a rise (failed).
    Fixture fixture;
    fixture.row(chapter(1, 1), 9);
    fixture.row(chapter(11, 1), 8);
    fixture.row(chapter(21, 1), 8);
    fixture.row(chapter(22, 1), 9);
    const ReportData data = fixture.data();
    const auto measures = data.measures.evaluate(data);
    EXPECT_TRUE(find(measures, "Tier win rate: largest fall").pass) << find(measures, "Tier win rate: largest fall").value;
    const auto& rise = find(measures, "Tier win rate: largest rise");
    EXPECT_FALSE(rise.pass);
    EXPECT_EQ(rise.value, "5 points (tiers 2-3)");
}

TEST(ReportMeasures, CrusadeLaddersFallFromEasyToHard) {
    Fixture fixture;
    fixture.row(chapter(11, 1), 9);
    const int good[] = {8, 7, 6, 4, 3};
    const int bad[] = {7, 6, 8, 5, 1};  // starts too hard, rises 20 points, ends too hard
    for (int i = 0; i < 5; ++i) fixture.row(step(2, i + 1, 1), good[i]);
    for (int i = 0; i < 5; ++i) fixture.row(step(3, i + 1, 1), bad[i]);
    const ReportData data = fixture.data();
    const auto measures = data.measures.evaluate(data);
    EXPECT_EQ(find(measures, "Crusade: lowest win rate").value, "70 % (tier 3)");
    EXPECT_FALSE(find(measures, "Crusade: lowest win rate").pass);
    EXPECT_EQ(find(measures, "Crusade: win rates at the ladders' last step").value, "10 % (tier 3) to 30 % (tier 2)");
    EXPECT_TRUE(find(measures, "Crusade: win rates at the ladders' last step").pass);
    EXPECT_EQ(find(measures, "Crusade: largest rise").value, "20 points (tier 3, steps 2-3)");
}

TEST(ReportMeasures, OwnedHeroesMustBeFieldedAndPullTheirWeight) {
    std::vector<ReportJob> jobs;
    for (unsigned seed = 1; seed <= 20; ++seed) jobs.push_back(chapter(5, seed));
    ReportData data(jobs);
    // 104 owned in every battle, fielded in one of 20 (5 %); 101 deals a twentieth of the others.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::vector<std::vector<int>> heroes = {{103, 1, 1000}, {102, 1, 1000}, {101, 1, 50}};
        if (seed == 1) heroes.push_back({104, 1, 900});
        data.add(jobs[seed - 1], battle(true, 60000.0, std::to_string(seed), heroes, {101, 102, 103, 104}));
    }
    const auto measures = data.measures.evaluate(data);
    EXPECT_EQ(find(measures, "Owned hero trained least").value, "5 % (militia)");
    EXPECT_EQ(find(measures, "Weakest hero").value, "0.05 (archer)");
    EXPECT_FALSE(find(measures, "Weakest hero").pass);
}

// A healer is weighed by the wins it shares in the battles it is fielded in: one found late and
// fielded in two battles of twenty, both won, pulls its weight; one fielded only in defeats does not.
TEST(ReportMeasures, AHealerIsWeighedByTheBattlesItWasFieldedIn) {
    for (const bool healerWins : {true, false}) {
        std::vector<ReportJob> jobs;
        for (unsigned seed = 1; seed <= 20; ++seed) jobs.push_back(chapter(25, seed));
        ReportData data(jobs);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::vector<std::vector<int>> heroes = {{103, 1, 1000}, {102, 1, 1000}};
            const bool healer = seed <= 2;
            if (healer) heroes.push_back({107, 1, 0});
            data.add(jobs[seed - 1], battle(!healer || healerWins, 60000.0, std::to_string(seed), heroes,
                                            healer ? std::vector<int>{102, 103, 107} : std::vector<int>{102, 103}));
        }
        const auto measures = data.measures.evaluate(data);
        EXPECT_EQ(find(measures, "Weakest hero").pass, healerWins) << find(measures, "Weakest hero").value;
        EXPECT_NE(find(measures, "Weakest hero").value.find("by win share"), std::string::npos);
    }
}

TEST(ReportMeasures, FirstChapterVariesAndEnergyIsSpent) {
    std::vector<ReportJob> jobs;
    for (unsigned seed = 1; seed <= 4; ++seed) jobs.push_back(chapter(1, seed));
    ReportData data(jobs);
    // Two distinct battles of four, lengths 90 and 110 s: a spread of 10 %.
    const double times[] = {90000.0, 110000.0, 90000.0, 110000.0};
    for (unsigned seed = 1; seed <= 4; ++seed)
        data.add(jobs[seed - 1], battle(true, times[seed - 1], seed % 2 ? "a" : "b"));
    ReportData::Timeline timeline;
    timeline.job = jobs[0];
    for (int energy : {0, 400, 200, 100}) timeline.samples.push_back({0, energy, 0, 0, 0, 0, 0});
    data.timelines.push_back(timeline);
    const auto measures = data.measures.evaluate(data);
    EXPECT_TRUE(find(measures, "Chapter 1: distinct").pass);
    EXPECT_EQ(find(measures, "Chapter 1: distinct").value, "2 of 4");
    EXPECT_TRUE(find(measures, "Chapter 1: spread").pass) << find(measures, "Chapter 1: spread").value;
    const auto& energy = find(measures, "Energy");
    EXPECT_FALSE(energy.pass) << "a quarter of the samples above 300 is not under a quarter";
    EXPECT_EQ(energy.value, "25 % (chapter 1)");
}
