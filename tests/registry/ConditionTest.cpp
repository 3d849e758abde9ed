/*
 * Checks how condition texts such as ">=10" or "Castle>=3" are split, compared with a number and
 * copied. A helper builds a condition from a text, and the tests then ask it for a verdict, for
 * its right operand or for membership in a day list. The splitter is static and is tried on bare
 * texts, without a condition object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Condition.h"

namespace {

Condition* conditionWith(const std::string& param) {
    Condition* condition = Condition::create();
    condition->setParam(param);
    return condition;
}

TEST(ConditionTest, OperatorsSplitAtTheFirstOneFoundInTheirOrder) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    };
    // A two-character operator has to be tried before its single characters: looking for ">" first
    // would cut ">=10" into ">" and "=10". An empty left side is dropped, so ">=10" has two parts,
    // while a text without an operator comes back whole, even when it is empty.
    for (const Case& c : std::vector<Case>{{">=10", {">=", "10"}},
                                           {"Castle>=3", {"Castle", ">=", "3"}},
                                           {"!=3", {"!=", "3"}},
                                           {"=3", {"=", "3"}},
                                           {"<7", {"<", "7"}},
                                           {"Tavern>2", {"Tavern", ">", "2"}},
                                           {"Altar", {"Altar"}},
                                           {"", {""}}})
        EXPECT_EQ(Condition::patchCompareOperator(c.text), c.parts) << c.text;
}

TEST(ConditionTest, ValuesAreCheckedPartByPart) {
    struct Case {
        const char* param;
        long long value;
        bool passes;
    };
    // Parts joined by ";" must all pass: 5 meets ">=2" but fails "<=4". The limit 5000000000 does
    // not fit in 32 bits, so the operand and the value both need 64.
    for (const Case& c : std::vector<Case>{{">=10", 9, false},
                                           {">=10", 10, true},
                                           {"<=10", 11, false},
                                           {"!=3", 3, false},
                                           {"!=3", 4, true},
                                           {"=3", 3, true},
                                           {"=3", 2, false},
                                           {"<3", 2, true},
                                           {">3", 3, false},
                                           {">=2;<=4", 5, false},
                                           {">=2;<=4", 3, true},
                                           {">=5000000000", 4999999999LL, false},
                                           // Parts without an operator, or with a left operand, pass.
                                           {"anything", -1, true},
                                           {"Castle>=3", 0, true}}) {
        Condition* condition = conditionWith(c.param);
        EXPECT_EQ(condition->checkConditionOB(c.value), c.passes) << c.param << " with " << c.value;
        EXPECT_EQ(condition->checkConditionWithValue(c.value), c.passes) << c.param << " with " << c.value;
    }
}

TEST(ConditionTest, TheConditionValueIsTheRightOperand) {
    EXPECT_EQ(conditionWith(">=25")->getConditionValue(), 25);
    // The operand is 3 even though the value check lets this same text pass with 0.
    EXPECT_EQ(conditionWith("Castle>=3")->getConditionValue(), 3);
    EXPECT_EQ(conditionWith("Altar")->getConditionValue(), 0);
}

TEST(ConditionTest, DayIndexesAreAnyNumberOfTheList) {
    Condition* days = conditionWith("[1,3,5]");
    EXPECT_TRUE(days->checkConditionOfDayIndex(3));
    // 2 lies between two listed days, so the brackets are a list and not a range.
    EXPECT_FALSE(days->checkConditionOfDayIndex(2));
    EXPECT_FALSE(days->checkConditionOfDayIndex(0));
}

TEST(ConditionTest, ACopyHasTheSameTypeAndParam) {
    Condition* condition = conditionWith("Castle>=3");
    condition->setType(Condition::kStarReward);
    Condition* copy = condition->copyWithZone();
    EXPECT_NE(copy, condition);
    EXPECT_EQ(copy->getType(), Condition::kStarReward);
    EXPECT_EQ(copy->getParam(), "Castle>=3");
}

}  // namespace
