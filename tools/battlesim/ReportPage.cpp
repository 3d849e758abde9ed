#include "ReportPage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "ReportData.h"
#include "ReportTiers.h"
#include "SvgChart.h"
#include "Data/HeroPrototype.h"
#include "Manager/GlobalManager.h"
#include "Utils/Utils.h"

namespace {

// Marks a point where no battle was fought. A 0 would look like a real result, such as a chapter
// lost with all seeds.
const double kGap = std::numeric_limits<double>::quiet_NaN();
const char* const kSideA = "#2b6cb0";
const char* const kSideB = "#c53030";
// Indexed by tier modulo 10, so tier 10 takes the first colour and tier 2 the third. Tiers that
// lie ten apart would share a colour. The index assumes exactly ten entries.
const char* const kTierColors[] = {"#2b6cb0", "#c53030", "#2f855a", "#b7791f", "#6b46c1",
                                   "#00838f", "#d53f8c", "#4a5568", "#8d6e63", "#1a202c"};

const char* const kStyle =
    "body{font-family:sans-serif;margin:24px;color:#1a202c;max-width:1100px}"
    "h1{font-size:22px}h2{font-size:18px;margin-top:32px;border-bottom:1px solid #ccc}"
    "table{border-collapse:collapse;font-size:13px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
    "th{background:#edf2f7}figure{margin:12px 0}figcaption{font-weight:bold;font-size:14px;margin-bottom:4px}"
    ".grid{display:flex;flex-wrap:wrap;gap:8px}.note{color:#555;font-size:13px}"
    ".measures td:first-child{text-align:left}.measures tr.fail td{color:#c53030;font-weight:bold;background:#fff5f5}"
    ".measures tr.pass td:last-child{color:#2f855a}";

// Reports whether every chart holds drawn marks; the browser check of the test command reads it.
const char* const kCheckScript =
    "<script>\n"
    "(function(){var out=document.getElementById('page-check');var errors=[];\n"
    "window.addEventListener('error',function(e){errors.push(e.message);out.textContent='script error: '+errors.join('; ');});\n"
    "window.addEventListener('load',function(){if(errors.length)return;var empty=[];\n"
    "var charts=document.querySelectorAll('figure.chart');\n"
    "charts.forEach(function(f){var m=f.querySelector('g.marks');var b=m&&m.childElementCount?m.getBBox():null;\n"
    "if(!b||(b.width<=0&&b.height<=0))empty.push(f.id);});\n"
    "out.textContent=empty.length?'empty charts: '+empty.join(', '):'charts drawn: '+charts.length;});})();\n"
    "</script>\n";

// Adds the id after the flag, as in "flag (12)", so a label can be matched with prototype_id in
// heroes.csv. A hero without a prototype shows the id alone.
std::string heroName(int id) {
    HeroPrototype* prototype = GlobalManager::getInstance()->getHeroPrototype(id);
    return prototype ? Utils::formatString("%s (%d)", prototype->getFlag().c_str(), id) : std::to_string(id);
}

// A negative rate means that there is nothing to divide by and is shown as a dash, which keeps it
// apart from a real 0%. A rate of 0.256 becomes "26%".
std::string percent(double rate) { return rate < 0.0 ? "-" : Utils::formatString("%.0f%%", rate * 100.0); }

// The measures of a balanced campaign first, each beside its limit, a failed one in red.
std::string measureTable(const ReportData& data) {
    std::string html = "<table class=\"measures\"><tr><th>measure</th><th>limit</th><th>this report</th><th></th></tr>";
    for (const ReportMeasures::Measure& m : data.measures.evaluate(data))
        html += Utils::formatString("<tr class=\"%s\"><td>%s</td><td>%s</td><td>%s</td><td>%s</td></tr>",
                                    m.pass ? "pass" : "fail", SvgChart::escape(m.name).c_str(),
                                    SvgChart::escape(m.limit).c_str(), SvgChart::escape(m.value).c_str(),
                                    m.pass ? "met" : "FAILED");
    return html + "</table>";
}

std::string tierTable(const ReportData& data) {
    std::string html = "<table><tr><th>tier</th><th>chapter battles</th><th>chapter win rate</th>"
                       "<th>crusade battles</th><th>crusade win rate</th><th>reference levels</th></tr>";
    for (const ReportTier& tier : ReportTier::of(data))
        html += Utils::formatString("<tr><td>%d</td><td>%d</td><td>%s</td><td>%d</td><td>%s</td><td>%d-%d</td></tr>",
                                    tier.tier, tier.chapterBattles, percent(tier.chapterRate()).c_str(),
                                    tier.crusadeBattles, percent(tier.crusadeRate()).c_str(), tier.levelMin,
                                    tier.levelMax);
    return html + "</table>";
}

// Lists the rows in job order. The battles column leaves out those that could not be set up, and a
// row with none fought shows zeros and not dashes, because the row's means and rates return 0 for
// it.
std::string rowTable(const ReportData& data) {
    std::string html = "<table><tr><th>battle</th><th>level</th><th>battles</th><th>distinct</th><th>wins</th>"
                       "<th>win rate</th><th>undecided</th><th>mean length</th><th>mean stars</th></tr>";
    for (const ReportData::Row& row : data.rows) {
        // Shows a single number when all battles of the row had the same level, otherwise a range
        // such as "12-14".
        const std::string level = row.levelMin == row.levelMax ? std::to_string(row.levelMin)
                                                               : Utils::formatString("%d-%d", row.levelMin, row.levelMax);
        html += Utils::formatString("<tr><td>%s</td><td>%s</td><td>%d</td><td>%zu</td><td>%d</td><td>%s</td><td>%d</td>"
                                    "<td>%.0f s</td><td>%.2f</td></tr>",
                                    row.job.rowName().c_str(), level.c_str(), row.battles, row.digests.size(), row.wins,
                                    percent(row.winRate()).c_str(), row.undecided, row.meanTimeS(), row.meanStars());
    }
    return html + "</table>";
}

std::string chapterCharts(const ReportData& data) {
    std::vector<std::string> labels;
    // These lists run parallel to labels: each chapter row adds one value to every list. Leaving
    // out a value instead of adding a gap would shift the later points to the wrong chapter.
    std::vector<double> rate, length, stars, distinct, level;
    for (const ReportData::Row& row : data.rows) {
        if (row.job.kind != ReportJob::Kind::Chapter) continue;
        labels.push_back(std::to_string(row.job.chapter));
        const bool fought = row.battles > 0;
        rate.push_back(fought ? row.winRate() * 100.0 : kGap);
        length.push_back(fought ? row.meanTimeS() : kGap);
        stars.push_back(fought ? row.meanStars() : kGap);
        distinct.push_back(fought ? static_cast<double>(row.digests.size()) : kGap);
        // The middle of the row's level range: 12 and 15 give 13.5. The division by 2.0 keeps the
        // half.
        level.push_back(fought ? (row.levelMin + row.levelMax) / 2.0 : kGap);
    }
    if (labels.empty()) return "<p class=\"note\">No chapter was fought.</p>";
    // Thins out the labels on long axes: 90 chapters give a step of 5, while 9 chapters give 0,
    // which is raised to 1.
    const int every = std::max<int>(1, static_cast<int>(labels.size()) / 18);
    std::string html;
    html += SvgChart::lines("win-rate", "Win rate by chapter", labels, every, {{"side A wins", kSideA, rate}}, 100.0, "%.0f%%");
    html += SvgChart::lines("battle-length", "Battle length by chapter (mean, seconds of battle time)", labels, every,
                            {{"mean length", kSideB, length}}, 60.0, "%.0f s");
    html += SvgChart::lines("stars", "Stars by chapter (mean, a loss counts 0)", labels, every,
                            {{"mean stars", "#b7791f", stars}}, 3.0, "%.1f");
    html += SvgChart::lines("distinct-battles", "Distinct battles among the seeds of each chapter", labels, every,
                            {{"distinct battles", "#2f855a", distinct}}, static_cast<double>(data.seeds), "%.0f");
    html += SvgChart::lines("reference-level", "Reference player's level by chapter", labels, every,
                            {{"player level", "#6b46c1", level}}, 10.0, "%.0f");
    return html;
}

std::string crusadeCharts(const ReportData& data) {
    // The map is keyed by tier, so the series come out in ascending tier order whatever the order
    // of the rows.
    std::map<int, std::vector<double>> rates;
    std::map<int, std::vector<double>> levels;
    for (const ReportData::Row& row : data.rows) {
        if (row.job.kind != ReportJob::Kind::Crusade) continue;
        std::vector<double>& rate = rates[row.job.tier];
        std::vector<double>& level = levels[row.job.tier];
        // Grows the list to reach this step and fills the new places with gaps, so a step without
        // a row stays a gap. Step 17 in an empty list makes 17 places, of which the last is set
        // below.
        if (rate.size() < static_cast<size_t>(row.job.index)) {
            rate.resize(row.job.index, kGap);
            level.resize(row.job.index, kGap);
        }
        // Steps count from 1 and the list from 0, so an index of 0 must never get here.
        rate[row.job.index - 1] = row.battles > 0 ? row.winRate() * 100.0 : kGap;
        level[row.job.index - 1] = row.battles > 0 ? (row.levelMin + row.levelMax) / 2.0 : kGap;
    }
    if (rates.empty()) return "<p class=\"note\">No crusade step was fought.</p>";
    std::vector<SvgChart::Series> series;
    size_t steps = 0;
    for (const auto& [tier, rate] : rates) {
        series.push_back({Utils::formatString("tier %d", tier), kTierColors[tier % 10], rate});
        // The axis takes the length of the longest tier, so that no series has more points than
        // there are labels.
        steps = std::max(steps, rate.size());
    }
    std::vector<std::string> labels;
    for (size_t i = 1; i <= steps; ++i) labels.push_back(std::to_string(i));
    return SvgChart::lines("crusade-win-rate", "Crusade win rate by step of the ladder", labels, 1, series, 100.0,
                           "%.0f%%");
}

std::string heroCharts(const ReportData& data) {
    struct Entry {
        int id;
        double value;
    };
    // Heroes of side A, or with enemySide the heroes of side B's line-ups.
    auto chart = [&](const char* id, const char* title, const char* color, const char* format, auto value,
                     bool enemySide = false) {
        std::vector<Entry> entries;
        // Heroes without a battle on the chosen side are left out. This also keeps the value
        // functions below from dividing by zero, so a function that divides by battlesB must be
        // passed with enemySide set.
        for (const auto& [hero, totals] : data.heroes)
            if ((enemySide ? totals.battlesB : totals.battlesA) > 0) entries.push_back({hero, value(totals)});
        // Largest value first. Equal values are ordered by id, which gives the same chart for the
        // same numbers.
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.value != b.value ? a.value > b.value : a.id < b.id;
        });
        std::vector<std::string> labels;
        std::vector<double> values;
        for (const Entry& entry : entries) {
            labels.push_back(heroName(entry.id));
            values.push_back(entry.value);
        }
        return SvgChart::bars(id, title, labels, values, color, format);
    };
    // Without a win no hero has any credit, so dividing by 1 shows 0% for all instead of a number
    // that is not defined.
    const double wins = data.wins > 0 ? data.wins : 1.0;
    std::string html = "<div class=\"grid\">";
    html += chart("hero-damage", "Damage per battle (side A)", kSideA, "%.0f",
                  [](const ReportData::Hero& h) { return h.damageA / h.battlesA; });
    html += chart("hero-deaths", "Deaths per battle (side A)", kSideB, "%.2f",
                  [](const ReportData::Hero& h) { return static_cast<double>(h.lostA) / h.battlesA; });
    // A credit of 1.5 in 6 wins shows as 25.0%, the same figure that heroes.csv gives as 0.2500.
    html += chart("hero-win-share", "Win share (wins split by damage dealt)", "#2f855a", "%.1f%%",
                  [&](const ReportData::Hero& h) { return 100.0 * h.winCredit / wins; });
    // A high bar means that side A mostly beats line-ups with this hero. The last argument selects
    // battlesB, which the function divides by.
    html += chart("hero-enemy", "Side A's win rate with the hero in the enemy's line-up", kSideB, "%.0f%%",
                  [](const ReportData::Hero& h) { return 100.0 * h.winsAgainst / h.battlesB; }, true);
    return html + "</div>";
}

