/*
 * Parses and checks conditions given as a type and a short rule text such as ">=3;<=5".
 * checkSelf() picks the player value for the type and passes it to checkConditionOB(), which
 * splits the text at semicolons and requires every part to hold. Building conditions go through
 * checkConditionAOB() instead, where each part may name its own building. patchCompareOperator()
 * does the splitting around the operator for all of them. Day lists use a separate format, read by
 * checkConditionOfDayIndex().
 */
#include "Data/Condition.h"

#include <iterator>

#include <cstdlib>

#include "Battle/CampController.h"
#include "Data/BuildingConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/TableRead.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"

namespace {
// The position of a name is the type number stored in a condition, so the order must agree with
// the type constants used in checkSelf().
const char* const kTypeNames[] = {"BuildingLevel",    "PlayerLevel",     "HeroCardSortCount",
                                  "HeroCardMaxLevel", "ChapterComplete", "StarReward"};
// Two-character operators must come before the single ones. If ">" were tried first, ">=5" would
// split into ">" and "=5", and "=5" converts to 0.
const char* const kOperators[] = {">=", "<=", "!=", "=", "<", ">"};

// The result of comparing value with the right operand under op; true for a part with no rule.
bool checkPart(long long value, const std::vector<std::string>& elements) {
    if (elements.size() < 2) return true;
    const std::string& op = elements[0];
    const long long right = std::atoll(elements[1].c_str());
    if (op == ">=") return value >= right;
    if (op == "<=") return value <= right;
    if (op == "!=") return value != right;
    if (op == ">") return value > right;
    if (op == "<") return value < right;
    if (op == "=") return value == right;
    return true;
}
}  // namespace

Condition* Condition::createWithByteStream(ByteStream* stream) { return TableRead::create<Condition>(stream); }

const TableLayout& Condition::layout() {
    static const TableLayout fields = {
        {"type", TableFieldKind::Enum, {std::begin(kTypeNames), std::end(kTypeNames)}},
        {"param", TableFieldKind::Text2},
    };
    return fields;
}

bool Condition::initWithByteStream(ByteStream* stream) {
    TableRead in(stream, layout());
    const int type = getTypeWithStr(in.text("type"));
    // An unknown type name is stored as type 0, the first name in the table.
    _type = type < 0 ? 0 : type;
    _param = in.text("param");
    return in.done();
}

Condition* Condition::copyWithZone() const {
    Condition* copy = Condition::create();
    copy->setType(_type);
    copy->setParam(_param);
    return copy;
}

int Condition::getTypeWithStr(const std::string& text) {
    for (int i = 0; i < static_cast<int>(sizeof(kTypeNames) / sizeof(kTypeNames[0])); ++i)
        if (text == kTypeNames[i]) return i;
    return -1;
}

int Condition::getType() const { return _type; }
void Condition::setType(int type) { _type = type; }
const std::string& Condition::getParam() const { return _param; }
void Condition::setParam(const std::string& param) { _param = param; }

// Gives {op, right} for ">=3", {left, op, right} for "a>=3" and the whole text as one element when
// there is no operator. Operators are tried in table order, not by their position in the text.
std::vector<std::string> Condition::patchCompareOperator(const std::string& text) {
    for (const char* op : kOperators) {
        const size_t at = text.find(op);
        if (at == std::string::npos) continue;
        const std::string right = text.substr(at + std::char_traits<char>::length(op));
        if (at == 0) return {op, right};
        return {text.substr(0, at), op, right};
    }
    return {text};
}

// Returns the number after the operator, with or without a left operand, and 0 when there is no
// operator. For ">=3;<=5" it is 3, because the conversion stops at the semicolon.
int Condition::getConditionValue() const {
    const std::vector<std::string> elements = patchCompareOperator(_param);
    if (elements.size() == 2) return std::atoi(elements[1].c_str());
    if (elements.size() == 3) return std::atoi(elements[2].c_str());
    return 0;
}

// The parts are joined by "and": ">=3;<=5" accepts 4 and rejects 6. A part without an operator
// does not restrict the value.
bool Condition::checkConditionOB(long long value, const std::string& text) {
    for (const std::string& part : Utils::splitStringToVector(text, ";"))
        if (!checkPart(value, patchCompareOperator(part))) return false;
    return true;
}

bool Condition::checkConditionOB(long long value) const { return checkConditionOB(value, _param); }

bool Condition::checkConditionWithValue(long long value) const { return checkConditionOB(value, _param); }

bool Condition::checkConditionOfDayIndex(int day) const {
    std::string numbers = _param;
    // Turning brackets into commas flattens the list: "[3][7]" becomes ",3,,7,". An empty piece
    // would convert to 0 and wrongly match day 0, hence the check below.
    for (char& c : numbers)
        if (c == '[' || c == ']') c = ',';
    for (const std::string& piece : Utils::splitStringToVector(numbers, ",")) {
        // The brackets leave empty pieces; they are no numbers.
        if (!piece.empty() && std::atoi(piece.c_str()) == day) return true;
    }
    return false;
}

bool Condition::checkConditionAOB(eng::Ref* campController) const {
    // Gives null for a null pointer or an object of another class; building levels then count as
    // 0.
    auto* camp = dynamic_cast<CampController*>(campController);
    for (const std::string& part : Utils::splitStringToVector(_param, ";")) {
        if (part.empty()) continue;
        std::vector<std::string> pieces = patchCompareOperator(part);
        std::string name = pieces.size() == 2 ? std::string() : pieces[0];
        // The name is cut off because checkPart() expects the operator first: "a>=3" becomes name
        // "a" and rule ">=3". A bare name gets ">=1", so the building must have at least level 1.
        std::string rule = pieces.size() == 3 ? pieces[1] + pieces[2] : pieces.size() == 2 ? pieces[0] + pieces[1] : ">=1";
        int level = 0;
        if (getType() == kBuildingLevel && camp) level = camp->getBuildingLevel(BuildingConfig::getBuildingTypeWithStr(name));
        if (!checkConditionOB(level, rule)) return false;
    }
    return true;
}

// Only building conditions use the object; the other types read the player. A type outside the
// known ones counts as met.
bool Condition::checkSelf(eng::Ref* object) const {
    PlayerInfo* player = PlayerInfo::getInstance();
    switch (getType()) {
        case kBuildingLevel: return checkConditionAOB(object);
        case kPlayerLevel: return checkConditionOB(player->getLevel());
        case kHeroCardSortCount: return checkConditionOB(player->getHeroCardSortCount());
        case kHeroCardMaxLevel: return checkConditionOB(player->getHeroCardMaxLevel());
        case kChapterComplete: return checkConditionOB(player->getChapterComplete());
        case kStarReward: return checkConditionOB(player->getTotalStarReward());
        default: return true;
    }
}
