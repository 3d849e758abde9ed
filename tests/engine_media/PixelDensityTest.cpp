#include <gtest/gtest.h>

#include "MediaFixture.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/platform/GLView.h"
#include "engine/render/null/NullPainter.h"

namespace {

// Remembers the picture of the last textured quad and where it landed.
struct PictureProbe : eng::NullPainter {
    const eng::Texture2D* texture = nullptr;
    float designWidth = 0;
    void drawQuad(const eng::Texture2D* t, const eng::Vertex corners[4], eng::ShaderEffect effect,
                  eng::BlendMode blend) override {
        eng::NullPainter::drawQuad(t, corners, effect, blend);
        texture = t;
        designWidth = corners[1].position.x - corners[0].position.x;
    }
};

class PixelDensityTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
    }
    void windowOf(float width, float height) {
        eng::GLView* view = eng::GLView::getInstance();
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    }
    PictureProbe draw(eng::Label* label) {
        PictureProbe probe;
        label->visit(probe, eng::AffineTransform::IDENTITY);
        return probe;
    }
    eng::AutoreleasePool pool;
};

// At design size text was blocky in a big window: it is rasterised at the window's pixels, and
// again when the window changes, while its size in points stays.
TEST_F(PixelDensityTest, TextIsRasterisedAtTheWindowsPixelDensity) {
    windowOf(1280, 720);
    eng::Label* label = eng::Label::createWithSystemFont("Gold 1234", "Helvetica", 20);
    const eng::Size points = label->getContentSize();
    PictureProbe small = draw(label);
    ASSERT_NE(small.texture, nullptr);
    const int smallPixels = small.texture->getPixelsWide();
    EXPECT_NEAR(smallPixels, points.width, 1.0f);

    windowOf(2560, 1440);
    PictureProbe large = draw(label);
    ASSERT_NE(large.texture, nullptr);
    // Hinting makes glyph widths grow a little less or more than the size: within 5%.
    EXPECT_NEAR(large.texture->getPixelsWide(), 2 * smallPixels, 0.05 * 2 * smallPixels);
    EXPECT_NEAR(large.designWidth, small.designWidth, 0.05 * small.designWidth) << "the same width in points";
    EXPECT_NEAR(label->getContentSize().width, points.width, 0.05 * points.width);

    // A label made in the big window starts sharp.
    eng::Label* fresh = eng::Label::createWithSystemFont("Gold 1234", "Helvetica", 20);
    EXPECT_EQ(draw(fresh).texture->getPixelsWide(), large.texture->getPixelsWide());
}

}  // namespace
