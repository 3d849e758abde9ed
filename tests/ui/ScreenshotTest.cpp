#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Manager/GlobalManager.h"
#include "Scenes/AlertDialogLayer.h"
#include "Scenes/TipContentExtra.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelUILayer.h"
#include "UiFixture.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

using uitest::UiTest;

// Frames of the game's own package drawn offscreen and kept as PNGs beside the test binaries, so
// the look of dialogs, tips and buttons can be checked by eye.
class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        if (!std::filesystem::exists(pmtest::builtPackageDir() + "/studio/AlertDialogLayer.csb")) {
            GTEST_SKIP() << "the package is not built";
        }
        setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        painter = eng::SdlPainter::createOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        eng::Director::getInstance()->setPainter(painter.get());
        outDir = std::string(PEBBLEMARCH_BIN_DIR) + "/screenshots/";
        std::filesystem::create_directories(outDir);
        // Something to dim: a coloured backdrop with a few pictures.
        scene()->addChild(eng::LayerColor::create(eng::Color4B(40, 110, 160, 255)), -10);
        KelUILayer* backdrop = KelUILayer::create();
        const char* pictures[] = {"img_chapter.png", "img_gold.png", "img_diamond.png", "chest_icon1.png"};
        for (int i = 0; i < 4; ++i) {
            KelImageView* image = KelImageView::create();
            image->loadTexture(pictures[i]);
            image->setPosition(eng::Vec2(200 + i * 290, 560));
            backdrop->addWidget(image);
        }
        scene()->addChild(backdrop, -5);
    }
    void TearDown() override {
        TipManager::destroyInstance();
        eng::Director::getInstance()->setPainter(nullptr);
        UiTest::TearDown();
        painter.reset();
    }
    void shoot(const std::string& name) {
        ASSERT_TRUE(painter->saveScreenshot(outDir + name)) << name;
        std::printf("screenshot %s%s\n", outDir.c_str(), name.c_str());
    }

    // The lack-of-gold question, its pop-up animation run out.
    void showAlertDialog() {
        AlertDialogLayer* dialog = AlertDialogLayer::create();
        ASSERT_NE(dialog, nullptr);
        dialog->setTitleStr("Not enough gold. Visit the shop to buy more gold for your heroes?");
        dialog->setLeftBtnStr("Cancel");
        dialog->setRightBtnStr("Buy");
        GlobalManager::getInstance()->pushLayer(dialog, PUSH_OR_POP_LAYER_POPUP);
        for (int i = 0; i < 6; ++i) frame(0.05f);
    }

    std::unique_ptr<eng::SdlPainter> painter;
    std::string outDir;
};

TEST_F(ScreenshotTest, AlertDialogOverADimmedScene) {
    showAlertDialog();
    shoot("alert_dialog.png");
}

// A window twice the design size: the same dialog, its TrueType texts (the buttons') rasterised at
// the window's pixels. The title is a bitmap font, drawn from its own pictures.
TEST_F(ScreenshotTest, AlertDialogInAWindowTwiceTheDesignSize) {
    painter = eng::SdlPainter::createOffscreen(2560, 1440);
    ASSERT_TRUE(painter);
    eng::Director::getInstance()->setPainter(painter.get());
    eng::GLView::getInstance()->setFrameSize(2560, 1440);
    eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    showAlertDialog();
    eng::Image shot;
    ASSERT_TRUE(painter->readPixels(shot));
    EXPECT_EQ(shot.width, 2560);
    // The dialog fills the same share of the window: its panel reaches the same design points.
    const uint8_t* middle = shot.pixel(1280, 1440 - 2 * 250);
    const uint8_t* outside = shot.pixel(2 * 300, 1440 - 2 * 250);
    EXPECT_NE(std::vector<uint8_t>(middle, middle + 3), std::vector<uint8_t>(outside, outside + 3));
    shoot("alert_dialog_2x.png");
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

}  // namespace
