#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "MediaFixture.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "support/TempDataDir.h"

namespace {

using eng::MovementEventType;

bool parse(const std::string& xml, eng::ArmatureData& data, std::string& error) {
    return eng::parseArmatureXml(xml.data(), xml.size(), data, error);
}

TEST(ArmatureXmlTest, RefusesDescriptionsThatBreakTheRules) {
    // The last four entries break these rules in turn: a movement needs a length, a track needs a
    // declared bone, a key must lie within its movement (5 is past 4), and movement names are
    // unique.
    const char* bad[] = {
        "<armature",                                                         // not XML
        "<figure/>",                                                         // wrong root
        "<armature fps=\"0\"/>",                                             // no frame rate
        "<armature><bone name=\"a\"/><bone name=\"a\"/></armature>",         // bone twice
        "<armature><bone name=\"b\" parent=\"a\"/><bone name=\"a\"/></armature>",  // parent after child
        "<armature><movement name=\"m\" duration=\"0\"/></armature>",
        "<armature><movement name=\"m\"><track bone=\"x\"/></movement></armature>",
        "<armature><bone name=\"a\"/><movement name=\"m\" duration=\"4\"><track bone=\"a\"><key frame=\"5\"/>"
        "</track></movement></armature>",
        "<armature><movement name=\"m\"/><movement name=\"m\"/></armature>",
    };
    for (const char* xml : bad) {
        eng::ArmatureData data;
        std::string error;
        EXPECT_FALSE(parse(xml, data, error)) << xml;
        EXPECT_FALSE(error.empty()) << xml;
    }
    eng::ArmatureData data;
    std::string error;
    // What is left out takes defaults, here 24 frames per second. The keys are written as 8 then
    // 0, so the check below would fail if they kept the order of the file.
    ASSERT_TRUE(parse("<armature name=\"n\" width=\"10\" height=\"20\"><bone name=\"a\" image=\"p.png\"/>"
                      "<movement name=\"m\" duration=\"8\" loop=\"0\"><track bone=\"a\"><key frame=\"8\" x=\"4\"/>"
                      "<key frame=\"0\"/></track></movement></armature>",
                      data, error))
        << error;
    EXPECT_EQ(data.contentSize, eng::Size(10, 20));
    EXPECT_EQ(data.frameRate, 24.0f);
    ASSERT_EQ(data.movements.size(), 1u);
    EXPECT_FALSE(data.movements[0].loop);
    EXPECT_EQ(data.movements[0].tracks[0].keys[0].frame, 0);  // keys come back in frame order
}

TEST(ArmatureXmlTest, TracksInterpolateOrHoldAndSwitchPictures) {
    eng::BoneTrack track;
    eng::BoneKey a, b, c;
    a.frame = 2;
    a.pose.offset = eng::Vec2(0, 10);
    a.changesImage = true;
    a.image = "one.png";
    b.frame = 6;
    b.pose.offset = eng::Vec2(40, 10);
    b.pose.rotation = 90;
    b.pose.alpha = 55;
    c.frame = 8;
    c.changesImage = true;
    c.image = "";
    // Between two keys the pose is blended in proportion: frame 4 is halfway from 2 to 6, so x is
    // 20, rotation 45 and alpha 155. c has the default pose, so frame 7, halfway from 6 to 8,
    // gives the same numbers on the way back.
    track.keys = {a, b, c};
    struct Case {
        float frame;
        bool tween;
        float x, rotation, alpha;
        bool changes;
        const char* image;
    };
    const Case cases[] = {
        {0, true, 0, 0, 255, true, "one.png"},   // before the first key: its pose and picture
        {4, true, 20, 45, 155, true, "one.png"},
        {4, false, 0, 0, 255, true, "one.png"},  // held without tween
        {6, true, 40, 90, 55, true, "one.png"},  // b keeps a's picture
        {7, true, 20, 45, 155, true, "one.png"},
        {9, true, 0, 0, 255, true, ""},          // after the last key; c hides the picture
    };
    for (const Case& k : cases) {
        const eng::TrackSample s = eng::sampleTrack(track, k.frame, k.tween);
        EXPECT_FLOAT_EQ(s.pose.offset.x, k.x) << k.frame;
        EXPECT_FLOAT_EQ(s.pose.rotation, k.rotation) << k.frame;
        EXPECT_FLOAT_EQ(s.pose.alpha, k.alpha) << k.frame;
        EXPECT_EQ(s.changesImage, k.changes) << k.frame;
        EXPECT_EQ(s.image, k.image) << k.frame;
    }
}

// A one-bone armature "walker" at 10 frames per second: "walk" (10 frames, looping) slides the
// body 100 points right, "attack" (5 frames, once) turns it 50 degrees.
class ArmatureTest : public mediatest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        eng::Image sheet = mediatest::solidImage(16, 16, eng::Color4B(255, 255, 255, 255));
        ASSERT_TRUE(eng::savePngFile(sheet, dir.file("walker.png")));
        std::ofstream(dir.file("walker.plist"))
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>walker_body.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>"
               "<key>walker_flag.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
               "</dict><key>metadata</key><dict><key>textureFileName</key><string>walker.png</string></dict>"
               "</dict></plist>";
        std::ofstream(dir.file("walker.xml"))
            << "<armature name=\"walker\" fps=\"10\" width=\"40\" height=\"40\">"
               "<bone name=\"body\" x=\"20\" y=\"20\" image=\"walker_body.png\"/>"
               "<bone name=\"hat\" parent=\"body\" y=\"10\" image=\"no_such_frame.png\"/>"
               "<movement name=\"walk\" duration=\"10\"><track bone=\"body\"><key frame=\"0\"/>"
               "<key frame=\"10\" x=\"100\"/></track></movement>"
               "<movement name=\"attack\" duration=\"5\" loop=\"0\"><track bone=\"body\"><key frame=\"0\"/>"
               "<key frame=\"5\" rotation=\"50\"/></track></movement>"
               "</armature>";
        ASSERT_TRUE(manager()->addArmatureFileInfo(dir.file("walker.png"), dir.file("walker.plist"),
                                                   dir.file("walker.xml")));
    }
    void TearDown() override {
        StageTest::TearDown();
        eng::ArmatureDataManager::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
    }
    static eng::ArmatureDataManager* manager() { return eng::ArmatureDataManager::getInstance(); }
    eng::Armature* onStage() {
        eng::Armature* armature = eng::Armature::create("walker");
        armature->getAnimation()->setMovementEventCallFunc(
            [this](eng::Armature*, MovementEventType type, const std::string& id) {
                const char* kinds[] = {"start", "complete", "loop"};
                events.push_back(id + " " + kinds[static_cast<int>(type)]);
            });
        scene->addChild(armature);
        return armature;
    }
    void frames(int count, float dt) {
        for (int i = 0; i < count; ++i) eng::Director::getInstance()->mainLoop(dt);
    }
    float bodyX(eng::Armature* armature) { return armature->getBone("body")->getPositionX(); }

    pmtest::TempDir dir;
    std::vector<std::string> events;
};

