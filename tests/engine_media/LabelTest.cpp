#include <gtest/gtest.h>

#include <fstream>

#include "MediaFixture.h"
#include "engine/core/Label.h"
#include "engine/render/null/NullPainter.h"
#include "support/TempDataDir.h"

namespace {

using eng::Label;
using eng::Size;

// A font of two glyphs, 'A' and 'B', each a white block on one page, kerned by -2 as "AB".
class BitmapFontTest : public mediatest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(eng::savePngFile(mediatest::solidImage(32, 16, eng::Color4B(255, 255, 255, 255)),
                                     dir.file("tiny.png")));
        writeFont("tiny.fnt", "common lineHeight=16 base=12\npage id=0 file=\"tiny.png\"\n");
        // The cache outlives a test, so it is emptied to make sure the font just written is the
        // one that gets loaded.
        eng::Label::purgeFontCache();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the fonts go while the stage still exists.
        eng::Label::purgeFontCache();
        StageTest::TearDown();
    }
    // Writes a font file in which head supplies the common and page lines. The glyph lines stay
    // the same and refer to page 0, so a test can break the font by changing the head alone.
    void writeFont(const std::string& name, const std::string& head) {
        std::ofstream(dir.file(name)) << "info face=\"Tiny\" size=16\n"
                                      << head
                                      << "char id=65 x=0 y=0 width=10 height=12 xoffset=1 yoffset=2 xadvance=12 page=0\n"
                                         "char id=66 x=16 y=0 width=12 height=12 xoffset=0 yoffset=2 xadvance=14 page=0\n"
                                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
                                         "kerning first=65 second=66 amount=-2\n";
    }
    pmtest::TempDir dir;
};

