/*
 * Follows pictures from files on disk to recorded quads: a small sheet is written into a temporary
 * directory, the frame and texture caches load it, and sprites are drawn into a painter that
 * records quads. Corner positions, texture coordinates and colours can then be checked as numbers.
 * Other tests take the same objects through damaged files, background loading and animation, where
 * calls to frame(dt) deliver finished loads and move the actions on.
 */
#include <chrono>
#include <fstream>
#include <thread>
#include <string>

#include "CoreFixture.h"
#include "engine/core/Animate.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Scene.h"
#include "engine/core/ShaderCache.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "support/TempDataDir.h"

namespace {

using coretest::CoreTest;
using coretest::RecordingPainter;

// A sheet of four 8 x 8 cells in a 32 x 8 texture, cells red, green, blue, white.
class SheetTest : public CoreTest {
protected:
    // Everything starts at 255, so the loop only has to colour the first 24 columns: the white
    // cell and the full alpha are left over from the fill. At x = 10 the bytes become 0, 255, 0,
    // which is green.
    void SetUp() override {
        eng::Image image;
        image.width = 32;
        image.height = 8;
        image.rgba.assign(32 * 8 * 4, 255);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 24; ++x) {
                uint8_t* p = image.pixel(x, y);
                p[0] = x < 8 ? 255 : 0;
                p[1] = x >= 8 && x < 16 ? 255 : 0;
                p[2] = x >= 16 ? 255 : 0;
            }
        ASSERT_TRUE(eng::savePngFile(image, dir.file("sheet.png")));
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // cache reads the file.
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name)) << text;
    }
    static std::string frameEntry(const std::string& name, const std::string& rect, const std::string& extra = "") {
        return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string>" + extra + "</dict>";
    }
    void writeSheet(const std::string& name, const std::string& frames, const std::string& texture = "sheet.png") {
        writeFile(name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                        "<key>frames</key><dict>" + frames + "</dict>"
                        "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                        "<key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>");
    }
    pmtest::TempDir dir;
};