std::string timelineCharts(const ReportData& data) {
    if (data.timelines.empty()) return "<p class=\"note\">No battle was sampled.</p>";
    std::string html;
    for (const ReportData::Timeline& timeline : data.timelines) {
        std::vector<std::string> labels;
        // Holds the sample without its time: 0 to 2 are energy, population and army power of side
        // A, 3 to 5 the same for side B.
        std::vector<double> values[6];
        for (const ReportData::Sample& s : timeline.samples) {
            // Whole seconds are enough for the axis, as samples are two seconds apart: 14000 ms
            // becomes "14".
            labels.push_back(Utils::formatString("%d", s[0] / 1000));
            for (int i = 0; i < 6; ++i) values[i].push_back(s[i + 1]);
        }
        const std::string name = timeline.job.rowName() + Utils::formatString(", seed %u, winner %s", timeline.job.seed,
                                                                               timeline.winner.c_str());
        // Becomes the start of the chart ids, for example "course-tier4-power". The ids stay
        // distinct as long as a tier has one timeline, which is how the jobs are made.
        const std::string id = Utils::formatString("course-tier%d", timeline.job.tier);
        // A battle of 240 s has about 120 samples, which gives a step of 10, or a label about
        // every 20 s.
        const int every = std::max<int>(1, static_cast<int>(labels.size()) / 12);
        const char* kinds[3] = {"energy", "population", "army power"};
        const char* ids[3] = {"energy", "population", "power"};
        html += "<h3>Tier " + std::to_string(timeline.job.tier) + ": " + SvgChart::escape(name) + "</h3>";
        // Draws one chart per kind and pairs k with k + 3, so both sides share the axes. A change
        // to the order in ReportData::Sample must be followed here and in the titles.
        for (int k = 0; k < 3; ++k)
            html += SvgChart::lines(id + "-" + ids[k],
                                    std::string(kinds[k]) + " over battle time (s)", labels, every,
                                    {{"side A", kSideA, values[k]}, {"side B", kSideB, values[k + 3]}}, 10.0, "%.0f");
    }
    return html;
}

}  // namespace

