// The battle HUD as a player meets it: where its buttons stand, what a touch does, what each frame
// shows, and how it blocks and unblocks around the start and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/PlayerInfo.h"
#include "HudFixture.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleEndLayer.h"
#include "Scenes/BattleItemStateItem.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/HeroItemSelection.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "Scenes/TouchBlockLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/VisibleRect.h"
#include "engine/core/Director.h"
#include "engine/core/ProgressTimer.h"
#include "engine/platform/GLView.h"
#include "engine/core/Scheduler.h"

namespace {

using pmtest::HudTest;

// The widgets are found by name below the HUD's root and compared with exact numbers, so a change
// of panel size, button size or rounding in the layout shows up here.
TEST_F(HudTest, ButtonsStandInTruncatedGapsAndTheHeroRowIsCentred) {
    enterChapter(1);
    // Five buttons 80 high in a column 500 high: gap truncate(100 / 6) = 16.
    const int buildings[] = {16, 112, 208, 304, 400};
    // Each button stands one gap plus its own height above the last, 16 + 80 = 96, which gives 16,
    // 112, 208, 304 and 400. The dropped fractions collect at the far end, where 500 - 480 leaves
    // 20 instead of 16.
    for (int i = 0; i < 5; ++i) {
        eng::ui::Widget* item = find("panel_left;panel_building;item_building" + std::to_string(i));
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->getPositionY(), buildings[i]) << i;
        EXPECT_EQ(item->getPositionX(), 0.0f) << i;  // (100 - 100) / 2
    }
    // Three item slots (the setting), all empty for a new player: gap truncate(260 / 4) = 65.
    for (int i = 0; i < 3; ++i) {
        // Three slots 80 high in the 500 of the column leave 500 - 240 = 260 for four gaps. The
        // step is 65 + 80 = 145, so the slots stand at 65, 210 and 355.
        eng::ui::Widget* slot = find("panel_left;panel_items_selection;item_selection" + std::to_string(i));
        ASSERT_NE(slot, nullptr) << i;
        EXPECT_EQ(slot->getPositionY(), 65 + 145 * i) << i;
    }
    // The number of slots comes from the setting, so a fourth one must not exist at all, not even
    // hidden.
    EXPECT_EQ(find("panel_left;panel_items_selection;item_selection3"), nullptr);
    int heroes = static_cast<int>(camp(true)->getHeroCreatingInfoArray().size());
    ASSERT_GT(heroes, 0);
    eng::ui::Widget* row = find("panel_hero");
    // Each hero takes 80, and 12 is kept free at both ends. Four heroes would give 4 * 80 + 24 =
    // 344, a row from 468 to 812 around the middle at 640, with the population panel starting at
    // 812.
    EXPECT_EQ(row->getContentSize().width, heroes * 80 + 24);
    EXPECT_FLOAT_EQ(row->getPositionX() + row->getContentSize().width / 2, 640.0f);
    EXPECT_FLOAT_EQ(find("panel_population")->getPositionX(), row->getPositionX() + row->getContentSize().width);
    EXPECT_EQ(find("panel_hero;hero_item_selection0")->getPositionX(), 12.0f);
}

TEST_F(HudTest, StartAnimationBlocksTouchesUntilTheBattleStarts) {
    enterChapter(1);
    // Entering the chapter runs just the first frame, so the start animation is still on and the
    // battle has not left its ready state.
    EXPECT_TRUE(hud()->isTouchBlockEnabled());
    EXPECT_EQ(manager()->getBattleState(), BattleReady);
    untilStarted();
    EXPECT_FALSE(hud()->isTouchBlockEnabled());
    EXPECT_EQ(effectsPlayed("battle_start.wav"), 1);
}

