/*
 * Turns five JSON arrays into the plain records the drawing code loops over, and collects sound
 * names on the way. The arrays are all read and checked before the first record is stored, so an
 * unreadable source leaves the tables as they were. Skill kinds get their number here by name, and
 * the choice of picture later rests on that number.
 */
#include "ContentTables.h"

#include <json/json.h>

#include <fstream>
#include <map>

namespace assetgen {

namespace {

// The stream is tested before parsing, so a file that cannot be opened gives an error with its
// path but no parser text.
bool readArray(const std::string& path, Json::Value& out, std::string& error) {
    std::ifstream in(path);
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!in || !Json::parseFromStream(builder, in, &out, &errors) || !out.isArray()) {
        error = path + ": not a readable JSON array " + errors;
        return false;
    }
    return true;
}

}  // namespace

int skillKindNumber(const std::string& kind) {
    static const std::map<std::string, int> kinds = {
        {"Shield", 1}, {"Bash", 2}, {"HammerClap", 3}, {"Arrows", 4}, {"ArcLightning", 5},
        {"ThunderClap", 6}, {"Taunt", 7}, {"DivineBlessing", 8}, {"FocusFire", 9},
        {"Immolation", 10}, {"FrostNova", 11}, {"Birstleback", 12}, {"Healing", 13},
        {"PoisonSting", 14}, {"LiquidFire", 15}, {"Bomb", 16}, {"ArcticBurn", 17}, {"Rabid", 18},
        {"RabidVampire", 19}, {"HealingWave", 20}, {"Vampire", 21}, {"GreatFortitute", 22},
        {"InnerVitality", 23}, {"ForkedLightning", 24}, {"SwingingAxe", 25}, {"Roar", 100},
    };
    // Names are compared letter by letter, so a key respelled here no longer matches a flag_type
    // that keeps the old spelling. An unknown name gives 0.
    auto it = kinds.find(kind);
    return it == kinds.end() ? 0 : it->second;
}

bool ContentTables::load(const std::string& dir, std::string& error) {
    Json::Value heroRows, skillRows, animationRows, itemRows, packageRows;
    if (!readArray(dir + "/hero_prototype.json", heroRows, error) ||
        !readArray(dir + "/skill_prototype.json", skillRows, error) ||
        !readArray(dir + "/animation.json", animationRows, error) ||
        !readArray(dir + "/item_prototype.json", itemRows, error) ||
        !readArray(dir + "/pay_package.json", packageRows, error)) {
        return false;
    }
    // Rows are appended, so a second load into the same object would list everything twice.
    for (const Json::Value& row : heroRows) {
        HeroArt hero;
        hero.id = row["prototype_id"].asInt();
        hero.flag = row["flag"].asString();
        hero.title = row["title"].asInt();
        // A range of 100 is still melee and 101 is ranged. A row without attack_range reads as 0
        // and so counts as melee.
        hero.melee = row["attack_range"].asInt() < 101;
        hero.height = row["height"].asInt();
        hero.projectile = row["projectile_cfg_name"].asString();
        const std::string sound = row["attack_sounds"].asString();
        // "hit:3" is stored as "hit". Without a colon, find returns npos and substr keeps the
        // whole text.
        if (!sound.empty()) sounds.insert(sound.substr(0, sound.find(':')));
        heroes.push_back(hero);
    }
    for (const Json::Value& row : skillRows) {
        SkillArt skill;
        skill.kind = row["flag_type"].asString();
        skill.number = skillKindNumber(skill.kind);
        skill.armature = row["effect_armature_name"].asString();
        for (const char* field : {"sounds1_file_name", "sounds2_file_name"}) {
            if (!row[field].asString().empty()) sounds.insert(row[field].asString());
        }
        skills.push_back(skill);
    }
    for (const Json::Value& row : animationRows) {
        animations.push_back({row["name"].asString(), row["count"].asInt()});
    }
    for (const Json::Value& row : itemRows) items.push_back(row["prototype_id"].asInt());
    for (const Json::Value& row : packageRows) {
        packages.push_back({row["id"].asInt(), row["package_type"].asString() == "Gold"});
    }
    return true;
}

}  // namespace assetgen
