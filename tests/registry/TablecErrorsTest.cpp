// What tablec refuses, and that each message names the file, the record and the field.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CompiledTables.h"
#include "BuildSettings.h"
#include "TableCompiler.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {

// A valid record without the array brackets, so cases can join it with others to build a second or
// a duplicate record.
const char* const kSkillLevel = R"({"level": 1, "upgrade_gold_cost": 100, "upgrade_time_cost": 60000})";

// Compiles the given tables, keyed by name without extension, and returns all messages joined by
// line breaks; an empty result means they were accepted. Each call uses a new compiler, so no
// table carries over from one case to another.
std::string compileErrors(const std::map<std::string, std::string>& sources) {
    tablec::Compiler compiler;
    for (const auto& source : sources) {
        Json::CharReaderBuilder builder;
        Json::Value root;
        std::string errors;
        std::istringstream in(source.second);
        // A typing error in a test's own JSON is reported here, instead of passing for a refusal
        // by the compiler.
        EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << source.second;
        compiler.addSource(source.first, root);
    }
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    const bool ok = compiler.compile(outputs, errors);
    std::string all;
    for (const std::string& error : errors) all += error + "\n";
    // The return value and the messages must agree: success exactly when there are none.
    EXPECT_EQ(ok, all.empty());
    return all;
}

