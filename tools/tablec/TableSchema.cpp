#include "TableSchema.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace tablec {
namespace {

const std::vector<std::string> kSkillKinds = {
    "Shield",     "Bash",        "HammerClap",   "Arrows",       "ArcLightning",   "ThunderClap",    "Taunt",
    "DivineBlessing", "FocusFire", "Immolation", "FrostNova",    "Birstleback",    "Healing",        "PoisonSting",
    "LiquidFire", "Bomb",        "ArcticBurn",   "Rabid",        "RabidVampire",   "HealingWave",    "Vampire",
    "GreatFortitute", "InnerVitality", "ForkedLightning", "SwingingAxe", "Roar"};
const std::vector<std::string> kBuildingTypes = {"EnergyGenerator", "House", "Tavern", "Altar", "Castle"};
const std::vector<std::string> kConditionTypes = {"BuildingLevel",    "PlayerLevel",     "HeroCardSortCount",
                                                  "HeroCardMaxLevel", "ChapterComplete", "StarReward"};
const char* const kOperators[] = {">=", "<=", "!=", "=", "<", ">"};

// A whole decimal int of 32 bits, optionally signed.
bool isIntText(const std::string& text) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    return *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX && text[0] != ' ' && text[0] != '+';
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

bool isOneOf(const std::string& text, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (text == name) return true;
    return false;
}

std::string checkRecommendPopulation(const std::string& text) {
    if (text.empty() || text == "AltarHero") return "";
    const std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() == 2 && pieces[0] == "PowerRatio" && isIntText(pieces[1])) return "";
    return "\"PowerRatio:N\" (N an int), \"AltarHero\" or \"\"";
}

std::string checkPoint(const std::string& text) {
    if (text.empty()) return "";
    const std::vector<std::string> pieces = split(text, ',');
    if (pieces.size() == 2 && isIntText(pieces[0]) && isIntText(pieces[1])) return "";
    return "\"x,y\" (two ints) or \"\"";
}

std::string checkSound(const std::string& text) {
    if (text.empty()) return "";
    const std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() == 2 && !pieces[0].empty() && isIntText(pieces[1])) return "";
    return "\"file:time\" (time an int) or \"\"";
}

std::string checkGrowth(const std::string& text) {
    if (text == "Percent" || isIntText(text)) return "";
    return "\"Percent\" or an int text";
}

// One part of a condition: an operator and an int, after a building name for building levels.
bool conditionPartFits(const std::string& part, bool building) {
    for (const char* op : kOperators) {
        const size_t at = part.find(op);
        if (at == std::string::npos) continue;
        const std::string left = part.substr(0, at);
        const std::string right = part.substr(at + std::char_traits<char>::length(op));
        if (!isIntText(right)) return false;
        return building ? isOneOf(left, kBuildingTypes) : left.empty();
    }
    return building && isOneOf(part, kBuildingTypes);
}

std::string checkConditionParam(const std::string& text, bool building) {
    for (const std::string& part : split(text, ';'))
        if (!conditionPartFits(part, building)) {
            return building ? "parts joined by \";\", each a building type with an operator (>=, <=, !=, =, <, >) "
                              "and an int, or the name alone"
                            : "parts joined by \";\", each an operator (>=, <=, !=, =, <, >) and an int";
        }
    return "";
}

// "" (none), a kind, or a kind and an int joined by ":".
std::string checkGuideCondition(const std::string& text) {
    static const std::vector<std::string> kinds = {"EnableUpgradeBuilding", "EnableTrainingHero", "ChapterVictory",
                                                   "EnableClaimFreeChest", "FitUpgradingBuildingTip",
                                                   "AchicevementCompleted", "GoldmineUnlocked"};
    if (text.empty()) return "";
    const std::vector<std::string> pieces = split(text, ':');
    if (pieces.size() <= 2 && isOneOf(pieces[0], kinds) && (pieces.size() == 1 || isIntText(pieces[1]))) return "";
    std::string expected = "\"\", or a kind with an optional \":N\" (N an int), the kind one of";
    for (const std::string& kind : kinds) expected += " " + kind;
    return expected;
}

