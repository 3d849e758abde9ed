#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/TipContentExtra.h"
#include "Scenes/TipManager.h"
#include "Scenes/TipPanel.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLayout.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "engine/core/AffineTransform.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"
#include "support/OffscreenCamera.h"
#include "support/QuadProbe.h"

namespace {

using uitest::UiTest;

// Frames of the game's own package drawn offscreen and kept as PNGs beside the test binaries, so
// the look of dialogs, tips and buttons can be checked by eye.
class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(pmtest::builtPackageDir() + "/studio/AlertDialogLayer.csb"))
            << "the package is not built in " << pmtest::builtPackageDir();
        setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
        camera = std::make_unique<pmtest::OffscreenCamera>();
        ASSERT_TRUE(camera->ready());
        // Something to dim: a coloured backdrop with a few pictures, below where tips rise.
        scene()->addChild(eng::LayerColor::create(eng::Color4B(40, 110, 160, 255)), -10);
        KelUILayer* backdrop = KelUILayer::create();
        const char* pictures[] = {"img_chapter.png", "img_gold.png", "img_diamond.png", "chest_icon1.png"};
        for (int i = 0; i < 4; ++i) {
            KelImageView* image = KelImageView::create();
            image->loadTexture(pictures[i]);
            image->setPosition(eng::Vec2(200 + i * 290, 300));
            backdrop->addWidget(image);
        }
        scene()->addChild(backdrop, -5);
    }
    void TearDown() override {
        TipManager::destroyInstance();
        camera.reset();
        UiTest::TearDown();
    }
    void shoot(const std::string& name) { camera->shoot(name); }

    // The lack-of-gold question, its pop-up animation run out.
    AlertDialogLayer* showAlertDialog() {
        AlertDialogLayer* dialog = AlertDialogLayer::create();
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->setTitleStr("Not enough gold. Visit the shop to buy more gold for your heroes?");
        dialog->setLeftBtnStr("Cancel");
        dialog->setRightBtnStr("Buy");
        GlobalManager::getInstance()->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
        for (int i = 0; i < 6; ++i) frame(0.05f);
        return dialog;
    }

    std::unique_ptr<pmtest::OffscreenCamera> camera;
};

TEST_F(ScreenshotTest, AlertDialogOverADimmedScene) {
    showAlertDialog();
    shoot("alert_dialog.png");
    EXPECT_EQ(camera->audit(), "");
    // The scene behind is dimmed: the backdrop's blue (40, 110, 160) is darker in a corner.
    eng::Image shot;
    ASSERT_TRUE(camera->painter().readPixels(shot));
    const uint8_t* corner = shot.pixel(4, 4);
    EXPECT_LT(corner[1], 110 * 3 / 4);
    EXPECT_LT(corner[2], 160 * 3 / 4);
}

// Colour changes between neighbouring pixels of a frame's rectangle (pixels, rows top-down), on
// even and on odd columns.
std::pair<int, int> edgesByColumnParity(const eng::Image& shot, int left, int top, int right, int bottom) {
    int even = 0, odd = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x + 1 < right; ++x) {
            const uint8_t* a = shot.pixel(x, y);
            const uint8_t* b = shot.pixel(x + 1, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) (x % 2 ? odd : even)++;
        }
    }
    return {even, odd};
}

// A window twice the design size: the same dialog, its TrueType texts (the buttons') rasterised at
// the window's pixels and its bitmap-font title drawn from the font's pages at twice the pixels.
TEST_F(ScreenshotTest, AlertDialogInAWindowTwiceTheDesignSize) {
    camera.reset();
    camera = std::make_unique<pmtest::OffscreenCamera>(2560, 1440);
    ASSERT_TRUE(camera->ready());
    eng::GLView::getInstance()->setFrameSize(2560, 1440);
    eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    AlertDialogLayer* dialog = showAlertDialog();
    ASSERT_NE(dialog, nullptr);
    eng::Image shot;
    ASSERT_TRUE(camera->painter().readPixels(shot));
    EXPECT_EQ(shot.width, 2560);
    // The dialog fills the same share of the window: its panel reaches the same design points.
    const uint8_t* middle = shot.pixel(1280, 1440 - 2 * 250);
    const uint8_t* outside = shot.pixel(2 * 300, 1440 - 2 * 250);
    EXPECT_NE(std::vector<uint8_t>(middle, middle + 3), std::vector<uint8_t>(outside, outside + 3));
    // A 1x page stretched twice changes colour every second pixel only; the title's own pixels
    // change on odd and even columns alike.
    KelLabelBMFont* title = dialog->getRootPanel()->getKelLabelBMFontByName("label_title");
    ASSERT_NE(title, nullptr);
    const eng::Size size = title->getContentSize();
    const eng::Vec2 low = title->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 high = title->convertToWorldSpace(eng::Vec2(size.width, size.height));
    const auto [even, odd] = edgesByColumnParity(shot, static_cast<int>(2 * low.x), static_cast<int>(1440 - 2 * high.y),
                                                 static_cast<int>(2 * high.x), static_cast<int>(1440 - 2 * low.y));
    std::printf("title edges on even columns %d, odd %d\n", even, odd);
    EXPECT_GT(std::min(even, odd), std::max(even, odd) / 3);
    shoot("alert_dialog_2x.png");
}