// Which speeds the button offers depends on the stars kept for the chapter, and it is asked anew
// at a tap: the record changes here in the middle of a running battle.
TEST_F(HudTest, SpeedCyclesToFourOnlyAfterThreeStars) {
    enterChapter(1);
    untilStarted();
    auto* speed = dynamic_cast<KelButton*>(find("btn_speed"));
    // Three taps make one full round when x4 is offered, and one and a half rounds when it is not.
    auto cycle = [&] {
        std::vector<int> seen;
        for (int i = 0; i < 3; ++i) {
            tap(speed);
            seen.push_back(manager()->getGameSettingSpeedScale());
        }
        return seen;
    };
    // The development switch offers x4 in every battle.
    if (!GameConfig::enableFunc(GameFuncBattleSpeedUp)) {
        EXPECT_EQ(cycle(), (std::vector<int>{2, 1, 2}));
        // The first round ends on x2, so one more tap brings the speed back to x1. Without it the
        // next round would start from x2 and not read 2, 4, 1.
        tap(speed);
        PlayerInfo::getInstance()->setChapterStarRecord(1, 3);
    }
    EXPECT_EQ(cycle(), (std::vector<int>{2, 4, 1}));
    // The last tap came back to x1, so the picture on the button, the manager's setting and the
    // scheduler's time scale must all agree on it.
    EXPECT_EQ(speed->getNormalFileName(), "battleui_x1.png");
    EXPECT_EQ(eng::Director::getInstance()->getScheduler()->getTimeScale(), 1.0f);
}

// The end of a battle sets the speed back to x1; the button shows it through the end countdown.
TEST_F(HudTest, SpeedButtonShowsTheSpeedTheBattleFallsBackTo) {
    PlayerInfo::getInstance()->setChapterStarRecord(1, 3);
    enterChapter(1);
    untilStarted();
    auto* speed = dynamic_cast<KelButton*>(find("btn_speed"));
    tap(speed);
    tap(speed);
    ASSERT_EQ(manager()->getGameSettingSpeedScale(), 4);
    EXPECT_EQ(speed->getNormalFileName(), "battleui_x4.png");
    camp(false)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
    frames(2);
    ASSERT_EQ(manager()->getBattleState(), BattleEnding);
    EXPECT_EQ(manager()->getGameSettingSpeedScale(), 1);
    EXPECT_EQ(speed->getNormalFileName(), "battleui_x1.png");
}

TEST_F(HudTest, StarBarRunsDownInTwoPhasesAndHidesWithoutLimits) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    // Both limits are set before the replay is entered, because the scene already runs its first
    // frame in there.
    record->setStar3TimeLimit(1000);
    record->setStar2TimeLimit(2000);
    enterReplay(record);
    untilStarted();
    KelLayout* stars = dynamic_cast<KelLayout*>(find("panel_top;panel_star"));
    ASSERT_TRUE(stars && stars->isVisible());
    eng::ui::Widget* bar = find("panel_top;panel_star;img_progress_bg;img_progress");
    while (manager()->getBattleGameTime() < 500) frames(1);
    // First phase: the bar shows what is left of the three-star time, (1000 - 500) / 1000 = 0.5.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.5f);
    while (manager()->getBattleGameTime() < 1500) frames(1);
    // Second phase: the bar has started again from full and covers just the span between the two
    // limits, (2000 - 1500) / (2000 - 1000) = 0.5. Measured against the whole 2000 it would be
    // 0.25.
    EXPECT_FLOAT_EQ(bar->getScaleX(), 0.5f);
    EXPECT_EQ(stars->getKelImageViewByName("img_star3")->getTextureFileName(), "img_star_o.png");
    EXPECT_NE(stars->getKelImageViewByName("img_star2")->getTextureFileName(), "img_star_o.png");
    while (manager()->getBattleGameTime() < 2100) frames(1);
    // Past the second limit there is nothing left to count down to, so the second star goes out
    // too and the bar disappears with its background.
    EXPECT_EQ(stars->getKelImageViewByName("img_star2")->getTextureFileName(), "img_star_o.png");
    EXPECT_FALSE(find("panel_top;panel_star;img_progress_bg")->isVisible());
}

