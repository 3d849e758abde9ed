/*
 * Loads one skill kind from its table record and computes its three values for any level. Names
 * are translated through one kind table, which serves both the record layout and the lookup. Each
 * value comes with a growth text that selects either compound or fixed growth, and loading splits
 * that text into a flag and a number. The level getters then unmask the base and the growth and
 * pass them to one shared formula.
 */
#include "Data/SkillPrototype.h"

#include <cstdlib>
#include <iterator>
#include <vector>

#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/GameHelper.h"
#include "Utils/Utils.h"

namespace {
// Pairs a table name with its kind number, since the numbers do not simply follow the position.
struct SkillKindName {
    const char* name;
    int type;
};
// The number is stored explicitly because of entries like Roar, the 26th in the list but kind 100.
// A new kind needs an entry here to be both listed in the layout and found by name.
const SkillKindName kSkillKinds[] = {
    {"Shield", SkillShield},
    {"Bash", SkillBash},
    {"HammerClap", SkillHammerClap},
    {"Arrows", SkillArrows},
    {"ArcLightning", SkillArcLightning},
    {"ThunderClap", SkillThunderClap},
    {"Taunt", SkillTaunt},
    {"DivineBlessing", SkillDivineBlessing},
    {"FocusFire", SkillFocusFire},
    {"Immolation", SkillImmolation},
    {"FrostNova", SkillFrostNova},
    {"Birstleback", SkillBirstleback},
    {"Healing", SkillHealing},
    {"PoisonSting", SkillPoisonSting},
    {"LiquidFire", SkillLiquidFire},
    {"Bomb", SkillBomb},
    {"ArcticBurn", SkillArcticBurn},
    {"Rabid", SkillRabid},
    {"RabidVampire", SkillRabidVampire},
    {"HealingWave", SkillHealingWave},
    {"Vampire", SkillVampire},
    {"GreatFortitute", SkillGreatFortitute},
    {"InnerVitality", SkillInnerVitality},
    {"ForkedLightning", SkillForkedLightning},
    {"SwingingAxe", SkillSwingingAxe},
    {"Roar", SkillRoar},
};
// In the order of FireRequirementType without its leading kNoRequirement, so each index is one
// less than its enum value.
const char* const kFireRequirementNames[] = {"PlayingAttack", "PlayingAttackTargetHero", "ExceptDefenseState"};

// Builds the layout's list of names from the kind table, which keeps it in step with the lookup.
std::vector<std::string> skillKindNames() {
    std::vector<std::string> names;
    for (const SkillKindName& kind : kSkillKinds) names.push_back(kind.name);
    return names;
}
}  // namespace

SkillPrototype* SkillPrototype::createWithByteStream(ByteStream* stream) {
    return TableRead::create<SkillPrototype>(stream);
}

const TableLayout& SkillPrototype::layout() {
    // Built once, on the first call, and shared by later ones; callers get a reference to this
    // static object.
    static const TableLayout fields = {
        {"flag_type", TableFieldKind::Enum, skillKindNames()},
        {"effect_armature_name", TableFieldKind::Text1},
        {"pre_time", TableFieldKind::MaskedInt},
        {"after_time", TableFieldKind::MaskedInt},
        {"fire_time", TableFieldKind::MaskedInt},
        {"dismiss_time", TableFieldKind::MaskedInt},
        {"duration", TableFieldKind::MaskedInt},
        {"black_effect_time", TableFieldKind::MaskedInt},
        {"value1", TableFieldKind::MaskedInt},
        {"value1_growth", TableFieldKind::Text1},
        {"value2", TableFieldKind::MaskedInt},
        {"value2_growth", TableFieldKind::Text1},
        {"value3", TableFieldKind::MaskedInt},
        {"value3_growth", TableFieldKind::Text1},
        {"fire_requirement_type",
         TableFieldKind::Enum,
         {std::begin(kFireRequirementNames), std::end(kFireRequirementNames)}},
        {"initiative", TableFieldKind::Bool},
        {"skill_power", TableFieldKind::MaskedInt},
        {"skill_range", TableFieldKind::MaskedInt},
        {"sounds1_file_name", TableFieldKind::Text1},
        {"sounds2_file_name", TableFieldKind::Text1},
    };
    return fields;
}

bool SkillPrototype::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    // A name outside the kind table leaves the record with kind 0, SkillNone.
    setFlagType(getSkillFlagTypeWithStr(in.text("flag_type")));
    setEffectArmatureName(in.text("effect_armature_name"));
    _preTime = in.word("pre_time");
    _afterTime = in.word("after_time");
    _fireTime = in.word("fire_time");
    _dismissTime = in.word("dismiss_time");
    _duration = in.word("duration");
    _blackEffectTime = in.word("black_effect_time");
    _value1 = in.word("value1");
    // Sets both the percent flag and the growth of value 1 from one text field; values 2 and 3
    // follow the same pattern.
    readGrowth(in.text("value1_growth"), _value1Percent, _value1Growth);
    _value2 = in.word("value2");
    readGrowth(in.text("value2_growth"), _value2Percent, _value2Growth);
    _value3 = in.word("value3");
    readGrowth(in.text("value3_growth"), _value3Percent, _value3Growth);
    const int requirement = getFireRequirementTypeWithStr(in.text("fire_requirement_type"));
    // The lookup's -1 is not a member of the enum, so an unknown text is stored as no requirement.
    setFireRequirementType(requirement < 0 ? kNoRequirement : requirement);
    _initiativeSkill = in.flag("initiative");
    _skillPower = in.word("skill_power");
    _skillRange = in.word("skill_range");
    setSounds1FileName(in.text("sounds1_file_name"));
    setSounds2FileName(in.text("sounds2_file_name"));
    return in.done();
}

