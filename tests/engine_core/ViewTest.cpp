#include "CoreFixture.h"

namespace {

using coretest::CoreTest;

struct FrameCase {
    eng::ResolutionPolicy policy;
    float width, height;
    float visibleWidth, visibleHeight;
};

class VisibleRectTest : public CoreTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(VisibleRectTest, TheVisibleAreaFollowsTheFrameUnderThePolicy) {
    const FrameCase& fc = GetParam();
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(fc.width, fc.height);
    view->setDesignResolutionSize(1280.0f, 720.0f, fc.policy);
    eng::Rect visible = director()->getVisibleRect();
    EXPECT_FLOAT_EQ(visible.origin.x, 0.0f);
    EXPECT_FLOAT_EQ(visible.origin.y, 0.0f);
    EXPECT_NEAR(visible.size.width, fc.visibleWidth, 1e-3);
    EXPECT_NEAR(visible.size.height, fc.visibleHeight, 1e-3);
    EXPECT_EQ(director()->getWinSize(), visible.size);
    EXPECT_NEAR(view->getScaleX(), fc.width / fc.visibleWidth, 1e-5);

    // Frame pixels (top-left, y down) land on design points (bottom-left, y up).
    eng::Vec2 topLeft = view->convertFrameToDesign(0.0f, 0.0f);
    eng::Vec2 bottomRight = view->convertFrameToDesign(fc.width, fc.height);
    EXPECT_NEAR(topLeft.y, fc.visibleHeight, 1e-3);
    EXPECT_NEAR(bottomRight.x, fc.visibleWidth, 1e-3);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3);
}

using P = eng::ResolutionPolicy;
INSTANTIATE_TEST_SUITE_P(Frames, VisibleRectTest,
                         ::testing::Values(FrameCase{P::FixedWidth, 1024, 768, 1280, 960},          // 4:3
                                           FrameCase{P::FixedWidth, 1920, 1080, 1280, 720},         // 16:9
                                           FrameCase{P::FixedWidth, 2520, 1080, 1280, 548.5714f},   // 21:9
                                           FrameCase{P::Expand, 1024, 768, 1280, 960},
                                           FrameCase{P::Expand, 1280, 800, 1280, 800},              // 16:10
                                           FrameCase{P::Expand, 2560, 1440, 1280, 720},
                                           FrameCase{P::Expand, 2160, 1080, 1440, 720},             // 18:9
                                           FrameCase{P::Expand, 2340, 1080, 1560, 720},             // 19.5:9
                                           FrameCase{P::Expand, 2400, 1080, 1600, 720},             // 20:9
                                           FrameCase{P::Expand, 2520, 1080, 1680, 720}));           // 21:9

TEST_F(CoreTest, TheSafeAreaIsTheVisibleAreaLessTheInsetsInPoints) {
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(2400, 1080);  // 1.5 pixels a point
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::Expand);
    EXPECT_EQ(view->getSafeAreaRect(), eng::Rect(0, 0, 1600, 720));
    view->setSafeAreaInsets(120, 30, 60, -9);  // a negative inset counts as none
    EXPECT_EQ(view->getSafeAreaRect(), eng::Rect(80, 0, 1480, 700));
    // Insets are pixels of the frame: a new frame size keeps them and re-measures the points.
    view->setFrameSize(1280, 720);
    EXPECT_EQ(view->getSafeAreaRect(), eng::Rect(120, 0, 1100, 690));
    // Insets wider than the frame leave an empty area, never a negative one.
    view->setSafeAreaInsets(1000, 0, 1000, 0);
    EXPECT_EQ(view->getSafeAreaRect().size.width, 0.0f);
    view->setSafeAreaInsets(0, 0, 0, 0);
}

}  // namespace
