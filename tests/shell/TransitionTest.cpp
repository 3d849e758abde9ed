/*
 * Drives the loading layer that leads from the menu into a battle and back, checking what it
 * loads, how it recovers from a lost callback and which scene ends up running. A test pushes the
 * layer with a target scene name and a battle, then runs frames until the layer's state or the
 * running scene changes. Pictures decode on another thread, so most waits for loading mix frames
 * with short real pauses. Loops have a frame limit, so a stuck transition ends in a failed check
 * instead of a hang.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Battle/BattleInfo.h"
#include "Data/PlayerInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleItemInfo.h"
#include "Data/HeroInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleScene.h"
#include "Scenes/GameTransationLayer.h"
#include "Scenes/MainScene.h"
#include "ShellFixture.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"

namespace {

using shelltest::ShellTest;

class TransitionTest : public ShellTest {
protected:
    // Target and battle are set before the layer goes on the stack, so it has both from its first
    // frame there. Tests that read the layer after it may have left the stack retain it first and
    // release it at the end.
    GameTransationLayer* push(const char* target, BattleInfo* info) {
        GameTransationLayer* layer = GameTransationLayer::create();
        layer->setTargetSceneName(target);
        layer->setBattleInfo(info);
        GlobalManager::getInstance()->pushLayer(layer, PUSH_OR_POP_LAYER_PLAIN);
        return layer;
    }
    // Frames until the layer is filling its bar (everything loaded), at most limit. The pictures
    // decode on a worker thread in real time, which the frames here do not wait for by themselves.
    int framesUntilFilling(GameTransationLayer* layer, int limit) {
        // A return value equal to limit means that the wait ran out, or that the state came on the
        // very last frame allowed, so callers wanting proof check for less than limit.
        int count = 0;
        while (layer->getCurState() != GameTransationLayer::kTransitionStateFilling && count < limit) {
            realFrame();
            ++count;
        }
        return count;
    }
    static BattleInfo* firstChapterBattle() {
        BattleInfo* info = BattleInfo::create();
        info->setBattleType(BattleInfo::BattleChapter);
        info->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(1));
        return info;
    }
    // The 5 ms pause gives the worker thread real time; 2000 such frames wait at least 10 s, while
    // frames alone could use up the limit before a picture is decoded.
    void realFrame() {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
};

TEST_F(TransitionTest, ABattleWithoutHeroesStillLoadsItsThreeImagesAndFourArmatures) {
    start();
    // With no hero chosen, only the load common to battles is left, which makes the exact counts
    // below possible.
    PlayerInfo::getInstance()->setBattleHeroIdVector({}, false);
    GameTransationLayer* layer = push("BattleScene", BattleInfo::create());
    layer->retain();
    framesUntilFilling(layer, 2000);
    BattleManager* manager = BattleManager::getInstance();
    EXPECT_EQ(manager->getImgPathVector().size(), 3u);
    EXPECT_EQ(manager->getArmatureNameVector(),
              (std::vector<std::string>{"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"}));
    // 3 images and 4 armatures make 7 items. The two late callbacks below must leave that number
    // alone, or the bar would count more items than there are.
    EXPECT_EQ(layer->getLoadedCount(), 7);
    // A late call-back of an item already counted is not counted again.
    layer->onImgLoadedCallback(6);
    layer->onArmatureLoadedCallback(0);
    EXPECT_EQ(layer->getLoadedCount(), 7);
    layer->release();
}

TEST_F(TransitionTest, ALostLoadCallbackIsAskedForAgainAfterThreeSeconds) {
    start();
    GameTransationLayer* layer = push("BattleScene", BattleInfo::create());
    layer->retain();
    frames(2);
    // The loader must be destroyed while its answer is still pending; in another state there would
    // be no callback to lose.
    ASSERT_EQ(layer->getCurState(), GameTransationLayer::kTransitionStateWaiting);
    // The armature loader goes away with its pending call-back: it never comes.
    eng::ArmatureDataManager::destroyInstance();
    // 175 frames on top of the 2 above make 177, just short of the 180 that are 3 s, so the layer
    // has not asked again yet.
    frames(60 * 3 - 5);
    EXPECT_EQ(layer->getLoadedCount(), 0);
    // The second request falls in these frames, and they include real pauses so that the loading
    // it starts can finish.
    const int rest = framesUntilFilling(layer, 2000);
    EXPECT_LT(rest, 2000);
    // The expected total is summed from the two lists, since the heroes' share of the armatures is
    // not fixed here.
    EXPECT_EQ(layer->getLoadedCount(), static_cast<int>(BattleManager::getInstance()->getArmatureNameVector().size() +
                                                        BattleManager::getInstance()->getImgPathVector().size()));
    layer->release();
}

TEST_F(TransitionTest, AChapterBattleIsPushedOverTheMenuAndTheReturnPopsIt) {
    start();
    eng::Director* director = eng::Director::getInstance();
    // The pointer is kept to prove later that the very same menu scene returns, not a newly built
    // one.
    eng::Scene* mainScene = director->getRunningScene();
    BattleInfo* info = firstChapterBattle();
    GameTransationLayer* layer = push("BattleScene", info);
    int count = 0;
    while (!dynamic_cast<BattleScene*>(director->getRunningScene()) && count < 2000) {
        realFrame();
        ++count;
    }
    // The loop also ends at its limit, so the scene is checked again before anything of the battle
    // is read.
    ASSERT_NE(dynamic_cast<BattleScene*>(director->getRunningScene()), nullptr);
    // Four armatures are loaded even without heroes, so more than 4 means that heroes added
    // theirs.
    EXPECT_GT(BattleManager::getInstance()->getArmatureNameVector().size(), 4u) << "the heroes' armatures";
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
    EXPECT_EQ(audio->calls().back(), "playBackgroundMusic sounds/music/battle_music.mp3 1");
    (void)layer;
    // The way back uses plain frames: it has to finish within 300 of them, 5 s of game time,
    // without real pauses for the loader.
    push("MainScene", info);
    count = 0;
    while (director->getRunningScene() != mainScene && count < 300) {
        frames(1);
        ++count;
    }
    EXPECT_EQ(director->getRunningScene(), mainScene);
    // The stack and the battle's lists are read one frame after the scene change, which leaves
    // time for the clean-up.
    frames(1);
    EXPECT_TRUE(GlobalManager::getInstance()->getLayerArray().empty());
    EXPECT_TRUE(BattleManager::getInstance()->getArmatureNameVector().empty());
    EXPECT_EQ(audio->calls().back(), "playBackgroundMusic sounds/music/main_music.mp3 1");
}

// Frames are asked for through the console and the test adds no pauses of its own, so the loader
// thread's speed must not change the count. The second round starts from the menu again, after a
// full return.
TEST_F(TransitionTest, AScriptCountsTheSameLoadingFramesEveryTime) {
    start();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* mainScene = director->getRunningScene();
    BattleInfo* info = firstChapterBattle();
    std::vector<int> counts;
    for (int round = 0; round < 2; ++round) {
        push("BattleScene", info);
        int count = 0;
        while (!dynamic_cast<BattleScene*>(director->getRunningScene()) && count < 2000) {
            run("frames 1");
            ++count;
        }
        counts.push_back(count);
        push("MainScene", info);
        for (int i = 0; i < 300 && director->getRunningScene() != mainScene; ++i) run("frames 1");
        run("frames 1");
    }
    // Without this check two rounds that both ran out at 2000 would compare as equal and pass.
    EXPECT_LT(counts[0], 2000);
    EXPECT_EQ(counts[0], counts[1]);
}

// With a null battle the layer must remove itself for either target, leaving the menu running and
// the director alive. Removing it may drop the last reference, hence the retain before the loop
// that keeps asking for its parent.
TEST_F(TransitionTest, WithoutABattleOrABattleSceneTheMenuStays) {
    start();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* mainScene = director->getRunningScene();
    for (const char* target : {"BattleScene", "MainScene"}) {
        GameTransationLayer* layer = push(target, nullptr);
        layer->retain();
        for (int i = 0; i < 300 && layer->getParent(); ++i) realFrame();
        EXPECT_EQ(layer->getParent(), nullptr) << target;
        layer->release();
        // Two more frames let a scene change or an end that was wrongly asked for take effect
        // before the checks.
        frames(2);
        EXPECT_FALSE(director->isEnded()) << target;
        EXPECT_EQ(director->getRunningScene(), mainScene) << target;
    }
}

// A name that is no known target leaves the layer in its ready state: after 30 frames it is still
// the one entry on the stack.
TEST_F(TransitionTest, AnUnknownTargetWaitsDoingNothing) {
    start();
    GameTransationLayer* layer = push("Elsewhere", nullptr);
    frames(30);
    EXPECT_EQ(layer->getCurState(), GameTransationLayer::kTransitionStateReady);
    EXPECT_EQ(GlobalManager::getInstance()->getLayerArray().size(), 1u);
}

}  // namespace
