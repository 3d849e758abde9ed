/*
 * Checks the geometry that clipping nodes and radial progress timers send to a painter, with no
 * window or scene. Each test builds a small node tree, calls visit directly with the identity
 * transform, and reads the clip rectangles, quads or triangles that RecordingPainter stored. No
 * frame is begun, so the painter's lists are cleared by hand between visits.
 */
#include "CoreFixture.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/LayerColor.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Sprite.h"

namespace {

using coretest::CoreTest;
using coretest::RecordingPainter;

TEST_F(CoreTest, ClippingNodeClipsToItsStencilOrAroundItWhenInverted) {
    RecordingPainter painter;
    auto* stencil = eng::Node::create();
    stencil->setContentSize(eng::Size(100.0f, 50.0f));
    stencil->setPosition(10.0f, 20.0f);
    auto* clip = eng::ClippingNode::create(stencil);
    clip->setPosition(200.0f, 100.0f);
    clip->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255), 400.0f, 400.0f));
    // The stencil's position is relative to the clipping node: (10, 20) plus (200, 100) gives a
    // clip corner at (210, 120).
    clip->visit(painter, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(painter.clipRects.size(), 1u);
    EXPECT_EQ(painter.clipRects[0], eng::Rect(210.0f, 120.0f, 100.0f, 50.0f));
    EXPECT_EQ(painter.quads.size(), 1u);
    EXPECT_EQ(painter.clips, 0) << "every push is popped";

    // Inverted: the content is drawn through the four bands around the hole, which tile the rest.
    painter.clipRects.clear();
    painter.quads.clear();
    clip->setInverted(true);
    clip->visit(painter, eng::AffineTransform::IDENTITY);
    ASSERT_EQ(painter.clipRects.size(), 4u);
    // The content is visited once per band, so one layer yields four quads.
    EXPECT_EQ(painter.quads.size(), 4u);
    eng::Rect hole(210.0f, 120.0f, 100.0f, 50.0f);
    // One point each below, above, left of and right of the hole, then one inside it.
    for (const eng::Vec2& probe : {eng::Vec2(0.0f, 0.0f), eng::Vec2(260.0f, 300.0f), eng::Vec2(205.0f, 140.0f),
                                   eng::Vec2(320.0f, 140.0f), eng::Vec2(260.0f, 145.0f)}) {
        int covering = 0;
        // A point on a band's right or top edge is not counted, so a point on an edge shared by
        // two bands would not count twice.
        for (const eng::Rect& band : painter.clipRects)
            if (band.containsPoint(probe) && !(band.getMaxX() == probe.x || band.getMaxY() == probe.y)) ++covering;
        EXPECT_EQ(covering, hole.containsPoint(probe) ? 0 : 1) << probe.x << "," << probe.y;
    }
}

TEST_F(CoreTest, RadialProgressSweepsClockwiseFromTwelve) {
    eng::Image image;
    image.width = image.height = 4;
    // 4 * 4 pixels of four bytes each.
    image.rgba.assign(64, 255);
    eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
    auto* ring = eng::ProgressTimer::create(eng::Sprite::createWithTexture(texture));
    ring->setScale(10.0f);  // a 40 x 40 ring around its centre at the origin
    ring->setColor(eng::Color3B::BLACK);
    ring->setOpacity(150);
    RecordingPainter painter;

    auto area = [&](float percentage) {
        ring->setPercentage(percentage);
        // A visit that draws no triangles would otherwise leave the previous sweep here to be
        // measured again.
        painter.triangles.clear();
        ring->visit(painter, eng::AffineTransform::IDENTITY);
        float sum = 0.0f;
        for (size_t i = 0; i + 2 < painter.triangles.size() + 0 && i < painter.triangles.size(); i += 3) {
            eng::Vec2 a = painter.triangles[i].position, b = painter.triangles[i + 1].position,
                      c = painter.triangles[i + 2].position;
            // The cross product is negative for clockwise corners with y pointing up. For (0,0),
            // (0,20), (20,20) it is -400, which gives an area of 200.
            sum += -((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;  // clockwise is positive
        }
        return sum;
    };
    EXPECT_FLOAT_EQ(area(0.0f), 0.0f);
    EXPECT_NEAR(area(25.0f), 400.0f, 1e-2);   // the top-right quarter
    EXPECT_GT(painter.triangles[2].position.x, 0.0f);
    // 62.5 percent is 225 degrees, five eighths of a turn. Each eighth of the 40 x 40 square
    // covers 200, hence 1000; between multiples of 45 degrees area and percentage do not match
    // exactly.
    EXPECT_NEAR(area(62.5f), 1000.0f, 1e-2);
    EXPECT_NEAR(area(100.0f), 1600.0f, 1e-2);
    EXPECT_EQ(painter.triangles[0].color, eng::Color4B(0, 0, 0, 150));
    EXPECT_FLOAT_EQ(area(150.0f), 1600.0f);  // clamped

    ring->setReverseDirection(true);
    // Called for the triangles it leaves in the painter. Reversed, the first quarter lies left of
    // the centre, so no x may exceed zero beyond rounding.
    area(25.0f);
    for (const eng::Vertex& vertex : painter.triangles) EXPECT_LE(vertex.position.x, 1e-4f);
}

}  // namespace
