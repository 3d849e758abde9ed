#include <gtest/gtest.h>

#include <cmath>

#include "MediaFixture.h"
#include "engine/core/AffineTransform.h"
#include "engine/render/null/NullPainter.h"
#include "engine/render/sdl/PreparedCopyCache.h"
#include "engine/ui/Layout.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using eng::Vertex;
using mediatest::OffscreenTest;

const Color4B kClear(0, 0, 0, 255);

// A quad of the texture's pixels u0..u1 (of 64) at (x, y), w x h points, turned by degrees.
void pieceCorners(Vertex corners[4], float x, float y, float w, float h, float degrees, Color4B colour,
                  float u0 = 0, float u1 = 1) {
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec2 local[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = Vec2(x + local[i].x * c + local[i].y * s, y - local[i].x * s + local[i].y * c);
        corners[i].u = us[i];
        corners[i].v = vs[i];
        corners[i].color = colour;
    }
}

// A screen's worth of pieces of one sheet: more scaled, tinted, fading and turned pieces than any
// per-texture limit, and the stretched pieces of nine-patches of twenty sizes.
void drawScreen(eng::SdlPainter& painter, eng::Texture2D* sheet, float noise) {
    Vertex corners[4];
    for (int i = 0; i < 40; ++i) {
        pieceCorners(corners, 10.0f + i * 30, 600, 20 + i % 7, 20, 0, Color4B(255, 255, 255, 255));
        painter.drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
        pieceCorners(corners, 10.0f + i * 30, 560, 16, 16, 0, Color4B(255, 40 + i * 5, 255, 255));
        painter.drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
        pieceCorners(corners, 10.0f + i * 30, 520, 16, 16, 0, Color4B(255, 255, 255, 30 + i * 5));
        painter.drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    }
    for (int i = 0; i < 20; ++i) {
        pieceCorners(corners, 10.0f + i * 60, 300, 20, 40 + i * 3, 0, Color4B(255, 255, 255, 255), 0.25f, 0.75f);
        painter.drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    }
    for (int i = 0; i < 30; ++i) {
        // A bone's transform comes out a little differently every frame.
        pieceCorners(corners, 40.0f + i * 40, 150, 30, 12, 10.0f + i * 11 + noise, Color4B(255, 255, 255, 255));
        painter.drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    }
}

TEST_F(OffscreenTest, ASteadyFrameCreatesNoTexture) {
    auto* sheet = eng::Texture2D::createWithImage(mediatest::solidImage(64, 64, Color4B(200, 200, 200, 255)));
    for (int frame = 0; frame < 4; ++frame) {
        const unsigned long before = painter->getTextureCreations();
        painter->beginFrame(viewport, kClear);
        drawScreen(*painter, sheet, frame * 1e-4f);
        painter->endFrame();
        const unsigned long made = painter->getTextureCreations() - before;
        // Pieces are baked once they hold still for a second frame.
        if (frame == 1) {
            EXPECT_GT(made, 100u);
        } else if (frame > 1) {
            EXPECT_EQ(made, 0u) << "frame " << frame;
        }
    }
    EXPECT_LE(painter->getPreparedCopies().getBytes(), painter->getPreparedCopies().getBudget());
    sheet->invalidateBackend();  // what the texture's end does
    EXPECT_EQ(painter->getPreparedCopies().getCount(), 0u) << "a texture's copies go with it";
}

// The stretched edges and middle of nine-patches of twenty sizes: one tiled copy per edge height,
// not one per size, and the same pixels as a stretch.
TEST_F(OffscreenTest, PiecesOfAlikeColumnsAreTiledFromOneCopy) {
    eng::Image edge = mediatest::solidImage(16, 16, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) edge.pixel(x, y)[1] = static_cast<uint8_t>(y * 16);  // a gradient down
    auto* sheet = eng::Texture2D::createWithImage(edge);
    Vertex corners[4];
    for (int frame = 0; frame < 2; ++frame) {
        painter->beginFrame(viewport, kClear);
        for (int i = 0; i < 20; ++i) {
            pieceCorners(corners, 10, 10.0f + i * 30, 300.0f + i * 37, 16, 0, Color4B(255, 255, 255, 255));
            painter->drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
        }
        painter->endFrame();
    }
    EXPECT_EQ(painter->getPreparedCopies().getCount(), 1u);
    const eng::Image shot = frame();
    for (float x : {12.0f, 300.0f, 700.0f, 1012.0f}) {
        EXPECT_EQ(designPixel(shot, x, 10.0f + 19 * 30 + 15), Color4B(255, 0, 255, 255)) << x;
        EXPECT_EQ(designPixel(shot, x, 10.0f + 19 * 30), Color4B(255, 240, 255, 255)) << x;
    }
    EXPECT_EQ(designPixel(shot, 1014.0f, 10.0f + 19 * 30 + 8), kClear);
}

// A fade changes a label's alpha every frame: it is drawn with the renderer's own modulation
// rather than baked anew each frame.
TEST_F(OffscreenTest, AFadeMakesNoTextures) {
    auto* sheet = eng::Texture2D::createWithImage(mediatest::solidImage(32, 32, Color4B(255, 255, 255, 255)));
    Vertex corners[4];
    unsigned long afterFirst = 0;
    for (int frame = 0; frame < 30; ++frame) {
        painter->beginFrame(viewport, kClear);
        for (int i = 0; i < 20; ++i) {
            pieceCorners(corners, 10.0f + i * 60, 300, 16, 16, 0, Color4B(255, 255, 255, static_cast<uint8_t>(250 - frame * 8)));
            painter->drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
        }
        painter->endFrame();
        if (frame == 0) afterFirst = painter->getTextureCreations();
    }
    EXPECT_EQ(painter->getTextureCreations(), afterFirst);
    const Color4B drawn = designPixel(frame(), 18, 308);
    EXPECT_NEAR(drawn.r, 250 - 29 * 8, 2);
}

