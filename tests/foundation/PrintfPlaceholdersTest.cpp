#include <gtest/gtest.h>

#include "Utils/PrintfPlaceholders.h"

namespace {

TEST(PrintfPlaceholdersTest, ATextTakesExactlyTheArgumentsOfItsReference) {
    struct Case {
        const char* reference;
        const char* text;
        bool same;
    };
    const Case cases[] = {
        {"Level %d", "Stufe %d", true},
        {"Tax %d-%d", "%-3d to %03d tax", true},     // flags and widths are the text's own
        {"+%d%% bonus", "%d%% more", true},           // %% takes nothing
        {"%.1f s", "%5.2f s", true},
        {"Next key in %s", "Key: %s", true},
        {"Level %d", "Level %s", false},               // a text where an int is passed
        {"Level %d", "Level", false},
        {"Level %d", "Level %d %d", false},
        {"%d of %s", "%s of %d", false},
        {"%d", "%ld", false},                          // another size
        {"%d", "%*d", false},                          // a width that takes an argument
        {"%s", "%1$s", false},                         // numbered arguments
        {"Buy", "Buy %n", false},
        {"100%%", "100%", false},                      // cut short
        {"Buy", "100% sure", false},                   // "% s" is a conversion
        {"%d", "%y", false},
    };
    for (const Case& c : cases) EXPECT_EQ(samePlaceholders(c.reference, c.text), c.same) << c.reference << " / " << c.text;
}

}  // namespace
