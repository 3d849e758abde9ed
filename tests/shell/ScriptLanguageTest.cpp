/*
 * Feeds the script console one line at a time to check its control words (repeat, define with do,
 * until), and reads back either the text it printed or the reason it gave for failing. Lines after
 * an opening word are held until the matching end, so a bad line inside a block is reported by
 * that end, or by a later do, and not when it is typed. Printed text gathers in the fixture's
 * output for a whole test, so the counts compared are running totals.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"

namespace {

using shelltest::ShellTest;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t countOf(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

class ScriptLanguageTest : public ShellTest {};

TEST_F(ScriptLanguageTest, RepeatsRunTheirLinesAndNestAndFailuresNameTheRoundAndLine) {
    start();
    for (const char* line : {"repeat 2", "text panel_top;panel_gold;label_gold", "repeat 3",
                             "text panel_top;panel_diamond;label_diamond", "end", "end"})
        run(line);
    // The outer block prints gold once a round, 2 in all; the inner one prints diamonds 3 times in
    // each of those rounds, 2 * 3 = 6.
    EXPECT_EQ(countOf(output.str(), "label_gold: "), 2u);
    EXPECT_EQ(countOf(output.str(), "label_diamond: "), 6u);

    // With a count of 0 the held lines are dropped: were the tap carried out, this end would fail
    // the test.
    run("repeat 0");
    run("tap nothing_at_all");
    run("end");
    run("repeat 4");
    run("expect panel_bottom;btn_battle");
    run("tap nothing_at_all");
    const std::string error = runFailing("end");
    // Searching backwards from position 0 makes this a prefix test, so whatever follows the
    // expected words is left free.
    EXPECT_EQ(error.rfind("round 1, line 2 of the repeat: no widget nothing_at_all on screen", 0), 0u) << error;
    // The failure closed the block, so a second end finds nothing open.
    EXPECT_EQ(runFailing("end"), "end without repeat");
    EXPECT_EQ(runFailing("repeat x"), "repeat needs a count, and may end with until PATH");
    EXPECT_EQ(runFailing("repeat 3 until"), "repeat needs a count, and may end with until PATH");

    // Rounds stop once the widget shows: the page of the settings tab after the first round.
    run("repeat 50 until panel_music;btn_off");
    run("text panel_top;panel_gold;label_gold");
    run("tap btn_others");
    run("frames 60");
    run("end");
    // The first block left 2, so a total of 3 means one round ran out of the 50 allowed.
    EXPECT_EQ(countOf(output.str(), "label_gold: "), 3u);
}

TEST_F(ScriptLanguageTest, DefinitionsKeepTheirLinesForDoAndMayHoldRepeats) {
    start();
    for (const char* line : {"define look", "text panel_top;panel_gold;label_gold", "repeat 2",
                             "text panel_top;panel_diamond;label_diamond", "end", "end"})
        run(line);
    EXPECT_EQ(output.str(), "") << "defining runs nothing";
    run("do look");
    run("do look");
    EXPECT_EQ(countOf(output.str(), "label_gold: "), 2u);
    EXPECT_EQ(countOf(output.str(), "label_diamond: "), 4u);
    run("define broken");
    run("tap nothing_at_all");
    run("end");
    // The bad line passed unnoticed while it was being defined; it is looked up on screen when do
    // runs it.
    const std::string error = runFailing("do broken");
    EXPECT_EQ(error.rfind("round 1, line 1 of the broken: no widget nothing_at_all", 0), 0u) << error;
    EXPECT_EQ(runFailing("do unknown"), "nothing is defined as unknown");
    EXPECT_EQ(runFailing("define"), "define needs a name");
}

TEST_F(ScriptLanguageTest, UntilRunsFramesTillTheWidgetShowsOrItsTimeIsOut) {
    start();
    run("tap btn_others");
    // The page slides in over some frames; until waits for it.
    run("until panel_music;btn_off 2000");
    run("expect panel_music;btn_off");
    const std::string error = runFailing("until panel_nowhere 100");
    EXPECT_EQ(error.rfind("after 100 ms, no widget panel_nowhere on screen", 0), 0u) << error;
    EXPECT_EQ(runFailing("until"), "until needs PATH and at most a number of milliseconds");
    // The real clock cannot be moved: absences need a host with its own clock.
    EXPECT_EQ(runFailing("away 1000"), "this host's clock is the real one");
}

}  // namespace
