/*
 * Checks that rows of the animation table turn into actions that show the right frames for the
 * right time. Each test compiles a small table from JSON and fills the frame cache from one tiny
 * texture, so no image files are needed. The configs then look their frames up by name in that
 * cache. The last test steps the director by hand to see a loop run, pause and start again.
 */
#include <gtest/gtest.h>

#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "CompiledTables.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Animate.h"
#include "engine/core/Animation.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace {

class AnimationConfigTest : public CompiledTablesTest {
protected:
    void SetUp() override {
        CompiledTablesTest::SetUp();
        // Intervals count in 24ths of a second: 6 is 0.25 s and 12 is 0.5 s. "still" has no time
        // per frame, and neither it nor "gone" has a picture in the cache.
        compileTables({{"animation", R"([
            {"index": 1, "name": "flag", "count": 3, "per_interval": 4, "loop_interval": 0, "loop": true},
            {"index": 2, "name": "bomb", "count": 1, "per_interval": 2, "loop_interval": 12, "loop": true},
            {"index": 3, "name": "still", "count": 2, "per_interval": 0, "loop_interval": 0, "loop": false},
            {"index": 4, "name": "hit", "count": 2, "per_interval": 6, "loop_interval": 0, "loop": false},
            {"index": 5, "name": "gone", "count": 2, "per_interval": 6, "loop_interval": 0, "loop": true},
            {"index": 6, "name": "pulse", "count": 2, "per_interval": 6, "loop_interval": 12, "loop": true}])"}});
        // Two by two pixels with four bytes each make the 16 bytes filled below.
        eng::Image image;
        image.width = image.height = 2;
        image.rgba.assign(16, 255);
        eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
        // Frame 2 of "flag" is missing from the sheet.
        for (const char* name : {"flag_1.png", "flag_3.png", "bomb_1.png", "hit_1.png", "hit_2.png", "pulse_1.png", "pulse_2.png"})
            eng::SpriteFrameCache::getInstance()->addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 2, 2)), name);
    }
    // These objects outlive a single test, so without this the running scene, the frames and the
    // loaded rows would carry over into the next one.
    void TearDown() override {
        AnimationConfigManager::destroyInstance();
        eng::Director::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        CompiledTablesTest::TearDown();
    }
    AnimationConfig* config(const char* name) { return AnimationConfigManager::getInstance()->getAnimationConfig(name); }
};

TEST_F(AnimationConfigTest, NamesAndDurations) {
    AnimationConfigManager* manager = AnimationConfigManager::getInstance();
    ASSERT_NE(config("flag"), nullptr);
    EXPECT_EQ(manager->getAnimationConfigWithIndex(2), config("bomb"));
    EXPECT_EQ(manager->getAnimationConfig("nothing"), nullptr);
    EXPECT_EQ(config("flag")->getFirstFileName(), "flag_1.png");
    // With a single frame the first file name has no number, unlike "flag_1.png" above.
    EXPECT_EQ(config("bomb")->getFirstFileName(), "bomb.png");
    EXPECT_EQ(config("flag")->getPreFileName(), "flag_");
    // 3 frames * 4 / 24 = 0.5 s.
    EXPECT_FLOAT_EQ(config("flag")->getAnimationDuration(), 0.5f);
    EXPECT_FLOAT_EQ(config("bomb")->getLoopIntervalDuration(), 0.5f);
    EXPECT_TRUE(config("flag")->isLoop());
    EXPECT_FALSE(config("hit")->isLoop());
}

TEST_F(AnimationConfigTest, ActionsPlayTheFramesInTheCache) {
    // Not looping: the animate action itself, over the frames found.
    auto* hit = dynamic_cast<eng::Animate*>(config("hit")->createActionWithSelf());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getAnimation()->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(hit->getAnimation()->getDelayPerUnit(), 0.25f);

    // Looping without a pause repeats the animate action; a missing frame is skipped.
    auto* flag = dynamic_cast<eng::RepeatForever*>(config("flag")->createActionWithSelf());
    ASSERT_NE(flag, nullptr);
    // A single-frame record still looks for NAME_1.png, and a loop pause follows each run.
    EXPECT_NE(dynamic_cast<eng::RepeatForever*>(config("bomb")->createActionWithSelf()), nullptr);

    // Null when there is nothing to play, so a caller has to check before running the action.
    // "gone" has a valid interval and still gives null, because none of its frames are in the
    // cache.
    EXPECT_EQ(config("still")->createActionWithSelf(), nullptr);
    EXPECT_EQ(config("gone")->createActionWithSelf(), nullptr);
}

TEST_F(AnimationConfigTest, ALoopPausesBetweenRuns) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(scene);
    // A step of zero length lets the director take up the scene without using any of the time
    // measured below.
    director->mainLoop(0.0f);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(config("pulse")->getFirstFileName());
    scene->addChild(sprite);
    sprite->runAction(config("pulse")->createActionWithSelf());
    // 0.25 s per frame, then 0.5 s of pause, then again.
    struct Sample {
        float dt;
        const char* frame;
    };
    // The steps add up to 0.1, 0.35, 0.8 and 1.1 s, and one round lasts 2 * 0.25 + 0.5 = 1 s. At
    // 0.8 s the loop is in its pause and keeps the last frame; at 1.1 s the second round shows the
    // first frame again.
    for (const Sample& sample : {Sample{0.1f, "pulse_1.png"}, Sample{0.25f, "pulse_2.png"}, Sample{0.45f, "pulse_2.png"},
                                 Sample{0.3f, "pulse_1.png"}}) {
        director->mainLoop(sample.dt);
        EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName(sample.frame))) << sample.frame;
    }
}

}  // namespace
