#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/PlayerInfo.h"
#include "Data/PlayerLevelConfig.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/JNIManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/HeroLayout.h"
#include "Scenes/MainScene.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/OtherLayout.h"
#include "ShellFixture.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/GameHelper.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"

namespace {

using shelltest::ShellTest;

// The whole text of a call has to match, arguments included, as in "playEffect
// sounds/effect/get_gold.wav 0". A call stays in the list until clearCalls, so a test that repeats
// an action clears it first.
bool played(const eng::NullAudioEngine* audio, const std::string& call) {
    const auto& calls = audio->calls();
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

KelLabelBMFont* topLabel(const char* panel, const char* label) {
    // The menu has to be built before this is called: neither the cast nor the lookups by name are
    // checked for null.
    auto* menu = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    KelLayout* top = menu->getRootPanel()->getKelLayoutByName("panel_top");
    return top->getKelLayoutByName(panel)->getKelLabelBMFontByName(label);
}

class MainMenuTest : public ShellTest {};

TEST_F(MainMenuTest, StartUpFillsTheBarInSixthsNeverJumpingAndStartsTheMenuMusic) {
    PlayerInfo::getInstance()->saveNoviceGuideFlag("6:1");
    eng::Director::getInstance()->runWithScene(MainScene::create());
    frames(1);
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    ASSERT_EQ(layers.size(), 1u);
    auto* transition = dynamic_cast<GameTransationLayer*>(layers.at(0));
    ASSERT_NE(transition, nullptr);
    // The layer leaves the screen by itself when loading ends. The extra reference keeps it alive
    // for the getParent call that ends the loop, and is given back after it.
    transition->retain();
    EXPECT_TRUE(GameHelper::isInMainScene());
    EXPECT_TRUE(played(audio, "stopBackgroundMusic"));
    std::vector<float> targets;
    float last = transition->getProgress();
    int count = 1;
    // A finished transition has no parent. The limit of 300 frames ends the loop if loading never
    // does.
    while (transition->getParent() && count < 300) {
        frames(1);
        ++count;
        const float progress = transition->getProgress();
        const float target = transition->getTargetProgress();
        // The bar may grow by 0.02 a frame, or 0.04 once the target is full. A sixth is about
        // 0.167, so crossing one takes at least nine frames, or five at the faster rate.
        EXPECT_LE(progress - last, (target == 1.0f ? 0.04f : 0.02f) + 1e-6f) << "frame " << count;
        EXPECT_GE(progress, last);
        // A target is noted only when it changes, so the list shows the order of the stages and
        // not how long they took. A skipped stage would leave fewer than six entries.
        if (targets.empty() || targets.back() != target) targets.push_back(target);
        last = progress;
    }
    transition->release();
    const std::vector<float> sixths = {1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1.0f};
    ASSERT_EQ(targets.size(), sixths.size());
    for (size_t i = 0; i < sixths.size(); ++i) EXPECT_FLOAT_EQ(targets[i], sixths[i]);
    // At sixty frames a second this allows loading between one and one and a half seconds.
    EXPECT_GE(count, 60);
    EXPECT_LE(count, 90);
    EXPECT_TRUE(menu()->isAllLayoutInitFinished());
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
    EXPECT_TRUE(played(audio, "playBackgroundMusic sounds/music/main_music.mp3 1"));
}

TEST_F(MainMenuTest, BackKeyOpensTheExitDialogClosesItAndItsConfirmEndsTheGame) {
    start();
    GlobalManager* global = GlobalManager::getInstance();
    run("back");
    ASSERT_EQ(global->getLayerArray().size(), 1u);
    EXPECT_NE(dynamic_cast<AlertDialogLayer*>(global->getLayerArray().at(0)), nullptr);
    run("text label_title");
    EXPECT_NE(output.str().find("label_title: Leave the game?"), std::string::npos) << output.str();
    run("back");
    EXPECT_TRUE(global->getLayerArray().empty());
    // The dialog was closed by the back key before, so it is opened again to have a confirm button
    // to tap.
    run("back");
    run("tap btn_right");
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(MainMenuTest, BackKeyDoesNothingWhileTheTransitionOrTheGuideIsOnTop) {
    eng::Director::getInstance()->runWithScene(MainScene::create());
    frames(2);
    GlobalManager* global = GlobalManager::getInstance();
    run("back");
    ASSERT_EQ(global->getLayerArray().size(), 1u);
    EXPECT_NE(dynamic_cast<GameTransationLayer*>(global->getLayerArray().at(0)), nullptr);
    while (!menu()->isAllLayoutInitFinished()) frames(1);
    // A fresh player: the guide's first step shows over the menu.
    run("expect GuideDialog");
    run("back");
    // The guide shows over the menu without being in the layer array. An empty array therefore
    // means that the back key opened no exit dialog.
    EXPECT_TRUE(global->getLayerArray().empty());
}

TEST_F(MainMenuTest, TabsSlideTheirPagesAndTouchesDuringASlideAreIgnored) {
    start();
    MainUILayer* layer = menu();
    run("tap btn_heroes");
    EXPECT_TRUE(layer->isRunningSwitchAnimation());
    // This tap falls into the slide started by the one before. It is dropped and not saved for
    // later, so the hero page is still current when the slide is over.
    run("tap btn_chests");
    frames(15);
    EXPECT_FALSE(layer->isRunningSwitchAnimation());
    EXPECT_NE(dynamic_cast<HeroLayout*>(layer->getCurPage()), nullptr);
    EXPECT_EQ(layer->getCurTabBtn()->getName(), "btn_heroes");
    run("text panel_hero_detail;label_hero_name");
    EXPECT_NE(output.str().find("label_hero_name: Footman"), std::string::npos) << output.str();
    // The campaign page has left the menu; the hero page sits at x 0.
    EXPECT_EQ(layer->getPageAt(1)->getParent(), nullptr);
    EXPECT_FLOAT_EQ(layer->getCurPage()->getPosition().x, 0.0f);
    run("tap btn_others");
    frames(15);
    EXPECT_NE(dynamic_cast<OtherLayout*>(layer->getCurPage()), nullptr);
    // The shop stays locked until chapter 5 is won.
    run("tap btn_shop");
    frames(15);
    EXPECT_NE(dynamic_cast<OtherLayout*>(layer->getCurPage()), nullptr);
    run("expect btn_shop;img_lock");
}

TEST_F(MainMenuTest, GoldRollsForHalfASecondAfterFiftyAndASecondAfterFiveHundred) {
    start();
    PlayerInfo* player = PlayerInfo::getInstance();
    const int gold = static_cast<int>(player->getGold());
    KelLabelBMFont* label = topLabel("panel_gold", "label_gold");
    struct Case {
        int gain;
        int framesBeforeEnd;
    };
    for (const Case& c : {Case{50, 30}, Case{500, 60}}) {
        // Counted from what the label shows, so the second case begins where the first roll ended.
        const int from = label->getIntValue();
        audio->clearCalls();
        player->changeGold(c.gain);
        EXPECT_TRUE(played(audio, "playEffect sounds/effect/get_gold.wav 0"));
        // Stops three frames before the roll should end, when the label must lie strictly between
        // both values. The four frames after it go one past the end: 27 and 4 make 31 for a gain
        // of 50.
        frames(c.framesBeforeEnd - 3);
        EXPECT_GT(label->getIntValue(), from) << c.gain;
        EXPECT_LT(label->getIntValue(), from + c.gain) << c.gain;
        frames(4);
        EXPECT_EQ(label->getIntValue(), from + c.gain) << c.gain;
    }
    EXPECT_EQ(label->getIntValue(), gold + 550);
}

TEST_F(MainMenuTest, TwoLevelsGainedAtOnceAreShownOneAfterTheOther) {
    start();
    PlayerInfo* player = PlayerInfo::getInstance();
    GlobalManager* global = GlobalManager::getInstance();
    ASSERT_EQ(player->getLevel(), 1);
    // One point more than leaving level 2 takes, so the experience lies just inside level 3 and
    // agrees with the level set below.
    const long long twoLevels = global->getPlayerLevelConfig(2)->getTotalExpToNextLevel() + 1;
    player->setExp(twoLevels);
    player->setLevel(3);
    // The main menu follows experience through notification 9.
    menu()->onNotify(9, nullptr);
    KelLabelBMFont* level = topLabel("panel_exp", "label_level");
    std::vector<int> shown;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // Only changes are noted. A label that jumped straight to the new level would give 1, 3
        // and fail.
        if (shown.empty() || shown.back() != level->getIntValue()) shown.push_back(level->getIntValue());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
}

// The Shop tab, locked until chapter 5 is won, says so when touched and keeps the page.
TEST_F(MainMenuTest, TheLockedShopTabSaysWhenItOpens) {
    start();
    run("tap btn_shop");
    run("text TipPanel;label_1");
    EXPECT_NE(output.str().find("TipPanel;label_1: The shop opens once chapter 5 is won."), std::string::npos) << output.str();
    EXPECT_NE(runFailing("expect ShopLayout"), "");
}

TEST_F(MainMenuTest, SettingsSwitchesApplyAtOnceAndAreKept) {
    start();
    std::string email;
    JNIManager::registerHandler("sendEmail", JNIManager::kVoidStringSignature, [&email](const char* text) {
        email = text ? text : "";
        return JavaAnswer();
    });
    run("tap btn_others");
    frames(15);
    // Never set counts as on: the button that turns it off shows.
    run("expect panel_notification;btn_off");
    EXPECT_NE(runFailing("expect panel_notification;btn_on"), "");
    run("text panel_music;label_title");
    EXPECT_NE(output.str().find("Music"), std::string::npos);
    audio->clearCalls();
    run("tap panel_music;btn_off");
    EXPECT_FALSE(GameConfig::getInstance()->getBoolConfig("config_music_enable", true));
    EXPECT_TRUE(played(audio, "pauseBackgroundMusic"));
    run("expect panel_music;btn_on");
    run("tap panel_sound_effects;btn_off");
    run("tap panel_notification;btn_off");
    // The switch that took the other's place waits out its half second, as a finger would.
    run("wait 500");
    run("tap panel_sound_effects;btn_on");
    GameConfig::destroyInstance();
    GameConfig* restarted = GameConfig::getInstance();
    EXPECT_FALSE(restarted->getBoolConfig("config_music_enable", true));
    EXPECT_TRUE(restarted->getBoolConfig("config_sounds_effect_enable", false));
    EXPECT_FALSE(restarted->getBoolConfig("config_notification_enable", true));
    run("tap btn_email");
    EXPECT_EQ(email, "support@pebblemarch.example;Send feedback with");
    // The social panel is gone from the page.
    EXPECT_NE(runFailing("expect panel_facebook"), "");
}

TEST_F(MainMenuTest, AFailedTapNamesThePathAndWhatIsOnScreen) {
    start();
    const std::string error = runFailing("tap panel_bottom;btn_nowhere");
    EXPECT_NE(error.find("panel_bottom;btn_nowhere"), std::string::npos);
    // The battle tab is not part of the path that was tapped, so its name can only come from the
    // list of what is on screen.
    EXPECT_NE(error.find("btn_battle"), std::string::npos);
    EXPECT_NE(runFailing("tap img_goldemine_progress_bg"), "") << "hidden until the gold mine is unlocked";
}

}  // namespace