// The package's twins are their fonts doubled to the pixel: a text takes the same points in both.
TEST_F(ScreenshotTest, TheGamesBitmapFontsLayOutAlikeAtBothDensities) {
    auto laidOut = [](const char* font, float windowWidth) {
        eng::GLView::getInstance()->setFrameSize(windowWidth, windowWidth * 9 / 16);
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
        eng::Label* label = eng::Label::createWithBMFont(font, "Gold 12,345\nNot enough gold, 7 -42 +9",
                                                         eng::TextAlignment::Center, 220);
        pmtest::QuadProbe probe;
        label->visit(probe, eng::AffineTransform::IDENTITY);
        return std::make_pair(label->getContentSize(), probe);
    };
    for (const char* font : {"fonts/BoldFont2.fnt", "studio/fonts/BattleBloodDecreaseFont.fnt",
                             "studio/fonts/BattleBloodIncreaseFont.fnt"}) {
        const auto [smallSize, small] = laidOut(font, 1280);
        const auto [largeSize, large] = laidOut(font, 2560);
        ASSERT_NE(small.texture, nullptr) << font;
        ASSERT_NE(large.texture, nullptr) << font;
        EXPECT_EQ(large.texture->getPixelsWide(), 2 * small.texture->getPixelsWide()) << font;
        EXPECT_EQ(largeSize, smallSize) << font;
        EXPECT_GT(small.places.size(), 20u) << font;
        EXPECT_EQ(large.places, small.places) << font;
    }
}

TEST_F(ScreenshotTest, TipsOfEachKindMidAnimation) {
    struct Case {
        int kind;
        float at;
        const char* file;
    };
    const Case cases[] = {{1, 0.3f, "tip_kind1.png"}, {2, 2.0f, "tip_kind2.png"}, {3, 1.2f, "tip_kind3.png"}};
    for (const Case& c : cases) {
        TipContentExtra* extra = nullptr;
        if (c.kind == 3) {
            extra = TipContentExtra::create();
            extra->setStringValue("img_file_name", "item_icon1.png");
            extra->setStringValue("label1_color", "255,0,0");
        }
        TipManager::getInstance()->showTip(c.kind == 3 ? "Enemy has used" : "Upgrade complete: Lv 5", c.kind, extra);
        while (TipManager::getInstance()->getElapsed() < c.at - 1e-4f) frame(0.05f);
        shoot(c.file);
        EXPECT_EQ(camera->audit(), "") << c.file;
        // The tip is drawn where its panel stands: its middle is not the backdrop's blue.
        eng::Image shot;
        ASSERT_TRUE(camera->painter().readPixels(shot));
        const eng::ui::Widget* panel = TipManager::getInstance()->getPanel();
        const eng::Vec2 middle = panel->convertToWorldSpace(eng::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
        const uint8_t* pixel = shot.pixel(static_cast<int>(middle.x), 720 - static_cast<int>(middle.y));
        EXPECT_NE(std::vector<uint8_t>(pixel, pixel + 3), (std::vector<uint8_t>{40, 110, 160})) << c.file;
    }
}

TEST_F(ScreenshotTest, AResourceButtonWithARedCount) {
    KelUILayer* layer = KelUILayer::create();
    KelButton* button = KelButton::create();
    button->loadTextureNormal("studio/common/btn_yellow_n.png");
    button->setScale9Enabled(true);
    button->setSize(eng::Size(240, 96));
    button->setPosition(eng::Vec2(640, 300));
    button->setBtnTitleFontSize(22);
    button->setBtnTitleAndResourceCount("Upgrade", 1500, KEL_RESOURCE_GOLD);
    button->setResourceEnough(false);
    layer->addWidget(button);
    scene()->addChild(layer);
    frame(0.05f);
    EXPECT_EQ(button->getResourceCountLabel()->getColor(), eng::Color3B(252, 43, 51));
    shoot("resource_button_red.png");
}

// The title, the count and its icon stand side by side inside the button, for a short and a long
// title, a wide and a narrow button: the count under the title ran into its letters.
TEST_F(ScreenshotTest, TitleCountAndIconStandSideBySideInsideTheButton) {
    struct Case {
        float width, height;
        const char* title;
        int count;
    };
    const Case cases[] = {{240, 96, "Buy", 53}, {230, 84, "Upgrade", 1500}, {150, 84, "Buy", 1000},
                          {210, 84, "Finish now", 100}, {200, 64, "Buy", 5}};
    for (const Case& c : cases) {
        KelButton* button = KelButton::create();
        button->setSize(eng::Size(c.width, c.height));
        button->setBtnTitleAndResourceCount(c.title, c.count, KEL_RESOURCE_GOLD);
        const eng::Rect title = button->getTitleLabel()->getBoundingBox();
        const eng::Rect count = button->getResourceCountLabel()->getBoundingBox();
        const eng::Rect icon = button->getResourceIconImg()->getBoundingBox();
        const std::string what = std::string(c.title) + " " + std::to_string(c.count) + " in " + std::to_string(c.width);
        ASSERT_GT(icon.size.width, 0) << what;
        EXPECT_LE(title.getMaxX(), count.getMinX()) << what;
        EXPECT_LE(count.getMaxX(), icon.getMinX()) << what;
        EXPECT_GE(title.getMinX(), 0) << what;
        EXPECT_LE(icon.getMaxX(), c.width) << what;
        for (const eng::Rect& part : {title, count, icon}) {
            EXPECT_GE(part.getMinY(), 0) << what;
            EXPECT_LE(part.getMaxY(), c.height) << what;
            EXPECT_NEAR(part.getMidY(), c.height / 2, 1.0f) << what;
        }
    }
}

}  // namespace
