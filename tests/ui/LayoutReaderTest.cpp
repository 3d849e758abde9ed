/*
 * Checks how a layout file becomes a tree of game widgets. The class name in the file picks a
 * widget and a property reader by name, the version decides whether stored values count, and the
 * JSON and binary forms must give equal trees. KelObjectFactory knows the layout classes only
 * after KelGUIReader has registered them, so the reader has to be asked for before the factory is
 * used. A file that can't be used gives null, both from the reader and from the template cache.
 */
#include <gtest/gtest.h>

#include <string>

#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "UI/KelButton.h"
#include "UI/KelGUIReader.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "UI/KelListView.h"
#include "UI/KelWidgetPropertiesReader.h"
#include "UI/Trigger/KelObjectFactory.h"
#include "UiFixture.h"
#include "engine/ui/LayoutBinaryForm.h"
#include "engine/ui/LayoutJsonForm.h"

namespace {

using uitest::UiTest;

class LayoutReaderTest : public UiTest {};

TEST_F(LayoutReaderTest, FactoryNamesMapLayoutClassesToTheGameClasses) {
    // Called for its effect: the reader registers the classes that the factory is asked for below.
    KelGUIReader::shareReader();
    KelObjectFactory* factory = KelObjectFactory::getInstance();
    struct Case {
        const char* layoutClass;
        const char* reader;
        bool made;
    };
    // A reader name comes out even for a class that can't be made: Sprite gives SpriteReader,
    // while createGUI() gives null. Panel, TextButton and LabelArea don't simply get "Reader"
    // added but are mapped to another name first.
    const Case cases[] = {
        {"Panel", "LayoutReader", true},       {"TextButton", "ButtonReader", true},
        {"Button", "ButtonReader", true},      {"ImageView", "ImageViewReader", true},
        {"ListView", "ListViewReader", true},  {"LabelArea", "LabelReader", false},
        {"Sprite", "SpriteReader", false},     {"", "Reader", false},
    };
    KelWidgetPropertiesReader0300 reader;
    for (const Case& c : cases) {
        EXPECT_EQ(reader.getWidgetReaderClassName(c.layoutClass), c.reader) << c.layoutClass;
        EXPECT_EQ(factory->createGUI(c.layoutClass) != nullptr, c.made) << c.layoutClass;
    }
    // The casts check for the game's own subclasses, as a plain engine widget would also pass the
    // null check above.
    EXPECT_NE(dynamic_cast<KelLayout*>(factory->createGUI("Panel")), nullptr);
    EXPECT_NE(dynamic_cast<KelButton*>(factory->createGUI("TextButton")), nullptr);
    EXPECT_NE(dynamic_cast<KelListView*>(factory->createGUI("ListView")), nullptr);
    EXPECT_EQ(factory->createObject("KelNothing"), nullptr);
    // The property readers are made by name too.
    EXPECT_NE(dynamic_cast<eng::ui::WidgetReader*>(factory->createObject("ButtonReader")), nullptr);
}

TEST_F(LayoutReaderTest, AFactoryEmptiedAfterLoadingLearnsTheClassesFromTheReader) {
    // Both singletons are dropped, so the next getInstance() gives an empty factory and the next
    // shareReader() makes a new reader that fills it.
    KelGUIReader::purge();
    KelObjectFactory::destroyInstance();
    EXPECT_EQ(KelObjectFactory::getInstance()->createGUI("Panel"), nullptr);
    KelGUIReader::shareReader();
    EXPECT_NE(KelObjectFactory::getInstance()->createGUI("Panel"), nullptr);
}

TEST_F(LayoutReaderTest, VersionTextsBecomeNumbers) {
    const std::pair<const char*, int> cases[] = {
        {"1.2", 0}, {"0.2.5.0", 250}, {"1.6.0.0", 1600}, {"0.2.4.9", 249}, {"", 0}, {"1.2.3", 0}, {"10.2.3.4", 10234},
    };
    for (const auto& c : cases) EXPECT_EQ(KelGUIReader::shareReader()->getVersionInteger(c.first), c.second) << c.first;
}

// A tree whose root is a panel with one button, at the given version.
std::string smallLayout(const std::string& version, const std::string& childClass = "Button") {
    // The child's stored anchor of (1, 1) differs from a button's default of (0.5, 0.5), so a test
    // can see whether it was applied.
    return R"({"version": ")" + version + R"(", "designWidth": 960, "designHeight": 640,
      "widgetTree": {"classname": "Panel", "options": {"name": "root", "width": 400, "height": 200},
        "children": [{"classname": ")" + childClass + R"(", "options": {"name": "child", "x": 50, "y": 40,
          "width": 100, "height": 60, "anchorPointX": 1, "anchorPointY": 1}}]}})";
}

