#include <gtest/gtest.h>

#include <cmath>

#include "MediaFixture.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using eng::Vertex;
using mediatest::OffscreenTest;

// Opaque black: a half-transparent draw over it leaves colour times alpha, and an untouched pixel
// can be compared exactly, alpha included.
const Color4B kClear(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

// Corners bottom-left, bottom-right, top-right, top-left of an axis-aligned rectangle.
void rectCorners(Vertex corners[4], float x, float y, float w, float h, Color4B colour = Color4B()) {
    const Vec2 positions[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float us[4] = {0, 1, 1, 0};
    // v is 1 at the bottom corners because positions run y up while image rows run from the top
    // down.
    const float vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        corners[i].position = positions[i];
        corners[i].u = us[i];
        corners[i].v = vs[i];
        corners[i].color = colour;
    }
}

// Leaves some room for filtering at edges; alpha is not looked at. The black clear colour fails on
// its red channel.
bool isRed(Color4B c) { return c.r > 200 && c.g < 40 && c.b < 40; }

TEST_F(OffscreenTest, QuadLandsWhereItsDesignCornersSayForEveryViewport) {
    struct Case {
        float scale;
        Vec2 offset;
    };
    // The quad spans 100..164 by 200..264 in design points. At scale 0.5 that is pixels 50..82 by
    // 100..132, and with the offset of -40 it is 160..224 pixels above the bottom.
    const Case cases[] = {{1.0f, {0, 0}}, {0.5f, {0, 0}}, {1.0f, {0, -40}}};
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(32, 32, kRed));
    for (const Case& c : cases) {
        viewport.scale = c.scale;
        viewport.offset = c.offset;
        painter->beginFrame(viewport, kClear);
        Vertex corners[4];
        rectCorners(corners, 100, 200, 64, 64);
        painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
        painter->endFrame();
        const eng::Image shot = frame();
        // The probes stay tight at half scale too: x 101 becomes pixel 50, the first one covered,
        // and x 98 becomes 49, just outside. Likewise y 266 becomes 133, above the top edge at
        // 132.
        EXPECT_TRUE(isRed(designPixel(shot, 132, 232))) << "scale " << c.scale;
        EXPECT_TRUE(isRed(designPixel(shot, 101, 201))) << "scale " << c.scale;
        EXPECT_EQ(designPixel(shot, 98, 232), kClear) << "scale " << c.scale;
        EXPECT_EQ(designPixel(shot, 132, 266), kClear) << "scale " << c.scale;
    }
}

// The nine pieces of a panel share their edges; at a fractional scale or place each edge must
// land on the same pixel for both neighbours, or a seam of the backdrop shows between them.
TEST_F(OffscreenTest, StretchedQuadsSharingFractionalEdgesMeetWithoutASeam) {
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(8, 8, kRed));
    for (const float scale : {1.0f, 1.97f, 0.63f}) {
        viewport.scale = scale;
        viewport.offset = Vec2(0, 0);
        // The second frame draws from the baked copies the first one asked for.
        for (int pass = 0; pass < 2; ++pass) {
            painter->beginFrame(viewport, kClear);
            float x = 10.3f;
            for (const float width : {13.7f, 21.45f, 9.9f, 30.35f, 12.6f}) {
                for (const float y : {20.4f, 33.85f}) {
                    Vertex corners[4];
                    rectCorners(corners, x, y, width, 13.45f);
                    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
                }
                x += width;
            }
            painter->endFrame();
        }
        const eng::Image shot = frame();
        const int left = static_cast<int>(std::ceil(10.3f * scale)) + 1, right = static_cast<int>(98.3f * scale) - 1;
        const int top = shot.height - static_cast<int>(47.3f * scale) + 1, bottom = shot.height - static_cast<int>(std::ceil(20.4f * scale)) - 1;
        int seams = 0;
        for (int py = top; py < bottom; ++py)
            for (int px = left; px < right; ++px) {
                const uint8_t* pixel = shot.pixel(px, py);
                if (!isRed(Color4B(pixel[0], pixel[1], pixel[2], 255))) ++seams;
            }
        EXPECT_EQ(seams, 0) << "scale " << scale;
    }
}

