/*
 * Gives the view differently shaped windows under the fixed-width policy and checks the visible
 * rectangle, the scale and the mapping from frame pixels to design points.
 */
#include "CoreFixture.h"

namespace {

using coretest::CoreTest;

struct FrameCase {
    float width, height;
    // The design width times the frame's height over its width: 1280 x 768 / 1024 = 960.
    float visibleHeight;
};

class VisibleRectTest : public CoreTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(VisibleRectTest, FixedWidthFillsTheWidthAndFollowsTheAspectRatio) {
    const FrameCase& fc = GetParam();
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(fc.width, fc.height);
    // The width stays at 1280 while the height follows the frame, so the 720 given here comes out
    // only for a 16:9 frame.
    view->setDesignResolutionSize(1280.0f, 720.0f, eng::ResolutionPolicy::FixedWidth);
    eng::Rect visible = director()->getVisibleRect();
    EXPECT_FLOAT_EQ(visible.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(visible.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(visible.size.width, 1280.0f);
    // 548.5714 is itself rounded, hence the tolerance.
    EXPECT_NEAR(visible.size.height, fc.visibleHeight, 1e-3);
    EXPECT_EQ(director()->getWinSize(), visible.size);
    EXPECT_FLOAT_EQ(view->getScaleX(), fc.width / 1280.0f);

    // Frame pixels (top-left, y down) land on design points (bottom-left, y up).
    eng::Vec2 topLeft = view->convertFrameToDesign(0.0f, 0.0f);
    eng::Vec2 bottomRight = view->convertFrameToDesign(fc.width, fc.height);
    EXPECT_NEAR(topLeft.y, fc.visibleHeight, 1e-3);
    EXPECT_NEAR(bottomRight.x, 1280.0f, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Frames, VisibleRectTest,
                         ::testing::Values(FrameCase{1024.0f, 768.0f, 960.0f},          // 4:3
                                           FrameCase{1920.0f, 1080.0f, 720.0f},         // 16:9
                                           FrameCase{2520.0f, 1080.0f, 548.5714f}));  // 21:9

}  // namespace
