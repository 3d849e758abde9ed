#include <gtest/gtest.h>

#include <fstream>

#include "MediaFixture.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/platform/GLView.h"
#include "support/QuadProbe.h"
#include "support/TempDataDir.h"

namespace {

using PictureProbe = pmtest::QuadProbe;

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

// "A" and "B" as blocks, with a twin at two pixels to the point whose numbers are doubled.
class BitmapDensityTest : public PixelDensityTest {
protected:
    void SetUp() override {
        eng::Label::purgeFontCache();
        writeFont("tiny", 1);
        writeFont("twinned", 1);
        writeFont("twinned@2x", 2);
        // A twin whose page is missing does not read: its font is drawn from the 1x pages.
        writeFont("broken", 1);
        std::ofstream(dir.file("broken@2x.fnt")) << "common lineHeight=32\npage id=0 file=\"none.png\"\n";
    }
    void TearDown() override {
        eng::Label::purgeFontCache();
        PixelDensityTest::TearDown();
    }
    void writeFont(const std::string& stem, int d) {
        ASSERT_TRUE(eng::savePngFile(mediatest::solidImage(32 * d, 16 * d, eng::Color4B(255, 255, 255, 255)),
                                     dir.file(stem + ".png")));
        auto n = [d](int value) { return std::to_string(value * d); };
        std::ofstream(dir.file(stem + ".fnt"))
            << "common lineHeight=" << n(16) << "\npage id=0 file=\"" << stem << ".png\"\n"
            << "char id=65 x=0 y=0 width=" << n(10) << " height=" << n(12) << " xoffset=" << n(1)
            << " yoffset=" << n(2) << " xadvance=" << n(12) << " page=0\n"
            << "char id=66 x=" << n(16) << " y=0 width=" << n(12) << " height=" << n(12)
            << " xoffset=0 yoffset=" << n(2) << " xadvance=" << n(14) << " page=0\n"
            << "kerning first=65 second=66 amount=" << n(-2) << "\n";
    }
    pmtest::TempDir dir;
};

// A stretched 1x page is soft in a big window: the twin's pages are drawn from 1.5 pixels to the
// point on, at the very places and sizes in points the 1x ones take.
TEST_F(BitmapDensityTest, TheTwinsPagesAreDrawnInABigWindowWithTheSameLayout) {
    windowOf(1280, 720);
    eng::Label* reference = eng::Label::createWithBMFont(dir.file("tiny.fnt"), "AB\nBA");
    const PictureProbe designSize = draw(reference);
    ASSERT_EQ(designSize.places.size(), 4u);
    ASSERT_EQ(designSize.texture->getPixelsWide(), 32);
    struct Case {
        const char* font;
        float windowWidth;
        int pagePixels;  // width of the page the glyphs come from
    };
    const Case cases[] = {
        {"twinned", 1280, 32}, {"twinned", 1600, 32}, {"twinned", 1920, 64}, {"twinned", 2560, 64},
        {"tiny", 2560, 32},    // no twin
        {"broken", 2560, 32},  // a twin that does not read
    };
    for (const Case& c : cases) {
        windowOf(c.windowWidth, c.windowWidth * 9 / 16);
        eng::Label* label = eng::Label::createWithBMFont(dir.file(std::string(c.font) + ".fnt"), "AB\nBA");
        const PictureProbe probe = draw(label);
        ASSERT_NE(probe.texture, nullptr) << c.font << " " << c.windowWidth;
        EXPECT_EQ(probe.texture->getPixelsWide(), c.pagePixels) << c.font << " " << c.windowWidth;
        EXPECT_EQ(label->getContentSize(), reference->getContentSize()) << c.font << " " << c.windowWidth;
        EXPECT_EQ(probe.places, designSize.places) << c.font << " " << c.windowWidth;
    }
}

TEST_F(BitmapDensityTest, ALabelPicksItsPagesAgainWhenTheWindowChanges) {
    windowOf(1280, 720);
    eng::Label* label = eng::Label::createWithBMFont(dir.file("twinned.fnt"), "AB");
    const PictureProbe small = draw(label);
    windowOf(2560, 1440);
    const PictureProbe large = draw(label);
    EXPECT_EQ(large.texture->getPixelsWide(), 64);
    EXPECT_EQ(large.places, small.places);
    windowOf(1280, 720);
    EXPECT_EQ(draw(label).texture->getPixelsWide(), 32);
    EXPECT_EQ(label->getContentSize(), eng::Size(24, 16));
}

// Twin glyphs land on the window's pixels one to one: white ones are drawn straight from the page,
// tinted ones baked once, and a steady frame makes no texture.
TEST_F(BitmapDensityTest, TwinGlyphsInABigWindowAreBakedOnlyWhenTintedAndOnlyOnce) {
    mediatest::setOffscreenHints();
    windowOf(2560, 1440);
    auto painter = eng::SdlPainter::createOffscreen(2560, 1440);
    ASSERT_TRUE(painter);
    eng::Viewport viewport;
    viewport.pixelWidth = 2560;
    viewport.pixelHeight = 1440;
    viewport.scale = 2.0f;
    eng::Label* white = eng::Label::createWithBMFont(dir.file("twinned.fnt"), "AB");
    eng::Label* gold = eng::Label::createWithBMFont(dir.file("twinned.fnt"), "AB");
    white->setPosition(100.5f, 100);
    gold->setPosition(100, 200);
    gold->setColor(eng::Color3B(255, 200, 40));
    unsigned long made[4] = {};
    for (unsigned long& frame : made) {
        const unsigned long before = painter->getTextureCreations();
        painter->beginFrame(viewport, eng::Color4B(0, 0, 0, 255));
        white->visit(*painter, eng::AffineTransform::IDENTITY);
        gold->visit(*painter, eng::AffineTransform::IDENTITY);
        painter->endFrame();
        frame = painter->getTextureCreations() - before;
    }
    EXPECT_EQ(made[1], 2u) << "the gold A and B";
    EXPECT_EQ(made[2] + made[3], 0u);
    EXPECT_EQ(painter->getPreparedCopies().getCount(), 2u);
}

}  // namespace