TEST_F(HudTest, BattleWithoutStarLimitsShowsNoStarPanel) {
    BattleRecord* record = makeRecord({{103, 1}}, {{103, 1}});
    // A three-star limit of zero is enough to hide the panel, and it is hidden from the first
    // frame on, before the battle starts.
    record->setStar3TimeLimit(0);
    enterReplay(record);
    EXPECT_FALSE(find("panel_top;panel_star")->isVisible());
}

const char* const kReplayTip = "A replay plays the battle as it was fought: its controls do not take touches.";

// Every control of a replay shows, and a touch on it says why it changes nothing.
TEST_F(HudTest, ReplayShowsEveryButtonAndNoneReacts) {
    enterReplay(makeRecord({{103, 1}}, {{103, 1}}));
    untilStarted();
    camp(true)->changeEnergy(5000);
    size_t points = manager()->getBattleRecord()->getRecordPointArray().size();
    for (const char* path : {"panel_hero;hero_item_selection0", "panel_left;panel_building;item_building1", "btn_attack",
                             "panel_left;btn_items"}) {
        eng::ui::Widget* widget = find(path);
        ASSERT_NE(widget, nullptr) << path;
        EXPECT_TRUE(widget->isVisible()) << path;
        tap(widget);
        EXPECT_EQ(shownTip(), kReplayTip) << path;
    }
    frames(30);
    EXPECT_EQ(camp(true)->getHeroBattleUnitItemArray().size(), 0u);
    EXPECT_EQ(camp(true)->getNextControlState(), 0);
    EXPECT_FALSE(camp(true)->getBuildingInfo(2)->isBusy());
    EXPECT_EQ(hud()->getShownLeftPanel()->getName(), "panel_building");
    EXPECT_EQ(manager()->getBattleRecord()->getRecordPointArray().size(), points);
}

// With items open but none taken into the battle, the Items button opens on empty slots that say so.
TEST_F(HudTest, EmptyItemSlotsSayHowToFillThem) {
    PlayerInfo::getInstance()->setChapterStarRecord(5, 1);
    enterChapter(1);
    untilStarted();
    frames(40);
    tap(find("panel_left;btn_items"));
    ASSERT_EQ(hud()->getShownLeftPanel()->getName(), "panel_items_selection");
    tap(find("panel_left;panel_items_selection;item_selection0"));
    EXPECT_EQ(shownTip(), "No item in this slot: choose items on the battle's preparation screen.");
}

TEST_F(HudTest, HeroButtonTrainsOrSaysWhyWithAClickOnlyOnFailure) {
    enterChapter(1);
    untilStarted();
    frames(30);  // a request at battle time 0 would never run
    camp(true)->changeEnergy(-100000);
    eng::ui::Widget* button = find("panel_hero;hero_item_selection0");
    tap(button);
    EXPECT_EQ(shownTip(), "Not enough energy!");
    EXPECT_EQ(effectsPlayed("ui_btn_click1.wav"), 1);
    camp(true)->changeEnergy(1000);
    tap(button);
    EXPECT_EQ(effectsPlayed("ui_btn_click1.wav"), 1);
    HeroCreatingInfo* creating = camp(true)->getHeroCreatingInfoArray().at(0);
    EXPECT_GT(creating->getPendingActionTime(), 0);
    for (int i = 0; i < 30 && !creating->isBusy(); ++i) frames(1);
    ASSERT_TRUE(creating->isBusy());
    TipManager::getInstance()->hideTip();
    tap(button);
    // A hero still training answers on its button: the ring pulses and a short sound plays.
    EXPECT_EQ(shownTip(), "");
    EXPECT_EQ(effectsPlayed("battle_hero_training.wav"), 1);
    EXPECT_EQ(effectsPlayed("ui_btn_click1.wav"), 1);
    auto* selection = static_cast<HeroItemSelection*>(button);
    EXPECT_TRUE(selection->getTrainingRing()->isVisible());
    const float rest = selection->getTrainingRing()->getScale();
    frames(10);
    EXPECT_TRUE(selection->isRingPulsing());
    EXPECT_GT(selection->getTrainingRing()->getScale(), rest);
    frames(30);
    EXPECT_FALSE(selection->isRingPulsing());
    EXPECT_FLOAT_EQ(selection->getTrainingRing()->getScale(), rest);
}

