#include <gtest/gtest.h>

#include "Manager/LanguageHelper.h"
#include "Utils/ByteStream.h"
#include "Utils/PrintfPlaceholders.h"
#include "Utils/Utils.h"
#include "support/TablePackage.h"

namespace {

TEST(PrintfPlaceholdersTest, TextsStandForEachOtherOnlyWithTheSameArguments) {
    const struct {
        const char* outside;
        const char* packaged;
        bool same;
    } cases[] = {
        {"Niveau %d", "Level %d", true},    {"%i of %05x", "%d of %u", true},  {"100%% %s", "%s done", true},
        {"Level %s", "Level %d", false},    {"%d %d", "%d", false},            {"%ld", "%d", false},
        {"%*d", "%d", false},               {"%n", "%n", false},               {"5%", "5%", false},
        {"%.2f", "%f", true},               {"%s", "", false},                 {"plain", "", true},
        {"%-3d to %03d tax", "Tax %d-%d", true},  // flags and widths are the text's own
        {"%5.2f s", "%.1f s", true},        {"Level %s", "Level %d %d", false}, {"%s of %d", "%d of %s", false},
        {"%1$s", "%s", false},              // numbered arguments
        {"100% sure", "Buy", false},        // "% s" is a conversion
        {"%y", "%d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintfPlaceholders::same(c.outside, c.packaged), c.same) << c.outside << " / " << c.packaged;
}

class NewerTextsTest : public pmtest::TablePackageTest {
protected:
    static ByteStream* table(std::initializer_list<std::pair<const char*, const char*>> texts) {
        ByteStream* s = newStream();
        s->WriteInt(static_cast<int>(texts.size()));
        for (const auto& text : texts) {
            s->WriteString1(text.first);
            s->WriteString2(text.second);
        }
        return s;
    }
};

TEST_F(NewerTextsTest, ANewerTextWithOtherArgumentsLeavesThePackagedOne) {
    writeTable("language_1.cfg", table({{"format_level2", "Level %d"}, {"btn_buy", "Buy"}}), false);
    ByteStream* newer = table({{"format_level2", "Level %s"}, {"btn_buy", "Purchase %s"}, {"btn_ok", "Fine"}});
    const std::string bytes(reinterpret_cast<const char*>(newer->getBuffer()), static_cast<size_t>(newer->Size()));
    ASSERT_TRUE(Utils::saveFileWithString(bytes, "config/language_1.cfg", false, false));
    EXPECT_EQ(LanguageHelper::getInstance()->getString("format_level2"), "Level %d");
    EXPECT_EQ(LanguageHelper::getInstance()->getString("btn_buy"), "Buy");
    EXPECT_EQ(LanguageHelper::getInstance()->getString("btn_ok"), "Fine");
    EXPECT_EQ(Utils::formatString(Utils::getString("format_level2").c_str(), 7), "Level 7");
}

}  // namespace
