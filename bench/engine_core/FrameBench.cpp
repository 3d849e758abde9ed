/*
 * Times one director frame over a fixed scene drawn through a NullPainter. The scene is built and
 * run through one untimed frame, then each iteration is one mainLoop of 1/60 s. The painter's quad
 * count is reported beside the time.
 */
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/render/null/NullPainter.h"

namespace {

// One frame of the null back end: 5000 sprites in 50 groups (some tinted, scaled or turned), 1000
// of them running actions.
void BM_NullFrame5000Nodes1000Actions(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    eng::NullPainter painter;
    director->setPainter(&painter);
    eng::Image image;
    image.width = image.height = 32;
    image.rgba.assign(32 * 32 * 4, 255);
    eng::Texture2D* texture = eng::Texture2D::createWithImage(image);
    eng::Scene* scene = eng::Scene::create();
    int made = 0;
    for (int g = 0; g < 50; ++g) {
        eng::Node* group = eng::Node::create();
        group->setPosition(static_cast<float>(g * 25), 360.0f);
        scene->addChild(group, g % 3);
        for (int i = 0; i < 100; ++i, ++made) {
            eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
            sprite->setPosition(static_cast<float>(i * 12), static_cast<float>((i * 37) % 300));
            // made counts across the groups, so in every 20 sprites four are tinted (0, 5, 10,
            // 15), four scaled (1, 6, 11, 16), one turned (2) and four moving (3, 8, 13, 18).
            if (made % 5 == 0) sprite->setColor(eng::Color3B(200, 40, 40));
            if (made % 5 == 1) sprite->setScale(1.5f);
            if (made % 20 == 2) sprite->setRotation(30.0f);
            group->addChild(sprite, i % 4);
            if (made % 5 == 3)
                sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
                    {eng::MoveBy::create(0.5f, {10.0f, 0.0f}), eng::MoveBy::create(0.5f, {-10.0f, 0.0f})})));
        }
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["quads"] = painter.getQuadCount();
    // The painter is a local, so the director must let go of it before this function returns.
    director->setPainter(nullptr);
    eng::Director::destroyInstance();
}
BENCHMARK(BM_NullFrame5000Nodes1000Actions)->Unit(benchmark::kMicrosecond);

}  // namespace
