#include "ReportData.h"

#include <algorithm>

double ReportData::Row::meanStars() const {
    if (battles <= 0) return 0.0;
    int sum = 0;
    // Battles with 0 stars add nothing here but still count in the divisor: counts 2, 1, 0, 3 give
    // 10 / 6, about 1.67.
    for (int stars = 1; stars <= 3; ++stars) sum += stars * starCounts[stars];
    return static_cast<double>(sum) / battles;
}

ReportData::ReportData(const std::vector<ReportJob>& jobs) {
    for (const ReportJob& job : jobs) {
        if (_rowIndex.count(job.rowName())) continue;
        // Stores a position and not a pointer, since rows may move in memory while it grows.
        _rowIndex[job.rowName()] = rows.size();
        Row row;
        row.job = job;
        rows.push_back(row);
    }
}

ReportData::Row* ReportData::rowOf(const ReportJob& job) {
    auto found = _rowIndex.find(job.rowName());
    return found == _rowIndex.end() ? nullptr : &rows[found->second];
}

void ReportData::add(const ReportJob& job, const Json::Value& battle) {
    Row* row = rowOf(job);
    if (!row) return;
    if (!battle.isObject() || battle.isMember("error")) {
        ++row->errors;
        return;
    }
    measures.add(job, battle);
    const std::string winner = battle["winner"].asString();
    const bool won = winner == "A";
    const int level = battle["level"].asInt();
    row->levelMin = row->battles == 0 ? level : std::min(row->levelMin, level);
    row->levelMax = row->battles == 0 ? level : std::max(row->levelMax, level);
    ++row->battles;
    ++battles;
    if (won) {
        ++row->wins;
        ++wins;
    }
    if (winner == "none") ++row->undecided;
    row->timeSum += battle["time_ms"].asDouble();
    row->starCounts[std::clamp(battle["stars"].asInt(), 0, 3)] += 1;
    row->digests.insert(battle["digest"].asString());

    // Side A's heroes: [id, level, trained, lost, damage].
    double damageA = 0.0;
    int fieldedA = 0;
    for (const Json::Value& hero : battle["a"]) {
        damageA += hero[4].asDouble();
        if (hero[2].asInt() > 0) ++fieldedA;
    }
    for (const Json::Value& hero : battle["a"]) {
        Hero& totals = heroes[hero[0].asInt()];
        ++totals.battlesA;
        totals.trainedA += hero[2].asInt();
        totals.lostA += hero[3].asInt();
        totals.damageA += hero[4].asDouble();
        if (!won) continue;
        if (damageA > 0.0) totals.winCredit += hero[4].asDouble() / damageA;
        else if (hero[2].asInt() > 0) totals.winCredit += 1.0 / fieldedA;
    }
    for (const Json::Value& hero : battle["b"]) {
        Hero& totals = heroes[hero[0].asInt()];
        ++totals.battlesB;
        if (won) ++totals.winsAgainst;
        totals.trainedB += hero[2].asInt();
        totals.damageB += hero[4].asDouble();
    }
    if (battle.isMember("timeline")) {
        Timeline timeline;
        timeline.job = job;
        timeline.winner = winner;
        for (const Json::Value& point : battle["timeline"]) {
            Sample sample{};
            for (Json::ArrayIndex i = 0; i < sample.size() && i < point.size(); ++i) sample[i] = point[i].asInt();
            timeline.samples.push_back(sample);
        }
        timelines.push_back(timeline);
    }
}