TEST_F(BitmapFontTest, LayoutFollowsAdvancesKerningLinesAndWrapping) {
    struct Case {
        const char* text;
        float maxLineWidth;
        Size size;
    };
    // A line limit of 0 means no wrapping. "AB AB" takes 24 + 6 + 24 = 54; with a limit of 30 the
    // second word no longer fits, so there are two lines of 16. Empty text still has the height of
    // one line.
    const Case cases[] = {
        {"AB", 0, {24, 16}},        // 12 + 14 - 2
        {"A\nAB", 0, {24, 32}},     // widest line, two lines
        {"AB AB", 0, {54, 16}},     // the space only moves the pen
        {"AB AB", 30, {30, 32}},    // wrapped at the space, the width is the line width
        {"A?", 0, {12, 16}},        // a character the font lacks is skipped
        {"", 0, {0, 16}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(dir.file("tiny.fnt"), c.text, eng::TextAlignment::Left, c.maxLineWidth);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
}

TEST_F(BitmapFontTest, GlyphsDrawTintedAtTheirPlace) {
    Label* label = Label::createWithBMFont(dir.file("tiny.fnt"), "A");
    // With the anchor at the lower left corner, the label's 12x16 box starts exactly at its
    // position.
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(100, 100);
    label->setColor(eng::Color3B(255, 0, 0));
    scene->addChild(label);
    const eng::Image shot = drawFrame();
    // 'A' covers x 101..111 and, 2 below the line top at 116, y 102..114.
    EXPECT_EQ(at(shot, 105, 108), eng::Color4B(255, 0, 0, 255));
    // Three probes just outside the block: left of it, where xoffset 1 leaves a gap, then above
    // its top at 114, then below its bottom at 102.
    EXPECT_EQ(at(shot, 100, 108), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(at(shot, 105, 115), eng::Color4B(0, 0, 0, 255));
    EXPECT_EQ(at(shot, 105, 101), eng::Color4B(0, 0, 0, 255));
}

TEST_F(BitmapFontTest, AlignmentMovesShortLinesInTheWidth) {
    // With no line limit the widest line, "AB" at 24, sets the width. The 12-wide "A" line then
    // starts at 200 + 24 - 12 = 212, and xoffset 1 puts its block at 213.
    Label* label = Label::createWithBMFont(dir.file("tiny.fnt"), "AB\nA", eng::TextAlignment::Right);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(200, 200);
    scene->addChild(label);
    const eng::Image shot = drawFrame();
    // The second line (y 200..216) holds one 'A' pushed right: its block spans x 213..223.
    EXPECT_EQ(at(shot, 218, 208).r, 255);
    // Left-aligned, the block would span x 201..211 and cover this point.
    EXPECT_EQ(at(shot, 205, 208).r, 0);
}

TEST_F(BitmapFontTest, UnreadableFontsGiveAnEmptyLabel) {
    // Three ways to fail after the file itself has been read: the page picture does not exist, the
    // line height is not given, or the glyphs name page 0 while only page 1 is declared.
    writeFont("nopage.fnt", "common lineHeight=16\npage id=0 file=\"missing.png\"\n");
    writeFont("noheight.fnt", "page id=0 file=\"tiny.png\"\n");
    writeFont("wrongpage.fnt", "common lineHeight=16\npage id=1 file=\"tiny.png\"\n");
    for (const char* name : {"none.fnt", "nopage.fnt", "noheight.fnt", "wrongpage.fnt"}) {
        Label* label = Label::createWithBMFont(dir.file(name), "AB");
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->getContentSize(), Size::ZERO) << name;
        EXPECT_FALSE(label->setBMFontFilePath(dir.file(name))) << name;
        // The failed labels join the scene so that the frame below also shows that an empty label
        // can be drawn.
        scene->addChild(label);
    }
    drawFrame();
    Label* label = Label::createWithBMFont(dir.file("none.fnt"), "AB");
    // The label keeps its text while it has no font, so "AB" is laid out to 24x16 once a good one
    // is set.
    EXPECT_TRUE(label->setBMFontFilePath(dir.file("tiny.fnt")));
    EXPECT_EQ(label->getContentSize(), Size(24, 16));
}

using TrueTypeLabelTest = mediatest::StageTest;

TEST_F(TrueTypeLabelTest, TextIsSizedTintedAndKeptInsideItsBox) {
    Label* label = Label::createWithSystemFont("Pebblemarch", "Helvetica-Bold", 24);
    ASSERT_NE(label, nullptr);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 100);
    EXPECT_GT(size.height, 20);
    label->setPosition(640, 360);
    label->setColor(eng::Color3B(0, 255, 0));
    scene->addChild(label);
    const eng::Image shot = drawFrame();
    const eng::Rect box = label->getBoundingBox();
    int inside = 0, outside = 0, other = 0;
    // Scans a 280x120 area around the label's centre at (640, 360). Pixels without green are
    // background; a green one with any red or blue would mean that the tint was not applied
    // cleanly.
    for (int y = 300; y < 420; ++y) {
        for (int x = 500; x < 780; ++x) {
            const eng::Color4B c = at(shot, static_cast<float>(x), static_cast<float>(y));
            if (c.g == 0) continue;
            if (c.r != 0 || c.b != 0) ++other;
            (box.containsPoint(eng::Vec2(static_cast<float>(x), static_cast<float>(y))) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(other, 0);

    label->setString("Pebblemarch Pebblemarch");
    EXPECT_GT(label->getContentSize().width, size.width);
    // A fixed size overrides the measured one, and it holds even when the text is then emptied.
    label->setDimensions(400, 100);
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
}

// A layout of many huge titles once filled the picture cache until the process ran out of memory.
TEST_F(TrueTypeLabelTest, KeptPicturesStayWithinTheirBudgetAndShortTextsAreStillShared) {
    Label::purgeFontCache();
    std::string lines;
    for (int i = 0; i < 16; ++i) lines += "WWWW\n";
    for (int i = 0; i < 24; ++i) {
        // About 8 MB each: 1024 px wide, 16 lines of size 100.
        Label* big = Label::createWithSystemFont(lines + std::to_string(i), "Arial", 100, Size(1024, 0));
        ASSERT_NE(big, nullptr);
        EXPECT_LE(Label::getTextPictureCacheBytes(), size_t{32} << 20) << i;
    }
    EXPECT_GT(Label::getTextPictureCacheBytes(), size_t{16} << 20);
    // A picture of a text beyond any screen keeps the lines its area allows, and the cache its budget.
    Label* huge = Label::createWithSystemFont(lines + lines + lines, "Arial", 100, Size(8192, 0));
    EXPECT_GT(huge->getContentSize().width, 0);
    EXPECT_LE(huge->getContentSize().width * huge->getContentSize().height, 4096.0f * 1536.0f);
    EXPECT_LE(Label::getTextPictureCacheBytes(), size_t{32} << 20);

    Label::createWithSystemFont("OK", "Arial", 24);
    const size_t held = Label::getTextPictureCacheBytes();
    Label::createWithSystemFont("OK", "Arial", 24);
    EXPECT_EQ(Label::getTextPictureCacheBytes(), held);
    Label::purgeFontCache();
    EXPECT_EQ(Label::getTextPictureCacheBytes(), 0u);
}

TEST(LabelEffectTest, OutlineAndShadowDrawTheTextAgainFirst) {
    eng::NullPainter painter;
    // The outline adds eight copies of the text and the shadow one: 1, 1 + 8 = 9, 1 + 1 = 2, and 1
    // + 8 + 1 = 10 for both.
    struct Case {
        int effects;  // 1 outline, 2 shadow
        int quads;
    };
    for (const Case c : {Case{0, 1}, Case{1, 9}, Case{2, 2}, Case{3, 10}}) {
        // A pool for each case, so the autoreleased label is let go before the next case begins.
        eng::AutoreleasePool pool;
        Label* label = Label::createWithSystemFont("x", "Arial", 20);
        // effects is a bit mask, so 3 switches on both.
        if (c.effects & 1) label->enableOutline(eng::Color4B(0, 0, 0, 255), 2);
        if (c.effects & 2) label->enableShadow(eng::Color4B(0, 0, 0, 128), Size(2, -2));
        painter.beginFrame(eng::Viewport(), eng::Color4B());
        label->visit(painter, eng::AffineTransform::IDENTITY);
        EXPECT_EQ(painter.getQuadCount(), c.quads) << c.effects;
        label->disableEffect();
        // A new frame starts the quad count again; after disableEffect just the text's own quad
        // may remain.
        painter.beginFrame(eng::Viewport(), eng::Color4B());
        label->visit(painter, eng::AffineTransform::IDENTITY);
        EXPECT_EQ(painter.getQuadCount(), 1) << c.effects;
    }
    // This test has no fixture to tear down, so it removes any Director created along the way
    // itself.
    eng::Director::destroyInstance();
}

}  // namespace