TEST_F(OffscreenTest, TintAlphaAndMirrorApplyOnTheCopyPath) {
    eng::Image halves = mediatest::solidImage(32, 32, Color4B(255, 255, 255, 255));
    for (int y = 0; y < 32; ++y) {
        for (int x = 16; x < 32; ++x) halves.pixel(x, y)[0] = halves.pixel(x, y)[1] = 0;  // right half blue
    }
    auto* texture = eng::Texture2D::createWithImage(halves);
    painter->beginFrame(viewport, kClear);
    Vertex tinted[4];
    rectCorners(tinted, 0, 0, 32, 32, Color4B(0, 255, 0, 128));
    painter->drawQuad(texture, tinted, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    Vertex mirrored[4];
    rectCorners(mirrored, 100, 0, 32, 32);
    // Both the bottom and the top pair swap their u, which mirrors the picture left to right.
    // Swapping only one pair would twist it instead.
    std::swap(mirrored[0].u, mirrored[1].u);
    std::swap(mirrored[2].u, mirrored[3].u);
    painter->drawQuad(texture, mirrored, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shot = frame();
    // Column 4 lies in the white half, so the green tint at alpha 128 over black leaves about 128
    // of green. The blue half would show black under this tint and prove nothing.
    const Color4B half = designPixel(shot, 4, 16);
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.g, 128, 2);
    EXPECT_EQ(half.b, 0);
    // Mirrored, column 4 of the quad shows texture column 31 - 4 = 27, which is blue, and column
    // 28 shows column 3, which is white.
    EXPECT_EQ(designPixel(shot, 104, 16), Color4B(0, 0, 255, 255));      // blue half now on the left
    EXPECT_EQ(designPixel(shot, 128, 16), Color4B(255, 255, 255, 255));  // white half on the right
}

TEST_F(OffscreenTest, ClipRectanglesCutAtTheirEdgeAndNest) {
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(8, 8, kRed));
    painter->beginFrame(viewport, kClear);
    Vertex corners[4];
    painter->pushClip(eng::Rect(0, 0, 100, 720));
    rectCorners(corners, 0, 0, 200, 100);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    // The quad below spans x 0..400 and so crosses both clips. Were the inner clip to replace the
    // outer one, x 250 would turn red; were an empty intersection taken for no clip, x 50 would as
    // well.
    painter->pushClip(eng::Rect(200, 0, 100, 720));  // disjoint from the outer one: nothing shows
    rectCorners(corners, 0, 300, 400, 100);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->popClip();
    painter->popClip();
    rectCorners(corners, 500, 500, 10, 10);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shot = frame();
    EXPECT_TRUE(isRed(designPixel(shot, 99, 50)));
    EXPECT_EQ(designPixel(shot, 101, 50), kClear);
    EXPECT_EQ(designPixel(shot, 50, 350), kClear);
    EXPECT_EQ(designPixel(shot, 250, 350), kClear);
    EXPECT_TRUE(isRed(designPixel(shot, 505, 505)));  // clipping ends with the last pop
}

TEST_F(OffscreenTest, ShaderEffectsTransformTheColours) {
    // Three unequal channels, so that equal ones after Gray can only come from the effect.
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(16, 16, Color4B(200, 50, 10, 255)));
    painter->beginFrame(viewport, kClear);
    Vertex corners[4];
    rectCorners(corners, 0, 0, 16, 16);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Gray, eng::BlendMode::Alpha);
    rectCorners(corners, 50, 0, 16, 16);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Bright, eng::BlendMode::Alpha);
    rectCorners(corners, 100, 0, 16, 16);
    // Drawn after both effects from the same texture, so an effect that altered the texture or
    // stayed switched on would show here.
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shot = frame();
    const Color4B grey = designPixel(shot, 8, 8);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_GT(grey.r, 0);
    const Color4B bright = designPixel(shot, 58, 8);
    EXPECT_GT(bright.r, 200);
    EXPECT_GT(bright.g, 50);
    EXPECT_EQ(designPixel(shot, 108, 8), Color4B(200, 50, 10, 255));  // the plain copy is untouched
}

