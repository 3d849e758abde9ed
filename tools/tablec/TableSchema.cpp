#include "TableSchema.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Battle/AnimationConfig.h"
#include "Data/AchievementConfig.h"
#include "Data/BuildingConfig.h"
#include "Data/CampaignChapter.h"
#include "Data/ChestConfig.h"
#include "Data/Condition.h"
#include "Data/CrusadeEventConfig.h"
#include "Data/GuideCommand.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemPrototype.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerLevelConfig.h"
#include "Data/PlayerLevelUnlockConfig.h"
#include "Data/ProjectileConfig.h"
#include "Data/SkillLevelConfig.h"
#include "Data/SkillPrototype.h"

namespace tablec {
namespace {

// The building names the game reads, from the first field of a building record.
const std::vector<std::string>& buildingTypes() { return BuildingConfig::layout().front().names; }
// conditionPartFits tries these in order, so the two-character operators must precede the single
// characters they contain. With "=" ahead of ">=", the part ">=5" would split into ">" and "5" and
// be refused.
const char* const kOperators[] = {">=", "<=", "!=", "=", "<", ">"};

// A whole decimal int of 32 bits, optionally signed.
bool isIntText(const std::string& text) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // The test of *end refuses trailing characters and texts without digits, such as "12a" or "-".
    // Where long has 64 bits, 3000000000 converts without an error, so the int limits are tested
    // too; where it has 32, errno reports the overflow, which is why it is cleared first. strtol
    // itself accepts a leading space or plus sign, hence the tests of the first character.
    return *end == '\0' && errno == 0 && value >= INT_MIN && value <= INT_MAX && text[0] != ' ' && text[0] != '+';
}

// Keeps empty pieces: "a;;b" gives "a", "" and "b", and a trailing separator adds an empty last
// piece. The empty text gives one empty piece, so callers may read the first element without a
// size check.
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

// "12,-5" fits, but "12, 5" does not, because isIntText refuses the space that starts the second
// piece.
std::string checkPoint(const std::string& text) {
    if (text.empty()) return "";
    const std::vector<std::string> pieces = split(text, ',');
    if (pieces.size() == 2 && isIntText(pieces[0]) && isIntText(pieces[1])) return "";
    return "\"x,y\" (two ints) or \"\"";
}

// Looks at the form alone, not at whether the file exists. A file name containing a colon gives
// more than two pieces and is refused.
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
    // The first operator in list order that occurs in the part settles the result; later ones are
    // not tried. For ">=3" the left side is empty and the right is "3", which fits a plain
    // condition, while a building level needs a known name on the left.
    for (const char* op : kOperators) {
        const size_t at = part.find(op);
        if (at == std::string::npos) continue;
        const std::string left = part.substr(0, at);
        const std::string right = part.substr(at + std::char_traits<char>::length(op));
        if (!isIntText(right)) return false;
        return building ? isOneOf(left, buildingTypes()) : left.empty();
    }
    // Without an operator, a bare building name fits a building level, and nothing fits the other
    // conditions.
    return building && isOneOf(part, buildingTypes());
}

// A plain condition such as ">=3;<10" passes part by part. An empty param or a trailing ";" leaves
// an empty part there, which is refused.
std::string checkConditionParam(const std::string& text, bool building) {
    for (const std::string& part : split(text, ';'))
        if (!conditionPartFits(part, building)) {
            return building ? "parts joined by \";\", each a building type with an operator (>=, <=, !=, =, <, >) "
                              "and an int, or the name alone"
                            : "parts joined by \";\", each an operator (>=, <=, !=, =, <, >) and an int";
        }
    return "";
}