TEST_F(ArmatureTest, LoopingMovementAdvancesWrapsAndReportsEachLoop) {
    eng::Armature* armature = onStage();
    EXPECT_EQ(armature->getContentSize(), eng::Size(40, 40));
    armature->getAnimation()->play("walk");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_FLOAT_EQ(bodyX(armature), 20);  // the first pose shows before any update
    // 0.25 s at 10 frames a second is frame 2.5 of 10: a quarter of 100, added to 20. After 1.25 s
    // it is frame 12.5, which wraps to 2.5 and gives 45 again.
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bodyX(armature), 45);
    EXPECT_EQ(events, std::vector<std::string>{"walk start"});
    frames(4, 0.25f);  // 1.25 s: one wrap, a quarter into the second loop
    EXPECT_FLOAT_EQ(bodyX(armature), 45);
    EXPECT_EQ(events, (std::vector<std::string>{"walk start", "walk loop"}));
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, SpeedScaleAndTheSchedulersTimeScaleBothApply) {
    eng::Armature* armature = onStage();
    armature->getAnimation()->setSpeedScale(0.4f);
    eng::Director::getInstance()->getScheduler()->setTimeScale(2.0f);
    armature->getAnimation()->play("walk");
    frames(1, 0.5f);  // 0.5 s x 2 x 0.4 x 10 fps = 4 frames
    EXPECT_NEAR(bodyX(armature), 60, 1e-3);
    // The scheduler belongs to the director, so the scale is put back for whatever runs next.
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

TEST_F(ArmatureTest, MovementPlayedOnceCompletesOnceAndHoldsItsLastPose) {
    eng::Armature* armature = onStage();
    armature->getAnimation()->play("attack");
    // 0.75 s is 7.5 frames, past the end at 5: the pose stays at the last key and the complete
    // event comes once.
    frames(3, 0.25f);
    EXPECT_FLOAT_EQ(armature->getBone("body")->getRotation(), 50);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_EQ(events, (std::vector<std::string>{"attack start", "attack complete"}));
    armature->getAnimation()->play("walk", 0);  // a looping movement asked to play once
    // 1.5 s would be 15 frames, but the 0 passed to play overrides the movement's own looping, so
    // walk ends at frame 10, where x is 20 + 100.
    frames(6, 0.25f);
    EXPECT_FLOAT_EQ(bodyX(armature), 120);
    EXPECT_EQ(events.back(), "walk complete");
}

TEST_F(ArmatureTest, HandlersMayChainMovementsOrRemoveTheArmature) {
    eng::Armature* chained = onStage();
    // Replaces the logging handler. walk starts from inside the complete event of attack, so the
    // animation must not go on to overwrite the new movement once the handler returns.
    chained->getAnimation()->setMovementEventCallFunc([](eng::Armature* a, MovementEventType type, const std::string& id) {
        if (type == MovementEventType::Complete && id == "attack") a->getAnimation()->play("walk");
    });
    chained->getAnimation()->play("attack");
    eng::Armature* removed = onStage();
    int completions = 0;
    removed->getAnimation()->setMovementEventCallFunc([&](eng::Armature* a, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Complete) return;
        ++completions;
        a->removeFromParent();  // the stage held the last reference
    });
    // Index 1 is attack, the second movement in the file, and 0 plays it once. It lasts 0.5 s, so
    // both armatures reach its end within the four steps.
    removed->getAnimation()->playWithIndex(1, 0);
    frames(4, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(chained->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_TRUE(chained->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, TintReachesEveryBoneAndDrawsAtTheBone) {
    eng::Armature* armature = onStage();
    armature->setPosition(300, 300);  // anchor at the centre: the content box spans 280..320
    armature->setColor(eng::Color3B(0, 255, 0));
    const eng::Image shot = drawFrame();
    // The body's 16x16 picture is centred on (20, 20) of the box: 292..308.
    EXPECT_EQ(at(shot, 300, 300), eng::Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(shot, 310, 300), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(armature->getBone("hat")->getDisplay()->getDisplayedColor(), eng::Color3B(0, 255, 0));
    EXPECT_FALSE(armature->getBone("hat")->getDisplay()->isVisible());  // its frame is missing
}

TEST_F(ArmatureTest, PictureOverrideOutlastsPosesAndHiddenBonesAreNotPosed) {
    eng::Armature* armature = onStage();
    eng::Armature* other = onStage();
    eng::Bone* body = armature->getBone("body");
    EXPECT_FALSE(armature->setBoneDisplayOverride("no_such_bone", "walker_flag.png"));
    ASSERT_TRUE(armature->setBoneDisplayOverride("body", "walker_flag.png"));
    EXPECT_EQ(body->getDisplayName(), "walker_flag.png");
    // Every pose of a movement, a new play and a wrap ask for the body's own picture: the
    // override stays, on this armature alone.
    for (const char* movement : {"walk", "attack"}) {
        armature->getAnimation()->play(movement);
        other->getAnimation()->play(movement);
        frames(6, 0.25f);
        EXPECT_EQ(body->getDisplayName(), "walker_flag.png") << movement;
        EXPECT_EQ(other->getBone("body")->getDisplayName(), "walker_body.png") << movement;
    }
    armature->setBoneDisplayOverride("body", "");
    EXPECT_EQ(body->getDisplayName(), "walker_body.png");

    armature->getAnimation()->play("walk");
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bodyX(armature), 45);
    body->setVisible(false);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bodyX(armature), 45);  // hidden: the pose is left as it was
    body->setVisible(true);
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bodyX(armature), 95);  // shown again: the movement's pose at that moment
}

TEST_F(ArmatureTest, UnknownArmaturesAndBrokenFilesStayEmptyAndQuiet) {
    // An unknown name gives an armature without data rather than null, and its play calls do
    // nothing.
    eng::Armature* unknown = eng::Armature::create("nobody");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getArmatureData(), nullptr);
    unknown->getAnimation()->play("walk");
    unknown->getAnimation()->playWithIndex(0);
    EXPECT_EQ(unknown->getAnimation()->getCurrentMovementID(), "");
    scene->addChild(unknown);
    eng::Armature* known = onStage();
    known->getAnimation()->play("fly");  // not a movement of it
    EXPECT_FALSE(known->getAnimation()->isPlaying());
    frames(2, 0.1f);

    std::ofstream(dir.file("broken.xml")) << "<armature><bone/></armature>";
    EXPECT_FALSE(manager()->addArmatureFileInfo(dir.file("walker.png"), dir.file("walker.plist"), dir.file("broken.xml")));
    EXPECT_FALSE(manager()->addArmatureFileInfo(dir.file("none.png"), dir.file("none.plist"), dir.file("none.xml")));

    // An armature is removed under the path of its description file, not under its name.
    manager()->removeArmatureFileInfo(dir.file("walker.xml"));
    EXPECT_EQ(manager()->getArmatureData("walker"), nullptr);
    EXPECT_NE(known->getArmatureData(), nullptr);  // built ones keep their description
    frames(1, 0.1f);
}