TEST_F(LayoutReaderTest, BothFormsGiveTheSameTreeOfGameWidgets) {
    writeLayout("Small.csb", smallLayout("1.6.0.0"));
    writeLayout("Small.json", smallLayout("1.6.0.0"));
    KelGUIReader* reader = KelGUIReader::shareReader();
    for (eng::ui::Widget* root : {reader->widgetFromBinaryFile("Small.csb"), reader->widgetFromJsonFile("Small.json")}) {
        auto* panel = dynamic_cast<KelLayout*>(root);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getContentSize(), eng::Size(400, 200));
        KelButton* button = panel->getKelButtonByName("child");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getPosition(), eng::Vec2(50, 40));
        EXPECT_EQ(button->getAnchorPoint(), eng::Vec2(1, 1));
        // The layout says nothing about touch, so a button has to accept it by default.
        EXPECT_TRUE(button->isTouchEnabled());
    }
    // The design size isn't part of the widget; the reader keeps it under the file's name and can
    // be asked after loading.
    EXPECT_EQ(reader->getFileDesignSize("Small.csb"), eng::Size(960, 640));
    EXPECT_TRUE(reader->getFilePath().find("/studio/") != std::string::npos);
}

TEST_F(LayoutReaderTest, OldJsonFilesIgnoreStoredAnchors) {
    // This version reads as 240. The button then keeps its default anchor in the middle in spite
    // of the stored (1, 1), and the panel keeps (0, 0).
    writeLayout("Old.json", smallLayout("0.2.4.0"));
    auto* panel = dynamic_cast<KelLayout*>(KelGUIReader::shareReader()->widgetFromJsonFile("Old.json"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(panel->getKelButtonByName("child")->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

TEST_F(LayoutReaderTest, BadLayoutFilesAreRefusedWithoutACrash) {
    eng::ui::LayoutDocument doc;
    std::string error;
    ASSERT_TRUE(eng::ui::layoutFromJsonText(smallLayout("1.6.0.0"), doc, error));
    std::vector<uint8_t> bytes = eng::ui::layoutToBinary(doc);
    // The first half of a valid file, so reading starts well and runs out of data on the way.
    writePackageFile("studio/Cut.csb", std::string(bytes.begin(), bytes.begin() + bytes.size() / 2));
    writeLayout("Old.csb", smallLayout("0.2.4.9"));
    // One child of a class the factory can't make is enough to refuse the whole file.
    writeLayout("Unknown.csb", smallLayout("1.6.0.0", "Sprite"));
    writePackageFile("studio/Broken.json", "{\"version\": ");
    writeLayout("Unknown.json", smallLayout("1.6.0.0", "Sprite"));
    KelGUIReader* reader = KelGUIReader::shareReader();
    GameConfig::setGameEnvironmentForTest(1);  // the log is a development build's
    // The messages the log shows for them.
    const std::pair<std::string, const char*> messages[] = {
        {"Old.csb", "You current studio doesn't support binary format, please upgrade to the latest version!"},
        {"Broken.json", "GetParseError "},
        {"Missing.json", "read json file[Missing.json] error!"},
    };
    for (const auto& m : messages) {
        // Only one capture can be active at a time, so it is opened and ended within each round.
        // That also ties the log text to a single file.
        testing::internal::CaptureStderr();
        bool binary = m.first.find(".csb") != std::string::npos;
        EXPECT_EQ(binary ? reader->widgetFromBinaryFile(m.first.c_str()) : reader->widgetFromJsonFile(m.first.c_str()),
                  nullptr);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(m.second), std::string::npos) << m.first << ": " << log;
    }
    // Old.csb is loaded for the second time here, as are two of the JSON files below, so a failed
    // attempt must not leave anything that a later one would pick up.
    for (const char* name : {"Cut.csb", "Old.csb", "Unknown.csb", "Missing.csb"}) {
        EXPECT_EQ(reader->widgetFromBinaryFile(name), nullptr) << name;
    }
    for (const char* name : {"Broken.json", "Unknown.json", "Missing.json"}) {
        EXPECT_EQ(reader->widgetFromJsonFile(name), nullptr) << name;
    }
    // And nothing is cached for them: a panel from such a file is not made at all.
    EXPECT_EQ(KelLayout::createWithTemplate("Cut.csb"), nullptr);
    // Asked after createWithTemplate() has failed for the same name, which is when a half-read
    // template could have been stored.
    EXPECT_EQ(GameCacheManager::getInstance()->getLayoutTemplate("Cut.csb", LAYOUT_TEMPLATE_BINARY), nullptr);
}

}  // namespace