// The main bar shows a loss at once while the trail creeps after it, and a gain works the other
// way round. Frame lengths are given by hand so that each step can be worked out.
TEST_F(HudTest, CastleBarDropsAtOnceAndItsTrailFollowsSlowly) {
    enterChapter(1);
    untilStarted();
    CampBattleUnitItem* castle = camp(false)->getCampBattleUnitItem();
    // The hit points are set directly, without a blow, so the bars have to pick up the new value
    // from the castle during the frame.
    castle->setHp(castle->getTotalHp() / 2);
    frames(1, 0.02f);
    auto* bar = dynamic_cast<KelImageView*>(find("panel_top;img_player2_hp_bg;img_hp_bar"));
    auto* trail = dynamic_cast<KelImageView*>(find("panel_top;img_player2_hp_bg;img_hp_cache"));
    EXPECT_NEAR(bar->getSizeWidthPercent(), 0.5f, 1e-4f);
    EXPECT_NEAR(trail->getSizeWidthPercent(), 1.0f - 0.012f, 1e-4f);  // 0.02 x 0.6
    frames(1, 0.1f);
    // A frame of 0.1 would move the trail by 0.1 x 0.6 = 0.06, but one step is held to 0.03. The
    // trail goes from 0.988 to 0.958, so a long frame cannot make it jump.
    EXPECT_NEAR(trail->getSizeWidthPercent(), 1.0f - 0.012f - 0.03f, 1e-4f);  // the step's cap
    // Healing fills the main bar step by step; the trail follows it at once.
    castle->setHp(castle->getTotalHp());
    frames(1, 0.02f);
    EXPECT_NEAR(bar->getSizeWidthPercent(), 0.5f + 0.012f, 1e-4f);
    EXPECT_NEAR(trail->getSizeWidthPercent(), 1.0f, 1e-4f);
}

