#include <gtest/gtest.h>

#include <string>

#include "../../proj.android/jni/JavaText.h"

namespace {

std::u16string toUtf16(const std::string& utf8) { return javatext::utf8ToUtf16(utf8.data(), utf8.size()); }

std::string toUtf8(const std::u16string& utf16) { return javatext::utf16ToUtf8(utf16.data(), utf16.size()); }

TEST(JavaText, WellFormedTextRoundTrips) {
    const std::string texts[] = {"", "plain", "caf\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xAE game",
                                 "\xF4\x8F\xBF\xBF"};
    for (const std::string& text : texts) {
        EXPECT_EQ(text, toUtf8(toUtf16(text))) << text;
    }
    EXPECT_EQ((std::u16string{0xD83C, 0xDFAE}), toUtf16("\xF0\x9F\x8E\xAE"));
}

TEST(JavaText, BrokenUtf16BecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::u16string in;
        std::string out;
    } cases[] = {
        {{0xD800}, replacement},                         // high surrogate at the end
        {{0xDC00, u'a'}, replacement + "a"},             // low surrogate alone
        {{0xD800, u'a'}, replacement + "a"},             // high surrogate followed by a plain unit
        {{0xD800, 0xD800, 0xDC00}, replacement + "\xF0\x90\x80\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, toUtf8(c.in));
}

TEST(JavaText, BrokenUtf8BecomesReplacementCharacters) {
    const char16_t r = 0xFFFD;
    struct Case {
        std::string in;
        std::u16string out;
    } cases[] = {
        {"\xFF", {r}},
        {"a\x80z", {u'a', r, u'z'}},               // continuation byte without a lead
        {"\xC0\x80", {r, r}},                      // JNI's two-byte NUL
        {"\xE0\x80\xAF", {r}},                     // overlong
        {"\xED\xA0\x80", {r}},                     // an encoded surrogate
        {"\xF4\x90\x80\x80", {r}},                  // above U+10FFFF
        {"\xE2\x82", {r}},                         // cut short at the end
        {"\xE2\x82" "A", {r, u'A'}},               // cut short before a plain byte
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, toUtf16(c.in)) << testing::PrintToString(c.in);
}

}  // namespace
