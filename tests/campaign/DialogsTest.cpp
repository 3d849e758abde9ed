#include <gtest/gtest.h>

#include <algorithm>

#include "Data/AchievementConfig.h"
#include "Data/AchievementInfo.h"
#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AchievementItem.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/ChestOpenedLayer.h"
#include "Scenes/CrusadeEventBattlePrepareLayer.h"
#include "Scenes/CrusadeEventLayer.h"
#include "Scenes/GoldmineLayer.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "support/ScreenFixture.h"
#include "UI/KelListView.h"

namespace {

// The file of the picture an image view shows.
std::string pictureOf(eng::ui::Widget* widget) {
    // The cast yields null for a null widget or another class, and the empty name then fails the
    // comparison.
    auto* image = dynamic_cast<KelImageView*>(widget);
    return image ? image->getTextureFileName() : std::string();
}

const long long kHour = 3600000LL;

class DialogsTest : public pmtest::ScreenTest {
protected:
    PlayerInfo* player() { return PlayerInfo::getInstance(); }
    // The clock moved on by ms and no more: the ticks' frames are taken back out.
    void advanceExactly(long long ms) {
        advance(ms);
        GlobalManager::getInstance()->getGameTime(true);
    }
    // Creates a dialog, puts it on the stack as a popup and runs 0.3 s of frames before handing it
    // back. A failed creation is recorded and gives null, so callers must check before using the
    // result.
    template <class T>
    T* push() {
        T* layer = T::create();
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_POPUP);
        frames(0.3f);
        return layer;
    }
    // A missing button counts as disabled here, unlike a button in any state other than 2.
    bool enabled(KelButton* button) { return button && button->getButtonState() != 2; }
    // Wins the first ten chapters with three stars each, starts the event and then sets its step.
    // The index names the step to be fought next, so index 7 stands for six wins.
    void openCrusade(int eventIndex) {
        for (int id = 1; id <= 10; ++id) player()->setChapterStarRecord(id, 3);
        player()->getCrusadeEventInfo()->active();
        player()->getCrusadeEventInfo()->setCurEventIndex(eventIndex);
    }
};

// ---- crusade event ----

TEST_F(DialogsTest, AfterSixEventWinsOnlyTheFirstMilestoneIsUnveiled) {
    openCrusade(7);
    CrusadeEventLayer* dialog = push<CrusadeEventLayer>();
    ASSERT_NE(dialog, nullptr);
    KelLayout* root = dialog->getRootPanel();
    // The milestone's number is part of its panel's name, and veiled tells whether the cover
    // picture is expected to show.
    struct Milestone {
        int m;
        bool veiled;
        const char* icon;
        const char* amount;
    };
    // Ten chapters won make the event one of tier 2: 400, 900 and 1600 gold, then 20 diamonds.
    ASSERT_EQ(player()->getCrusadeEventInfo()->getTier(), 2);
    const Milestone milestones[] = {
        {5, false, "img_gold.png", "x400"}, {10, true, "img_gold.png", "x900"},
        {15, true, "img_gold.png", "x1600"}, {20, true, "img_diamond.png", "x20"}};
    for (const Milestone& m : milestones) {
        KelLayout* panel = root->getKelLayoutByName("panel_event_reward_" + std::to_string(m.m));
        ASSERT_NE(panel, nullptr) << m.m;
        EXPECT_EQ(panel->getChildWidgetByName("img_musk")->isVisible(), m.veiled) << m.m;
        // The first reward of each milestone is a single piece; the second one varies and is
        // compared with the table.
        EXPECT_EQ(textAt(panel->getChildWidgetByName("img_reward1"), "label_count"), "x1");
        eng::ui::Widget* second = panel->getChildWidgetByName("img_reward2");
        EXPECT_EQ(pictureOf(second->getChildWidgetByName("img_icon")), m.icon) << m.m;
        EXPECT_EQ(textAt(second, "label_count"), m.amount) << m.m;
    }
    auto* progress = dynamic_cast<KelImageView*>(
        root->getKelLayoutByName("panel_progress")->getChildWidgetByName("img_progress_bg")->getChildWidgetByName("img_progress"));
    // Six wins of twenty steps: 6 / 20 = 0.3.
    EXPECT_FLOAT_EQ(progress->getSizeWidthPercent(), 0.3f);
    EXPECT_TRUE(root->getChildWidgetByName("label_crusade_event_desc")->isVisible());

    advanceExactly(kHour);
    dialog->refresh1s();
    // The cycle lasts three days, and exactly one hour of it has passed.
    EXPECT_EQ(textAt(root, "label_time_left_value"), "2d 23:00:00");
}

