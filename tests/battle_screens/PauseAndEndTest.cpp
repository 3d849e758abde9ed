// The pause and end screens over a battle: goals in whole minutes, continue and leave, the end
// screen's rewards by outcome, keeping the record, and the rankings' bars.
#include <gtest/gtest.h>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleStatisticsInfo.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Data/ChestInfo.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "HudFixture.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/BattleEndLayer.h"
#include "Scenes/BattlePauseLayer.h"
#include "Scenes/BattleScene.h"
#include "Scenes/BattleStatisticsItem.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "engine/core/Director.h"

namespace {

using pmtest::HudTest;

// The tests drive a battle to a pause or an end, press a button by tap or by calling its handler,
// then read the layer stack, the battle state and PlayerInfo to see what the press changed.
class PauseAndEndTest : public HudTest {
protected:
    const eng::RefVector<GameBaseLayer>& layers() { return GlobalManager::getInstance()->getLayerArray(); }
    template <class T>
    T* top() {
        // Null means either an empty stack or a top layer of another type, so callers assert the
        // result before using it.
        return layers().empty() ? nullptr : dynamic_cast<T*>(layers().back());
    }
    // Chapter 1 won at once, and the end countdown run out.
    BattleEndLayer* winToTheEndScreen() {
        // The order matters: the battle is started before the enemy's camp unit is struck down,
        // and the frames after the blow let the end countdown finish. The result is null if the
        // end screen is not on top by then.
        enterChapter(1);
        untilStarted();
        frames(20);
        // camp(false) is the side against the player. One change has to end the battle, hence the
        // huge negative amount.
        camp(false)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
        frames(200);
        return top<BattleEndLayer>();
    }
    // A null or differently typed widget gives "?", so it shows up as a failed text comparison
    // rather than a null dereference.
    static std::string text(eng::ui::Widget* label) {
        auto* bitmap = dynamic_cast<KelLabelBMFont*>(label);
        return bitmap ? bitmap->getStringValue() : "?";
    }
};

TEST_F(PauseAndEndTest, PauseShowsTheGoalsInWholeMinutesAndContinueResumes) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    // 299000 ms is 4 whole minutes and 59 s. The screen must say 4, so the seconds are dropped;
    // rounding to the nearest minute would print 5 and promise more time than the real limit.
    record->setStar3TimeLimit(4 * 60000 + 59000);
    // 360000 ms divides evenly, the boundary case: it must read 6.
    record->setStar2TimeLimit(6 * 60000);
    enterReplay(record);
    untilStarted();
    tap(find("btn_pause"));
    auto* pause = top<BattlePauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(text(find(pause->getRootPanel(), "panel_star;panel_star2;label_desc")), "Win within 6 min");
    EXPECT_EQ(text(find(pause->getRootPanel(), "panel_star;panel_star3;label_desc")), "Win within 4 min");
    EXPECT_FALSE(pause->getRootPanel()->getChildWidgetByName("btn_victory")->isVisible());  // a replay
    pause->onContinueBtnTouched(nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattleRunning);
    // An empty stack shows that the pause layer is gone and that continuing opened nothing else.
    EXPECT_TRUE(layers().empty());
}

// Leave asks first; cancelling keeps the battle paused, confirming ends it with no result.
TEST_F(PauseAndEndTest, LeavingAsksThenEndsTheBattleWithNoResultAndHeadsForTheMainScene) {
    enterChapter(1);
    untilStarted();
    frames(20);
    tap(find("btn_pause"));
    auto* pause = top<BattlePauseLayer>();
    ASSERT_NE(pause, nullptr);
    frames(40);
    tap(find(pause->getRootPanel(), "btn_leave"));
    auto* question = top<AlertDialogLayer>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(text(question->getRootPanel()->getChildWidgetByName("label_title")),
              "Leave this battle? It ends with no result and no reward.");
    question->onLeftBtnTouched(nullptr);
    EXPECT_EQ(top<BattlePauseLayer>(), pause);
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    tap(find(pause->getRootPanel(), "btn_leave"));
    ASSERT_NE(top<AlertDialogLayer>(), nullptr);
    top<AlertDialogLayer>()->onRightBtnTouched(nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_FALSE(manager()->getBattleInfo()->isVictory());
    EXPECT_EQ(PlayerInfo::getInstance()->getChapterVictoryCount(1), 0);
    auto* transition = top<GameTransationLayer>();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetSceneName(), "MainScene");
    EXPECT_EQ(layers().size(), 1u);
}

// A replay has nothing to lose: Leave leaves at once, and the record stays as it was.
TEST_F(PauseAndEndTest, LeavingAReplayAsksNothing) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    enterReplay(record);
    untilStarted();
    tap(find("btn_pause"));
    ASSERT_NE(top<BattlePauseLayer>(), nullptr);
    top<BattlePauseLayer>()->onLeaveBtnTouched(nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    ASSERT_NE(top<GameTransationLayer>(), nullptr);
    EXPECT_EQ(layers().size(), 1u);
    EXPECT_EQ(record->getWinner(), 0);
    EXPECT_EQ(record->getTotalTime(), 0);
}

