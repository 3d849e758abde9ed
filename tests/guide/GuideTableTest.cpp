// Every step of the guide table shown on its screen in its moment: a scenario per part of the
// game brings each step of its groups due where a player meets it and does what it asks, and the
// step must have framed the widget its path names (the host prints the path only for a framed
// widget), or be a text step by design; a step whose widget is not found does not show and fails.
// The other guides' groups end saved as finished.
#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostSession.h"
#include "NoviceWalker.h"
#include "PlayerSave.h"
#include "Utils/Utils.h"
#include "support/TempDataDir.h"

namespace {

using pmtest::TempDir;

constexpr int kTextOnly = 2;  // the touch area type that marks a text step
constexpr long long kSecondDay = 1767312000000LL;

struct Row {
    int group = 0;
    int step = 0;
    std::string name, path, saveFlag;
    bool novice = false;
    int touchAreaType = 0;
    // What the host prints when the step is done: its framed path, or a touch for a text step.
    std::string line() const {
        return "guide: " + name + ", " + (touchAreaType == kTextOnly ? std::string("touch to continue") : path);
    }
};

const std::vector<Row>& guideRows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> read;
        std::ifstream in(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/tables/guide_command.json");
        Json::Value table;
        Json::CharReaderBuilder builder;
        std::string errors;
        if (!Json::parseFromStream(builder, in, &table, &errors)) return read;
        for (const Json::Value& record : table) {
            Row row;
            row.group = record["parent_id"].asInt();
            row.step = record["id"].asInt();
            row.name = record["command_name"].asString();
            row.path = record["touch_node_name"].asString();
            row.saveFlag = record["save_flag"].asString();
            row.novice = record["novice"].asBool();
            row.touchAreaType = record["touch_area_type"].asInt();
            read.push_back(row);
        }
        return read;
    }();
    return rows;
}

TEST(GuideTable, OnlyATextStepPointsAtNothingAndItIsMarkedSo) {
    ASSERT_FALSE(guideRows().empty());
    for (const Row& row : guideRows())
        EXPECT_EQ(row.path.empty(), row.touchAreaType == kTextOnly) << row.group << ":" << row.step << " " << row.name;
}

// The newcomer's save before chapter 3 at level 3 (the gold mine open), with the chapters up to
// lastWon won and every other guide finished but the groups of shown; cardLevel, when given, is
// the level of every card.
Json::Value preparedPlayer(int lastWon, const std::set<int>& shown, int cardLevel = 0) {
    Json::Value save;
    std::ifstream in(std::string(PEBBLEMARCH_SOURCE_DIR) + "/tests/guide/saves/before_chapter3.json");
    Json::CharReaderBuilder builder;
    std::string errors;
    Json::parseFromStream(builder, in, &save, &errors);
    save["novice_guide_flag"] = "6:1";
    save["exp"] = static_cast<double>(Utils::encryptLongValue(20));
    Json::Value stars(Json::arrayValue), wins(Json::arrayValue);
    for (int chapter = 1; chapter <= lastWon; ++chapter) {
        Json::Value star, win;
        star["chapter_id"] = win["chapter_id"] = chapter;
        star["star_record"] = 3;
        win["count"] = 1;
        stars.append(star);
        wins.append(win);
    }
    save["chapter_star_record_array"] = stars;
    save["chapter_victory_count_array"] = wins;
    if (cardLevel > 0) {
        for (Json::Value& card : save["hero_card_info_array"]) card["level"] = Utils::encryptIntValue(cardLevel);
    }
    Json::Value finished(Json::arrayValue);
    for (const Row& row : guideRows()) {
        if (row.novice || row.step != 1 || shown.count(row.group)) continue;
        Json::Value group;
        group["pid"] = row.group;
        group["value"] = 1;
        finished.append(group);
    }
    save["other_guide_finished_pid"] = finished;
    return save;
}

// A script played on data from a prepared player; what it printed.
std::string playScript(const TempDir& data, const Json::Value& save, const std::string& script) {
    playersave::write(data.path(), save);
    HostSession host(data.path(), kSecondDay);
    std::string printed;
    if (!host.run(script, &printed)) ADD_FAILURE() << host.tail();
    return printed;
}

// A step of the other guides as it shows, and the screen it opened closed again.
std::string stepOf(const char* close) {
    return std::string("until GuideDialog 5000\nguide\nwait 500\n") + (close ? std::string("tap ") + close + "\nwait 500\n" : "");
}

// The menu's introductions: the gold mine, the achievements and the crusade on the campaign page,
// the skills on the hero page (its first card strong enough for a skill), the battle items in the shop.
std::string menuIntroductions(const TempDir& data) {
    std::string script = "frames 120\n";
    script += stepOf("GoldmineLayer;btn_close") + "tap MainUILayer;panel_bottom;btn_battle\nwait 500\n";
    script += stepOf("AchievementLayer;btn_close") + "tap MainUILayer;panel_bottom;btn_battle\nwait 500\n";
    script += stepOf("CrusadeEventLayer;btn_close") + "tap MainUILayer;panel_bottom;btn_heroes\nwait 500\n";
    script += stepOf(nullptr) + stepOf("HeroSkillLayer;btn_close") + "tap MainUILayer;panel_bottom;btn_shop\nwait 500\n";
    script += stepOf(nullptr) + stepOf(nullptr);
    return playScript(data, preparedPlayer(10, {101, 103, 104, 105, 106}, 9), script);
}