TEST(TablecErrorsTest, BadSourcesAreRefusedWithFileRecordAndField) {
    struct Case {
        std::map<std::string, std::string> sources;
        // Only a part of the output has to match, so a case may leave out the file and record when
        // another case already covers them.
        std::string message;
    };
    // Records and list entries are numbered from 1, as in upgrade_conditions[1], while achievement
    // indexes start at 0 within their own type. The third achievement record is only the second
    // PlayerLevel step, so 1 is expected there although StarReward stands between them. 4294967296
    // is 2 to the power of 32 and fits no 32-bit int. References are checked across tables: a name
    // without a record and an absent animation table give different messages.
    const std::vector<Case> cases = {
        {{{"skill_level", std::string("[") + kSkillLevel + R"(, {"level": 2, "upgrade_gold_cost": 1.5, "upgrade_time_cost": 0}])"}},
         "skill_level.json: record 2 (level 2): field \"upgrade_gold_cost\": expected an int, found 1.5"},
        {{{"skill_level", R"([{"level": 1, "upgrade_gold_cost": 4294967296, "upgrade_time_cost": 0}])"}},
         "field \"upgrade_gold_cost\": expected an int, found 4294967296"},
        {{{"skill_level", R"([{"level": 1, "upgrade_gold_cost": 1, "upgrade_time_cost": 0, "upgrade_cost": 3}])"}},
         "record 1 (level 1): field \"upgrade_cost\": expected no such field"},
        {{{"skill_level", R"([{"level": 1, "upgrade_gold_cost": 1}])"}},
         "field \"upgrade_time_cost\": expected the field to be present"},
        {{{"skill_level", std::string("[") + kSkillLevel + "," + kSkillLevel + "]"}},
         "record 2 (level 1): field \"level\": expected a value no earlier record has, found 1"},
        {{{"projectile", R"([{"projectile_name": "Arrow", "speed": 1, "acceleration": 0, "animation_config_name": "arrow",
                              "projectile_type": "parabola", "waiting_time": 0}])"},
          {"animation", R"([{"index": 1, "name": "arrow", "count": 1, "per_interval": 0, "loop_interval": 0, "loop": false}])"}},
         "projectile.json: record 1 (projectile_name Arrow): field \"projectile_type\": expected one of Normal, "
         "Parabola, ArcLighting, ForkedLighting, found \"parabola\""},
        {{{"projectile", R"([{"projectile_name": "Arrow", "speed": 1, "acceleration": 0, "animation_config_name": "arow",
                              "projectile_type": "Normal", "waiting_time": 0}])"},
          {"animation", R"([{"index": 1, "name": "arrow", "count": 1, "per_interval": 0, "loop_interval": 0, "loop": false}])"}},
         "field \"animation_config_name\": expected a name with a record in animation.json, found \"arow\""},
        {{{"projectile", R"([{"projectile_name": "Arrow", "speed": 1, "acceleration": 0, "animation_config_name": "arrow",
                              "projectile_type": "Normal", "waiting_time": 0}])"}},
         "field \"animation_config_name\": expected animation.json to be present (it is referred to)"},
        {{{"building", R"([{"building_type": "Tavern", "level": 2, "time_need": 0, "energy_cost": 0, "energy_gen_speed": 0,
                            "population_capacity": 0, "player_level_requirement": 1,
                            "upgrade_conditions": [{"type": "BuildingLevel", "param": "Castle=>2"}]}])"}},
         "field \"upgrade_conditions[1].param\": expected parts joined by \";\", each a building type"},
        {{{"campaign_chapter", R"([{"chapter_id": 2, "tier": 1, "energy_gen_buff": 0, "chapter_level": 1, "hp_buff": 0,
                                    "heroes": [], "items": []}])"}},
         "record 1 (chapter_id 2): field \"chapter_id\": expected the record's position 1, found 2"},
        {{{"hero_card_level", R"([{"level": 1, "card_sort": "W", "upgrade_card_count_need": 2, "upgrade_gold_cost": 1,
                                   "upgrade_time_cost": 1},
                                  {"level": 1, "card_sort": "G", "upgrade_card_count_need": 2, "upgrade_gold_cost": 1,
                                   "upgrade_time_cost": 1},
                                  {"level": 1, "card_sort": "W", "upgrade_card_count_need": 2, "upgrade_gold_cost": 1,
                                   "upgrade_time_cost": 1}])"}},
         "record 3 (level 1): field \"level\": expected a level no earlier record of this card_sort has, found 1"},
        {{{"achievement", R"([{"type_str": "PlayerLevel", "index": 0, "conditions": [{"type": "PlayerLevel", "param": ">=5"}],
                               "rewards": "1:500"},
                              {"type_str": "StarReward", "index": 0, "conditions": [{"type": "StarReward", "param": ">=3"}],
                               "rewards": "1:500"},
                              {"type_str": "PlayerLevel", "index": 2, "conditions": [{"type": "PlayerLevel", "param": ">=9"}],
                               "rewards": "1:500"}])"}},
         "achievement.json: record 3 (type_str PlayerLevel): field \"index\": expected 1, the step's place in its line "
         "from 0, found 2"},
        {{{"key_value_int", R"({"chest_init_capacity": "4"})"}},
         "key_value_int.json: key \"chest_init_capacity\": expected an int, found \"4\""},
        {{{"hero_card_levels", "[]"}}, "hero_card_levels.json: expected the name of a table the game reads"},
        {{{"language_1", R"({"btn_buy": 3})"}}, "language_1.json: key \"btn_buy\": expected a text, found 3"},
        {{{"skill_prototype", R"([{"flag_type": "Bash", "effect_armature_name": "", "pre_time": 0, "after_time": 0,
            "fire_time": 0, "dismiss_time": 0, "duration": 0, "black_effect_time": 0, "value1": 0,
            "value1_growth": "percent", "value2": 0, "value2_growth": "0", "value3": 0, "value3_growth": "0",
            "fire_requirement_type": "", "initiative": 1, "skill_power": 0, "skill_range": 0,
            "sounds1_file_name": "", "sounds2_file_name": ""}])"}},
         "field \"value1_growth\": expected \"Percent\" or an int text, found \"percent\""},
    };
    for (const Case& c : cases) {
        const std::string errors = compileErrors(c.sources);
        EXPECT_NE(errors.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot:\n" << errors;
    }
}

