// Every file the game, its tables and its layouts name is in the built package: a missing
// picture or sound is a fault a player sees (or hears). Armatures read with the engine's reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "ContentSources.h"
#include "engine/armature/ArmatureData.h"
#include "support/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using pmtest::ContentSources;

// A file that cannot be opened gives an empty string and no failure, so callers notice it through
// what they then fail to find in the text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Lookups in the built package, shared by the tests below. Most checks are EXPECTs, so that one
// run reports as many missing files as possible.
class PackageFiles : public ::testing::Test {
protected:
    static std::string package() { return pmtest::builtPackageDir(); }

    // Found as the game finds it: from the package root, or below "studio" (the search path);
    // sounds below their two folders.
    static bool exists(const std::string& name) {
        // The extension picks the folder. A sound is looked for in its own folder alone, without
        // falling back to the package root.
        const std::string ext = fs::path(name).extension().string();
        if (ext == ".wav") return fs::is_regular_file(package() + "/sounds/effect/" + name);
        if (ext == ".mp3") return fs::is_regular_file(package() + "/sounds/music/" + name);
        // "Gray.shader" is looked up as "shader/Gray.shader". A name that already has a folder,
        // such as "shader/Gray.shader", goes on to the general lookup below.
        if (ext == ".shader" && name.find('/') == std::string::npos) {
            return fs::is_regular_file(package() + "/shader/" + name);  // a program named by its file
        }
        // Lets a picture be named either way: "studio/common/item_selected1.png" is matched from
        // the root, and a bare "img_gold.png" may lie in the root or in "studio".
        return fs::is_regular_file(package() + "/" + name) || fs::is_regular_file(package() + "/studio/" + name);
    }

    // Searches the plist as plain text instead of parsing it. Keys that end in ".png" are taken as
    // frame names, and other keys are passed over. An unreadable sheet gives an empty set, so the
    // frame checks that use it fail.
    static std::set<std::string> sheetFrames(const std::string& plist) {
        std::set<std::string> frames;
        const std::string text = readFile(package() + "/" + plist);
        const std::regex key(R"(<key>([^<]+\.png)</key>)");
        // text and key are named variables because the iterator refers to them throughout the
        // loop.
        for (std::sregex_iterator m(text.begin(), text.end(), key), end; m != end; ++m) {
            frames.insert((*m)[1].str());
        }
        return frames;
    }

    const ContentSources& sources() { return ContentSources::get(); }
};

TEST_F(PackageFiles, NamesOfTheScreensAndTheBattleExist) {
    const char* const names[] = {
        "closebtn1_n.png", "studio/common/item_selected1.png", "img_white.png", "img_white_dot.png",
        "img_gold_small.png", "img_diamond_small.png", "img_key_small2.png", "img_gold.png",
        "img_diamond.png", "img_star_o.png", "img_star_s.png", "img_star_large_s.png",
        "img_dot_o.png", "img_dot_s.png", "img_progress1.png", "img_progress2.png",
        "img_progress3.png", "img_progress4.png", "img_arrow_blue.png", "img_arrow_green.png",
        "img_lock1.png", "img_lock2.png", "img_chest_bg1.png", "img_chest_bg2.png",
        "img_altar_bg1.png", "img_altar_bg2.png", "img_altar_bg_locked.png", "img_tavern_bg1.png",
        "img_tavern_bg2.png", "img_tavern_bg_locked.png", "img_chapter.png", "img_chapter_dark.png",
        "img_guide_circle.png", "img_guide_finger.png", "img_max_level_flag.png",
        "label_diamond_shop.png", "label_gold_shop.png", "chest_icon_gold.png",
        "studio/scene/battle_scene_bg.jpg", "battle_castle.png", "battle_hp_bg.png",
        "battle_hp_a.png", "battle_hp_b.png", "battle_hp_w.png", "battle_victory_light.png",
        "battleui_x1.png", "battleui_x2.png", "battleui_x4.png", "battleui_circle_red.png",
        "battleui_circle_yellow.png", "studio/ui_battle.plist", "studio/ui_guide.plist",
        "animation/battle_animation.plist", "animation/battle_animation.png",
        "animation/projectile1.plist", "animation/projectile1.png", "fonts/BoldFont2.fnt",
        "studio/fonts/BattleBloodDecreaseFont.fnt", "studio/fonts/BattleBloodIncreaseFont.fnt",
        "shader/Bright.shader", "shader/Gray.shader", "main_music.mp3", "battle_music.mp3",
        "ui_btn_click1.wav", "ui_btn_click2.wav", "battle_start.wav", "battle_attack.wav",
        "battle_defense.wav", "battle_energy_enough1.wav", "battle_energy_enough2.wav",
        "battle_start_upgrading.wav", "battle_use_item.wav", "battle_castle_destroyed.wav",
        "battle_star_reward.wav", "battle_victory.wav", "battle_defeat.wav", "chest_open.wav",
        "get_gold.wav", "get_diamond.wav", "get_items.wav", "get_keys.wav", "start_upgrading.wav",
        "upgrade_finish.wav"};
    for (const char* name : names) EXPECT_TRUE(exists(name)) << name;
    for (const char* title : {"white", "green", "blue", "purple"}) {
        EXPECT_TRUE(exists(std::string("card_level_bg_") + title + ".png")) << title;
        EXPECT_TRUE(exists(std::string("hero_name_bg_") + title + ".png")) << title;
    }
    for (int type = 1; type <= 5; ++type) EXPECT_TRUE(exists("icon_building_" + std::to_string(type) + ".png"));
    // The same qualities for which the text tests require a "chest_" text; a new quality belongs
    // in both lists.
    for (int quality : {0, 1, 5, 10, 15, 20, 101, 102, 103, 104}) {
        EXPECT_TRUE(exists("chest_icon" + std::to_string(quality) + ".png")) << quality;
    }
}