// Left open across the cycle's end, the dialog shows the new ladder with its new countdown.
TEST_F(DialogsTest, AnEventRolledOverUnderTheOpenDialogShowsTheNewLadder) {
    openCrusade(21);
    CrusadeEventLayer* dialog = push<CrusadeEventLayer>();
    ASSERT_NE(dialog, nullptr);
    KelLayout* root = dialog->getRootPanel();
    KelButton* enter = root->getKelButtonByName("btn_enter");
    ASSERT_FALSE(enabled(enter));
    advanceExactly(72 * kHour);
    frames(1.1f);
    ASSERT_EQ(player()->getCrusadeEventInfo()->getCurEventIndex(), 1) << "a new ladder";
    EXPECT_TRUE(enabled(enter));
    EXPECT_TRUE(root->getChildWidgetByName("label_crusade_event_desc")->isVisible());
    for (int m : {5, 10, 15, 20}) {
        EXPECT_TRUE(root->getKelLayoutByName("panel_event_reward_" + std::to_string(m))->getChildWidgetByName("img_musk")->isVisible())
            << m;
    }
    auto* progress = dynamic_cast<KelImageView*>(
        root->getKelLayoutByName("panel_progress")->getChildWidgetByName("img_progress_bg")->getChildWidgetByName("img_progress"));
    EXPECT_FLOAT_EQ(progress->getSizeWidthPercent(), player()->getCrusadeEventInfo()->getCrusadeEventPercent());
    dialog->refresh1s();
    EXPECT_EQ(textAt(root, "label_time_left_value"),
              Utils::formatTimeStr(static_cast<double>(player()->getCrusadeEventInfo()->getCrusadeEventResetLeftTime()),
                                   "%dd #%02d:#%02d:#%02d", 4, true));
}

TEST_F(DialogsTest, EnterClosesTheDialogAndACompletedLadderCannotBeEntered) {
    openCrusade(3);
    CrusadeEventLayer* dialog = push<CrusadeEventLayer>();
    ASSERT_NE(dialog, nullptr);
    KelButton* enter = dialog->getRootPanel()->getKelButtonByName("btn_enter");
    EXPECT_TRUE(enabled(enter));
    tap(enter);
    // The dialog gives its place to the step's preparation screen.
    ASSERT_EQ(stackSize(), 1u);
    // One layer on the stack, and that one the preparation screen, shows that the dialog closed
    // itself rather than staying underneath.
    EXPECT_NE(dynamic_cast<CrusadeEventBattlePrepareLayer*>(GlobalManager::getInstance()->getLayerArray().at(0)), nullptr);

    // Index 21 lies past the twentieth and last step, so there is nothing left to enter.
    player()->getCrusadeEventInfo()->setCurEventIndex(21);
    dialog = push<CrusadeEventLayer>();
    ASSERT_NE(dialog, nullptr);
    enter = dialog->getRootPanel()->getKelButtonByName("btn_enter");
    EXPECT_FALSE(enabled(enter));
    EXPECT_FALSE(dialog->getRootPanel()->getChildWidgetByName("label_crusade_event_desc")->isVisible());
    // With all twenty steps won, none of the four milestones keeps its cover.
    for (int m : {5, 10, 15, 20}) {
        EXPECT_FALSE(dialog->getRootPanel()->getKelLayoutByName("panel_event_reward_" + std::to_string(m))
                         ->getChildWidgetByName("img_musk")->isVisible());
    }
    tap(enter);
    // The preparation screen from the first half and this dialog: a tap on the disabled button
    // neither opened nor closed anything.
    EXPECT_EQ(stackSize(), 2u);
}

// ---- achievements ----

class AchievementsTest : public DialogsTest {
protected:
    AchievementItem* row(AchievementLayer* layer, size_t i) {
        return dynamic_cast<AchievementItem*>(layer->getListView()->getItem(i));
    }
    // Looks a row up by its line's type, because the position of a line can change when the list
    // is sorted again. Returns null when no row shows that line.
    AchievementItem* rowOf(AchievementLayer* layer, const std::string& line) {
        for (size_t i = 0; i < layer->getListView()->getItems().size(); ++i) {
            if (row(layer, i)->getAchievementInfo()->getTypeStr() == line) return row(layer, i);
        }
        return nullptr;
    }
    std::string progressText(AchievementItem* item) {
        return textAt(item->getChildWidgetByName("img_progress_bg"), "label_progress");
    }
    // The bar's fill is its horizontal scale, from 0 for nothing to 1 for the goal reached.
    float progressScale(AchievementItem* item) {
        return item->getChildWidgetByName("img_progress_bg")->getChildWidgetByName("img_progress")->getScaleX();
    }
};