// The guide script has no reader here: its layout is checked byte by byte.
TEST(TablecErrorsTest, GuideStepsKeepTheirFieldOrderAndConditionKinds) {
    // Json::Value keeps members sorted by name, so the field order read back below comes from the
    // table's layout and not from the order in this text.
    const char* step = R"([{"command_name": "SelectHero", "parent_id": 2, "id": 3, "text_key": "guide_text_4",
        "touch_node_name": "panel;btn", "condition": "ChapterVictory:5", "battlefield": true, "save_flag": "2:4",
        "novice": false, "touch_area_type": 1}])";
    // The step passes on its own: its text key is not looked up in a language table, whereas a
    // projectile does need the animation table it refers to.
    EXPECT_EQ(compileErrors({{"guide_command", step}}), "");
    tablec::Compiler compiler;
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    std::istringstream in(step);
    ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors));
    compiler.addSource("guide_command", root);
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> messages;
    ASSERT_TRUE(compiler.compile(outputs, messages));
    std::vector<unsigned char> bytes = outputs.at("guide_command.cfg");
    // Compiled tables are encrypted as a whole, so they must be decrypted, here in place, before a
    // stream can read them. The masks on single ints are a second layer and remain.
    Utils::decrypt(bytes.data(), static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(PEBBLEMARCH_CIPHER_KEY),
                   PEBBLEMARCH_CIPHER_KEY_LENGTH);
    unsigned char* data = new unsigned char[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), data);
    ByteStream* s = ByteStream::create(data, static_cast<int>(bytes.size()));
    // ReadString1 returns an array that the caller has to free, so the text is copied before
    // delete[].
    auto text = [s](char* raw) {
        std::string value(raw);
        delete[] raw;
        return value;
    };
    // The record count, plain as in the other tables.
    EXPECT_EQ(s->ReadInt(), 1);
    EXPECT_EQ(text(s->ReadString1()), "SelectHero");
    // From here on, each read moves the stream forward, so these checks only work in this order.
    // The parent id comes before the step's own id.
    EXPECT_EQ(Utils::decryptIntValue(s->ReadInt()), 2);
    EXPECT_EQ(Utils::decryptIntValue(s->ReadInt()), 3);
    EXPECT_EQ(text(s->ReadString1()), "guide_text_4");
    EXPECT_EQ(text(s->ReadString1()), "panel;btn");
    EXPECT_EQ(text(s->ReadString1()), "ChapterVictory:5");
    // Flags take one unmasked byte, 1 for true and 0 for false.
    EXPECT_EQ(s->Read(), 1);
    EXPECT_EQ(text(s->ReadString1()), "2:4");
    EXPECT_EQ(s->Read(), 0);
    EXPECT_EQ(Utils::decryptIntValue(s->ReadInt()), 1);
    // Nothing may be left over: an extra field at the end would pass every check above and fail
    // only here.
    EXPECT_EQ(s->GetReadPos(), s->Size());

    std::string wrongKind = step;
    // 16 is the length of "ChapterVictory:5". Only the kind changes; the number behind the colon
    // stays, so the kind must be what is refused.
    wrongKind.replace(wrongKind.find("ChapterVictory:5"), 16, "ChapterWon:5");
    EXPECT_NE(compileErrors({{"guide_command", wrongKind}}).find("field \"condition\": expected \"\", or a kind"),
              std::string::npos);
}

// JsonCpp would convert 1 to true if asked for a bool, so the compiler has to look at the value's
// type before it reads it.
TEST(TablecErrorsTest, ABooleanFieldRefusesANumber) {
    const std::string errors = compileErrors(
        {{"animation", R"([{"index": 1, "name": "a", "count": 1, "per_interval": 0, "loop_interval": 0, "loop": 1}])"}});
    EXPECT_NE(errors.find("field \"loop\": expected true or false, found 1"), std::string::npos) << errors;
}