TEST_F(HudTest, EffectIconsLineUpFromTheirSidesOuterEdgeAndGoWithTheirTimer) {
    enterChapter(1);
    untilStarted();
    eng::ui::Widget* panelA = find("panel_top;panel_player_a_battle_state");
    eng::ui::Widget* panelB = find("panel_top;panel_player_b_battle_state");
    // The outer edges are taken before any icon exists. Player A's panel grows to the left from
    // its fixed right edge, player B's grows to the right from its fixed left edge.
    float rightA = panelA->getPositionX() + panelA->getContentSize().width;
    float leftB = panelB->getPositionX();
    EXPECT_FALSE(panelA->isVisible());
    camp(true)->setTimer(CampTimerAttack, 3.0f, 20, "item_icon201.png");
    camp(true)->setTimer(CampTimerArmor, 5.0f, 20, "item_icon202.png");
    camp(false)->setTimer(CampTimerEnergyGen, 4.0f, 20, "item_icon203.png");
    ASSERT_EQ(hud()->getBattleItemStateItemArray(true).size(), 2u);
    BattleItemStateItem* first = hud()->getBattleItemStateItemArray(true).at(0);
    float w = first->getContentSize().width;
    EXPECT_TRUE(panelA->isVisible());
    EXPECT_EQ(panelA->getContentSize().width, 2 * w + 12);
    EXPECT_FLOAT_EQ(panelA->getPositionX() + panelA->getContentSize().width, rightA);
    // With 6 free at the edge, the first icon of player A stands outermost, at w + 6. For an icon
    // 40 wide the panel is 92 wide, the first icon stands at 46 and the second would follow
    // inwards at 6.
    EXPECT_FLOAT_EQ(first->getPositionX(), 2 * w + 12 - w - 6);
    EXPECT_FLOAT_EQ(panelB->getPositionX(), leftB);
    EXPECT_FLOAT_EQ(hud()->getBattleItemStateItemArray(false).at(0)->getPositionX(), 6.0f);
    // Using the same effect again restarts it with the same icon.
    camp(true)->setTimer(CampTimerAttack, 3.0f, 20, "item_icon201.png");
    EXPECT_EQ(hud()->getBattleItemStateItemArray(true).size(), 2u);
    camp(true)->refreshTimer(1.5f);
    // 3.0 - 1.5 leaves 1.5 seconds, and the icon shows whole seconds cut down to 1. The timers are
    // moved directly, with no frames in between that could take time off as well.
    EXPECT_EQ(first->getLeftTime(), 1);
    camp(true)->refreshTimer(1.5f);
    // The attack effect has used up its 3 seconds, while the armour effect still has 5 - 3 = 2.
    // The last refresh ends that one too, and a panel without icons hides.
    ASSERT_EQ(hud()->getBattleItemStateItemArray(true).size(), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
    camp(true)->refreshTimer(3.0f);
    EXPECT_FALSE(panelA->isVisible());
}

TEST_F(HudTest, AltarButtonShowsItsHeroAndRageRisesAtMostThreeHundredthsAFrame) {
    BattleRecord* record = makeRecord({{401, 1}}, {{103, 1}});
    enterReplay(record);
    untilStarted();
    auto* button = static_cast<HeroItemSelection*>(find("panel_hero;hero_item_selection0"));
    HeroBattleUnitItem* unit = spawn(true, 401);
    // The hero is spawned without its button, so the two are linked by hand, and in both
    // directions: the hero must know the button to release it when it dies, the button must know
    // the hero to show its rage.
    unit->setHeroItemSelection(button);
    button->setAltarHeroBattleUnitItem(unit);
    unit->setRage(2000);
    EXPECT_FALSE(find("panel_hero;hero_item_selection0;label_cost")->isVisible());
    float before = button->getShownRage();
    frames(1, 0.05f);
    // The shown rage creeps towards the hero's real value. A frame of 0.05 s is long enough to
    // reach the cap of 0.03, whatever is still missing up to 2000.
    EXPECT_NEAR(button->getShownRage() - before, 0.03f, 1e-5f);
    unit->changeHp(-unit->getHp(), false, false);
    // The hero's death clears the link without waiting for a frame, so the button stops pointing
    // at a dead hero and shows its cost again.
    EXPECT_EQ(button->getAltarHeroBattleUnitItem(), nullptr);
    EXPECT_TRUE(find("panel_hero;hero_item_selection0;label_cost")->isVisible());
}

TEST_F(HudTest, PopulationFlashRunsInRealTime) {
    enterChapter(1);
    untilStarted();
    manager()->setGameSettingSpeedScale(2);
    hud()->showPopulationLabelRedAnimation();
    frames(18, 0.02f);  // 0.36 s of real time
    // 18 x 0.02 = 0.36 although the battle runs at x2. A timer fed with battle time would read
    // 0.72.
    EXPECT_NEAR(hud()->getPopulationFlashTimer(), 0.36f, 1e-3f);
    frames(20, 0.02f);
    // After 38 frames, 0.76 s, the flash is over and its timer is back at zero, not left at its
    // last value.
    EXPECT_EQ(hud()->getPopulationFlashTimer(), 0.0f);
}

TEST_F(HudTest, EndBlocksTheHudAndTheEndScreenFollowsTheCountdown) {
    enterChapter(1);
    untilStarted();
    camp(false)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
    // No frame runs between the blow and this check: the HUD is blocked by the fall of the castle
    // itself, so no touch can slip in before the next frame.
    EXPECT_TRUE(hud()->isTouchBlockEnabled());
    frames(62);  // a second and a little
    EXPECT_NE(hud()->getTouchBlockLayer()->getChildByName("battle_victory_light"), nullptr);
    EXPECT_EQ(effectsPlayed("battle_victory.wav"), 1);
    // Together with the 62 frames before, this makes 202 / 60, about 3.4 s, which is past the end
    // countdown. The victory effect had to come earlier, while the battle was still ending.
    frames(140);
    EXPECT_EQ(manager()->getBattleState(), BattleStopped);
    EXPECT_FALSE(hud()->isTouchBlockEnabled());
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    // The end screen is the single layer on the stack. The HUD's block must be gone by now.
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_NE(dynamic_cast<BattleEndLayer*>(layers.at(0)), nullptr);
}

}  // namespace