// The sheet counts as loaded though two entries are left out: turned.png is marked rotated, and
// outside.png would reach column 38 of a texture 32 pixels wide.
TEST_F(SheetTest, FramesComeFromTheSheetAndDrawTheirPartOfTheTexture) {
    writeSheet("units.plist", frameEntry("red.png", "{{0,0},{8,8}}") +
                                  frameEntry("blue.png", "{{16,2},{8,4}}",
                                             "<key>offset</key><string>{1,-1}</string><key>rotated</key><false/>"
                                             "<key>sourceSize</key><string>{10,8}</string>") +
                                  frameEntry("turned.png", "{{24,0},{8,8}}", "<key>rotated</key><true/>") +
                                  frameEntry("outside.png", "{{30,0},{8,8}}"));
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(dir.file("units.plist")));
    EXPECT_EQ(cache->getSpriteFrameByName("turned.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("outside.png"), nullptr);

    RecordingPainter painter;
    eng::Sprite* blue = eng::Sprite::createWithSpriteFrameName("blue.png");
    EXPECT_EQ(blue->getContentSize(), eng::Size(10.0f, 8.0f));
    blue->setPosition(100.0f, 100.0f);  // anchored at its centre
    blue->setColor(eng::Color3B(10, 20, 30));
    blue->setOpacity(200);
    blue->setShaderProgram(eng::ShaderCache::getInstance()->getProgram("Gray.shader"));
    blue->visit(painter, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(painter.quads.size(), 1u);
    // The 10 x 8 box around (100, 100) starts at (95, 96). Centring the picture adds (1, 2) and
    // the offset (1, -1), which gives (97, 97); the opposite corner lies 8 and 4 further.
    const auto& quad = painter.quads[0];
    // The trimmed 8 x 4 picture sits centred in the 10 x 8 box, moved by (1, -1).
    EXPECT_EQ(quad.corners[0].position, eng::Vec2(97.0f, 97.0f));
    EXPECT_EQ(quad.corners[2].position, eng::Vec2(105.0f, 101.0f));
    // Columns 16 to 24 of 32 give u from 0.5 to 0.75. Rows count from the top, so the lower edge
    // at row 6 of 8 has v 0.75 and the upper edge at row 2 has 0.25.
    EXPECT_FLOAT_EQ(quad.corners[0].u, 0.5f);
    EXPECT_FLOAT_EQ(quad.corners[0].v, 0.75f);
    EXPECT_FLOAT_EQ(quad.corners[2].u, 0.75f);
    EXPECT_FLOAT_EQ(quad.corners[2].v, 0.25f);
    EXPECT_EQ(quad.corners[1].color, eng::Color4B(10, 20, 30, 200));
    EXPECT_EQ(quad.effect, eng::ShaderEffect::Gray);

    // Flipping swaps the u values, so the left corner now shows the right edge. The painter keeps
    // earlier quads, hence back().
    blue->setFlippedX(true);
    blue->visit(painter, eng::AffineTransform::IDENTITY);
    EXPECT_FLOAT_EQ(painter.quads.back().corners[0].u, 0.75f);

    cache->removeSpriteFramesFromFile(dir.file("units.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(blue->getTexture()->getPixelsWide(), 32) << "a shown frame keeps its texture";
}

TEST_F(SheetTest, MissingOrDamagedFilesGiveEmptyResultsNotCrashes) {
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // Three kinds of damage: XML cut off in the middle, a well-formed list whose texture is
    // missing, and one bad rectangle beside a good one. The first two fail the whole file; the
    // last loses just its own entry.
    writeFile("broken.plist", "<plist><dict><key>frames</key><dict><key>a.png");
    writeSheet("lost.plist", frameEntry("a.png", "{{0,0},{8,8}}"), "nowhere.png");
    writeSheet("half.plist", frameEntry("bad.png", "{{0,0}}") + frameEntry("good.png", "{{8,0},{8,8}}"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("absent.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("broken.plist")));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir.file("lost.plist")));
    EXPECT_TRUE(cache->addSpriteFramesWithFile(dir.file("half.plist")));
    EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);

    writeFile("garbage.png", "not a picture");
    RecordingPainter painter;
    // A sprite comes back even when its picture cannot be loaded, with no texture and zero size,
    // and visiting it draws nothing. One painter collects every attempt, so the single check at
    // the end covers them.
    for (const std::string& file : {dir.file("none.png"), dir.file("garbage.png")}) {
        eng::Sprite* sprite = eng::Sprite::create(file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), eng::Size::ZERO);
        sprite->visit(painter, eng::AffineTransform::IDENTITY);
    }
    eng::Sprite* unnamed = eng::Sprite::createWithSpriteFrameName("no_such_frame.png");
    ASSERT_NE(unnamed, nullptr);
    unnamed->visit(painter, eng::AffineTransform::IDENTITY);
    EXPECT_TRUE(painter.quads.empty());
}

TEST_F(SheetTest, AsyncLoadsCallBackOnTheGameThreadInALaterFrameInOrder) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    std::vector<std::string> order;
    eng::Texture2D* loaded = nullptr;
    cache->addImageAsync(dir.file("sheet.png"), [&](eng::Texture2D* texture) {
        order.push_back("sheet");
        loaded = texture;
    });
    // A failed load still calls back, with a null texture, and keeps its place in the order of
    // requests.
    cache->addImageAsync(dir.file("missing.png"), [&](eng::Texture2D* texture) {
        order.push_back(texture ? "missing?" : "missing");
    });
    cache->addImageAsync(dir.file("sheet.png"), [&](eng::Texture2D*) { order.push_back("again"); });
    EXPECT_TRUE(order.empty());
    // Loading takes real time, so frames are pumped until three call-backs have come. The limit of
    // 500 rounds ends the wait if one never arrives, and the check after the loop then fails.
    for (int i = 0; i < 500 && order.size() < 3; ++i) {
        frame(0.016f);
        if (order.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sheet", "missing", "again"}));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(cache->addImage(dir.file("sheet.png")), loaded);
    EXPECT_EQ(cache->getPendingCount(), 0u);

    cache->removeTextureForKey(dir.file("sheet.png"));
    EXPECT_EQ(cache->getTextureForKey(dir.file("sheet.png")), nullptr);
}

TEST_F(SheetTest, AnimateShowsEachFrameForItsDelay) {
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    eng::Texture2D* texture = textures->addImage(dir.file("sheet.png"));
    std::vector<eng::SpriteFrame*> frames;
    eng::RefVector<eng::SpriteFrame> kept;  // past the frames' pool drains
    for (int i = 0; i < 3; ++i) {
        frames.push_back(eng::SpriteFrame::createWithTexture(texture, eng::Rect(i * 8.0f, 0.0f, 8.0f, 8.0f)));
        kept.pushBack(frames.back());
    }
    auto* scene = eng::Scene::create();
    director()->runWithScene(scene);
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames[0]);
    scene->addChild(sprite);
    frame(0.0f);

    // Three frames of 2/24 s, looping: a frame time of 24ths lands exactly on the boundaries.
    float delay = 2.0f / 24.0f;
    auto* animation = eng::Animation::createWithSpriteFrames(frames, delay);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    std::vector<int> shown;
    // On a boundary the next frame already shows: after 2/24 s the index is 1, and after 6/24 s
    // the loop is back at 0.
    for (int i = 0; i < 8; ++i) {
        frame(1.0f / 24.0f);
        for (int f = 0; f < 3; ++f)
            if (sprite->isFrameDisplayed(frames[f])) shown.push_back(f);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));

    // Played once with restore, the sprite ends on the frame it had.
    sprite->stopAllActions();
    eng::SpriteFrame* white = eng::SpriteFrame::createWithTexture(texture, eng::Rect(24.0f, 0.0f, 8.0f, 8.0f));
    // White is none of the animation's frames, so a restored picture cannot be mistaken for its
    // last one.
    sprite->setSpriteFrame(white);
    auto* once = eng::Animation::createWithSpriteFrames(frames, 0.1f);
    once->setRestoreOriginalFrame(true);
    sprite->runAction(eng::Animate::create(once));
    // 0.15 s lies in the second 0.1 s frame. The next step reaches the end at 0.3 s, and both the
    // restoring and the removal of the action happen in that same step.
    frame(0.15f);
    EXPECT_TRUE(sprite->isFrameDisplayed(frames[1]));
    frame(0.15f);
    EXPECT_TRUE(sprite->isFrameDisplayed(white));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