TEST_F(AchievementsTest, ARowPerLineWithItsProgressAndClaimDisabledBelowTheGoal) {
    AchievementLayer* layer = push<AchievementLayer>();
    ASSERT_NE(layer, nullptr);
    const size_t lines = GlobalManager::getInstance()->getAchievementCfgDict().size();
    ASSERT_EQ(layer->getListView()->getItems().size(), lines);
    AchievementItem* level = rowOf(layer, "PlayerLevel");
    ASSERT_NE(level, nullptr);
    // Level 1 of the goal "level 2".
    EXPECT_EQ(progressText(level), "1/2");
    EXPECT_FLOAT_EQ(progressScale(level), 0.5f);
    EXPECT_FALSE(enabled(level->getKelButtonByName("btn_claim")));
    EXPECT_EQ(textAt(level->getKelLayoutByName("panel_label"), "label_achievement_name"),
              "Rising Commander");
    EXPECT_EQ(textAt(level, "label_achievement_desc"), "Reach player level 2.");
    // A goal of one chapter reads in the singular, of three stars in the plural.
    EXPECT_EQ(textAt(rowOf(layer, "Campaign"), "label_achievement_desc"), "Complete 1 campaign chapter.");
    EXPECT_EQ(textAt(rowOf(layer, "StarCollector"), "label_achievement_desc"), "Collect 3 stars in the campaign.");
    EXPECT_EQ(textAt(level->getKelLayoutByName("panel_label"), "label_rewards"), "Rewards");
}

TEST_F(AchievementsTest, ClaimingGivesTheRewardShowsATipAndRefillsTheSameRows) {
    player()->setExp(16);  // level 3, past the goal: the bar and the count stop at its end
    AchievementLayer* layer = push<AchievementLayer>();
    ASSERT_NE(layer, nullptr);
    AchievementItem* first = row(layer, 0);
    ASSERT_EQ(first->getAchievementInfo()->getTypeStr(), "PlayerLevel");
    EXPECT_EQ(progressText(first), "2/2");
    EXPECT_FLOAT_EQ(progressScale(first), 1.0f);
    std::vector<AchievementItem*> rows;
    for (size_t i = 0; i < layer->getListView()->getItems().size(); ++i) rows.push_back(row(layer, i));

    const long long gold = player()->getGold();
    tap(first->getKelButtonByName("btn_claim"));
    EXPECT_EQ(player()->getGold(), gold + 200);
    ASSERT_NE(TipManager::getInstance()->getPanel(), nullptr);
    EXPECT_EQ(textAt(TipManager::getInstance()->getPanel(), "label_1"), "Rewards claimed!");
    // Notification 15 refilled the rows in place: same rows, the line now at its next step.
    ASSERT_EQ(layer->getListView()->getItems().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(row(layer, i), rows[i]) << i;
    AchievementItem* level = rowOf(layer, "PlayerLevel");
    EXPECT_EQ(progressText(level), "3/5");
    // Its two rewards, 500 gold and 10 diamonds, side by side.
    std::vector<eng::ui::Widget*> tiles = level->getKelLayoutByName("panel_rewards")->getChildWidgets();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0]->getPosition(), eng::Vec2(5, 5));
    EXPECT_EQ(tiles[1]->getPosition(), eng::Vec2(tiles[0]->getContentSize().width + 5, 5));
    EXPECT_EQ(textAt(tiles[0], "label_count"), "x500");
    EXPECT_EQ(textAt(tiles[1], "label_count"), "x10");
    EXPECT_FALSE(enabled(level->getKelButtonByName("btn_claim")));
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(AchievementsTest, AGiftChestClaimedOpensTheChestSequenceAndGoldAloneATip) {
    // Star Collector's fourth step (60 stars) gives 40 diamonds and a gift chest of tier 3.
    for (int id = 1; id <= 20; ++id) player()->setChapterStarRecord(id, 3);
    // Twenty chapters with three stars each make exactly the 60 stars that the fourth step asks
    // for.
    AchievementInfo* stars = nullptr;
    for (AchievementInfo* info : player()->getAchievementInfoArray()) {
        if (info->getTypeStr() == "StarCollector") stars = info;
    }
    ASSERT_NE(stars, nullptr);
    // Claims the first three steps directly on the player, so that the dialog opens with the
    // fourth one waiting. The array is fetched before each claim because that call moves the line
    // on to its next step.
    for (int step = 0; step < 3; ++step) {
        player()->getAchievementInfoArray();
        ASSERT_NE(player()->claimAchievementReward(stars), nullptr) << step;
    }
    AchievementLayer* layer = push<AchievementLayer>();
    ASSERT_NE(layer, nullptr);
    AchievementItem* row = rowOf(layer, "StarCollector");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(progressText(row), "60/60");
    tap(row->getKelButtonByName("btn_claim"));
    // The chest screen lies on top of the achievement list, which stays open below it.
    ASSERT_EQ(stackSize(), 2u);
    EXPECT_NE(dynamic_cast<ChestOpenedLayer*>(topLayer()), nullptr);
    // With a chest among the rewards the chest screen takes the place of the tip.
    EXPECT_EQ(TipManager::getInstance()->getPanel(), nullptr);
}

