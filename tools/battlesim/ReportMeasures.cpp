#include "ReportMeasures.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "ReportData.h"
#include "ReportJob.h"
#include "ReportTiers.h"
#include "Data/HeroPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

constexpr double kNeighbourStep = 0.30;
constexpr double kLowestChapter = 0.30;
constexpr double kLowestTier = 0.50;
constexpr double kTierFall = 0.10;
constexpr double kLadderFirst = 0.80;
constexpr double kLadderLastLow = 0.10;
constexpr double kLadderLastHigh = 0.40;
constexpr double kLadderRise = 0.10;
constexpr double kHeroUse = 0.10;
constexpr double kHeroShare = 0.10;  // of the median hero's damage (or win share)
constexpr double kLengthSpread = 0.10;
constexpr int kEnergyPile = 300;
constexpr double kEnergyPileShare = 0.25;
// Whole points of win rate, so that a rate on the limit passes as the page shows it.
double points(double rate) { return std::round(rate * 1000.0) / 10.0; }

std::string percent(double rate) { return Utils::formatString("%.0f %%", rate * 100.0); }

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::string heroName(int id) {
    HeroPrototype* prototype = GlobalManager::getInstance()->getHeroPrototype(id);
    return prototype ? prototype->getFlag() : std::to_string(id);
}

using Measure = ReportMeasures::Measure;

void campaign(const ReportData& data, std::vector<Measure>& out) {
    std::vector<const ReportData::Row*> chapters;
    for (const ReportData::Row& row : data.rows)
        if (row.job.kind == ReportJob::Kind::Chapter && row.battles > 0) chapters.push_back(&row);
    if (chapters.empty()) return;
    double step = 0.0;
    std::string where = "-";
    const ReportData::Row* lowest = chapters.front();
    for (size_t i = 0; i < chapters.size(); ++i) {
        if (chapters[i]->winRate() < lowest->winRate()) lowest = chapters[i];
        if (i == 0 || chapters[i]->job.chapter != chapters[i - 1]->job.chapter + 1) continue;
        const double difference = std::fabs(points(chapters[i]->winRate()) - points(chapters[i - 1]->winRate()));
        if (difference > step) {
            step = difference;
            where = Utils::formatString("chapters %d-%d", chapters[i - 1]->job.chapter, chapters[i]->job.chapter);
        }
    }
    out.push_back({"Neighbouring chapters: largest difference of win rate", "30 points or less",
                   Utils::formatString("%.0f points (%s)", step, where.c_str()), step <= points(kNeighbourStep)});
    out.push_back({"Lowest chapter win rate", "30 % or more",
                   percent(lowest->winRate()) + " (" + lowest->job.rowName() + ")",
                   points(lowest->winRate()) >= points(kLowestChapter)});

    std::vector<ReportTier> tiers;
    for (const ReportTier& tier : ReportTier::of(data))
        if (tier.chapterBattles > 0) tiers.push_back(tier);
    const ReportTier* weakest = &tiers.front();
    double rise = 0.0, fall = 0.0;
    std::string riseWhere = "-", fallWhere = "-";
    for (size_t i = 0; i < tiers.size(); ++i) {
        if (tiers[i].chapterRate() < weakest->chapterRate()) weakest = &tiers[i];
        if (i == 0) continue;
        const double change = points(tiers[i].chapterRate()) - points(tiers[i - 1].chapterRate());
        const std::string pair = Utils::formatString("tiers %d-%d", tiers[i - 1].tier, tiers[i].tier);
        if (change > rise) rise = change, riseWhere = pair;
        if (-change > fall) fall = -change, fallWhere = pair;
    }
    out.push_back({"Lowest tier win rate (chapters)", "50 % or more",
                   percent(weakest->chapterRate()) + Utils::formatString(" (tier %d)", weakest->tier),
                   points(weakest->chapterRate()) >= points(kLowestTier)});
    out.push_back({"Tier win rate: largest rise to the next tier", "0 points",
                   Utils::formatString("%.0f points (%s)", rise, riseWhere.c_str()), rise <= 0.0});
    out.push_back({"Tier win rate: largest fall to the next tier", "10 points or less",
                   Utils::formatString("%.0f points (%s)", fall, fallWhere.c_str()), fall <= points(kTierFall)});
}