TEST_F(PackageFiles, EveryRecordHasItsPicturesAndSounds) {
    for (const Json::Value& hero : sources().table("hero_prototype")) {
        const std::string flag = hero["flag"].asString();
        EXPECT_TRUE(exists("studio/hero_icon/hero_icon_" + flag + ".png")) << flag;
        const std::string sound = hero["attack_sounds"].asString();
        // An empty field means there is no file to look for. Otherwise the part before the first
        // ':' is the file name; with no ':' in it, find() returns npos and substr() keeps the
        // whole string.
        if (!sound.empty()) {
            EXPECT_TRUE(exists(sound.substr(0, sound.find(':')))) << sound;
        }
    }
    for (const Json::Value& skill : sources().table("skill_prototype")) {
        // Pictures go by the kind's number, not by its name: "Shield" needs "skill_icon1.png".
        // at() throws on a flag_type that skillKindNumbers() does not know, which fails the test
        // at that record.
        const int kind = pmtest::skillKindNumbers().at(skill["flag_type"].asString());
        EXPECT_TRUE(exists("skill_icon" + std::to_string(kind) + ".png")) << kind;
        for (const char* field : {"sounds1_file_name", "sounds2_file_name"}) {
            const std::string sound = skill[field].asString();
            if (!sound.empty()) {
                EXPECT_TRUE(exists(sound)) << sound;
            }
        }
    }
    for (const Json::Value& item : sources().table("item_prototype")) {
        EXPECT_TRUE(exists("item_icon" + item["prototype_id"].asString() + ".png"));
    }
    for (const Json::Value& pack : sources().table("pay_package")) {
        // Any package_type other than "Gold" is looked up among the diamond pictures.
        const std::string kind = pack["package_type"].asString() == "Gold" ? "gold" : "diamond";
        // The last digit of the id picks the picture, so a gold pack with id 12 would need
        // "img_payment_gold2.png".
        EXPECT_TRUE(exists("img_payment_" + kind + std::to_string(pack["id"].asInt() % 10) + ".png"));
    }
    // Frame i of a record is "NAME_i.png" in one of the battle's sheets.
    std::set<std::string> frames = sheetFrames("animation/battle_animation.plist");
    const std::set<std::string> more = sheetFrames("animation/projectile1.plist");
    // The sheets are merged because an animation's record does not say which of the two holds its
    // frames.
    frames.insert(more.begin(), more.end());
    for (const Json::Value& a : sources().table("animation")) {
        const std::string name = a["name"].asString();
        // Frames count from 1 up to and including count: a count of 3 needs "NAME_1.png",
        // "NAME_2.png" and "NAME_3.png". A count of 0 asks for nothing.
        for (int i = 1; i <= a["count"].asInt(); ++i) {
            EXPECT_TRUE(frames.count(name + "_" + std::to_string(i) + ".png")) << name << " " << i;
        }
        // A single-frame animation must be present under both names, "NAME_1.png" from the loop
        // above and plain "NAME.png".
        if (a["count"].asInt() == 1) {
            EXPECT_TRUE(frames.count(name + ".png")) << name;
        }
    }
}