TEST_F(AchievementsTest, ACompletedLineKeepsItsLastStepWithClaimDisabled) {
    const auto& dict = GlobalManager::getInstance()->getAchievementCfgDict();
    const std::string line = "StarCollector";
    // The dictionary is walked as pairs of a line's name and its steps; the number of steps sets
    // how many claims are needed.
    auto steps = std::find_if(dict.begin(), dict.end(), [&](const auto& entry) { return entry.first == line; });
    ASSERT_NE(steps, dict.end());
    const int stepCount = static_cast<int>(steps->second.size());
    for (int id = 1; id <= 90; ++id) player()->setChapterStarRecord(id, 3);  // every star goal met
    // Claimed to the end of the line.
    AchievementInfo* entry = nullptr;
    for (AchievementInfo* info : player()->getAchievementInfoArray()) {
        if (info->getTypeStr() == line) entry = info;
    }
    ASSERT_NE(entry, nullptr);
    // Each claim must return a reward; a null would mean that the line ended before its configured
    // steps did.
    for (int i = 0; i < stepCount; ++i) {
        player()->getAchievementInfoArray();  // moves the line on to its next step
        ASSERT_NE(player()->claimAchievementReward(entry), nullptr) << i;
    }
    AchievementLayer* layer = push<AchievementLayer>();
    ASSERT_NE(layer, nullptr);
    AchievementItem* done = rowOf(layer, line);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->getAchievementInfo()->isCompleted());
    // A completed line has no next step, so its row goes on showing the configuration of the last
    // one.
    EXPECT_EQ(done->getAchievementInfo()->getAchievementConfig(), steps->second.back());
    EXPECT_FALSE(enabled(done->getKelButtonByName("btn_claim")));
    // Completed lines sort last.
    EXPECT_EQ(row(layer, layer->getListView()->getItems().size() - 1), done);
}

// ---- gold mine ----

TEST_F(DialogsTest, TheGoldMineShowsFullExactlyAtCapacityAndCollectsWhatWaits) {
    player()->setExp(16);  // level 3: 30 gold an hour, 240 of storage
    // Empties the mine before the dialog opens, so the counting below starts from 0.
    player()->collectGoldReward();
    GoldmineLayer* dialog = push<GoldmineLayer>();
    ASSERT_NE(dialog, nullptr);
    KelLayout* root = dialog->getRootPanel();
    EXPECT_EQ(textAt(root, "label_gold_per_hour_value"), "30");
    EXPECT_EQ(textAt(root, "label_storage_capacity_value"), "240");
    EXPECT_EQ(textAt(root, "label_current_gold_value"), "0");
    KelButton* collect = root->getKelButtonByName("btn_collect");
    EXPECT_FALSE(enabled(collect));

    // The time in after is added to what the earlier cases have already let pass; it is not
    // measured from the start.
    struct Case {
        long long after;
        const char* shown;
        bool canCollect;
    };
    // A gold piece every two minutes.
    const long long piece = kHour / 30;
    // At 30 an hour a piece takes 120000 ms. After 119999 ms there is none, and 1 ms more brings
    // the first. Another 238 pieces make 239, still without the mark, and the next one reaches
    // 240, which is full. Ten further hours add nothing, since the storage holds eight hours'
    // worth.
    const Case cases[] = {{piece - 1, "0", false}, {1, "1", true}, {238 * piece, "239", true},
                          {piece, "240(full)", true}, {10 * kHour, "240(full)", true}};
    for (const Case& c : cases) {
        advanceExactly(c.after);
        dialog->refresh1s();
        EXPECT_EQ(textAt(root, "label_current_gold_value"), c.shown) << c.shown;
        // Collecting needs one whole piece, not a full mine.
        EXPECT_EQ(enabled(collect), c.canCollect) << c.shown;
    }
    const long long gold = player()->getGold();
    tap(collect);
    // The tap pays out the 240 in storage; the ten hours spent at capacity are not paid.
    EXPECT_EQ(player()->getGold(), gold + 240);
    EXPECT_EQ(textAt(root, "label_current_gold_value"), "0");
    // The dialog empties its label and disables the button at once, without another refresh1s, and
    // it stays open.
    EXPECT_FALSE(enabled(collect));
    EXPECT_EQ(stackSize(), 1u);
}

}  // namespace
