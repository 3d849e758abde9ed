#pragma once
#include <string>
#include <vector>

#include "Data/TableRead.h"
#include "engine/base/Ref.h"

class ByteStream;

// A rule of building upgrades and achievements: what is measured (the type) and what is required
// (the parameter, parts joined by ";", each an operator and a number, or for building levels a
// building name, an operator and a level).
class Condition : public eng::Ref {
public:
    enum Type {
        kBuildingLevel = 0,
        kPlayerLevel = 1,
        kHeroCardSortCount = 2,
        kHeroCardMaxLevel = 3,
        kChapterComplete = 4,
        kStarReward = 5,
    };

    ENG_CREATE_FUNC(Condition)
    static Condition* createWithByteStream(ByteStream* stream);
    bool init() { return true; }
    bool initWithByteStream(ByteStream* stream);
    // The fields of one record, in the order the table file holds them.
    static const TableLayout& layout();
    // A new, autoreleased condition with the same type and parameter.
    Condition* copyWithZone() const;

    // The type of a table text, or -1 for a text that names no type (the table reader then keeps 0).
    static int getTypeWithStr(const std::string& text);

    virtual int getType() const;
    virtual void setType(int type);
    virtual const std::string& getParam() const;
    virtual void setParam(const std::string& param);

    // Splits one part at the first operator found, trying ">=", "<=", "!=", "=", "<", ">" in that
    // order: {part} with no operator, {op, right} with the operator first, else {left, op, right}.
    static std::vector<std::string> patchCompareOperator(const std::string& text);
    // The right operand of the parameter, 0 when it has none.
    int getConditionValue() const;
    // Every ";" part of text that starts with an operator must hold for value; other parts pass.
    static bool checkConditionOB(long long value, const std::string& text);
    bool checkConditionOB(long long value) const;
    bool checkConditionWithValue(long long value) const;
    // Whether day is one of the numbers of a parameter such as "[1,3,5]".
    bool checkConditionOfDayIndex(int day) const;
    // The condition against what it measures: the player's level, cards, chapters or stars;
    // object is the camp for building levels.
    bool checkSelf(eng::Ref* object) const;
    // Building levels of a camp (a CampController): every ";" part names a building and a rule;
    // a name alone requires the building to exist (level >= 1).
    bool checkConditionAOB(eng::Ref* campController) const;

protected:
    int _type = 0;
    std::string _param;
};