// The back key pauses a running battle, goes on from the pause screen, closes the leave question,
// and does nothing while the battle is readied or ending.
TEST_F(PauseAndEndTest, TheBackKeyPausesContinuesAndClosesTheQuestion) {
    BattleScene* scene = enterChapter(1);
    scene->onCommand(kCommandBackKey, nullptr);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(manager()->getBattleState(), BattleReady);
    untilStarted();
    scene->onCommand(kCommandBackKey, nullptr);
    ASSERT_NE(top<BattlePauseLayer>(), nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    scene->onCommand(kCommandBackKey, nullptr);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(manager()->getBattleState(), BattleRunning);
    scene->onCommand(kCommandBackKey, nullptr);
    frames(40);
    tap(find(top<BattlePauseLayer>()->getRootPanel(), "btn_leave"));
    ASSERT_NE(top<AlertDialogLayer>(), nullptr);
    scene->onCommand(kCommandBackKey, nullptr);
    ASSERT_NE(top<BattlePauseLayer>(), nullptr);
    EXPECT_EQ(manager()->getBattleState(), BattlePaused);
    scene->onCommand(kCommandBackKey, nullptr);
    camp(false)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
    frames(2);
    scene->onCommand(kCommandBackKey, nullptr);
    EXPECT_TRUE(layers().empty());
    EXPECT_EQ(manager()->getBattleState(), BattleEnding);
}

// The end screen leaves the stack by its own "next" only: a battle left any other way keeps it,
// and everything on it, alive for the rest of the process.
TEST_F(PauseAndEndTest, NextTakesTheEndScreenOffTheStackAndHeadsForTheMainScene) {
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    // Next takes the layer off the stack, which could destroy it; this extra reference keeps the
    // pointer valid for the parent and count checks below.
    end->retain();
    tap(find(end->getRootPanel(), "panel_bottom;btn_next"));
    EXPECT_EQ(layers().size(), 1u);
    auto* transition = top<GameTransationLayer>();
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getTargetSceneName(), "MainScene");
    frames(1);
    EXPECT_EQ(end->getParent(), nullptr);
    EXPECT_EQ(end->getReferenceCount(), 1u) << "held by nothing but this test";
    end->release();
}

TEST_F(PauseAndEndTest, VictoryOffersTheChestTheRecordAndKeepsItOnce) {
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    KelLayout* bottom = end->getRootPanel()->getKelLayoutByName("panel_bottom");
    EXPECT_TRUE(find(bottom, "panel_battle_reward;img_rewards1_bg")->isVisible());
    EXPECT_FALSE(find(bottom, "panel_battle_reward;label_reached_chest_capacity")->isVisible());
    auto* save = bottom->getKelButtonByName("btn_save");
    ASSERT_TRUE(save->isVisible());
    // Held because the button is still read after its handler has hidden it and shown btn_saved.
    save->retain();
    end->onSaveBtnTouched(save);
    EXPECT_EQ(PlayerInfo::getInstance()->getReplayCount(), 1);
    EXPECT_FALSE(save->isVisible());
    KelButton* saved = bottom->getKelButtonByName("btn_saved");
    EXPECT_TRUE(saved->isVisible());
    EXPECT_EQ(saved->getButtonState(), KelButton::STATE_DISABLED);
    // A second press lands on the disabled button and must not store the record again: the count
    // stays 1.
    tap(saved);
    EXPECT_EQ(PlayerInfo::getInstance()->getReplayCount(), 1);
    save->release();
    // Three stars grow one after another.
    for (int i = 1; i <= 3; ++i) EXPECT_NE(find(end->getRootPanel(), "img_star" + std::to_string(i) + ";img_star_large"), nullptr);
}

TEST_F(PauseAndEndTest, KeepingAtCapacityOpensTheCapacityAlertInstead) {
    PlayerInfo* player = PlayerInfo::getInstance();
    while (!player->hasReachedReplayCapacity()) player->addBattleRecord(makeRecord({{103, 1}}, {{103, 1}}));
    int count = player->getReplayCount();
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    // The handler has to check the capacity before storing: the count stays as it was and the
    // alert lies on top.
    end->onSaveBtnTouched(end->getRootPanel()->getKelLayoutByName("panel_bottom")->getKelButtonByName("btn_save"));
    EXPECT_EQ(player->getReplayCount(), count);
    ASSERT_NE(top<AlertDialogLayer>(), nullptr);
    EXPECT_EQ(text(top<AlertDialogLayer>()->getRootPanel()->getChildWidgetByName("label_title")),
              "Your replay slots are full. Get more slots?");
}

