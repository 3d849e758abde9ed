/*
 * Turns the summed report and the list of single battles into five CSV files. Each table has a
 * function that builds its full text, header line first, and save writes that text to the report
 * folder. The row, tier, hero and timeline tables come from ReportData, while battles.csv is built
 * from the JSON of the battles themselves. Column order is fixed by the header string and the
 * format string below it, so the two must be changed together.
 */
#include "ReportCsv.h"

#include "ReportData.h"
#include "ReportTiers.h"
#include "Data/HeroPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

bool save(const std::string& dir, const char* name, const std::string& text, std::string& error) {
    const std::string path = dir + "/" + name;
    if (Utils::saveFileWithString(text, path.c_str(), true, false)) return true;
    error = "cannot write " + path;
    return false;
}

// Falls back to the bare id, so a hero absent from the registry still gets a name in its line.
std::string heroName(int id) {
    HeroPrototype* prototype = GlobalManager::getInstance()->getHeroPrototype(id);
    return prototype ? prototype->getFlag() : std::to_string(id);
}

// Battles, wins and rates leave out the battles that failed to start; those stand in the errors
// column. The step column is 0 for a chapter and the chapter column is 0 for a crusade step.
std::string rows(const ReportData& data) {
    std::string csv = "row,kind,tier,chapter,step,battles,wins,win_rate,undecided,errors,distinct_battles,"
                      "mean_time_s,mean_stars,stars0,stars1,stars2,stars3,level_min,level_max\n";
    for (const ReportData::Row& row : data.rows) {
        const bool chapter = row.job.kind == ReportJob::Kind::Chapter;
        csv += Utils::formatString("%s,%s,%d,%d,%d,%d,%d,%.4f,%d,%d,%zu,%.1f,%.3f,%d,%d,%d,%d,%d,%d\n",
                                   row.job.rowName().c_str(), chapter ? "chapter" : "crusade", row.job.tier,
                                   chapter ? row.job.chapter : 0, chapter ? 0 : row.job.index, row.battles, row.wins,
                                   row.winRate(), row.undecided, row.errors, row.digests.size(), row.meanTimeS(),
                                   row.meanStars(), row.starCounts[0], row.starCounts[1], row.starCounts[2],
                                   row.starCounts[3], row.levelMin, row.levelMax);
    }
    return csv;
}

// Uses the same ReportTier summary as the page's tier table, so the two agree.
std::string tiers(const ReportData& data) {
    std::string csv = "tier,chapter_battles,chapter_wins,chapter_win_rate,crusade_battles,crusade_wins,crusade_win_rate,"
                      "level_min,level_max\n";
    for (const ReportTier& tier : ReportTier::of(data))
        csv += Utils::formatString("%d,%d,%d,%.4f,%d,%d,%.4f,%d,%d\n", tier.tier, tier.chapterBattles, tier.chapterWins,
                                   tier.chapterRate(), tier.crusadeBattles, tier.crusadeWins, tier.crusadeRate(),
                                   tier.levelMin, tier.levelMax);
    return csv;
}

std::string heroes(const ReportData& data) {
    std::string csv = "prototype_id,hero,battles_a,trained_a,lost_a,damage_a,damage_per_battle_a,lost_per_battle_a,"
                      "win_share,battles_b,a_win_rate_against,trained_b,damage_b\n";
    for (const auto& [id, hero] : data.heroes) {
        // A hero met only on side B has no side A battles; dividing by 1 then gives 0 per battle
        // instead of a division by zero.
        const double battles = hero.battlesA > 0 ? hero.battlesA : 1;
        // The win share is the hero's credit over all wins of the report: a credit of 1.5 in 6
        // wins gives 0.2500. Without a win it is 0. The win rate against a hero is likewise 0 when
        // side B never had it.
        csv += Utils::formatString("%d,%s,%d,%d,%d,%.0f,%.1f,%.3f,%.4f,%d,%.4f,%d,%.0f\n", id, heroName(id).c_str(),
                                   hero.battlesA, hero.trainedA, hero.lostA, hero.damageA, hero.damageA / battles,
                                   hero.lostA / battles, data.wins > 0 ? hero.winCredit / data.wins : 0.0,
                                   hero.battlesB, hero.battlesB > 0 ? static_cast<double>(hero.winsAgainst) / hero.battlesB : 0.0,
                                   hero.trainedB, hero.damageB);
    }
    return csv;
}

// Writes one line per sample and repeats the tier, row, seed and winner on it, so the lines can be
// filtered without a second table. The seven numbers follow the order of ReportData::Sample.
std::string timelines(const ReportData& data) {
    std::string csv = "tier,row,seed,winner,time_ms,energy_a,population_a,power_a,energy_b,population_b,power_b\n";
    for (const ReportData::Timeline& timeline : data.timelines)
        for (const ReportData::Sample& s : timeline.samples)
            csv += Utils::formatString("%d,%s,%u,%s,%d,%d,%d,%d,%d,%d,%d\n", timeline.job.tier,
                                       timeline.job.rowName().c_str(), timeline.job.seed, timeline.winner.c_str(), s[0],
                                       s[1], s[2], s[3], s[4], s[5], s[6]);
    return csv;
}

std::string battles(const std::vector<Json::Value>& list) {
    std::string csv = "row,seed,level,items,winner,time_ms,stars,digest,heroes_a,heroes_b,error\n";
    // Packs a side into one column as id:level pairs with spaces between them, so it needs no
    // comma: heroes 3 at level 10 and 7 at level 12 become "3:10 7:12". A side that is absent
    // gives an empty text.
    auto lineup = [](const Json::Value& side) {
        std::string text;
        for (const Json::Value& hero : side)
            text += (text.empty() ? "" : " ") + Utils::formatString("%d:%d", hero[0].asInt(), hero[1].asInt());
        return text;
    };
    for (const Json::Value& battle : list) {
        // A slot that no result was stored in is still a null value and gets no line.
        if (!battle.isObject()) continue;
        // Members that a battle lacks read as null, which turns into 0 or an empty text. A battle
        // that failed to start therefore keeps its row, seed and error and has blanks or zeros
        // elsewhere.
        csv += Utils::formatString("%s,%u,%d,%d,%s,%lld,%d,%s,%s,%s,\"%s\"\n", battle["row"].asString().c_str(),
                                   battle["seed"].asUInt(), battle["level"].asInt(), battle["items"].asInt(),
                                   battle["winner"].asString().c_str(), static_cast<long long>(battle["time_ms"].asInt64()),
                                   battle["stars"].asInt(), battle["digest"].asString().c_str(),
                                   lineup(battle["a"]).c_str(), lineup(battle["b"]).c_str(),
                                   battle["error"].asString().c_str());
    }
    return csv;
}

}  // namespace

bool ReportCsv::write(const std::string& dir, const ReportData& data, const std::vector<Json::Value>& list,
                      std::string& error) {
    // Stops at the first file that fails, with its path in error; the files saved before it stay
    // in the folder.
    return save(dir, "rows.csv", rows(data), error) && save(dir, "tiers.csv", tiers(data), error) &&
           save(dir, "heroes.csv", heroes(data), error) && save(dir, "timelines.csv", timelines(data), error) &&
           save(dir, "battles.csv", battles(list), error);
}
