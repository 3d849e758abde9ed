// One busy frame of the SDL painter offscreen at 1280x720: 2000 sprites of 32x32 (a fifth
// tinted, a fifth scaled, one in twenty rotated), 200 labels and 50 running actions.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Label.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/sdl/SdlPainter.h"
#include "support/BenchSetUp.h"

namespace {

eng::Texture2D* checkerTexture() {
    eng::Image image;
    image.width = image.height = 32;
    image.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = image.pixel(x, y);
            // Squares are 8 pixels wide: (9, 3) gives 1 + 0, odd, so dark; (9, 10) gives 1 + 1,
            // even, so light.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            p[0] = light ? 230 : 60;
            p[1] = light ? 200 : 90;
            p[2] = light ? 120 : 160;
            p[3] = (x == 0 || y == 0) ? 128 : 255;  // some translucency at the edge, as real art has
        }
    }
    return eng::Texture2D::createWithImage(image);
}

void buildStage(eng::Scene* scene) {
    eng::Texture2D* texture = checkerTexture();
    for (int i = 0; i < 2000; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        // The strides 37 and 53 scatter the sprites the same way on every run, x within 10 to 1269
        // and y within 10 to 709. Sprite 100 lands at (1190, 410). The pair repeats only after
        // 6300 steps, so no two of the 2000 share a position.
        sprite->setPosition(static_cast<float>((i * 37) % 1260 + 10), static_cast<float>((i * 53) % 700 + 10));
        if (i % 5 == 1) sprite->setColor(eng::Color3B(255, 120, 120));
        if (i % 5 == 2) sprite->setScale(1.5f);
        // A remainder of 3 by 20 is also 3 by 5, so a turned sprite is never tinted or scaled.
        if (i % 20 == 3) sprite->setRotation(30.0f);
        if (i < 50) {
            // The two moves cancel out, so a sprite is back at its place every 2 seconds and does
            // not drift however long the run lasts.
            sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(1.0f, eng::Vec2(40, 0)), eng::MoveBy::create(1.0f, eng::Vec2(-40, 0))})));
        }
        scene->addChild(sprite);
    }
    for (int i = 0; i < 200; ++i) {
        // The number makes each label's text different, so no two labels show the same string.
        eng::Label* label = eng::Label::createWithSystemFont("Label " + std::to_string(i), "Helvetica", 16);
        label->setPosition(static_cast<float>((i * 61) % 1200 + 40), static_cast<float>((i * 29) % 680 + 20));
        scene->addChild(label);
    }
}

void BM_OffscreenFrame(benchmark::State& state) {
    auto painter = pmbench::useOffscreenPainter(state);
    if (!painter) return;
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    buildStage(scene);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // the scene change, and the first upload of every texture
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    // These two repeat the loop bounds in buildStage and must change with them.
    state.counters["sprites"] = 2000;
    state.counters["labels"] = 200;
    // The function runs again for each repetition, so both singletons are dropped for the next run
    // to start from new ones.
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
}

}  // namespace

BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