void SkillPrototype::readGrowth(const std::string& text, bool& percent, int& growth) {
    // The match is exact, so "percent" in lower case would be taken as a number. With atoi, "12"
    // gives 12, while an empty or non-numeric text gives 0 and leaves the value the same at every
    // level.
    percent = text == "Percent";
    // A percent value has no growth of its own; it reads as 0.
    growth = Utils::encryptIntValue(percent ? 0 : std::atoi(text.c_str()));
}

int SkillPrototype::getSkillFlagTypeWithStr(const std::string& name) {
    // Scans the table from the start and returns the stored number, not the index: "Roar" gives
    // 100.
    for (const SkillKindName& kind : kSkillKinds)
        if (name == kind.name) return kind.type;
    return 0;
}

int SkillPrototype::getFireRequirementTypeWithStr(const std::string& text) {
    // The bound has to equal the number of names in kFireRequirementNames.
    for (int i = 0; i < 3; ++i)
        if (text == kFireRequirementNames[i]) return i + 1;
    return -1;
}

int SkillPrototype::getFlagType() const { return _flagType; }
void SkillPrototype::setFlagType(int type) { _flagType = type; }
int SkillPrototype::getFireRequirementType() const { return _fireRequirementType; }
void SkillPrototype::setFireRequirementType(int type) { _fireRequirementType = type; }
const std::string& SkillPrototype::getEffectArmatureName() const { return _effectArmatureName; }
void SkillPrototype::setEffectArmatureName(const std::string& name) { _effectArmatureName = name; }
const std::string& SkillPrototype::getSounds1FileName() const { return _sounds1FileName; }
void SkillPrototype::setSounds1FileName(const std::string& name) { _sounds1FileName = name; }
const std::string& SkillPrototype::getSounds2FileName() const { return _sounds2FileName; }
void SkillPrototype::setSounds2FileName(const std::string& name) { _sounds2FileName = name; }
// The time getters from here return the table's hundredths unconverted; only getDuration() changes
// the unit.
int SkillPrototype::getPreTime() const { return Utils::decryptIntValue(_preTime); }
int SkillPrototype::getAfterTime() const { return Utils::decryptIntValue(_afterTime); }
int SkillPrototype::getFireTime() const { return Utils::decryptIntValue(_fireTime); }
int SkillPrototype::getDismissTime() const { return Utils::decryptIntValue(_dismissTime); }
int SkillPrototype::getBlackEffectTime() const { return Utils::decryptIntValue(_blackEffectTime); }
int SkillPrototype::getValue1() const { return Utils::decryptIntValue(_value1); }
// Reads 0 for a percent value, so check isValue1Percent() before taking 0 to mean no growth.
int SkillPrototype::getValue1Growth() const { return Utils::decryptIntValue(_value1Growth); }
int SkillPrototype::getValue2() const { return Utils::decryptIntValue(_value2); }
int SkillPrototype::getValue2Growth() const { return Utils::decryptIntValue(_value2Growth); }
int SkillPrototype::getValue3() const { return Utils::decryptIntValue(_value3); }
int SkillPrototype::getValue3Growth() const { return Utils::decryptIntValue(_value3Growth); }
int SkillPrototype::getSkillPower() const { return Utils::decryptIntValue(_skillPower); }
int SkillPrototype::getSkillRange() const { return Utils::decryptIntValue(_skillRange); }

// Hundredths to seconds, keeping the fraction: 250 gives 2.5.
float SkillPrototype::getDuration() const { return static_cast<float>(Utils::decryptIntValue(_duration)) / 100.0f; }

int SkillPrototype::valueWithLevel(int value, bool percent, int growth, int level) {
    // Level 1 returns the base value. With value 100 and growth 10, level 3 gives 100 + 10 x 2 =
    // 120.
    if (!percent) return value + growth * (level - 1);
    // Compound growth ignores the growth argument: 200 at level 3 is 200 x 1.15 x 1.15 = 264.5,
    // cut to 264. SkillInfo::getPower() uses the same factor, so the two should be changed
    // together if they are to grow alike.
    return static_cast<int>(GameHelper::getValueWithLevel(static_cast<float>(value), level, 1.15f));
}

int SkillPrototype::getValue1WithLevel(int level) const {
    // The getters are used here because the formula needs plain numbers; the fields hold masked
    // words.
    return valueWithLevel(getValue1(), _value1Percent, getValue1Growth(), level);
}
int SkillPrototype::getValue2WithLevel(int level) const {
    return valueWithLevel(getValue2(), _value2Percent, getValue2Growth(), level);
}
int SkillPrototype::getValue3WithLevel(int level) const {
    return valueWithLevel(getValue3(), _value3Percent, getValue3Growth(), level);
}

// The kind number is part of the file name: SkillTaunt gives "skill_icon7.png" and SkillRoar
// "skill_icon100.png".
std::string SkillPrototype::getIconFileName() const { return Utils::formatString("skill_icon%d.png", getFlagType()); }
