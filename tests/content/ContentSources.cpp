/*
 * Reads the JSON tables and the language file from the source tree and answers the content tests'
 * lookups from memory. The first call of get() runs the constructor, which fills _tables and
 * _texts; later calls return the same const object. A file that cannot be read is reported as a
 * test failure and stays a null value, so loops over it run zero times. The free functions serve
 * the same tests: one reduces a format text to its conversion letters, the other maps skill kind
 * names to the numbers used in text keys and picture names.
 */
#include "ContentSources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace pmtest {

namespace {

// ADD_FAILURE is used because an ASSERT cannot stand in a function that returns a value. The
// failure is charged to whichever test happens to call ContentSources::get() first.
Json::Value readJson(const std::string& path) {
    std::ifstream in(path);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!in || !Json::parseFromStream(builder, in, &value, &errors)) {
        ADD_FAILURE() << "cannot read " << path << ": " << errors;
        return Json::Value();
    }
    return value;
}

// A table must be listed here to be loaded; table() answers an unlisted name with a null value and
// reports nothing.
const char* const kTables[] = {
    "key_value_int", "key_value_string", "hero_prototype", "skill_prototype", "skill_level",
    "projectile", "animation", "building", "player_level", "player_level_unlock",
    "hero_card_level", "chest", "item_prototype", "campaign_chapter", "crusade_event",
    "pay_package", "achievement", "guide_command",
};

}  // namespace

const ContentSources& ContentSources::get() {
    static const ContentSources sources;
    return sources;
}

ContentSources::ContentSources() {
    const std::string assets = std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/";
    for (const char* name : kTables) {
        _tables[name] = readJson(assets + "tables/" + name + ".json");
    }
    _texts = readJson(assets + "lang/language_1.json");
}

const Json::Value& ContentSources::table(const std::string& name) const {
    // Static, because the function returns a reference that must outlive the call.
    static const Json::Value none;
    auto it = _tables.find(name);
    return it == _tables.end() ? none : it->second;
}

std::set<int> ContentSources::intKeys(const std::string& name, const std::string& field) const {
    std::set<int> keys;
    for (const Json::Value& record : table(name)) {
        // A record without the field adds 0, since jsoncpp reads a null value as the integer 0.
        keys.insert(record[field].asInt());
    }
    return keys;
}

std::set<std::string> ContentSources::stringKeys(const std::string& name,
                                                 const std::string& field) const {
    std::set<std::string> keys;
    for (const Json::Value& record : table(name)) {
        keys.insert(record[field].asString());
    }
    return keys;
}

std::string printfConversions(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Steps past the '%' so that "%%" is consumed as a pair and its second half cannot start a
        // conversion.
        ++i;
        if (i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::strchr("-+ #0123456789.hlLqjzt", text[i]) != nullptr) ++i;
        // Flags, width, precision and length are skipped by now: "%.1f" adds "f" and "%lld" adds
        // "d". A space counts as a flag, so "100% sure" gives "s", while a text that ends in a
        // lone '%' adds nothing.
        if (i < text.size()) result += text[i];
    }
    return result;
}

const std::map<std::string, int>& skillKindNumbers() {
    static const std::map<std::string, int> kinds = {
        {"Shield", 1}, {"Bash", 2}, {"HammerClap", 3}, {"Arrows", 4}, {"ArcLightning", 5},
        {"ThunderClap", 6}, {"Taunt", 7}, {"DivineBlessing", 8}, {"FocusFire", 9},
        {"Immolation", 10}, {"FrostNova", 11}, {"Birstleback", 12}, {"Healing", 13},
        {"PoisonSting", 14}, {"LiquidFire", 15}, {"Bomb", 16}, {"ArcticBurn", 17}, {"Rabid", 18},
        {"RabidVampire", 19}, {"HealingWave", 20}, {"Vampire", 21}, {"GreatFortitute", 22},
        {"InnerVitality", 23}, {"ForkedLightning", 24}, {"SwingingAxe", 25}, {"Roar", 100},
    };
    return kinds;
}

}  // namespace pmtest
