/*
 * Tests the two sources of pixels, picture files and rasterized text, both of which fill an
 * eng::Image of four bytes per pixel. Pictures are saved, loaded from disk and from memory, and
 * compared byte for byte. Text is checked by size and by where its alpha is above zero, because
 * exact glyph shapes depend on the font.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "MediaFixture.h"
#include "engine/render/TextRasterizer.h"
#include "support/TempDataDir.h"

namespace {

TEST(ImageFileTest, PngRoundTripKeepsEveryPixel) {
    pmtest::TempDir dir;
    eng::Image picture = mediatest::solidImage(3, 2, eng::Color4B(10, 20, 30, 255));
    // This pixel keeps its colour 10, 20, 30 under zero alpha, so a save or load that multiplies
    // colour by alpha would fail the comparison.
    picture.pixel(2, 1)[3] = 0;
    picture.pixel(0, 1)[0] = 250;
    ASSERT_TRUE(eng::savePngFile(picture, dir.file("a.png")));
    eng::Image back;
    ASSERT_TRUE(eng::loadImageFile(dir.file("a.png"), back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, picture.rgba);
    std::ifstream file(dir.file("a.png"), std::ios::binary);
    // Stream-buffer iterators copy raw bytes without skipping whitespace, and the extra
    // parentheses stop the line from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    eng::Image fromMemory;
    ASSERT_TRUE(eng::loadImageData(bytes.data(), bytes.size(), fromMemory));
    EXPECT_EQ(fromMemory.rgba, picture.rgba);
}

TEST(ImageFileTest, MissingOrDamagedFilesFailWithAReason) {
    pmtest::TempDir dir;
    std::ofstream(dir.file("bad.png")) << "not a picture";
    const std::string names[] = {dir.file("none.png"), dir.file("bad.png")};
    for (const std::string& name : names) {
        eng::Image out;
        std::string why;
        // The reason is an optional third argument, left out in the calls above. A failed load
        // must also leave the image empty.
        EXPECT_FALSE(eng::loadImageFile(name, out, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
        EXPECT_TRUE(out.empty()) << name;
    }
    eng::Image out;
    EXPECT_FALSE(eng::loadImageData(nullptr, 0, out));
    EXPECT_FALSE(eng::savePngFile(eng::Image(), dir.file("empty.png")));
}

// Counts pixels with any alpha, and also reports a test failure for a covered pixel whose red is
// not 255.
int coveredPixels(const eng::Image& image) {
    int covered = 0;
    for (size_t p = 0; p < image.rgba.size(); p += 4) {
        if (image.rgba[p + 3] > 0) {
            ++covered;
            EXPECT_EQ(image.rgba[p], 255);  // white glyphs, so any tint applies
        }
    }
    return covered;
}

TEST(TextRasterizerTest, LinesAndWrappingGrowTheImage) {
    eng::TextStyle style;
    style.fontSize = 20;
    eng::Image one, two, wrapped, empty;
    ASSERT_TRUE(eng::rasterizeText("Hello", style, one));
    ASSERT_TRUE(eng::rasterizeText("Hello\nHello", style, two));
    EXPECT_GT(coveredPixels(one), 0);
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
    // Wide enough for one "Hello" but not for two, so the three words wrap onto three lines.
    style.lineWidth = one.width + 4;
    ASSERT_TRUE(eng::rasterizeText("Hello Hello Hello", style, wrapped));
    EXPECT_EQ(wrapped.width, style.lineWidth);
    EXPECT_EQ(wrapped.height, 3 * one.height);
    // Empty text counts as a success with an empty image, not as an error.
    EXPECT_TRUE(eng::rasterizeText("", style, empty));
    EXPECT_TRUE(empty.empty());
}

TEST(TextRasterizerTest, AlignmentPlacesTheLineInTheWidth) {
    eng::TextStyle style;
    style.fontSize = 16;
    style.lineWidth = 300;
    // Finds the leftmost column holding any ink by scanning x in the outer loop; a blank image
    // gives -1.
    auto firstColumn = [](const eng::Image& image) {
        for (int x = 0; x < image.width; ++x)
            for (int y = 0; y < image.height; ++y)
                if (image.pixel(x, y)[3] > 0) return x;
        return -1;
    };
    eng::Image left, centre, right;
    ASSERT_TRUE(eng::rasterizeText("ab", style, left));
    style.alignment = eng::TextAlignment::Center;
    ASSERT_TRUE(eng::rasterizeText("ab", style, centre));
    style.alignment = eng::TextAlignment::Right;
    ASSERT_TRUE(eng::rasterizeText("ab", style, right));
    EXPECT_LT(firstColumn(left), 10);
    // The middle is 150, so "ab" may start at most about 30 pixels to its left. Right-aligned, it
    // must start within the last 40 of the 300 columns.
    EXPECT_GT(firstColumn(centre), 120);
    EXPECT_GT(firstColumn(right), 260);
}

TEST(TextRasterizerTest, AnUnreadableFontFallsBackToTheDefault) {
    eng::TextStyle style;
    style.fontFile = "/no/such/font.ttf";
    eng::Image out;
    ASSERT_TRUE(eng::rasterizeText("x", style, out));
    EXPECT_GT(coveredPixels(out), 0);
}

}  // namespace
