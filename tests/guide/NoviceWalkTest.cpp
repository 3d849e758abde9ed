// The novice guide walked to its end (the shop's free chest) with the game quit and started again
// after each of its steps, and sent to the background with the pause screen opened at each battle
// step: within 5 s of the loading bar the next step shows wherever the start lands.
#include <gtest/gtest.h>

#include <string>

#include "NoviceWalker.h"
#include "support/TempDataDir.h"

namespace {

// The steps a first start shows: the welcome, the chapter and its battle button, four battle
// steps, the end screen, three of the chest, the campaign again and two of the shop.
constexpr int kShownSteps = 14;

class NoviceRestarts : public ::testing::TestWithParam<int> {};

TEST_P(NoviceRestarts, TheNextStepShowsAfterTheRestartAndTheWalkReachesTheEnd) {
    const int quitAfter = GetParam();
    pmtest::TempDir data;
    NoviceWalker walker(data.path(), true);
    ASSERT_TRUE(walker.start());
    ASSERT_TRUE(walker.walk(quitAfter)) << walker.tail();
    ASSERT_EQ(walker.noviceSteps(), quitAfter) << walker.tail();
    ASSERT_TRUE(walker.start());
    const std::string flag = walker.savedFlag();
    if (flag != "6:1" && !walker.waitsForTheFifthChapter()) {
        EXPECT_TRUE(walker.stepShowsWithin(5000)) << "after step " << quitAfter << " (saved " << flag << ")\n" << walker.tail();
    }
    ASSERT_TRUE(walker.walk(-1)) << walker.tail();
    EXPECT_EQ(walker.savedFlag(), "6:1") << walker.tail();
    // The script's last step was done, on its widget.
    std::string steps;
    for (const std::string& line : walker.lines()) steps += line + "\n";
    EXPECT_NE(steps.find("guide: TouchShopClaimBtn, panel_treasure_chests;panel_chest1;btn_claim\n"), std::string::npos) << steps;
}

INSTANTIATE_TEST_SUITE_P(AfterEachStep, NoviceRestarts, ::testing::Range(1, kShownSteps + 1));

}  // namespace
