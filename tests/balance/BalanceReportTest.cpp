// battlesim --report as a designer runs it: a small report (one tier, a couple of seeds), its
// CSV files, its worker processes, and its page loaded by headless Chromium.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/BattlesimRun.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::BattlesimRun;
using pmtest::TempDir;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A CSV file as rows of named fields (the files hold no quoted commas but in their last column).
std::vector<std::map<std::string, std::string>> readCsv(const std::string& path) {
    std::istringstream text(readFile(path));
    std::string line;
    std::vector<std::string> names;
    std::vector<std::map<std::string, std::string>> rows;
    auto split = [](const std::string& row) {
        std::vector<std::string> fields;
        std::stringstream stream(row);
        std::string field;
        while (std::getline(stream, field, ',')) fields.push_back(field);
        return fields;
    };
    if (std::getline(text, line)) names = split(line);
    while (std::getline(text, line)) {
        const std::vector<std::string> fields = split(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < names.size() && i < fields.size(); ++i) row[names[i]] = fields[i];
        rows.push_back(row);
    }
    return rows;
}

// A small report: tier 2, its ten chapters and its crusade ladder, one seed each. Every check
// of it is in one test, as every test runs in a process of its own and the report takes a while.
class BalanceReport : public ::testing::Test {
protected:
    void SetUp() override {
        run = BattlesimRun::run({"--report", dir.file("report"), "--tiers", "2", "--seeds", "1", "--workers", "2"});
    }
    std::string file(const std::string& name) const { return dir.file("report/" + name); }
    void checkFiles();
    void checkReferencePlayers();
    void checkPageInChromium();

    TempDir dir;
    BattlesimRun run;
};

TEST_F(BalanceReport, WritesItsFilesAndAPageThatChromiumDraws) {
    ASSERT_EQ(run.status, 0) << run.err;
    checkFiles();
    checkReferencePlayers();
    checkPageInChromium();
}

void BalanceReport::checkFiles() {
    EXPECT_NE(run.out.find("report of 30 battles (30 chapters and crusade steps, 1 seeds each)"), std::string::npos)
        << run.out;
    const auto rows = readCsv(file("rows.csv"));
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front().at("row"), "chapter 11");
    EXPECT_EQ(rows[10].at("row"), "crusade 2-1");
    EXPECT_EQ(rows.back().at("row"), "crusade 2-20");
    for (const auto& row : rows) {
        EXPECT_EQ(row.at("battles"), "1") << row.at("row");
        EXPECT_EQ(row.at("errors"), "0") << row.at("row");
        EXPECT_EQ(row.at("distinct_battles"), "1") << row.at("row");
        EXPECT_GE(std::stoi(row.at("level_min")), 2) << row.at("row") << ": a tier-2 player has won ten chapters";
    }
    const auto tiers = readCsv(file("tiers.csv"));
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_EQ(tiers[0].at("chapter_battles"), "10");
    EXPECT_EQ(tiers[0].at("crusade_battles"), "20");
    EXPECT_EQ(readCsv(file("battles.csv")).size(), 30u);
    EXPECT_FALSE(readCsv(file("heroes.csv")).empty());
    // The tier's middle chapter is followed through its battle with the first seed.
    const auto course = readCsv(file("timelines.csv"));
    ASSERT_GT(course.size(), 2u);
    EXPECT_EQ(course[0].at("row"), "chapter 16");
    EXPECT_EQ(course[0].at("time_ms"), "0");
}

// A crusade step is fought later in the tier than its predecessor: the reference player never
// has less behind it at a later step.
void BalanceReport::checkReferencePlayers() {
    std::map<std::string, int> levels;
    for (const auto& battle : readCsv(file("battles.csv"))) levels[battle.at("row")] = std::stoi(battle.at("level"));
    for (int step = 2; step <= 20; ++step) {
        const std::string now = "crusade 2-" + std::to_string(step);
        EXPECT_GE(levels.at(now), levels.at("crusade 2-" + std::to_string(step - 1))) << now;
    }
    EXPECT_GE(levels.at("chapter 20"), levels.at("chapter 11"));
}

// The lines of a CSV file whose first field starts with prefix (a row's name), in file order.
std::vector<std::string> linesOf(const std::string& path, const std::string& prefix) {
    std::istringstream text(readFile(path));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(text, line))
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