std::string checkRewards(const std::string& text) {
    for (const std::string& item : split(text, ';')) {
        const std::vector<std::string> countSplit = split(item, ':');
        if (countSplit.size() > 2 || (countSplit.size() == 2 && !isIntText(countSplit[1])))
            return "items CODE[_EXTRA][:COUNT] joined by \";\"";
        const std::vector<std::string> codeSplit = split(countSplit[0], '_');
        if (codeSplit.size() > 2 || !isIntText(codeSplit[0]) || (codeSplit.size() == 2 && !isIntText(codeSplit[1])))
            return "items CODE[_EXTRA][:COUNT] joined by \";\"";
    }
    return "";
}

Field masked(const std::string& name) { return Field{name, Kind::MaskedInt}; }
Field plain(const std::string& name) { return Field{name, Kind::PlainInt}; }
Field text1(const std::string& name) { return Field{name, Kind::Text1}; }
Field enumOf(const std::string& name, std::vector<std::string> names) {
    Field field{name, Kind::Enum};
    field.names = std::move(names);
    return field;
}
Field checked(const std::string& name, TextCheck check) {
    Field field{name, Kind::Text1};
    field.check = std::move(check);
    return field;
}
Field ref(Field field, const std::string& table, const std::string& target, bool emptyAllowed) {
    field.refTable = table;
    field.refField = target;
    field.emptyAllowed = emptyAllowed;
    return field;
}
Field unique(Field field) {
    field.unique = true;
    return field;
}

// The condition list of buildings and achievements; the param's form depends on the type.
Field conditionList(const std::string& name) {
    Field field{name, Kind::List};
    field.sub = {enumOf("type", kConditionTypes), Field{"param", Kind::Text2}};
    return field;
}