// The preparation screen's troops and items introductions, then the battle items' column.
std::string preparationAndBattleItems(const TempDir& data) {
    Json::Value save = preparedPlayer(6, {107, 108, 109});
    save["diamond"] = static_cast<double>(Utils::encryptLongValue(500));
    save["gold"] = static_cast<double>(Utils::encryptLongValue(5000));
    std::string script = "frames 120\ntap item_chapter7\nframes 60\n";
    for (int step = 0; step < 6; ++step) script += "until GuideDialog 3000\nguide\nframes 10\n";
    script += "tap panel_select_items;btn_confirm\nframes 30\ntap panel_battle_content;btn_battle\nuntil btn_pause 20000\n";
    for (int step = 0; step < 3; ++step) script += "until GuideDialog 10000\nguide\nframes 10\n";
    return playScript(data, save, script);
}

// A battle of the early chapters at level 3, as the newcomer bot fights it: the new buildings'
// introduction and the house and attack reminders, each done as it shows, the first hero trained
// every second otherwise.
std::string battleIntroductions(const TempDir& data) {
    playersave::write(data.path(), preparedPlayer(2, {112, 113, 114}));
    HostSession host(data.path(), kSecondDay);
    std::string printed;
    if (!host.run("frames 120\ntap item_chapter3\nframes 60\ntap panel_battle_content;btn_battle\nuntil btn_pause 20000\n")) {
        ADD_FAILURE() << host.tail();
        return printed;
    }
    for (int second = 0; second < 600; ++second) {
        const std::string screen = host.dump();
        if (!host.alive() || HostSession::shows(screen, "BattleEndLayer")) break;
        std::string out;
        const bool step = HostSession::shows(screen, "GuideDialog");
        host.run(step ? "guide\nframes 30\n" : "tap panel_hero;hero_item_selection0\nwait 1000\n", &out);
        if (step) printed += out;
    }
    return printed;
}

// The altar's introduction at level 3 with an altar hero: the first chapter fought by a player who
// raises the castle and then the tavern, which the altar needs, and saves energy for it.
std::string altarIntroduction(const TempDir& data) {
    Json::Value save = preparedPlayer(2, {111});
    Json::Value card = save["hero_card_info_array"][0];
    card["prototype_id"] = Utils::encryptIntValue(401);
    save["hero_card_info_array"].append(card);
    save["altar_hero_id_array"].append(401);
    return playScript(data, save,
                      "frames 120\ntap CampaignLayout;item_chapter1\nframes 60\ntap panel_battle_content;btn_battle\n"
                      "until btn_pause 20000\nwait 45000\ntap panel_left;panel_building;item_building4\nwait 40000\n"
                      "tap panel_left;panel_building;item_building2\nuntil GuideDialog 90000\nguide\nframes 30\n");
}

// The novice script from a first start to its end.
std::string noviceWalk(const TempDir& data) {
    NoviceWalker walker(data.path(), false);
    std::string printed;
    if (!walker.start() || !walker.walk(-1)) ADD_FAILURE() << walker.tail();
    for (const std::string& line : walker.lines()) printed += line + "\n";
    return printed;
}

struct Scenario {
    const char* name;
    std::set<int> groups;
    std::function<std::string(const TempDir&)> play;
};

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"novice", {1, 2, 3, 4, 5}, noviceWalk},
        {"menu", {101, 103, 104, 105, 106}, menuIntroductions},
        {"preparation", {107, 108, 109}, preparationAndBattleItems},
        {"battle", {112, 113, 114}, battleIntroductions},
        {"altar", {111}, altarIntroduction},
    };
    return all;
}

// The altar hero's skill shows once the hero's rage is full in a fight: no scenario reaches it yet.
const std::set<int> kNotYetReached = {110};

TEST(GuideTable, EveryGroupIsShownByAScenario) {
    for (const Row& row : guideRows()) {
        if (kNotYetReached.count(row.group)) continue;
        bool covered = false;
        for (const Scenario& scenario : scenarios()) covered = covered || scenario.groups.count(row.group);
        EXPECT_TRUE(covered) << "group " << row.group;
    }
}

class GuideSteps : public ::testing::TestWithParam<int> {};

TEST_P(GuideSteps, EachStepFramesItsWidgetOrIsATextStepAndItsGroupEnds) {
    const Scenario& scenario = scenarios()[GetParam()];
    TempDir data;
    const std::string printed = scenario.play(data);
    std::map<int, size_t> at;  // where the group's last step was found: its steps come in order
    for (const Row& row : guideRows()) {
        if (!scenario.groups.count(row.group)) continue;
        // The welcome ends on the campaign page: the step after it, which asks for that page's tab,
        // is done by the menu at once.
        if (row.novice && row.group == 1 && row.path == "panel_bottom;btn_battle") continue;
        const size_t found = printed.find(row.line() + "\n", at[row.group]);
        EXPECT_NE(found, std::string::npos) << scenario.name << ": " << row.group << ":" << row.step << " " << row.line() << "\n" << printed;
        if (found != std::string::npos) at[row.group] = found + row.line().size() + 1;
    }
    Json::Value save;
    ASSERT_TRUE(playersave::read(data.path(), save));
    std::set<int> finished;
    for (const Json::Value& group : save["other_guide_finished_pid"])
        if (group["value"].asInt() == 1) finished.insert(group["pid"].asInt());
    for (const Row& row : guideRows()) {
        if (scenario.groups.count(row.group) && !row.novice && !row.saveFlag.empty()) {
            EXPECT_TRUE(finished.count(row.group)) << scenario.name << ": group " << row.group << " not finished";
        }
    }
    if (scenario.groups.count(1)) {
        EXPECT_EQ(save["novice_guide_flag"].asString(), "6:1");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, GuideSteps, ::testing::Range(0, 5));

}  // namespace
