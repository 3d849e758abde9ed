// Every text the game asks for exists in language 1, with the placeholders its caller fills in.
// A missing text would show as ${key} in play; a wrong placeholder would print garbage or crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "ContentSources.h"

namespace {

using pmtest::ContentSources;
using pmtest::printfConversions;

const ContentSources& data() { return ContentSources::get(); }

// The ASSERT leaves just this helper, so a missing key is reported and the caller's loop goes on
// to the next one. The comparison covers conversion letters and their order, not precision or
// length: "%f" and "%.1f" both count as "f", "%d" and "%lld" both as "d".
void expectText(const std::string& key, const std::string& conversions) {
    ASSERT_TRUE(data().hasText(key)) << key;
    EXPECT_EQ(printfConversions(data().texts()[key].asString()), conversions) << key;
}

// Checks the reader that the other tests rely on, including the skipping of "%%" and of the length
// letters in "%lld".
TEST(ContentTexts, PrintfConversionsAreRead) {
    EXPECT_EQ(printfConversions("Lv.%d"), "d");
    EXPECT_EQ(printfConversions("%s's %s has reached level %d!"), "ssd");
    EXPECT_EQ(printfConversions("+%d%% for %.1f s, %lld"), "dfd");
    EXPECT_EQ(printfConversions("100%% sure"), "");
}

TEST(ContentTexts, FormatsMatchTheirCallers) {
    // Key and expected conversions. An empty string demands a text without any conversion, though
    // "%%" is still allowed in it.
    const std::pair<const char*, const char*> formats[] = {
        {"format_level", "d"}, {"format_level2", "d"}, {"format_tier", "d"},
        {"format_chapter_chest", "d"}, {"format_free_chest_next_in", "s"},
        {"format_next_key_in", "s"}, {"format_extra_percent", "d"},
        {"format_finish_battle_in", "d"}, {"format_requires_player_level", "d"},
        {"format_requires_hero_level", "d"}, {"format_second", "d"}, {"format_second_f", "f"},
        {"push_notification_hero_upgrade_complete_desc", "sd"},
        {"push_notification_skill_upgrade_complete_desc", "ssd"},
        {"push_notification_hero_upgrade_complete_title", ""},
        {"push_notification_skill_upgrade_complete_title", ""},
        {"push_notification_keys_full_title", ""}, {"push_notification_keys_full_desc", ""},
        {"push_notification_free_chest_title", ""}, {"push_notification_free_chest_desc", ""},
        {"push_notification_crusade_event_title", ""}, {"push_notification_crusade_event_desc", ""},
        {"push_notification_goldmine_full_title", ""}, {"push_notification_goldmine_full_desc", ""},
        {"label_event", ""}, {"label_melee", ""}, {"label_loading", ""}, {"label_full", ""},
        {"label_item_puchased", ""}, {"label_you_have_used", ""}, {"label_enemy_has_used", ""},
        {"label_alert_lack_gold", ""}, {"label_alert_lack_diamond", ""},
        {"label_alert_lack_key", ""}, {"btn_buy", ""}, {"alert_exit_game", ""},
        {"requires_building", ""},
    };
    for (const auto& f : formats) expectText(f.first, f.second);
    for (int i = 1; i <= 3; ++i) expectText("speed_str_" + std::to_string(i), "");
    for (int type = 1; type <= 5; ++type) expectText("building_name" + std::to_string(type), "");
}

TEST(ContentTexts, SkillDescriptionsTakeTheirKindsArguments) {
    // Arguments by kind: values 1 to 3 and the duration, all integers; "Roar" is shown unfilled.
    const std::map<int, std::string> arguments = {
        {1, "dd"}, {2, "dd"}, {8, "dd"}, {14, "dd"}, {3, "ddd"}, {6, "ddd"}, {21, "ddd"},
        {7, "ddd"}, {9, "ddd"}, {18, "ddd"}, {11, "ddd"}, {17, "ddd"}, {12, "d"}, {13, "d"},
        {22, "d"}, {23, "d"}, {15, "ddd"}, {19, "dddd"}, {4, "dd"}, {5, "dd"}, {10, "dd"},
        {16, "dd"}, {20, "dd"}, {24, "dd"}, {25, "dd"}, {100, ""}};
    // at() throws for a kind that has no entry above, so a kind added to skillKindNumbers() needs
    // its arguments added here as well. For example "Bash" is 2, so "skill_name2" must take
    // nothing and "skill_desc2" must take "dd".
    for (const auto& kind : pmtest::skillKindNumbers()) {
        expectText("skill_name" + std::to_string(kind.second), "");
        expectText("skill_desc" + std::to_string(kind.second), arguments.at(kind.second));
    }
}

TEST(ContentTexts, EveryRecordThatIsShownHasItsTexts) {
    // asString() also turns a numeric id into text, so a prototype_id of 7 asks for "hero_name7".
    for (const Json::Value& hero : data().table("hero_prototype")) {
        expectText("hero_name" + hero["prototype_id"].asString(), "");
    }
    for (const Json::Value& item : data().table("item_prototype")) {
        const std::string id = item["prototype_id"].asString();
        expectText("item_name" + id, "");
        // A battle item's description is filled with its value and its duration.
        expectText("item_desc" + id, item["type"].asString() == "Battle" ? "dd" : "");
    }
    // stringKeys() returns a set, so a type_str shared by several achievement records is checked
    // once.
    for (const std::string& line : data().stringKeys("achievement", "type_str")) {
        expectText("achievement_name_" + line, "");
        expectText("achievement_desc_" + line, "d");
    }
    // Shop and gift chests are named by quality, gold chests by the keys they need.
    for (int quality : {0, 1, 5, 10, 15, 20, 101, 102, 103, 104}) {
        expectText("chest_" + std::to_string(quality), "");
    }
    expectText("chest_gold1", "");
    expectText("chest_gold2", "");
}

TEST(ContentTexts, EveryLiteralKeyOfTheCodeHasAText) {
    namespace fs = std::filesystem;
    // Captures a literal that directly follows the bracket, even on the next line, because \s also
    // matches line breaks. A key containing '%' is a pattern to be filled in and does not match.
    // In a call such as getString("abc" + x) the piece "abc" is captured and must itself be a
    // text. The backslash before the last quote keeps a bracket and a quote from meeting, which
    // would end the raw string early.
    const std::regex call(R"(getString\(\s*"([^"%]+)\")");
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(std::string(PEBBLEMARCH_SOURCE_DIR) + "/Classes")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        // The iterator keeps references into source and call, so both must be named objects that
        // outlive the loop. The default-constructed end marks the end of the matches.
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            EXPECT_TRUE(data().hasText((*m)[1].str()))
                << (*m)[1].str() << " asked for in " << entry.path().filename().string();
        }
    }
    // Without this, a folder holding no sources would let the test pass with nothing checked.
    EXPECT_GT(files, 0u);
}

}  // namespace
