// What a player's screen holds, drawn offscreen through the SDL painter again and again: 300
// widgets from one sprite sheet (nine-patch panels of twenty sizes, icons, buttons with titles,
// labels of which a third fade or are tinted), 40 counts in the package's bitmap font (a third
// tinted gold, as the top bar's) and 30 turned bones, at 1280 x 720 and in a window twice that size. Counted: textures the painter creates per steady frame (must be 0).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Round-cornered art with a rim: see-through at the corners, half-transparent at the edge of the
// curve, opaque inside, as drawn pictures of panels, buttons and icons are.
void drawPiece(eng::Image& image, int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            uint8_t* p = image.pixel(x, y);
            const int cx = std::min(x - left, left + width - 1 - x), cy = std::min(y - top, top + height - 1 - y);
            const bool rim = cx < 3 || cy < 3;
            p[0] = static_cast<uint8_t>(rim ? 240 : x / 2);
            p[1] = static_cast<uint8_t>(rim ? 220 : y / 2);
            p[2] = static_cast<uint8_t>(rim ? 90 : 255 - x / 2);
            p[3] = static_cast<uint8_t>(cx + cy < 6 ? 0 : cx + cy < 9 ? 128 : 255);
        }
    }
}

// A 512 x 512 sheet: sixteen 64 x 64 icons in the top half, a panel, a button and a bone below.
void loadSheet() {
    eng::Image image;
    image.width = image.height = 512;
    image.rgba.assign(512 * 512 * 4, 0);
    for (int i = 0; i < 16; ++i) drawPiece(image, (i % 8) * 64, (i / 8) * 64, 64, 64);
    drawPiece(image, 0, 256, 128, 128);
    drawPiece(image, 128, 256, 192, 64);
    drawPiece(image, 320, 256, 16, 64);
    eng::Texture2D* sheet = eng::Texture2D::createWithImage(image, "bench_sheet.png");
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (int i = 0; i < 16; ++i) {
        frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect((i % 8) * 64.0f, (i / 8) * 64.0f, 64, 64)),
                               "icon_" + std::to_string(i) + ".png");
    }
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect(0, 256, 128, 128)), "panel_bg.png");
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect(128, 256, 192, 64)), "btn_n.png");
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(sheet, eng::Rect(320, 256, 16, 64)), "bone.png");
}