// "" (none), or conditions joined by "&", each a kind, or a kind and an int joined by ":".
std::string checkGuideCondition(const std::string& text) {
    static const std::vector<std::string> kinds = {"EnableUpgradeBuilding", "EnableTrainingHero", "ChapterVictory",
                                                   "EnableClaimFreeChest", "FitUpgradingBuildingTip",
                                                   "AchicevementCompleted", "GoldmineUnlocked", "TroopsOnField",
                                                   "PlayerLevel", "TroopsAhead", "ChapterAtMost", "TroopsFull",
                                                   "BuildingRaised"};
    if (text.empty()) return "";
    bool fits = true;
    for (const std::string& condition : split(text, '&')) {
        const std::vector<std::string> pieces = split(condition, ':');
        fits = fits && !pieces.empty() && pieces.size() <= 2 && isOneOf(pieces[0], kinds) &&
               (pieces.size() == 1 || isIntText(pieces[1]));
    }
    if (fits) return "";
    std::string expected = "\"\", or a kind with an optional \":N\" (N an int), or such conditions joined by \"&\", the kind one of";
    for (const std::string& kind : kinds) expected += " " + kind;
    return expected;
}

// Traced on "1001_2:5;1002": the first item splits into "1001_2" and count "5", then into code
// "1001" and extra "2"; the second is a code alone. Unlike the checks that let an empty text
// through, this one refuses it, because the single empty item has no int code.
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

// What the compiler checks of a field beyond its kind; the field is named as in the JSON
// source, an entry field of a list as "list.field".
struct Rule {
    std::string field;
    std::function<void(Field&)> apply;
};

Rule unique(const std::string& name) {
    return {name, [](Field& field) { field.unique = true; }};
}
// A field holds one check, so a second such rule for the same field would replace the first.
Rule checkedBy(const std::string& name, TextCheck check) {
    return {name, [check](Field& field) { field.check = check; }};
}
Rule refersTo(const std::string& name, const std::string& table, const std::string& target, bool emptyAllowed) {
    // The strings are captured by value because the rule is applied after this function has
    // returned. The target is stored by name and not looked up here, so a table may refer to one
    // that is added later in makeTables.
    return {name, [=](Field& field) {
                field.refTable = table;
                field.refField = target;
                field.emptyAllowed = emptyAllowed;
            }};
}
// The empty text is one of the allowed names (the reader takes it for none).
Rule orEmpty(const std::string& name) {
    // Changes the description's own copy of the names, so the game's layout keeps its list.
    return {name, [](Field& field) { field.names.insert(field.names.begin(), std::string()); }};
}

// Resolves "heroes.prototype_id" by finding the list "heroes" and then searching its entry fields
// for "prototype_id". The pointer refers into the given vector, so it is valid only until that
// vector is resized.
Field* findField(std::vector<Field>& fields, const std::string& path) {
    const size_t dot = path.find('.');
    for (Field& field : fields) {
        if (field.name != path.substr(0, dot)) continue;
        return dot == std::string::npos ? &field : findField(field.sub, path.substr(dot + 1));
    }
    return nullptr;
}

// A table of records laid out as the game's reader reads them, with the compiler's checks.
Table records(const std::string& name, const std::string& keyField, const TableLayout& layout,
              const std::vector<Rule>& rules) {
    std::vector<Field> fields(layout.begin(), layout.end());
    for (const Rule& rule : rules) {
        Field* field = findField(fields, rule.field);
        // Rule names are written by hand in makeTables, so a mismatch with a layout is a
        // programming error. Since the tables are built together, renaming a layout field that a
        // rule uses stops the tool at the first lookup, whichever table was asked for.
        if (!field) {
            std::fprintf(stderr, "tablec: table %s has no field %s\n", name.c_str(), rule.field.c_str());
            std::abort();
        }
        rule.apply(*field);
    }
    return {name, Shape::Records, keyField, std::move(fields)};
}