std::vector<Table> makeTables() {
    std::vector<Table> tables;
    tables.push_back({"key_value_int", Shape::IntMap, "", {}});
    tables.push_back({"key_value_string", Shape::StringMap, "", {}});
    tables.push_back({"language", Shape::LanguageMap, "", {}, false});

    tables.push_back({"hero_prototype", Shape::Records, "prototype_id",
                      {unique(masked("prototype_id")), masked("title"), masked("attack_range"), masked("body_range"),
                       masked("height"), masked("attack_pre_time"), masked("attack_after_time"), masked("move_speed"),
                       masked("training_cd"), masked("train_energy_cost"), text1("flag"), masked("population"),
                       checked("recommend_population", checkRecommendPopulation), masked("hp_base"),
                       masked("attack_base"), masked("armor_base"),
                       ref(text1("projectile_cfg_name"), "projectile", "projectile_name", true),
                       checked("projectile_pos", checkPoint), checked("attack_sounds", checkSound),
                       ref(text1("skill1_flag"), "skill_prototype", "flag_type", true),
                       ref(text1("skill2_flag"), "skill_prototype", "flag_type", true), masked("tier")}});
    tables.push_back({"skill_prototype", Shape::Records, "flag_type",
                      {unique(enumOf("flag_type", kSkillKinds)), text1("effect_armature_name"), masked("pre_time"),
                       masked("after_time"), masked("fire_time"), masked("dismiss_time"), masked("duration"),
                       masked("black_effect_time"), masked("value1"), checked("value1_growth", checkGrowth),
                       masked("value2"), checked("value2_growth", checkGrowth), masked("value3"),
                       checked("value3_growth", checkGrowth),
                       enumOf("fire_requirement_type",
                              {"", "PlayingAttack", "PlayingAttackTargetHero", "ExceptDefenseState"}),
                       Field{"initiative", Kind::Bool}, masked("skill_power"), masked("skill_range"),
                       text1("sounds1_file_name"), text1("sounds2_file_name")}});
    tables.push_back({"skill_level", Shape::Records, "level",
                      {unique(masked("level")), masked("upgrade_gold_cost"), masked("upgrade_time_cost")}});
    tables.push_back({"projectile", Shape::Records, "projectile_name",
                      {unique(text1("projectile_name")), masked("speed"), masked("acceleration"),
                       ref(text1("animation_config_name"), "animation", "name", false),
                       enumOf("projectile_type", {"Normal", "Parabola", "ArcLighting", "ForkedLighting"}),
                       masked("waiting_time")}});
    tables.push_back({"animation", Shape::Records, "name",
                      {unique(plain("index")), unique(text1("name")), plain("count"), plain("per_interval"),
                       plain("loop_interval"), Field{"loop", Kind::Bool}}});
    tables.push_back({"building", Shape::Records, "building_type",
                      {enumOf("building_type", kBuildingTypes), masked("level"), masked("time_need"),
                       masked("energy_cost"), masked("energy_gen_speed"), masked("population_capacity"),
                       masked("player_level_requirement"), conditionList("upgrade_conditions")}});
    tables.push_back({"player_level", Shape::Records, "level",
                      {masked("level"), Field{"exp_to_next_level", Kind::MaskedLong},
                       Field{"total_exp_to_next_level", Kind::MaskedLong}, masked("gold_gen_per_hour"),
                       masked("gold_storage_capacity")}});
    tables.push_back({"player_level_unlock", Shape::Records, "level",
                      {masked("level"), masked("altar_hero_count"), masked("tavern_hero_count")}});
    tables.push_back({"hero_card_level", Shape::Records, "level",
                      {masked("level"), enumOf("card_sort", {"W", "G", "B", "P"}), masked("upgrade_card_count_need"),
                       masked("upgrade_gold_cost"), masked("upgrade_time_cost")}});
    tables.push_back({"chest", Shape::Records, "tier",
                      {masked("tier"), masked("quality"), masked("white_card_count"), masked("white_card_sort_count"),
                       masked("green_card_count"), masked("green_card_sort_count"), masked("blue_card_count"),
                       masked("blue_card_sort_count"), masked("purple_card_count"), masked("purple_card_sort_count")}});
    tables.push_back({"item_prototype", Shape::Records, "prototype_id",
                      {unique(masked("prototype_id")),
                       enumOf("type", {"KeyPackage", "ReplayCapacity", "ChestSlotUnlock", "Battle", "Chest"}),
                       enumOf("sub_type", {"", "EnergyGenSpeedup", "AttackSpeedup", "AttackUp", "ArmorUp", "HpRecovery"}),
                       masked("diamond_price"), masked("gold_price"), masked("energy_cost"), masked("using_cd"),
                       masked("value1"), masked("value2")}});
    Field rewards = checked("rewards", checkRewards);
    tables.push_back({"achievement", Shape::Records, "type_str",
                      {text1("type_str"), masked("index"), conditionList("conditions"), rewards}});
    Field heroes{"heroes", Kind::List};
    heroes.sub = {ref(masked("prototype_id"), "hero_prototype", "prototype_id", false), masked("level")};
    Field items{"items", Kind::List};
    items.sub = {ref(plain("prototype_id"), "item_prototype", "prototype_id", false), plain("count")};
    tables.push_back({"campaign_chapter", Shape::Records, "chapter_id",
                      {masked("chapter_id"), masked("tier"), masked("energy_gen_buff"), masked("chapter_level"),
                       masked("hp_buff"), heroes, items}});
    tables.push_back({"crusade_event", Shape::Records, "tier",
                      {unique(masked("tier")), masked("min_level"), masked("max_level"), masked("event5_gold_reward"),
                       masked("event10_gold_reward"), masked("event15_gold_reward"),
                       masked("event20_diamond_reward")}});
    tables.push_back({"pay_package", Shape::Records, "id",
                      {unique(masked("id")), enumOf("package_type", {"Gold", "Diamond"}), masked("count"),
                       text1("price_in_usd"), masked("base_count"), unique(text1("google_play_code")),
                       text1("app_store_code")}});
    tables.push_back({"guide_command", Shape::Records, "command_name",
                      {text1("command_name"), masked("parent_id"), masked("id"), text1("text_key"),
                       text1("touch_node_name"), checked("condition", checkGuideCondition),
                       Field{"battlefield", Kind::Bool}, text1("save_flag"), Field{"novice", Kind::Bool},
                       masked("touch_area_type")}});
    return tables;
}

}  // namespace

std::string checkConditionParamOf(const std::string& type, const std::string& param) {
    return checkConditionParam(param, type == "BuildingLevel");
}

const std::vector<Table>& allTables() {
    static const std::vector<Table> tables = makeTables();
    return tables;
}

const Table* findTable(const std::string& stem) {
    const std::string name = stem.rfind("language_", 0) == 0 ? "language" : stem;
    for (const Table& table : allTables())
        if (table.name == name) return &table;
    return nullptr;
}

}  // namespace tablec