TEST_F(OffscreenTest, RotatedQuadCoversItsDiamond) {
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(32, 32, kRed));
    // A 100x100 square turned by 45 degrees about (400, 400).
    Vertex corners[4];
    // Only the texture coordinates and the colour are kept from this call; the positions are
    // replaced below.
    rectCorners(corners, 0, 0, 1, 1);
    // Half the diagonal, about 70.7. A point is inside the diamond when its distances from the
    // centre along x and y add up to less than that: 45 + 45 = 90 is outside, though the unturned
    // square reaches 50 each way.
    const float half = 50.0f * std::sqrt(2.0f);
    corners[0].position = Vec2(400, 400 - half);
    corners[1].position = Vec2(400 + half, 400);
    corners[2].position = Vec2(400, 400 + half);
    corners[3].position = Vec2(400 - half, 400);
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shot = frame();
    EXPECT_TRUE(isRed(designPixel(shot, 400, 400)));
    EXPECT_TRUE(isRed(designPixel(shot, 400 + half - 4, 400)));
    EXPECT_TRUE(isRed(designPixel(shot, 400, 400 - half + 4)));
    EXPECT_EQ(designPixel(shot, 400 + 45, 400 + 45), kClear);  // corner of the unturned square
    EXPECT_EQ(designPixel(shot, 400 - 45, 400 - 45), kClear);

    // The same diamond with a colour per corner goes through geometry and covers the same pixels.
    for (int i = 0; i < 4; ++i) corners[i].color = Color4B(255, 255, 255, 255);
    // The texture is red, so white and red corners both come out red. The colours differ per
    // corner, yet the same isRed probes still hold.
    corners[1].color = Color4B(255, 0, 0, 255);
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shaded = frame();
    EXPECT_TRUE(isRed(designPixel(shaded, 400 + half - 4, 400)));
    EXPECT_EQ(designPixel(shaded, 400 + 45, 400 + 45), kClear);
}

TEST_F(OffscreenTest, TurnedQuadFollowsItsTextureOrientation) {
    // Left half red, right half blue, turned by 90 degrees: the red half ends up on top.
    eng::Image halves = mediatest::solidImage(32, 32, kRed);
    for (int y = 0; y < 32; ++y) {
        for (int x = 16; x < 32; ++x) {
            halves.pixel(x, y)[0] = 0;
            halves.pixel(x, y)[2] = 255;
        }
    }
    auto* texture = eng::Texture2D::createWithImage(halves);
    Vertex corners[4];
    rectCorners(corners, 0, 0, 1, 1);
    // The texture's left edge, corners 0 and 3, now lies along the top at y 264, and its right
    // edge along the bottom at y 200.
    corners[0].position = Vec2(200, 264);  // texture bottom-left at the top-left
    corners[1].position = Vec2(200, 200);
    corners[2].position = Vec2(264, 200);
    corners[3].position = Vec2(264, 264);
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Gray, eng::BlendMode::Alpha);
    corners[0].position.x += 100.5f;  // the same turn half a pixel further: still whole
    corners[1].position.x += 100.5f;
    corners[2].position.x += 100.5f;
    corners[3].position.x += 100.5f;
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    const eng::Image shot = frame();
    // The halves meet at y 232, so 250 probes the red one and 214 the blue one. Their greys
    // differ, which shows the orientation even without colour.
    const Color4B top = designPixel(shot, 232, 250), bottom = designPixel(shot, 232, 214);
    EXPECT_EQ(top.r, top.g);  // grey of red
    EXPECT_EQ(bottom.r, bottom.g);
    EXPECT_NE(top, bottom);
    EXPECT_TRUE(isRed(designPixel(shot, 332, 250)));
    EXPECT_EQ(designPixel(shot, 332, 214), Color4B(0, 0, 255, 255));
    // It covers the pixels whose centres lie inside, 300.5 up to (not including) 364.5.
    EXPECT_EQ(designPixel(shot, 299.5f, 232), kClear);
    // designPixel cuts off the fraction: 300.2 reads pixel 300, whose centre 300.5 lies on the
    // left edge and counts as inside. 364.2 reads pixel 364, whose centre 364.5 lies on the right
    // edge and does not.
    EXPECT_NE(designPixel(shot, 300.2f, 232), kClear);
    EXPECT_NE(designPixel(shot, 363.2f, 232), kClear);
    EXPECT_EQ(designPixel(shot, 364.2f, 232), kClear);
}

