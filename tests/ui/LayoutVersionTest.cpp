#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/WidgetPropertiesReader.h"

// The version text of a layout file as one number; parts far beyond any real version (a damaged or
// hostile file) are held at a bound instead of overflowing.
TEST(LayoutVersionTest, VersionTextsReadAsOneNumber) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"1.6.0.0", 1600},
        {"0.3.0.0", 300},
        {"1.0", 0},  // too short to be a version
        {"1.6.333333333333333330.0", 1000 + 600 + 999990},
        {"12147483648.6.0.0", 99999 * 1000 + 600},
        {"-5.6.0.0", 600},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::ui::layoutVersionInteger(c.text), c.value) << c.text;
}