// Tables without a unique rule on their key field, such as building, do not declare the key
// unique; the key field is named apart from that rule.
std::vector<Table> makeTables() {
    std::vector<Table> tables;
    tables.push_back({"key_value_int", Shape::IntMap, "", {}});
    tables.push_back({"key_value_string", Shape::StringMap, "", {}});
    tables.push_back({"language", Shape::LanguageMap, "", {}, false});

    // A hero may leave its projectile and skills empty, whereas a projectile below must name an
    // existing animation.
    tables.push_back(records("hero_prototype", "prototype_id", HeroPrototype::layout(),
                             {unique("prototype_id"), checkedBy("recommend_population", checkRecommendPopulation),
                              refersTo("projectile_cfg_name", "projectile", "projectile_name", true),
                              checkedBy("projectile_pos", checkPoint), checkedBy("attack_sounds", checkSound),
                              refersTo("skill1_flag", "skill_prototype", "flag_type", true),
                              refersTo("skill2_flag", "skill_prototype", "flag_type", true)}));
    tables.push_back(records("skill_prototype", "flag_type", SkillPrototype::layout(),
                             {unique("flag_type"), checkedBy("value1_growth", checkGrowth),
                              checkedBy("value2_growth", checkGrowth), checkedBy("value3_growth", checkGrowth),
                              orEmpty("fire_requirement_type")}));
    tables.push_back(records("skill_level", "level", SkillLevelConfig::layout(), {unique("level")}));
    tables.push_back(records("projectile", "projectile_name", ProjectileConfig::layout(),
                             {unique("projectile_name"), refersTo("animation_config_name", "animation", "name", false)}));
    tables.push_back(records("animation", "name", AnimationConfig::layout(), {unique("index"), unique("name")}));
    tables.push_back(records("building", "building_type", BuildingConfig::layout(), {}));
    tables.push_back(records("player_level", "level", PlayerLevelConfig::layout(), {}));
    tables.push_back(records("player_level_unlock", "level", PlayerLevelUnlockConfig::layout(), {}));
    tables.push_back(records("hero_card_level", "level", HeroCardLevelConfig::layout(), {}));
    tables.push_back(records("chest", "tier", ChestConfig::layout(), {}));
    tables.push_back(records("item_prototype", "prototype_id", ItemPrototype::layout(),
                             {unique("prototype_id"), orEmpty("sub_type")}));
    tables.push_back(records("achievement", "type_str", AchievementConfig::layout(), {checkedBy("rewards", checkRewards)}));
    tables.push_back(records("campaign_chapter", "chapter_id", CampaignChapter::layout(),
                             {refersTo("heroes.prototype_id", "hero_prototype", "prototype_id", false),
                              refersTo("items.prototype_id", "item_prototype", "prototype_id", false)}));
    tables.push_back(records("crusade_event", "tier", CrusadeEventConfig::layout(), {unique("tier")}));
    tables.push_back(records("pay_package", "id", PayPackageConfig::layout(),
                             {unique("id"), unique("google_play_code")}));
    tables.push_back(records("guide_command", "command_name", GuideCommand::layout(),
                             {checkedBy("condition", checkGuideCondition)}));
    return tables;
}

}  // namespace

// The entry fields are built by this same constructor, so lists nested inside lists are copied to
// their full depth.
Field::Field(const TableField& laidOut)
    : name(laidOut.name), kind(laidOut.kind), names(laidOut.names), sub(laidOut.entry.begin(), laidOut.entry.end()) {}

// The form of a param depends on the condition's type, which a TextCheck cannot see because it
// receives a single text. The check is therefore a function taking both, not a rule on the field.
std::string checkConditionParamOf(const std::string& type, const std::string& param) {
    return checkConditionParam(param, type == "BuildingLevel");
}

const std::vector<Table>& allTables() {
    // Built once and const afterwards, so pointers returned by findTable stay valid while the
    // program runs.
    static const std::vector<Table> tables = makeTables();
    return tables;
}

const Table* findTable(const std::string& stem) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "language_3" becomes "language", while other stems are looked up unchanged.
    const std::string name = stem.rfind("language_", 0) == 0 ? "language" : stem;
    for (const Table& table : allTables())
        if (table.name == name) return &table;
    return nullptr;
}

}  // namespace tablec