void crusade(const ReportData& data, std::vector<Measure>& out) {
    std::map<int, std::map<int, double>> ladders;
    for (const ReportData::Row& row : data.rows)
        if (row.job.kind == ReportJob::Kind::Crusade && row.battles > 0) ladders[row.job.tier][row.job.index] = row.winRate();
    if (ladders.empty()) return;
    double first = 2.0, rise = 0.0;
    double lastLow = 2.0, lastHigh = -1.0;
    std::string firstWhere, riseWhere = "-", lastLowWhere, lastHighWhere;
    for (const auto& [tier, steps] : ladders) {
        const std::string name = Utils::formatString("tier %d", tier);
        if (steps.begin()->second < first) first = steps.begin()->second, firstWhere = name;
        const double last = steps.rbegin()->second;
        if (last < lastLow) lastLow = last, lastLowWhere = name;
        if (last > lastHigh) lastHigh = last, lastHighWhere = name;
        for (auto it = std::next(steps.begin()); it != steps.end(); ++it) {
            const double change = points(it->second) - points(std::prev(it)->second);
            if (change > rise) rise = change, riseWhere = Utils::formatString("tier %d, steps %d-%d", tier, it->first - 1, it->first);
        }
    }
    out.push_back({"Crusade: lowest win rate at a ladder's first step", "80 % or more",
                   percent(first) + " (" + firstWhere + ")", points(first) >= points(kLadderFirst)});
    out.push_back({"Crusade: win rates at the ladders' last step", "10 % to 40 %",
                   percent(lastLow) + " (" + lastLowWhere + ") to " + percent(lastHigh) + " (" + lastHighWhere + ")",
                   points(lastLow) >= points(kLadderLastLow) && points(lastHigh) <= points(kLadderLastHigh)});
    out.push_back({"Crusade: largest rise from one step to the next", "10 points or less",
                   Utils::formatString("%.0f points (%s)", rise, riseWhere.c_str()), rise <= points(kLadderRise)});
}

}  // namespace

bool ReportMeasures::supportsItsSide(int prototypeId) {
    HeroPrototype* prototype = GlobalManager::getInstance()->getHeroPrototype(prototypeId);
    if (!prototype) return false;
    static const std::set<std::string> kinds = {"Healing", "HealingWave", "Shield"};
    return kinds.count(prototype->getSkill1Flag()) || kinds.count(prototype->getSkill2Flag());
}

void ReportMeasures::add(const ReportJob& job, const Json::Value& battle) {
    if (!battle.isObject() || battle.isMember("error")) return;
    if (job.kind == ReportJob::Kind::Chapter && job.chapter == 1) _firstChapterTimes.push_back(battle["time_ms"].asDouble());
    std::map<int, const Json::Value*> troops;
    int fielded = 0;
    for (const Json::Value& hero : battle["a"]) {
        troops[hero[0].asInt()] = &hero;
        fielded += hero[2].asInt() > 0;
    }
    const bool won = battle["winner"].asString() == "A";
    for (const Json::Value& id : battle["owned"]) {
        HeroUse& use = _heroes[id.asInt()];
        ++use.owned;
        auto found = troops.find(id.asInt());
        if (found == troops.end() || (*found->second)[2].asInt() < 1) continue;
        ++use.fielded;
        use.damage += (*found->second)[4].asDouble();
        if (won) use.wins += 1.0 / fielded;
    }
}

