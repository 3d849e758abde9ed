/*
 * Takes layout documents from JSON text to the binary form and back, and checks that cut or
 * malformed input is refused with a reason. The conversion functions are called directly on
 * buffers in memory, without widgets or a scene; only the sample layouts come from disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"

namespace {

// Binary mode keeps the bytes as they are stored, with no line end conversion.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(PEBBLEMARCH_SOURCE_DIR) + "/assets/layouts/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LayoutFormTest, BinaryFormReadsBackAsTheSameTree) {
    for (const char* name : {"AlertDialogLayer.json", "TipPanel.json"}) {
        eng::ui::LayoutDocument doc, back;
        std::string error;
        ASSERT_TRUE(eng::ui::layoutFromJsonText(readSource(name), doc, error)) << name << ": " << error;
        std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
        ASSERT_TRUE(eng::ui::layoutFromBinary(bytes.data(), bytes.size(), back, error)) << name << ": " << error;
        // Documents are compared and not their texts, so spacing in the source file plays no part.
        EXPECT_TRUE(back == doc) << name;
        // And the JSON written back from it reads as the same tree again.
        eng::ui::LayoutDocument again;
        ASSERT_TRUE(eng::ui::layoutFromJsonValue(eng::ui::layoutToJsonValue(back), again, error));
        EXPECT_TRUE(again == doc) << name;
    }
}

TEST(LayoutFormTest, EveryCutShortBinaryFileIsRefused) {
    eng::ui::LayoutDocument doc, out;
    std::string error;
    ASSERT_TRUE(eng::ui::layoutFromJsonText(readSource("AlertDialogLayer.json"), doc, error));
    std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    // Starts with the empty buffer and stops one byte short of the full length, so a valid file is
    // never among the cuts.
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so the sanitizer sees any read past the end.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
        EXPECT_FALSE(eng::ui::layoutFromBinary(cut.data(), cut.size(), out, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(LayoutFormTest, MalformedJsonDocumentsAreRefusedWithAReason) {
    // Each text breaks one rule: unclosed object, array at the top, no version, no tree, no class
    // name, children that are an object, options that are a number.
    const char* cases[] = {
        "{",
        "[]",
        R"({"widgetTree": {"classname": "Panel"}})",
        R"({"version": "1.6.0.0"})",
        R"({"version": "1.6.0.0", "widgetTree": {"options": {}}})",
        R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "children": {}}})",
        R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel", "options": 3}})",
    };
    for (const char* text : cases) {
        // Made anew for each text, so a message left by an earlier case can't satisfy the check on
        // error.
        eng::ui::LayoutDocument doc;
        std::string error;
        EXPECT_FALSE(eng::ui::layoutFromJsonText(text, doc, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
