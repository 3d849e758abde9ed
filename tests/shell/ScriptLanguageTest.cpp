#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "engine/platform/GLView.h"
#include "Utils/Utils.h"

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

// Numbers beyond their range and missing paths are refused, not taken as something else.
TEST_F(ScriptLanguageTest, OutOfRangeNumbersAndEmptyPathsAreRefused) {
    start();
    const std::string commandRange = "command needs a number from -2147483648 to 2147483647";
    for (const char* line : {"command 4294967297", "command -2147483649", "command 99999999999999999999999"})
        EXPECT_EQ(runFailing(line), commandRange) << line;
    for (const char* line : {"tap", "expect", "text", "tap  "}) EXPECT_EQ(runFailing(line), "a widget PATH is needed") << line;
    for (const char* path : {";btn_battle", "panel_bottom;", "panel_bottom;;btn_battle"})
        EXPECT_EQ(runFailing(std::string("expect ") + path), std::string("the path ") + path + " has an empty name");
    EXPECT_EQ(runFailing("frames 99999999999999999999"), "frames needs a count of frames");
    run("expect panel_bottom;btn_battle");
}

TEST_F(ScriptLanguageTest, SizeResizesTheFrameMidRun) {
    start();
    run("size 2400x1080");
    EXPECT_EQ(eng::GLView::getInstance()->getFrameSize(), eng::Size(2400, 1080));
    run("dump");
    const eng::Rect visible = eng::GLView::getInstance()->getVisibleRect();
    EXPECT_EQ(output.str().rfind(Utils::formatString("visible (%.0f,%.0f %.0fx%.0f)\n", visible.origin.x,
                                                     visible.origin.y, visible.size.width, visible.size.height),
                                 0),
              0u)
        << output.str().substr(0, 200);
    for (const char* line : {"size", "size 2400", "size 0x1080", "size 2400x-1", "size 99999x1080", "size 2400x1080x2"})
        EXPECT_EQ(runFailing(line), "size needs WIDTHxHEIGHT in pixels, e.g. 2400x1080") << line;
    ScriptConsole fixed({[](float) {}, nullptr, nullptr, nullptr, nullptr});
    std::string error;
    EXPECT_FALSE(fixed.runLine("size 1024x768", output, error));
    EXPECT_EQ(error, "size is not supported in this host");
}

}  // namespace