// Red and blue pixels of a frame and the mean place of the red ones.
struct Coverage {
    int red = 0, blue = 0;
    float redX = 0, redY = 0;
};

Coverage coverage(const eng::Image& shot) {
    Coverage c;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const Color4B p = mediatest::pixelAt(shot, x, y);
            if (p.r > 200 && p.b < 50) {
                ++c.red;
                c.redX += x;
                c.redY += y;
            }
            if (p.b > 200 && p.r < 50) ++c.blue;
        }
    }
    if (c.red) c.redX /= c.red, c.redY /= c.red;
    return c;
}

// A walk cycle: the same few turned poses come back every round, each a few frames apart, while the
// hero moves by fractions of a pixel. They are drawn as the renderer turns them in the first round,
// baked in the second and only blitted from then on, and the copy looks like the renderer's turn.
TEST_F(OffscreenTest, AWalkCyclesTurnedPosesAreBakedOnTheirSecondRound) {
    eng::Image halves = mediatest::solidImage(32, 16, Color4B(255, 0, 0, 255));
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) halves.pixel(x, y)[0] = 0, halves.pixel(x, y)[2] = 255;
    auto* bone = eng::Texture2D::createWithImage(halves);
    const float poses[] = {17.0f, 33.0f, 58.0f, 71.0f};
    Vertex corners[4];
    unsigned long madeByRound[3] = {};
    Coverage direct, baked;
    for (int round = 0; round < 3; ++round) {
        const unsigned long before = painter->getTextureCreations();
        for (int pose = 0; pose < 4; ++pose) {
            painter->beginFrame(viewport, kClear);
            pieceCorners(corners, 300.0f + round * 0.3f, 300, 64, 32, poses[pose], Color4B(255, 255, 255, 255));
            painter->drawQuad(bone, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
            painter->endFrame();
            if (pose == 3 && round == 0) direct = coverage(frame());
            if (pose == 3 && round == 2) baked = coverage(frame());
        }
        madeByRound[round] = painter->getTextureCreations() - before;
    }
    EXPECT_EQ(madeByRound[0], 1u) << "only the texture itself";
    EXPECT_EQ(madeByRound[1], 4u) << "a copy a pose";
    EXPECT_EQ(madeByRound[2], 0u);
    // The red half's centre, in pixel columns and rows, where the first and the last round drew it.
    const float radians = poses[3] * 3.14159265f / 180.0f;
    const float trueY = 720.0f - (300 - 16 * std::sin(radians) + 16 * std::cos(radians)) - 0.5f;
    for (const Coverage* c : {&baked, &direct}) {
        const float trueX = (c == &baked ? 300.6f : 300.0f) + 16 * std::cos(radians) + 16 * std::sin(radians) - 0.5f;
        // Each half covers 32 x 32 pixels; the renderer's own turn is a little rougher.
        const float slack = c == &baked ? 0.75f : 1.5f;
        EXPECT_NEAR(c->red, 1024, 1024 * slack / 10);
        EXPECT_NEAR(c->blue, 1024, 1024 * slack / 10);
        EXPECT_NEAR(c->redX, trueX, slack);
        EXPECT_NEAR(c->redY, trueY, slack);
    }
}

TEST_F(OffscreenTest, TransparentQuadsAreNotDrawn) {
    auto* sheet = eng::Texture2D::createWithImage(mediatest::solidImage(8, 8, Color4B(255, 0, 0, 255)));
    Vertex corners[4];
    pieceCorners(corners, 100, 100, 50, 50, 0, Color4B(255, 255, 255, 0));
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(sheet, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    EXPECT_EQ(painter->getTextureCreations(), 0u);
    EXPECT_EQ(designPixel(frame(), 120, 120), kClear);

    // Nodes leave them out before they reach any painter: a panel's see-through colour.
    eng::ui::Layout* panel = eng::ui::Layout::create();
    panel->setSize(eng::Size(100, 100));
    panel->setBackGroundColorType(eng::ui::LayoutBackGroundColorType::Solid);
    panel->setBackGroundColorOpacity(0);
    eng::NullPainter null;
    null.beginFrame(viewport, kClear);
    panel->visit(null, eng::AffineTransform::IDENTITY);
    EXPECT_EQ(null.getQuadCount(), 0);
    panel->setBackGroundColorOpacity(1);
    panel->visit(null, eng::AffineTransform::IDENTITY);
    EXPECT_EQ(null.getQuadCount(), 1);
}

TEST(PreparedCopyCacheTest, TheLeastRecentlyUsedGoFirstWithinTheBudget) {
    eng::PreparedCopyCache cache(1000);
    auto key = [&cache](int n) {
        eng::PreparedKey k;
        k.owner = &cache;
        k.values[0] = n;
        return k;
    };
    // Null textures stand in: only the bookkeeping is under test.
    cache.insert(key(1), nullptr, 400);
    cache.insert(key(2), nullptr, 400);
    cache.find(key(1));
    cache.insert(key(3), nullptr, 400);  // over budget: 2 was used least recently
    EXPECT_EQ(cache.getCount(), 2u);
    EXPECT_EQ(cache.getBytes(), 800u);
    eng::PreparedKey other = key(4);
    other.owner = &other;
    cache.insert(other, nullptr, 5000);  // alone beyond the budget, it still stays
    EXPECT_EQ(cache.getCount(), 1u);
    cache.insert(key(5), nullptr, 100);
    cache.dropOwner(&other);
    EXPECT_EQ(cache.getCount(), 1u);
    EXPECT_EQ(cache.getBytes(), 100u);
}

}  // namespace
