#pragma once
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

struct ReportData;
struct ReportJob;

// The measures a balanced campaign meets, each with its limit: a smooth campaign (neighbouring
// chapters, the lowest chapter, the tiers one after another), crusade ladders that fall from
// easy to hard, every owned hero in use, a first chapter that varies with the seed, and energy
// that is spent rather than piled up. What the report's rows do not keep is collected here
// battle by battle.
class ReportMeasures {
public:
    struct Measure {
        std::string name;
        std::string limit;
        std::string value;  // the figure, and where it is worst
        bool pass = true;
    };

    void add(const ReportJob& job, const Json::Value& battle);
    std::vector<Measure> evaluate(const ReportData& data) const;

    // A hero that heals or shields its side is measured by its win share, not its damage.
    static bool supportsItsSide(int prototypeId);

private:
    struct HeroUse {
        int owned = 0;    // battles whose player owned the hero
        int fielded = 0;  // of those, battles it was trained in
        double damage = 0.0;
        double wins = 0.0;  // battles won while fielded, each shared equally by the heroes fielded
    };
    std::map<int, HeroUse> _heroes;
    std::vector<double> _firstChapterTimes;
};