TEST_F(OffscreenTest, UntexturedQuadsFillWithTheirColour) {
    painter->beginFrame(viewport, kClear);
    Vertex corners[4];
    rectCorners(corners, 10, 10, 20, 20, Color4B(0, 0, 255, 255));
    // With no texture there is nothing to sample, so the corner colour is the fill itself.
    painter->drawQuad(nullptr, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    EXPECT_EQ(designPixel(frame(), 20, 20), Color4B(0, 0, 255, 255));
}

TEST_F(OffscreenTest, TextureOutlivesThePainterAndDrawsOnTheNextOne) {
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(8, 8, kRed));
    // The test's own reference, given back by the release at its end, holds the texture across the
    // change of painters.
    texture->retain();
    Vertex corners[4];
    rectCorners(corners, 0, 0, 8, 8);
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Gray, eng::BlendMode::Alpha);
    painter->endFrame();
    painter.reset();
    // SDL destroys a renderer's textures along with it, so the handle has to be cleared by then. A
    // stale one would be used by the draw on the next painter.
    EXPECT_EQ(texture->getBackendHandle(), nullptr);
    painter = eng::SdlPainter::createOffscreen(64, 64);
    // designPixel flips y with this height: y 4 is row 63 - 4 = 59. With 720 left in place it
    // would ask for row 715 of a 64-row frame.
    viewport.pixelWidth = viewport.pixelHeight = 64;
    painter->beginFrame(viewport, kClear);
    painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    painter->endFrame();
    EXPECT_TRUE(isRed(designPixel(frame(), 4, 4)));
    texture->release();  // the copy on the second painter goes with the texture
}

TEST_F(OffscreenTest, ManyTintsOfOneTextureInAFrameEachKeepTheirColour) {
    // Tints are baked in 64 levels a channel: within 4 of the colour asked for.
    auto* texture = eng::Texture2D::createWithImage(mediatest::solidImage(8, 8, Color4B(255, 255, 255, 255)));
    painter->beginFrame(viewport, kClear);
    for (int i = 0; i < 20; ++i) {
        Vertex corners[4];
        // Quads are 16 wide and 20 apart, so neighbours never touch. The heights cycle through 16,
        // 17 and 18, mixing stretched pieces with ones of exactly twice the texture's size.
        rectCorners(corners, static_cast<float>(i * 20), 0, 16, 16 + static_cast<float>(i % 3),
                    Color4B(static_cast<uint8_t>(i * 12), 255, 0, 255));
        painter->drawQuad(texture, corners, eng::ShaderEffect::Default, eng::BlendMode::Alpha);
    }
    painter->endFrame();
    // Read only after all twenty draws, so a later tint that overwrote an earlier one's copy would
    // show up as a wrong red.
    const eng::Image shot = frame();
    for (int i = 0; i < 20; ++i) {
        const Color4B drawn = designPixel(shot, static_cast<float>(i * 20 + 8), 8);
        // Red climbs in steps of 12, from 0 to 228, so a tolerance of 4 still tells neighbouring
        // quads apart. Green and blue sit at the ends of the range and have to come through
        // exactly.
        EXPECT_NEAR(drawn.r, i * 12, 4) << i;
        EXPECT_EQ(drawn.g, 255) << i;
        EXPECT_EQ(drawn.b, 0) << i;
    }
}

}  // namespace