TEST_F(PackageFiles, ArmaturesReadWithTheirMovementsAndPictures) {
    // Each armature with the movements it must have. Effects and banners get an empty list, which
    // leaves them with the general demand for at least one movement.
    std::vector<std::pair<std::string, std::vector<std::string>>> armatures;
    for (const Json::Value& hero : sources().table("hero_prototype")) {
        armatures.push_back({"hero_" + hero["flag"].asString(),
                             {"idle", "walk", "attack", "die", "skill1", "skill2"}});
    }
    for (const Json::Value& skill : sources().table("skill_prototype")) {
        armatures.push_back({skill["effect_armature_name"].asString(), {}});
    }
    for (const char* name : {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"}) {
        armatures.push_back({name, {}});
    }
    for (const auto& entry : armatures) {
        // Adds the armature's name to the failures reported in this pass, since most of the checks
        // below do not print it.
        SCOPED_TRACE(entry.first);
        const std::string stem = "armature/" + entry.first + "_output/" + entry.first;
        // An ASSERT here or at the parse ends the whole test, so the armatures after a broken one
        // are not looked at in that run.
        ASSERT_TRUE(exists(stem + ".png"));
        const std::string xml = readFile(package() + "/" + stem + ".xml");
        eng::ArmatureData data;
        std::string error;
        // The parser is given a pointer and a length into xml, which stays alive until the end of
        // the pass. On failure, error supplies the message.
        ASSERT_TRUE(eng::parseArmatureXml(xml.data(), xml.size(), data, error)) << error;
        EXPECT_FALSE(data.movements.empty());
        // movement() gives a null pointer for a name the armature does not have.
        for (const std::string& movement : entry.second) EXPECT_NE(data.movement(movement), nullptr) << movement;
        const std::set<std::string> frames = sheetFrames(stem + ".plist");
        for (const eng::BoneData& bone : data.bones) {
            // A bone may have no picture of its own; one that names a picture must find it in the
            // sheet lying next to the xml.
            if (!bone.image.empty()) {
                EXPECT_TRUE(frames.count(bone.image)) << bone.image;
            }
        }
    }
}

TEST_F(PackageFiles, PicturesOfTheLayoutsExist) {
    // A set, so a picture used by many layouts is looked up and reported once.
    std::set<std::string> names;
    // Visits a JSON value and everything nested in it. It is a std::function captured by reference
    // because the lambda has to call itself, which it could not do through an auto variable.
    const std::function<void(const Json::Value&)> walk = [&](const Json::Value& v) {
        if (v.isString()) {
            const std::string ext = fs::path(v.asString()).extension().string();
            // Strings are recognised as pictures by their ending alone, whatever member they
            // belong to; the rest are ignored.
            if (ext == ".png" || ext == ".jpg") names.insert(v.asString());
        } else if (v.isArray() || v.isObject()) {
            // Iterating over an object gives its member values, so the member names are not
            // examined.
            for (const Json::Value& child : v) walk(child);
        }
    };
    // Reads the folder itself and does not go down into subfolders.
    for (const auto& entry : fs::directory_iterator(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/layouts")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        Json::Value root;
        Json::CharReaderBuilder builder;
        std::string errors;
        // Stops at a layout that cannot be read, since its pictures would otherwise go unchecked
        // without notice.
        ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << entry.path() << errors;
        walk(root);
    }
    for (const std::string& name : names) EXPECT_TRUE(exists(name)) << name;
}

// Takes string literals that consist entirely of a file name with a known ending. The character
// class has no '%', so a pattern like "icon%d.png" does not match. The raw string needs its "re"
// delimiter because the pattern itself contains a bracket followed by a quote.
TEST_F(PackageFiles, FilesNamedInTheCodeExist) {
    // Whole names only; names with a number filled in are covered by the record checks above.
    const std::regex literal(R"re("([A-Za-z0-9_/.]+\.(png|jpg|plist|wav|mp3|fnt|shader))")re");
    for (const auto& entry : fs::recursive_directory_iterator(std::string(PEBBLEMARCH_SOURCE_DIR) + "/Classes")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        // Comments may show example names; only the code's own strings count.
        const std::string source = std::regex_replace(readFile(entry.path().string()), std::regex("//[^\n]*"), "");
        // Group 1 is the name without its quotes. Just the "//" comments were removed, so a quoted
        // name inside a block comment is still looked up.
        for (std::sregex_iterator m(source.begin(), source.end(), literal), end; m != end; ++m) {
            const std::string name = (*m)[1].str();
            // A piece such as "_n.png" is skipped because it is no complete name. The pattern
            // demands at least one character before the ending, so front() always has one to read.
            if (name.front() == '.' || name.front() == '_') continue;  // a suffix being joined on
            EXPECT_TRUE(exists(name)) << name << " named in " << entry.path().filename().string();
        }
    }
}

}  // namespace