std::vector<ReportMeasures::Measure> ReportMeasures::evaluate(const ReportData& data) const {
    std::vector<Measure> out;
    campaign(data, out);
    crusade(data, out);

    // Every owned hero in use, and pulling its weight once on the field, per battle fielded as
    // its damage is (a hero found late is fielded in fewer battles, not less useful in them).
    // A healer deals little damage: its win share counts every win it was fielded in, shared
    // equally among the heroes fielded.
    auto damageOf = [](const HeroUse& use) { return use.fielded > 0 ? use.damage / use.fielded : 0.0; };
    auto shareOf = [](const HeroUse& use) { return use.fielded > 0 ? use.wins / use.fielded : 0.0; };
    std::vector<double> damages, shares;
    for (const auto& [id, use] : _heroes) {
        if (use.fielded == 0) continue;
        damages.push_back(damageOf(use));
        shares.push_back(shareOf(use));
    }
    const double medianDamage = median(damages), medianShare = median(shares);
    double leastUse = 2.0, leastWeight = 1e9;
    std::string leastUseWho = "-", leastWeightWho = "-";
    for (const auto& [id, use] : _heroes) {
        if (use.owned == 0) continue;
        const double rate = static_cast<double>(use.fielded) / use.owned;
        if (rate < leastUse) leastUse = rate, leastUseWho = heroName(id);
        const bool support = supportsItsSide(id);
        const double reference = support ? medianShare : medianDamage;
        const double weight = reference > 0.0 ? (support ? shareOf(use) : damageOf(use)) / reference : 0.0;
        if (weight < leastWeight) leastWeight = weight, leastWeightWho = heroName(id) + (support ? ", by win share" : "");
    }
    if (!_heroes.empty()) {
        out.push_back({"Owned hero trained least often (share of the battles it is owned in)", "10 % or more",
                       percent(leastUse) + " (" + leastUseWho + ")", points(leastUse) >= points(kHeroUse)});
        out.push_back({"Weakest hero: damage per battle fielded over the median hero's (healers and shielders: win share per battle fielded)",
                       "0.10 or more", Utils::formatString("%.2f (%s)", leastWeight, leastWeightWho.c_str()),
                       leastWeight >= kHeroShare - 1e-9});
    }

    // The first chapter varies with the seed.
    for (const ReportData::Row& row : data.rows) {
        if (row.job.kind != ReportJob::Kind::Chapter || row.job.chapter != 1 || row.battles == 0) continue;
        const size_t wanted = (static_cast<size_t>(row.battles) + 1) / 2;
        out.push_back({"Chapter 1: distinct battles", Utils::formatString("%zu of %d or more", wanted, row.battles),
                       Utils::formatString("%zu of %d", row.digests.size(), row.battles), row.digests.size() >= wanted});
        double mean = 0.0, square = 0.0;
        for (double time : _firstChapterTimes) mean += time;
        mean /= std::max<size_t>(1, _firstChapterTimes.size());
        for (double time : _firstChapterTimes) square += (time - mean) * (time - mean);
        const double spread = mean > 0.0 ? std::sqrt(square / std::max<size_t>(1, _firstChapterTimes.size())) / mean : 0.0;
        out.push_back({"Chapter 1: spread of battle length (standard deviation over the mean)", "10 % or more",
                       Utils::formatString("%.1f %% (mean %.0f s)", spread * 100.0, mean / 1000.0),
                       spread >= kLengthSpread});
    }

    // Energy spent as it comes: side A's energy above 300 for less than a quarter of each sampled battle.
    double worst = 0.0;
    std::string worstWhere = "-";
    for (const ReportData::Timeline& timeline : data.timelines) {
        if (timeline.samples.empty()) continue;
        int above = 0;
        for (const ReportData::Sample& sample : timeline.samples) above += sample[1] > kEnergyPile;
        const double share = static_cast<double>(above) / timeline.samples.size();
        if (share >= worst) worst = share, worstWhere = timeline.job.rowName();
    }
    if (!data.timelines.empty())
        out.push_back({"Energy: longest share of a sampled battle with side A's energy above 300", "under 25 %",
                       Utils::formatString("%.0f %% (%s)", worst * 100.0, worstWhere.c_str()), worst < kEnergyPileShare});
    return out;
}