eng::Node* buildScreen() {
    eng::ui::Layout* root = eng::ui::Layout::create();
    root->setSize(eng::Size(1280, 720));
    root->setBackGroundImageScale9Enabled(true);
    root->setBackGroundImageCapInsets(eng::Rect(32, 32, 64, 64));
    root->setBackGroundImage("panel_bg.png");
    int widgets = 1;
    for (int i = 0; i < 20; ++i, ++widgets) {
        eng::ui::ImageView* panel = eng::ui::ImageView::create();
        panel->setScale9Enabled(true);
        panel->setCapInsets(eng::Rect(32, 32, 64, 64));
        panel->loadTexture("panel_bg.png");
        panel->setSize(eng::Size(180.0f + i * 7, 90.0f + i * 5));
        panel->setPosition(eng::Vec2(120.0f + (i % 5) * 250, 100.0f + (i / 5) * 160));
        root->addChild(panel);
    }
    for (int i = 0; i < 120; ++i, ++widgets) {
        eng::ui::ImageView* icon = eng::ui::ImageView::create();
        icon->loadTexture("icon_" + std::to_string(i % 16) + ".png");
        icon->setPosition(eng::Vec2(30.0f + (i % 20) * 62, 40.0f + (i / 20) * 110));
        if (i % 3 == 0) icon->setScale(0.75f);
        if (i % 7 == 0) icon->setColor(eng::Color3B(160, 160, 160));
        root->addChild(icon);
    }
    for (int i = 0; i < 40; ++i, ++widgets) {
        eng::ui::Button* button = eng::ui::Button::create();
        button->setScale9Enabled(true);
        button->setCapInsets(eng::Rect(24, 16, 144, 32));
        button->loadTextureNormal("btn_n.png");
        button->setSize(eng::Size(120.0f + (i % 4) * 20, 48));
        button->setTitleText("Buy " + std::to_string(i));
        button->setPosition(eng::Vec2(80.0f + (i % 8) * 155, 80.0f + (i / 8) * 140));
        root->addChild(button);
    }
    for (int i = 0; i < 120; ++i, ++widgets) {
        eng::ui::Text* label = eng::ui::Text::create();
        label->setFontSize(i % 2 ? 18.0f : 24.0f);
        label->setText(i % 4 ? "Level " + std::to_string(i % 30) : "Gold 12,345");
        label->setPosition(eng::Vec2(60.0f + (i % 12) * 100, 30.0f + (i / 12) * 68));
        if (i % 6 == 0) label->setOpacity(static_cast<uint8_t>(60 + i));     // fading in or out
        if (i % 6 == 3) label->setColor(eng::Color3B(255, 200, 40));          // tinted
        root->addChild(label);
    }
    for (int i = 0; i < 40; ++i, ++widgets) {
        eng::ui::TextBMFont* count = eng::ui::TextBMFont::create();
        count->setFntFile(PEBBLEMARCH_PACKAGE_DIR_BUILT "/studio/fonts/BoldFont2.fnt");
        count->setText(std::to_string(1000 + i * 137));
        count->setPosition(eng::Vec2(70.0f + (i % 10) * 120, 620.0f + (i / 10) * 24));
        if (i % 3 == 0) count->setColor(eng::Color3B(255, 220, 60));
        root->addChild(count);
    }
    for (int i = 0; i < 30; ++i) {
        eng::Sprite* bone = eng::Sprite::createWithSpriteFrameName("bone.png");
        bone->setPosition(eng::Vec2(400.0f + (i % 10) * 40, 500.0f + (i / 10) * 60));
        bone->setRotation(-40.0f + i * 7.3f);
        root->addChild(bone);
    }
    benchmark::DoNotOptimize(widgets);
    return root;
}

// driver: empty draws offscreen in software; else a window through that SDL render driver (run
// under a display, e.g. Xvfb with Mesa's software OpenGL).
void screenFrames(benchmark::State& state, const std::string& driver) {
    const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
    if (driver.empty()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!driver.empty() && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    auto painter = driver.empty() ? eng::SdlPainter::createOffscreen(width, height)
                                  : eng::SdlPainter::createWindow("bench", width, height, driver);
    if (!painter || (!driver.empty() && painter->getRendererName() != driver)) {
        state.SkipWithError("no such painter");
        return;
    }
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    eng::Director* director = eng::Director::getInstance();
    director->setPainter(painter.get());
    loadSheet();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(buildScreen());
    director->runWithScene(scene);
    // The scene change, the first frame, and the second, in which every piece that holds still is baked.
    for (int warmUp = 0; warmUp < 3; ++warmUp) director->mainLoop(1.0f / 60.0f);
    const unsigned long before = painter->getTextureCreations();
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["creations_per_frame"] =
        static_cast<double>(painter->getTextureCreations() - before) / static_cast<double>(state.iterations());
    state.counters["prepared_MB"] = static_cast<double>(painter->getPreparedCopies().getBytes()) / (1 << 20);
    state.counters["prepared_copies"] = static_cast<double>(painter->getPreparedCopies().getCount());
    eng::Director::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::GLView::destroyInstance();
}

void BM_ScreenFrame(benchmark::State& state) { screenFrames(state, ""); }
void BM_ScreenFrameOpenGL(benchmark::State& state) { screenFrames(state, "opengl"); }
void BM_ScreenFrameOpenGLES2(benchmark::State& state) { screenFrames(state, "opengles2"); }

}  // namespace

BENCHMARK(BM_ScreenFrame)->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScreenFrameOpenGL)->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ScreenFrameOpenGLES2)->Arg(1280)->Arg(2560)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
