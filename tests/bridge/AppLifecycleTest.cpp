/*
 * Takes the one application object through its life: before any surface, at the first and a
 * repeated surface, through commands from the Java side, and into the background and back. The
 * steps build on each other and cannot be reordered, since the application stays for the rest of
 * the process. Once the launch has been checked, a recording scene replaces the first one. It
 * notes commands, pauses and resumes, while the silent audio engine notes the music calls, so the
 * order of events can be compared as lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Manager/AppDelegate.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"
#include "activity/DesktopActivity.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "support/TempDataDir.h"

namespace {

using Strings = std::vector<std::string>;

// Writes down what the application does to the running scene, and what the Java side had been
// asked when it happened.
class RecordingScene : public GameBaseScene {
public:
    ENG_CREATE_FUNC(RecordingScene);
    // The added 7 marks an answer as coming from this scene: a command the base class answers with
    // 0 comes back as 7, whereas -1 means that no scene was reached.
    int onCommand(int command, const char* text) override {
        events.push_back("command " + std::to_string(command) + (text ? std::string(" ") + text : " null"));
        return GameBaseScene::onCommand(command, text) + 7;
    }
    void onPause() override { events.push_back("pause"); }
    void onResume() override {
        // Taking the calls also empties the list, so only questions asked since the last taking
        // count. A refresh of the clock shows here only if it was asked for before the scene was
        // told to resume.
        const Strings asked = DesktopActivity::takeCalls();
        const bool clockRefreshed = std::find(asked.begin(), asked.end(), "getElapsedRealtime") != asked.end();
        events.push_back(clockRefreshed ? "resume after a clock refresh" : "resume");
    }

    Strings events;
};

// The process has one application object for good, so one test walks its whole life.
class AppLifecycleTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        pmtest::DataDirTest::SetUp();
        DesktopActivity::setQuiet(true);
        // Put in place before the first surface is created, so the music calls of the application
        // end up in a list the test can read.
        eng::AudioEngine::setInstance(audio = new eng::NullAudioEngine());
    }
    void TearDown() override {
        eng::AudioEngine::setInstance(nullptr);
        GlobalManager::destroyInstance();
        pmtest::DataDirTest::TearDown();
    }

    eng::NullAudioEngine* audio = nullptr;
};

TEST_F(AppLifecycleTest, StartsOnceRepairsLaterSurfacesAndAnswersTheHooks) {
    eng::Director* director = eng::Director::getInstance();
    // Holds only in a process where no surface has been created yet.
    ASSERT_EQ(AppDelegate::getApplication(), nullptr);
    EXPECT_EQ(AppDelegate::sendCommand(kCommandRewardVideoFinished, nullptr), -1);

    // First surface: 4:3 pixels, so the fixed width shows 960 points of height.
    AppDelegate::onSurfaceCreated(1024, 768);
    ASSERT_NE(AppDelegate::getApplication(), nullptr);
    EXPECT_EQ(AppDelegate::sendCommand(kCommandRewardVideoFinished, nullptr), -1) << "no scene runs before a frame";
    // The scene made at launch starts to run with the first frame, so commands find no one to
    // answer before it.
    director->mainLoop(1.0f / 60);
    ASSERT_NE(dynamic_cast<GameBaseScene*>(director->getRunningScene()), nullptr);
    EXPECT_EQ(AppDelegate::sendCommand(0, nullptr), 0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    // The width is fixed at 1280 and the height follows the shape of the surface: 1280 * 768 /
    // 1024 = 960.
    const eng::Size visible = director->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width, 1280.0f);
    EXPECT_FLOAT_EQ(visible.height, 960.0f);
    const auto& paths = eng::FileUtils::getInstance()->getSearchPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "studio/"), paths.end());

    // The Java side's answers find their handlers from the launch on, even before the player exists.
    const long long diamonds = PlayerInfo::getInstance()->getDiamond();
    // The balance is read first and the player dropped afterwards, so the purchase below meets a
    // player that has to be made anew and must still end up at the old balance plus the reward.
    PlayerInfo::destroyInstance();
    const eng::RefVector<PayPackageConfig> packages = GlobalManager::getInstance()->getPackageConfigArray(1);
    ASSERT_FALSE(packages.empty());
    Json::Value original(Json::objectValue);
    // The order is nested as text inside the purchase. It comes from the package itself, so the
    // handler can tell from it which reward to credit.
    original["developerPayload"] = packages.at(0)->generateOrderJsonStr();
    Json::Value purchase(Json::objectValue);
    purchase["orginalJson"] = original;
    purchase["purchaseToken"] = "token";
    EXPECT_EQ(AppDelegate::sendCommand(kCommandPurchaseResult, purchase.toStyledString().c_str()), 0);
    EXPECT_EQ(PlayerInfo::getInstance()->getDiamond(), diamonds + packages.at(0)->getRewardCount());

    // A lost context: nothing new is made.
    AppDelegate* application = AppDelegate::getApplication();
    eng::Scene* firstScene = director->getRunningScene();
    AppDelegate::onSurfaceCreated(1024, 768);
    // A scene set up again by mistake would only take over in a frame, so one has to run before
    // the checks.
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(AppDelegate::getApplication(), application);
    EXPECT_EQ(AppDelegate::getCreatedCount(), 1);
    EXPECT_EQ(director->getRunningScene(), firstScene);
    EXPECT_EQ(director->getSceneCount(), 1u);

    RecordingScene* scene = RecordingScene::create();
    director->replaceScene(scene);
    director->mainLoop(1.0f / 60);
    ASSERT_EQ(director->getRunningScene(), scene);

    EXPECT_EQ(AppDelegate::sendCommand(kCommandStoreInventory, nullptr), 7);
    EXPECT_EQ(AppDelegate::sendCommand(kCommandSocialShareEnded, "succeed"), 7);

    // Drops what was asked and played so far. Without this a clock question from the launch could
    // pass for one asked on the return to the foreground.
    DesktopActivity::takeCalls();
    audio->clearCalls();
    application->enterBackground();
    EXPECT_FALSE(director->isAnimating());
    application->enterForeground();
    EXPECT_TRUE(director->isAnimating());
    // The list covers the scene's whole life so far; 3 and 14 are the values of the two commands
    // sent above.
    EXPECT_EQ(scene->events, (Strings{"command 3 null", "command 14 succeed", "pause", "resume after a clock refresh"}));
    EXPECT_EQ(audio->calls(), (Strings{"pauseBackgroundMusic", "resumeBackgroundMusic"}));

    // Music the player switched off stays paused after a trip to the background.
    GameConfig::getInstance()->setBoolConfig("config_music_enable", false);
    audio->clearCalls();
    application->enterBackground();
    application->enterForeground();
    EXPECT_EQ(audio->calls(), (Strings{"pauseBackgroundMusic"}));
}

}  // namespace