TEST_F(ArmatureTest, AsynchronousLoadCallsBackInALaterFrameEvenOnFailure) {
    std::ofstream(dir.file("other.xml")) << "<armature name=\"other\"><bone name=\"b\"/></armature>";
    std::vector<float> done;
    manager()->addArmatureFileInfoAsync(dir.file("walker.png"), dir.file("walker.plist"), dir.file("other.xml"),
                                        [&](float percent) { done.push_back(percent); });
    // The value is the share of requested loads that have finished, and a failed one counts too: 1
    // of 2 gives 0.5, then 2 of 2 gives 1.0.
    manager()->addArmatureFileInfoAsync(dir.file("missing.png"), dir.file("missing.plist"), dir.file("missing.xml"),
                                        [&](float percent) { done.push_back(percent); });
    // Nothing is reported from inside the request itself, even though SetUp has already loaded
    // walker.png.
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(manager()->getArmatureData("other"), nullptr);
    for (int i = 0; i < 200 && done.size() < 2; ++i) {
        frames(1, 0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(done, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_NE(manager()->getArmatureData("other"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("missing"), nullptr);

    // A manager gone before the picture arrives ignores the late call-back.
    bool late = false;
    manager()->addArmatureFileInfoAsync(dir.file("walker.png"), dir.file("walker.plist"), dir.file("late.xml"),
                                        [&](float) { late = true; });
    // The request has not been answered yet, and whatever answers it later must notice that the
    // manager is gone before using it.
    eng::ArmatureDataManager::destroyInstance();
    frames(3, 0.016f);
    EXPECT_FALSE(late);
}

}  // namespace