TEST_F(PauseAndEndTest, VictoryWithFullChestSlotsSaysOnlyThatAndOffersNoVideo) {
    PlayerInfo* player = PlayerInfo::getInstance();
    while (player->getChestCount() < player->getChestMaxCount()) player->addChestInfo(ChestInfo::create());
    // The slots are filled before the battle, so there is no room left by the time the end screen
    // opens.
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    KelLayout* rewards = dynamic_cast<KelLayout*>(find(end->getRootPanel(), "panel_bottom;panel_battle_reward"));
    EXPECT_TRUE(rewards->getChildWidgetByName("label_reached_chest_capacity")->isVisible());
    for (const char* name : {"label_rewards", "img_rewards1_bg", "img_rewards2_bg"}) EXPECT_FALSE(rewards->getChildWidgetByName(name)->isVisible()) << name;
    EXPECT_FALSE(find(end->getRootPanel(), "panel_bottom;panel_ad")->isVisible());
    // Keeping the record doesn't depend on chest room, so the save button stays.
    EXPECT_TRUE(find(end->getRootPanel(), "panel_bottom;btn_save")->isVisible());
}

class NothingToKeepTest : public PauseAndEndTest, public ::testing::WithParamInterface<bool> {};

// A lost battle, and any replay (here one the player's side wins), end with nothing to win or keep.
TEST_P(NothingToKeepTest, DefeatAndReplayShowNothingToWinOrKeep) {
    const bool replay = GetParam();
    if (replay) enterReplay(makeRecord({{103, 1}}, {{103, 1}}));
    else enterChapter(1);
    untilStarted();
    camp(!replay)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
    frames(200);
    BattleEndLayer* end = top<BattleEndLayer>();
    ASSERT_NE(end, nullptr);
    for (const char* path : {"panel_bottom;btn_save", "panel_bottom;panel_battle_reward", "panel_bottom;panel_ad"})
        EXPECT_FALSE(find(end->getRootPanel(), path)->isVisible()) << path;
    EXPECT_TRUE(find(end->getRootPanel(), "panel_bottom;btn_next")->isVisible());
    EXPECT_EQ(PlayerInfo::getInstance()->getChestCount(), 0);
    EXPECT_EQ(PlayerInfo::getInstance()->getReplayCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(PauseAndEnd, NothingToKeepTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Replay" : "Defeat"; });

// Eight videos reported watched in one round: five rewards, the rest refused with the count.
TEST_F(PauseAndEndTest, VideosBeyondTheRoundsLimitAreRefusedWithTheCount) {
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    int rewards = 0;
    AdManager* ads = AdManager::getInstance();
    const int observer = NotificationManager::addObserver([&rewards](int code, eng::Ref*) { rewards += code == 22; });
    for (int video = 1; video <= 8; ++video) {
        ads->onRewardAdPlayFinished();  // command 1
        if (video <= 5) EXPECT_EQ(shownTip(), "") << video;
        else EXPECT_EQ(shownTip(), "Today's videos are all watched: 5/5. More in 24:00:00.") << video;  // the clock stands still
        TipManager::getInstance()->hideTip();
    }
    EXPECT_EQ(rewards, 5);
    EXPECT_EQ(ads->getCurRoundAdPlayTimes(), 5);
    // The end screen's play button, touched past the limit, says the same.
    ads->playRewardAd();
    EXPECT_EQ(shownTip(), "Today's videos are all watched: 5/5. More in 24:00:00.");
    // A new round counts again.
    ads->setCurRoundStartTime(ads->getCurRoundStartTime() - AdManager::getOneRoundNeedTime());
    ads->onRewardAdPlayFinished();  // command 1
    NotificationManager::removeObserver(observer);
    EXPECT_EQ(rewards, 6);
    EXPECT_EQ(ads->getCurRoundAdPlayTimes(), 1);
}

TEST_F(PauseAndEndTest, RankingsSwitchByTabAndBarsStayEmptyWithoutAnyDamage) {
    BattleEndLayer* end = winToTheEndScreen();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->getShownRankingKind(), 0);
    KelListView* left = end->getRootPanel()->getKelListViewByName("listview_left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(text(end->getRootPanel()->getChildWidgetByName("label_statistics_desc")), "Damage dealt per kind");
    end->onMenuTouched(end->getRootPanel()->getKelButtonByName("btn_training_count"));
    EXPECT_EQ(end->getShownRankingKind(), 2);
    // A row with nothing to show: the bar stays at 0 even when the list's largest value is 0.
    BattleStatisticsInfo* info = BattleStatisticsInfo::create();
    info->setIsPlayerA(false);
    BattleStatisticsItem* row = BattleStatisticsItem::create();
    row->setBattleStatisticsInfo(info);
    row->update(1.0f);
    // A share worked out as 0/0 in floating point would be NaN, which equals nothing, so this
    // comparison would fail. The progress of 1 checked next shows that the animation has finished,
    // so the 0 is the final width and not the starting one.
    EXPECT_EQ(find(row, "img_percent_bar_bg;img_percent_bar")->getScaleX(), 0.0f);
    EXPECT_EQ(row->getProgress(), 1.0f);
    // Player B's rows are mirrored.
    EXPECT_EQ(row->getChildWidgetByName("label_value")->getAnchorPoint().x, 0.0f);
}

}  // namespace
