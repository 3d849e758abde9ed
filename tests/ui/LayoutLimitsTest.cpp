/*
 * Feeds layouts with values of the wrong type or out of range to the layoutc tool and to the
 * game's reader, and checks how each takes them. For a bad widget, the tool exits with 1 and names
 * the file, widget and field, while the reader keeps the tree and leaves that widget empty. When
 * the document itself is broken, both refuse it. The helpers build the JSON text, run the tool as
 * a child process and collect its exit status and error output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UI/KelButton.h"
#include "UI/KelGUIReader.h"
#include "UI/KelLabel.h"
#include "UI/KelLayout.h"
#include "UiFixture.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"
#include "engine/ui/LayoutLimits.h"

namespace {

using uitest::UiTest;

// A panel holding one widget "bad" of the class with these extra options.
std::string layoutWith(const std::string& className, const std::string& options) {
    // The options are spliced in as the inside of a JSON object, so they need no braces and no
    // trailing comma: "tag": 1e300 ends up as {"name": "bad", "x": 10, "tag": 1e300}. The x of 10
    // and the sibling "good" let a test tell a dropped record from a dropped tree.
    return R"({"version": "1.6.0.0", "designWidth": 1280, "designHeight": 720,
      "widgetTree": {"classname": "Panel", "options": {"name": "root", "width": 400, "height": 200},
        "children": [{"classname": ")" +
           className + R"(", "options": {"name": "bad", "x": 10, )" + options +
           R"(}}, {"classname": "Button", "options": {"name": "good", "x": 50}}]}})";
}

// Each panel is the only child of the one around it, and the innermost has an empty children list.
// The text grows in loops, so thousands of levels need no recursion here.
std::string nestedLayout(int depth) {
    std::string text = R"({"version": "1.6.0.0", "widgetTree": )";
    for (int i = 0; i < depth; ++i) text += R"({"classname": "Panel", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "}";
}

struct Result {
    int status;
    std::string message;
};

Result runLayoutc(const std::string& dir, const std::string& json) {
    const std::string in = dir + "/case.json", out = dir + "/case.csb", err = dir + "/err.txt";
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the tool opens it.
    std::ofstream(in) << json;
    // Output of an earlier call in the same directory would otherwise look like output of a
    // refused file.
    std::filesystem::remove(out);
    const std::string command =
        std::string(PEBBLEMARCH_BIN_DIR) + "/layoutc '" + in + "' '" + out + "' 2> '" + err + "'";
    // The command goes through the shell, where the quotes keep a path with spaces in one piece.
    // The result is a wait status, which has to be unpacked before it can be compared with an exit
    // code.
    int status = std::system(command.c_str());
    std::ifstream read(err);
    // A tool ended by a signal gives -1, so a crash can't pass for the refusal status of 1.
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                  std::string(std::istreambuf_iterator<char>(read), std::istreambuf_iterator<char>())};
    if (result.status != 0) {
        EXPECT_FALSE(std::filesystem::exists(out)) << "a refused file leaves no output";
    }
    return result;
}

class LayoutLimitsTest : public UiTest {};

// Each once aborted the game's reader (an uncaught jsoncpp exception) or ran it out of memory,
// and layoutc compiled all but the first.
TEST_F(LayoutLimitsTest, ValuesOutOfTypeOrRangeAreRefusedByLayoutcAndLeftEmptyByTheGame) {
    struct Case {
        const char* className;
        const char* options;
        const char* field;
    };
    // Some numbers are too large for an integer, others lie just past a limit, such as a percent
    // of 101. The rest have the wrong type: a word for a number, a number for a text, 1 for a
    // boolean, or 2.5 where a whole number is needed. None of them may be converted or rounded
    // into something usable.
    const Case cases[] = {
        {"Button", R"("tag": 1e300)", "tag"},
        {"Panel", R"("colorR": 99999999999999999999)", "colorR"},
        {"Panel", R"("bgColorOpacity": -1)", "bgColorOpacity"},
        {"TextArea", R"("areaWidth": 1000000000, "text": "wide")", "areaWidth"},
        {"TextArea", R"("fontSize": 20000, "text": "tall")", "fontSize"},
        {"Button", R"("fontSize": 0)", "fontSize"},
        {"ImageView", R"("width": "wide")", "width"},
        {"ImageView", R"("rotation": 1e30)", "rotation"},
        {"Button", R"("visible": 1)", "visible"},
        {"Button", R"("normal": 7)", "normal"},
        {"Panel", R"("ZOrder": 2.5)", "ZOrder"},
        {"LoadingBar", R"("percent": 101)", "percent"},
    };
    KelGUIReader* reader = KelGUIReader::shareReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        const std::string json = layoutWith(c.className, c.options);

        Result compiled = runLayoutc(packageDir(), json);
        EXPECT_EQ(compiled.status, 1);
        EXPECT_NE(compiled.message.find("case.json"), std::string::npos) << compiled.message;
        EXPECT_NE(compiled.message.find("widget \"bad\""), std::string::npos) << compiled.message;
        EXPECT_NE(compiled.message.find(std::string("field \"") + c.field + "\""), std::string::npos)
            << compiled.message;

        // The game reads both forms (the binary one as a modder's own tool might write it).
        writeLayout("Bad.json", json);
        writeLayout("Bad.csb", json);
        for (eng::ui::Widget* root : {reader->widgetFromJsonFile("Bad.json"), reader->widgetFromBinaryFile("Bad.csb")}) {
            ASSERT_NE(root, nullptr);
            eng::ui::Widget* bad = root->getChildWidgetByName("bad");
            // The widget must still exist under its name, so that code looking it up gets an
            // object and not null.
            ASSERT_NE(bad, nullptr);
            // The record has a valid x of 10, so a position of zero shows that its good fields are
            // dropped along with the bad one.
            EXPECT_EQ(bad->getPosition(), eng::Vec2()) << "nothing of the record is used";
            eng::ui::Widget* good = root->getChildWidgetByName("good");
            ASSERT_NE(good, nullptr);
            EXPECT_EQ(good->getPositionX(), 50);
        }
    }
}

TEST_F(LayoutLimitsTest, BrokenDocumentsAreRefusedWithTheirReason) {
    struct Case {
        std::string json;
        const char* says;
    };
    // The last case is one level deeper than the deepest tree accepted below, so the two hold the
    // limit from both sides. The first two have a fault outside the widget tree.
    const Case cases[] = {
        {R"({"version": "1.6.0.0", "designWidth": "wide", "widgetTree": {"classname": "Panel"}})", "designWidth"},
        {R"({"version": "1.6.0.0", "textures": "a.plist", "widgetTree": {"classname": "Panel"}})", "textures"},
        {nestedLayout(5000), "nests deeper"},
        {nestedLayout(eng::ui::kLayoutMaxDepth + 2), "nests"},
    };
    KelGUIReader* reader = KelGUIReader::shareReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Result compiled = runLayoutc(packageDir(), c.json);
        EXPECT_EQ(compiled.status, 1);
        EXPECT_NE(compiled.message.find(c.says), std::string::npos) << compiled.message;
        writeLayout("Broken.json", c.json);
        // There is no single widget to leave empty here, so the load gives null.
        EXPECT_EQ(reader->widgetFromJsonFile("Broken.json"), nullptr);
    }
    // The deepest tree the binary form holds still compiles and loads.
    const std::string deepest = nestedLayout(eng::ui::kLayoutMaxDepth + 1);
    EXPECT_EQ(runLayoutc(packageDir(), deepest).status, 0);
    writeLayout("Deepest.csb", deepest);
    EXPECT_NE(reader->widgetFromBinaryFile("Deepest.csb"), nullptr);
}

// A binary file holds any float as its design size.
TEST_F(LayoutLimitsTest, ADesignSizeOutOfRangeIsNotKept) {
    eng::ui::LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(eng::ui::layoutFromJsonText(layoutWith("Button", R"("text": "ok")"), doc, error)) << error;
    // JSON has no notation for NaN, so it is put into the parsed document and saved in binary
    // form. The height of 720 is valid, yet the size must come back as zero as a whole.
    doc.designSize = eng::Size(std::nanf(""), 720);
    const std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    // Built from a range, so zero bytes within the data don't end the string early.
    writePackageFile("studio/Odd.csb", std::string(bytes.begin(), bytes.end()));
    KelGUIReader* reader = KelGUIReader::shareReader();
    // The tree still loads: a bad design size costs only that size.
    EXPECT_NE(reader->widgetFromBinaryFile("Odd.csb"), nullptr);
    EXPECT_EQ(reader->getFileDesignSize("Odd.csb"), eng::Size::ZERO);
}

TEST_F(LayoutLimitsTest, ValuesAtTheLimitsCompileAndLoad) {
    // The tag is the largest 32-bit integer and the ZOrder the smallest, so one step further would
    // overflow.
    const std::string json = layoutWith("TextArea", R"("fontSize": 256, "areaWidth": 4096, "areaHeight": 1,
        "text": "edge", "colorR": 0, "opacity": 255, "tag": 2147483647, "ZOrder": -2147483648, "width": 16384)");
    eng::ui::LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(eng::ui::layoutFromJsonText(json, doc, error)) << error;
    eng::ui::LayoutProblem problem;
    // True would mean that a problem was found, and its description is then printed with the
    // failure.
    EXPECT_FALSE(eng::ui::findDocumentProblem(doc, problem)) << problem.describe();
    EXPECT_EQ(runLayoutc(packageDir(), json).status, 0);
    writeLayout("Edge.json", json);
    eng::ui::Widget* root = KelGUIReader::shareReader()->widgetFromJsonFile("Edge.json");
    ASSERT_NE(root, nullptr);
    // The tag must arrive exactly. On a way through a float it would be rounded to 2147483648.
    EXPECT_EQ(root->getChildWidgetByName("bad")->getTag(), 2147483647);
}

}  // namespace
