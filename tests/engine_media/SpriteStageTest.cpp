/*
 * Draws solid squares on the fixture's scene and checks single pixels of the finished frame, so
 * placing, clipping, shading and transforms are judged by what reaches the screen. A test builds
 * its squares with solidSprite, completes the node tree, calls drawFrame and then samples the
 * returned image. Samples sit at least a point away from an edge, so rounding there does not
 * decide a result.
 */
#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/ShaderCache.h"
#include "engine/core/Sprite.h"

namespace {

using eng::Color4B;
using mediatest::StageTest;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

eng::Sprite* solidSprite(Color4B colour, float x, float y) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(
        eng::Texture2D::createWithImage(mediatest::solidImage(32, 32, colour)));
    sprite->setPosition(x, y);
    return sprite;
}

TEST_F(StageTest, SpriteShowsAtItsPosition) {
    scene->addChild(solidSprite(kRed, 200, 150));
    const eng::Image shot = drawFrame();
    EXPECT_EQ(at(shot, 200, 150), kRed);
    EXPECT_EQ(at(shot, 185, 136), kRed);   // near the bottom-left corner at (184, 134)
    EXPECT_EQ(at(shot, 220, 150), kBlack);
    EXPECT_EQ(at(shot, 200, 170), kBlack);
}

TEST_F(StageTest, ClippedChildIsCutAtTheClipEdge) {
    for (bool inverted : {false, true}) {
        // The scene lasts for both passes. Without this the first pass's red strip over x 0..100
        // would still be drawn in the inverted pass, where x 95 must be black.
        scene->removeAllChildren();
        eng::Node* stencil = eng::Node::create();
        stencil->setContentSize(eng::Size(100, 720));
        eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
        clip->setInverted(inverted);
        eng::Sprite* wide = solidSprite(kRed, 100, 400);
        wide->setScaleX(200.0f / 32.0f);  // spans x 0..200
        clip->addChild(wide);
        scene->addChild(clip);
        const eng::Image shot = drawFrame();
        EXPECT_EQ(at(shot, 95, 400), inverted ? kBlack : kRed) << inverted;
        EXPECT_EQ(at(shot, 105, 400), inverted ? kRed : kBlack) << inverted;
        EXPECT_EQ(at(shot, 250, 400), kBlack) << inverted;
    }
}

TEST_F(StageTest, GreyShaderSpriteHasEqualChannels) {
    eng::Sprite* sprite = solidSprite(Color4B(200, 80, 20, 255), 300, 300);
    sprite->setShaderProgram(eng::ShaderCache::getInstance()->getProgram(eng::ShaderCache::GRAY_PROGRAM));
    scene->addChild(sprite);
    // Same colour without the program: the grey shader must affect its own sprite and not the next
    // one drawn.
    scene->addChild(solidSprite(Color4B(200, 80, 20, 255), 400, 300));
    const eng::Image shot = drawFrame();
    const Color4B grey = at(shot, 300, 300);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    // Equal channels alone would also hold for a black, undrawn spot.
    EXPECT_GT(grey.r, 60);
    EXPECT_EQ(at(shot, 400, 300), Color4B(200, 80, 20, 255));
}

TEST_F(StageTest, RotatedAndScaledSpriteCoversItsDiamond) {
    eng::Sprite* sprite = solidSprite(kRed, 600, 400);
    sprite->setRotation(45);
    sprite->setScale(2);  // a 64-point square turned: corners 45.25 from the centre along the axes
    scene->addChild(sprite);
    const eng::Image shot = drawFrame();
    EXPECT_EQ(at(shot, 600, 400), kRed);
    EXPECT_EQ(at(shot, 641, 400), kRed);
    EXPECT_EQ(at(shot, 600, 359), kRed);
    EXPECT_EQ(at(shot, 600, 448), kBlack);
    // Unturned, the square would reach 32 points each way, to (632, 432). Turned, a point is
    // covered while |dx| + |dy| is up to 45.25, and here the sum is 60.
    EXPECT_EQ(at(shot, 630, 430), kBlack);  // where the unturned square's corner would be
    EXPECT_EQ(at(shot, 570, 370), kBlack);
}

}  // namespace