namespace {

// Corners of a widget in design points.
eng::Rect worldRect(eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y));
}

}  // namespace

class BattleTipPlacementTest : public HudTest, public ::testing::WithParamInterface<int> {};

// At 16:9 and 20:9 (a height of 720 and a width of 1280 or 1600).
TEST_P(BattleTipPlacementTest, ATipStandsClearOfTheFieldsMiddleAndOfEveryButton) {
    eng::GLView::getInstance()->setFrameSize(static_cast<float>(GetParam()), 720.0f);
    eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    enterChapter(1);
    untilStarted();
    frames(30);
    camp(true)->changeEnergy(-100000);
    tap(find("panel_hero;hero_item_selection0"));
    ASSERT_EQ(shownTip(), "Not enough energy!");
    frames(36);  // held, in place
    const eng::Rect tip = worldRect(TipManager::getInstance()->getPanel()->getChildWidgetByName("img_bg"));
    const float middle = VisibleRect::center().y;
    EXPECT_TRUE(tip.getMinY() > middle + 60.0f || tip.getMaxY() < middle - 60.0f)
        << "tip from " << tip.getMinY() << " to " << tip.getMaxY() << " over the field's middle " << middle;
    for (const char* path : {"btn_pause", "btn_speed", "btn_attack", "panel_hero", "panel_energy", "panel_top;panel_time",
                             "panel_top;panel_star", "panel_left", "panel_population"}) {
        eng::ui::Widget* widget = find(path);
        if (!widget || !widget->isVisible()) continue;
        EXPECT_FALSE(tip.intersectsRect(worldRect(widget))) << "the tip covers " << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BattleTipPlacementTest, ::testing::Values(1280, 1600));

namespace {

struct RefusedControl {
    bool replay;
    const char* path;
    const char* tip;
};

class RefusedControlTest : public pmtest::HudTest, public ::testing::WithParamInterface<RefusedControl> {};

// Buttons that cannot act say why on a touch and change nothing: the grey Items button of a player
// without battle items and of a replay, and a replay's attack button.
TEST_P(RefusedControlTest, ATouchSaysWhyAndChangesNothing) {
    const RefusedControl& c = GetParam();
    if (c.replay) enterReplay(makeRecord({{103, 1}}, {{103, 1}}));
    else enterChapter(1);
    untilStarted();
    frames(40);
    auto* button = dynamic_cast<KelButton*>(find(c.path));
    ASSERT_NE(button, nullptr);
    if (std::string(c.path) == "panel_left;btn_items") EXPECT_EQ(button->getButtonState(), KelButton::STATE_DISABLED);
    tap(button);
    EXPECT_EQ(shownTip(), c.tip);
    EXPECT_EQ(hud()->getShownLeftPanel()->getName(), "panel_building");
    EXPECT_EQ(camp(true)->getNextControlState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Hud, RefusedControlTest,
                         ::testing::Values(RefusedControl{false, "panel_left;btn_items", "Battle items open once chapter 5 is won."},
                                           RefusedControl{true, "panel_left;btn_items", kReplayTip},
                                           RefusedControl{true, "btn_attack", kReplayTip}),
                         [](const ::testing::TestParamInfo<RefusedControl>& info) {
                             return std::string(info.param.replay ? "Replay" : "NewPlayer") +
                                    (std::string(info.param.path).find("items") != std::string::npos ? "Items" : "Attack");
                         });

}  // namespace
