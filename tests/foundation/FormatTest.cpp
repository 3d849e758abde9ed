/*
 * Pins down the exact results of the Utils helpers for text, numbers, masking and random draws.
 * The formatting tests run tables of inputs against expected strings, while the others call a
 * helper directly and compare. The random tests share one process-wide lrand48() state, so they
 * set the seed before they draw and must not depend on what an earlier test drew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/Utils.h"

namespace {

TEST(FormatTest, ResourceCounts) {
    // Below 1000 the fraction is dropped, so 999.9 gives "999"; from 1000 on one rounded decimal
    // is kept, so 1550 becomes 1.55 and then "1.6k". The unit is chosen before rounding, which is
    // why 999999 reads "1000.0k" and not "1.0m".
    const std::pair<double, const char*> cases[] = {
        {999, "999"},       {999.9, "999"},          {1000, "1.0k"},    {999999, "1000.0k"}, {2500000, "2.5m"},
        {3000000000.0, "3.0b"}, {-5, "-5"},          {1550, "1.6k"},    {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::formatResourceStr(c.first), c.second) << c.first;
}

TEST(FormatTest, ThousandsSeparators) {
    // The fraction is cut, not rounded (12.9 gives "12"), and the minus sign does not count as a
    // digit: -123456 must not become "-,123,456".
    const std::pair<double, const char*> cases[] = {
        {1234567, "1,234,567"}, {-123456, "-123,456"}, {999, "999"}, {1000, "1,000"}, {-1, "-1"},
        {12.9, "12"},           {0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::formatSectionMarkStr(c.first), c.second) << c.first;
}

TEST(FormatTest, TimePieces) {
    // '#' marks where the format is cut into day, hour, minute and second pieces; it does not
    // appear in the results.
    const std::string clock = "%dd #%02d:#%02d:#%02d";
    const std::string words = "%dd #%dh#%dmin#%ds";
    const double second = 1000, minute = 60 * second, hour = 60 * minute, day = 24 * hour;
    struct Case {
        double ms;
        // A reference to one of the two strings above, which therefore have to outlive the table.
        const std::string& format;
        int parts;
        bool showDays;
        const char* text;
    };
    // Part seconds round up and carry: 1 ms shows "00:01", and 59:59 plus 1 ms shows "01:00:00".
    // Negative time shows as zero. The part count limits the pieces from the largest one shown, so
    // a day and 5 seconds in two parts is "1d 0h". With days switched off they are folded into the
    // hours: 24 + 2 gives "26h".
    const Case cases[] = {
        {day + 2 * hour + 3 * minute + 4 * second, clock, 4, true, "1d 02:03:04"},
        {2 * hour + 3 * minute + 4 * second, clock, 4, true, "02:03:04"},
        {4 * second, clock, 4, true, "00:04"},
        {3 * minute + 4 * second, clock, 4, true, "03:04"},
        {0, clock, 4, true, "00:00"},
        {1, clock, 4, true, "00:01"},
        {-500, clock, 4, true, "00:00"},
        {4 * second, clock, 1, true, "04"},
        {day + 5 * second, words, 2, true, "1d 0h"},
        {day + 2 * hour + 3 * minute, words, 3, true, "1d 2h3min"},
        {day + 2 * hour, words, 3, false, "26h0min0s"},
        {2 * hour + 30 * second, words, 4, true, "2h0min30s"},
        {59 * minute + 59 * second + 1, clock, 4, true, "01:00:00"},
        {5 * second, clock, 0, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::formatTimeStr(c.ms, c.format, c.parts, c.showDays), c.text) << c.ms << " " << c.format;
    }
    EXPECT_EQ(Utils::formatPreTimeStr(3 * day + 4 * hour + 5 * minute), "3d 4h 5min ago");
    EXPECT_EQ(Utils::formatPreTimeStr(5 * minute), "5min ago");
}

TEST(FormatTest, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    // The number of pieces is the number of separators plus one, so empty text still gives one
    // empty piece. An empty separator leaves the text whole.
    EXPECT_EQ(Utils::splitStringToVector("a;;b", ";"), (Pieces{"a", "", "b"}));
    EXPECT_EQ(Utils::splitStringToVector("a;", ";"), (Pieces{"a", ""}));
    EXPECT_EQ(Utils::splitStringToVector("", ";"), (Pieces{""}));
    EXPECT_EQ(Utils::splitStringToVector("1::2::3", "::"), (Pieces{"1", "2", "3"}));
    EXPECT_EQ(Utils::splitStringToVector("abc", ""), (Pieces{"abc"}));
}

TEST(FormatTest, NumbersAndHex) {
    // The value is scaled by 100 and halves round away from zero: 0.125 is exact in a float, gives
    // 12.5 and so 13, and its negative gives -13.
    EXPECT_EQ(Utils::float2Int(0.125f), 13);
    EXPECT_EQ(Utils::float2Int(-0.125f), -13);
    EXPECT_EQ(Utils::float2Int(1.5f), 150);
    EXPECT_EQ(Utils::float2Int(0.004f), 0);
    EXPECT_EQ(Utils::hexToDecimal("ff8000", 6), 0xFF8000);
    // The second argument caps the digits read. A character that is no hex digit counts as 0 but
    // still takes a place, so "1g" is 1 * 16 + 0, while text shorter than the cap just ends the
    // number.
    EXPECT_EQ(Utils::hexToDecimal("A0zz", 2), 0xA0);
    EXPECT_EQ(Utils::hexToDecimal("1g", 2), 0x10);
    EXPECT_EQ(Utils::hexToDecimal("7", 6), 7);
    EXPECT_EQ(Utils::hexCharValue('F'), 15);
    EXPECT_EQ(Utils::hexCharValue('#'), 0);
}

TEST(FormatTest, FormatStringCutsAtItsBuffer) {
    EXPECT_EQ(Utils::formatString("%s-%d", "id", 7), "id-7");
    const std::string huge(200000, 'z');
    // 102399 characters plus the terminating zero make 100 * 1024 bytes.
    EXPECT_EQ(Utils::formatString("%s", huge.c_str()).size(), 102399u);
}

TEST(FormatTest, MaskingIsItsOwnInverse) {
    for (int value : {0, 1, -1, 123456, 0x7FFFFFFF}) {
        EXPECT_EQ(Utils::decryptIntValue(Utils::encryptIntValue(value)), value);
    }
    // Without this check, a mask that changed nothing would pass the round trips above.
    EXPECT_NE(Utils::encryptIntValue(5), 5);
    const long long big = 0x123456789ALL;
    // Only the low 32 bits are masked, in the same way as an int: the upper part 0x12 stays, and
    // 0x3456789A is what encryptIntValue gets.
    EXPECT_EQ(Utils::encryptLongValue(big) >> 32, big >> 32);
    EXPECT_EQ(static_cast<unsigned int>(Utils::encryptLongValue(big)),
              static_cast<unsigned int>(Utils::encryptIntValue(static_cast<int>(big))));
    EXPECT_EQ(Utils::decryptLongValue(Utils::encryptLongValue(-big)), -big);
    EXPECT_EQ(Utils::encryptStringValue("text"), "text");
}

// Draws the generator makes from here on, to tell whether a call drew.
long nextDraw() { return lrand48(); }

// Equal results for the same seed mean that between took nothing from the generator. It is a plain
// function pointer, so the lambdas passed in cannot capture.
long drawAfterSeed(unsigned int seed, void (*between)()) {
    Utils::setRandomSeed(seed);
    between();
    return nextDraw();
}

TEST(RandomTest, EqualBoundsAndCertainProbabilitiesDrawNothing) {
    const long untouched = drawAfterSeed(11, [] {});
    EXPECT_EQ(drawAfterSeed(11, [] { EXPECT_EQ(Utils::getRandomNum(5, 5), 5); }), untouched);
    EXPECT_EQ(drawAfterSeed(11, [] { EXPECT_TRUE(Utils::fitProability(1.0f)); }), untouched);
    EXPECT_EQ(drawAfterSeed(11, [] { EXPECT_FALSE(Utils::fitProability(0.0f)); }), untouched);
    EXPECT_EQ(drawAfterSeed(11, [] { EXPECT_FALSE(Utils::fitProability(-2.0f)); }), untouched);
    // The counter-check: a real chance must draw, which also proves that the comparison can notice
    // a draw.
    EXPECT_NE(drawAfterSeed(11, [] { Utils::fitProability(0.5f); }), untouched);
}

TEST(RandomTest, RangesRunFromTheLowBoundToBelowTheHighOne) {
    Utils::setRandomSeed(3);
    std::vector<int> seen(10, 0);
    for (int i = 0; i < 400; ++i) {
        // The bounds come in reversed on purpose; the range is still 3 to 6, with the larger bound
        // left out.
        const int value = Utils::getRandomNum(7, 3);
        // These have to be ASSERTs, because they leave the test before a value out of range is
        // used as an index into seen.
        ASSERT_GE(value, 3);
        ASSERT_LE(value, 6);
        ++seen[value];
    }
    for (int value = 3; value <= 6; ++value) EXPECT_GT(seen[value], 0) << value;
    EXPECT_EQ(Utils::getRandomNum(-3, -2), -3);

    // Same seed, same draws: lo + lrand48() mod (hi - lo).
    Utils::setRandomSeed(99);
    // Taken straight from the generator, so that the same seed lets the helpers' arithmetic be
    // recomputed: a raw draw ending in 42 must give 142.
    const long raw = lrand48();
    Utils::setRandomSeed(99);
    EXPECT_EQ(Utils::getRandomNum(100, 200), 100 + raw % 100);
    Utils::setRandomSeed(99);
    EXPECT_FLOAT_EQ(Utils::getRandomFloatBetween0_1(), static_cast<float>((raw % 10000) / 10000.0));
}

}  // namespace
