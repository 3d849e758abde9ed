#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlPainter.h"

namespace mediatest {

// Hints belong to the process, so they are set here rather than in the test environment.
inline void setOffscreenHints() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
}

inline eng::Image solidImage(int width, int height, eng::Color4B colour) {
    eng::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t p = 0; p < image.rgba.size(); p += 4) {
        image.rgba[p] = colour.r;
        image.rgba[p + 1] = colour.g;
        image.rgba[p + 2] = colour.b;
        image.rgba[p + 3] = colour.a;
    }
    return image;
}

inline eng::Color4B pixelAt(const eng::Image& frame, int x, int y) {
    const uint8_t* p = frame.pixel(x, y);
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

// An offscreen 1280x720 frame at scale 1, read back after each draw.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setOffscreenHints();
        painter = eng::SdlPainter::createOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        viewport.pixelWidth = 1280;
        viewport.pixelHeight = 720;
    }
    eng::Image frame() {
        eng::Image out;
        EXPECT_TRUE(painter->readPixels(out));
        return out;
    }
    // Pixel of a design point (y up) in the frame (rows top-down).
    eng::Color4B designPixel(const eng::Image& shot, float x, float y) {
        return pixelAt(shot, static_cast<int>(viewport.offset.x + x * viewport.scale),
                       viewport.pixelHeight - 1 - static_cast<int>(viewport.offset.y + y * viewport.scale));
    }

    eng::AutoreleasePool pool;
    std::unique_ptr<eng::SdlPainter> painter;
    eng::Viewport viewport;
};

}  // namespace mediatest

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/GLView.h"

namespace mediatest {

// A running scene drawn by the director into an offscreen 1280x720 frame.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        setOffscreenHints();
        painter = eng::SdlPainter::createOffscreen(1280, 720);
        ASSERT_TRUE(painter);
        eng::Director::getInstance()->setPainter(painter.get());
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
        painter.reset();
    }
    eng::Image drawFrame(float dt = 1.0f / 60.0f) {
        eng::Director::getInstance()->mainLoop(dt);
        eng::Image out;
        EXPECT_TRUE(painter->readPixels(out));
        return out;
    }
    // Pixel at a design point (y up).
    static eng::Color4B at(const eng::Image& shot, float x, float y) {
        return pixelAt(shot, static_cast<int>(x), shot.height - 1 - static_cast<int>(y));
    }

    std::unique_ptr<eng::SdlPainter> painter;
    eng::Scene* scene = nullptr;
};

}  // namespace mediatest