// Workers run battle after battle in one process, handed whichever job comes next: a battle must
// come out the same whatever battles its worker fought before it, or whether it was the worker's
// first. Tier 2 is fought once after all of tier 1 on one worker, and once first, on three
// workers, each chapter's two seeds side by side.
TEST(BalanceReportWorkers, BattlesComeOutTheSameWhateverTheirWorkerFoughtBefore) {
    TempDir dir;
    const BattlesimRun one =
        BattlesimRun::run({"--report", dir.file("one"), "--tiers", "1-2", "--seeds", "1", "--workers", "1"});
    const BattlesimRun three =
        BattlesimRun::run({"--report", dir.file("three"), "--tiers", "2", "--seeds", "2", "--workers", "3"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(three.status, 0) << three.err;
    const std::string battles = readFile(dir.file("one/battles.csv"));
    EXPECT_NE(battles.find("chapter 1,1,1,0,A,"), std::string::npos) << "a new player at level 1 with no items:\n" << battles;
    EXPECT_NE(battles.find(",103:1,"), std::string::npos) << "chapter 1 is fought by the starting footman";

    // Seed 1 of every tier-2 chapter and crusade step, in job order.
    std::vector<std::string> alone;
    for (const std::string& line : linesOf(dir.file("three/battles.csv"), ""))
        if (line.find(",1,") == line.find(',')) alone.push_back(line);
    std::vector<std::string> after;
    for (const std::string& line : linesOf(dir.file("one/battles.csv"), "")) {
        const int chapter = line.rfind("chapter ", 0) == 0 ? std::stoi(line.substr(8)) : 0;
        if (chapter > 10 || line.rfind("crusade ", 0) == 0) after.push_back(line);
    }
    ASSERT_EQ(after.size(), 30u);
    EXPECT_EQ(alone, after);
    EXPECT_EQ(linesOf(dir.file("three/battles.csv"), "").size(), 61u) << "the header and 60 battles";
    // The battle sampled through its course is the same one, sampled the same.
    EXPECT_EQ(linesOf(dir.file("three/timelines.csv"), "2,"), linesOf(dir.file("one/timelines.csv"), "2,"));
    EXPECT_FALSE(linesOf(dir.file("one/timelines.csv"), "2,").empty());
}

TEST(BalanceReportOptions, RefusesWhatDoesNotGoWithAReport) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--report", "r", "--chapter", "3"}, "only one of"},
        {{"--seeds", "3", "--chapter", "3"}, "--seeds belongs to --report"},
        {{"--report", "r", "--seed", "3"}, "--report takes only"},
        {{"--report", "r", "--tiers", "5-3"}, "--tiers needs"},
        {{"--report", "r", "--tiers", "0"}, "--tiers needs"},
        {{"--report", "r", "--seeds", "0"}, "--seeds needs"},
        {{"--report", "r", "--workers", "x"}, "--workers needs"},
    };
    for (const Case& c : cases) {
        const BattlesimRun result = BattlesimRun::run(c.args);
        EXPECT_EQ(result.status, 2) << c.args[2];
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    TempDir dir;
    const BattlesimRun none = BattlesimRun::run({"--report", dir.file("r"), "--tiers", "50"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("hold no chapter"), std::string::npos) << none.err;
}

// The page as a browser shows it: headless Chromium loads it from disk, runs the page's own
// check (every chart holds drawn marks, no script failed) and takes a screenshot.
struct BrowserView {
    std::string check;  // what the page's check wrote
    bool screenshot = false;
};

BrowserView viewInChromium(const std::string& page, const TempDir& dir) {
    std::string flags = " --headless --disable-gpu --no-first-run --disable-background-networking "
                        "--disable-component-update --disable-sync --window-size=1200,2400";
    // Chromium's sandbox refuses to run as root.
    if (::geteuid() == 0) flags += " --no-sandbox";
    static int profiles = 0;
    const std::string profile = dir.file("chromium-profile-" + std::to_string(++profiles));
    const std::string shot = page + ".png";
    const std::string base = std::string(CHROMIUM_PATH) + flags + " --user-data-dir=" + profile;
    const std::string dom = page + ".dom";
    EXPECT_EQ(std::system((base + " --virtual-time-budget=5000 --dump-dom file://" + page + " >" + dom + " 2>/dev/null").c_str()), 0);
    EXPECT_EQ(std::system((base + " --screenshot=" + shot + " file://" + page + " >/dev/null 2>&1").c_str()), 0);
    BrowserView view;
    const std::string text = readFile(dom);
    const std::string marker = "<span id=\"page-check\">";
    const size_t at = text.find(marker);
    if (at != std::string::npos) view.check = text.substr(at + marker.size(), text.find('<', at + marker.size()) - at - marker.size());
    view.screenshot = readFile(shot).size() > 10000;
    return view;
}

void BalanceReport::checkPageInChromium() {
    ASSERT_FALSE(std::string(CHROMIUM_PATH).empty() || std::string(CHROMIUM_PATH).find("NOTFOUND") != std::string::npos)
        << "chromium is not installed (scripts/install-deps.sh installs it)";
    const std::string page = readFile(file("report.html"));
    ASSERT_EQ(page.find("src="), std::string::npos) << "the page loads nothing from elsewhere";
    // The page as written, then spoilt in the two ways the check must catch.
    std::string emptied = page;
    const std::string marks = "<g class=\"marks\">";
    emptied.replace(emptied.find(marks), marks.size(), "<g class=\"marks\"></g><g>");
    std::string broken = page;
    broken.replace(broken.find("</body>"), 7, "<script>notAFunction();</script></body>");
    struct Case {
        const char* name;
        std::string html;
        std::string check;
    };
    const std::vector<Case> cases = {
        {"written", page, "charts drawn: 13"},
        {"emptied", emptied, "empty charts: win-rate"},
        {"broken", broken, "script error: "},
    };
    TempDir scratch;
    for (const Case& c : cases) {
        const std::string path = scratch.file(std::string(c.name) + ".html");
        writeFile(path, c.html);
        const BrowserView view = viewInChromium(path, scratch);
        EXPECT_EQ(view.check.substr(0, c.check.size()), c.check) << c.name << ": " << view.check;
        EXPECT_TRUE(view.screenshot) << c.name;
    }
}

}  // namespace
