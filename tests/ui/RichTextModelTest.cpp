/*
 * Feeds marked-up strings to the parser and compares the pieces it returns, in order, by text and
 * by colour. Text outside a colour mark comes back white, and an empty string gives no pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/RichTextModel.h"

namespace {

struct Piece {
    std::string text;
    eng::Color3B color;
};

TEST(RichTextModelTest, SplitsMarkupIntoColouredPieces) {
    const eng::Color3B white = eng::Color3B::WHITE;
    const eng::Color3B red(255, 0, 0);
    struct Case {
        std::string text;
        std::vector<Piece> pieces;
    };
    // The six hex digits are read in pairs as red, green and blue, in either letter case: 00ff80
    // gives 0, 255, 128.
    const Case cases[] = {
        {"Win <c:'FF0000'>3</c> chests", {{"Win ", white}, {"3", red}, {" chests", white}}},
        {"", {}},
        {"plain words", {{"plain words", white}}},
        {"<c:'00ff80'>go</c>", {{"go", eng::Color3B(0, 255, 128)}}},
        // A "<" that opens no colour keeps the whole text as it is.
        {"a <b>bold</b>", {{"a <b>bold</b>", white}}},
        {"x<c:'FF0000'>1</c> <i>", {{"x", white}, {"1", red}, {" <i>", white}}},
        // A colour without its end drops everything from the mark on.
        {"keep <c:'FF0000'>lost", {{"keep ", white}}},
        {"keep <c:'FF0000' lost</c>", {{"keep ", white}}},
    };
    for (const Case& c : cases) {
        std::vector<RichTextModel> got = RichTextModel::parseMarkup(c.text);
        // This has to stop the test on a mismatch, since the loop below indexes the expected
        // pieces by the parser's count.
        ASSERT_EQ(got.size(), c.pieces.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].getText(), c.pieces[i].text) << c.text << " piece " << i;
            EXPECT_EQ(got[i].getColor(), c.pieces[i].color) << c.text << " piece " << i;
        }
    }
}

}  // namespace