std::string ReportPage::html(const ReportData& data) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Pebblemarch balance report"
                       "</title><style>";
    html += kStyle;
    html += "</style></head><body>\n<h1>Pebblemarch balance report</h1>\n";
    html += Utils::formatString("<p>%d battles (%zu chapters and crusade steps, %d seeds each), side A won %d "
                                "(%s); %d workers, %.1f s.</p>\n",
                                data.battles, data.rows.size(), data.seeds, data.wins,
                                percent(data.battles > 0 ? static_cast<double>(data.wins) / data.battles : -1.0).c_str(),
                                data.workers, data.seconds);
    html += "<p class=\"note\">Side A is the reference player of each chapter and step (REFERENCE_PLAYERS.md), "
            "played as a person plays it (PlayerPilot); side B is the chapter's or the step's enemy, played by the camp AI. "
            "\"Distinct\" counts the different battles the seeds gave (by their final-state digest).</p>\n";
    html += "<h2>Measures</h2>\n" + measureTable(data) + "\n";
    html += "<h2>Win rate by tier</h2>\n" + tierTable(data) + "\n";
    html += "<h2>Campaign</h2>\n" + chapterCharts(data);
    html += "<h2>Crusade</h2>\n" + crusadeCharts(data);
    html += "<h2>Heroes</h2>\n" + heroCharts(data);
    html += "<h2>One battle per tier</h2>\n" + timelineCharts(data);
    html += "<h2>Every chapter and step</h2>\n" + rowTable(data) + "\n";
    html += "<p class=\"note\">Page check: <span id=\"page-check\">not run</span></p>\n";
    html += kCheckScript;
    html += "</body></html>\n";
    return html;
}

// The page is built completely in memory and then saved in one call. On failure the path goes into
// error and the caller prints it.
bool ReportPage::write(const std::string& dir, const ReportData& data, std::string& error) {
    const std::string path = dir + "/report.html";
    if (Utils::saveFileWithString(html(data), path.c_str(), true, false)) return true;
    error = "cannot write " + path;
    return false;
}