TEST(TablecErrorsTest, ACutFileNamesTheRecordAndFieldWhereItEnds) {
    tablec::Compiler compiler;
    Json::Value levels(Json::arrayValue);
    for (int level = 1; level <= 2; ++level) {
        Json::Value row;
        row["level"] = level;
        row["upgrade_gold_cost"] = 10;
        row["upgrade_time_cost"] = 0;
        levels.append(row);
    }
    compiler.addSource("skill_level", levels);
    std::map<std::string, std::vector<unsigned char>> outputs;
    std::vector<std::string> errors;
    ASSERT_TRUE(compiler.compile(outputs, errors));
    std::vector<unsigned char> bytes = outputs.at("skill_level.cfg");

    std::string json, error;
    // Time is the last field of a record, so dropping two bytes from the end cuts into that field
    // of record 2 and leaves everything before it whole.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 2);
    EXPECT_FALSE(tablec::decompile("skill_level", cut, json, error));
    EXPECT_EQ(error, "skill_level.cfg: record 2: the file ends inside field \"upgrade_time_cost\"");

    std::vector<unsigned char> longer = bytes;
    // The opposite case: both records read completely, and the one byte behind them is refused
    // instead of ignored.
    longer.push_back(0);
    EXPECT_FALSE(tablec::decompile("skill_level", longer, json, error));
    EXPECT_EQ(error, "skill_level.cfg: 1 bytes after the last record");
}

}  // namespace

TEST(TablecErrorsTest, ALanguageTextKeepsTheEnglishPlaceholdersOfItsKey) {
    const std::string english = R"({"format_level2": "Level %d", "item_desc201": "+%d%% for %d seconds.", "btn_buy": "Buy"})";
    struct Case {
        std::string texts;
        std::string message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {R"({"format_level2": "Stufe %3d", "item_desc201": "+%d%% für %d Sekunden.", "btn_buy": "Kaufen"})", ""},
        {R"({"format_level2": "Level %s"})",
         "language_2.json: key \"format_level2\": expected the placeholders of language_1.json's text \"Level %d\", "
         "found \"Level %s\""},
        {R"({"item_desc201": "%d seconds"})", "key \"item_desc201\": expected the placeholders of"},
        {R"({"btn_buy": "Buy %n"})", "key \"btn_buy\": expected the placeholders of language_1.json's text \"Buy\""},
        {R"({"extra_key": "%s more"})", "key \"extra_key\": expected no placeholders (language_1.json has no such key)"},
    };
    for (const Case& c : cases) {
        const std::string errors = compileErrors({{"language_1", english}, {"language_2", c.texts}});
        if (c.message.empty())
            EXPECT_EQ(errors, "") << c.texts;
        else
            EXPECT_NE(errors.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot:\n" << errors;
    }
    // Another language with nothing to compare with is refused, not taken on trust.
    EXPECT_NE(compileErrors({{"language_2", R"({"btn_buy": "Kaufen"})"}}).find("language_2.json: expected language_1.json"),
              std::string::npos);
}

TEST(TablecErrorsTest, OneCauseGivesOneLine) {
    const std::string animation =
        R"([{"index": 1, "name": "arrow", "count": 1, "per_interval": 0, "loop_interval": 0, "loop": false}])";
    std::string projectiles = "[";
    for (int i = 1; i <= 5; ++i)
        projectiles += std::string(i > 1 ? ", " : "") + R"({"projectile_name": "P)" + std::to_string(i) +
                       R"(", "speed": 1, "acceleration": 0, "animation_config_name": "arow", "projectile_type": "Normal", "waiting_time": 0})";
    projectiles += "]";
    // Five references to one name no record holds: one line, counting the others.
    EXPECT_EQ(compileErrors({{"projectile", projectiles}, {"animation", animation}}),
              "projectile.json: record 1 (projectile_name P1): field \"animation_config_name\": expected a name with a "
              "record in animation.json, found \"arow\" (and 4 more references to it)\n");
    // A table referred to that is absent, or not a list of records at all: one line for it.
    EXPECT_EQ(compileErrors({{"projectile", projectiles}}),
              "projectile.json: record 1 (projectile_name P1): field \"animation_config_name\": expected animation.json "
              "to be present (it is referred to)\n");
    EXPECT_EQ(compileErrors({{"projectile", projectiles}, {"animation", "{}"}}),
              "animation.json: expected an array of records, found {}\n");
}
