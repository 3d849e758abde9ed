#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/GLView.h"
#include "engine/render/Painter.h"

namespace coretest {

// Keeps the colour and first corner of every quad, so drawing order and placement can be read back.
class RecordingPainter : public eng::Painter {
public:
    struct Quad {
        const eng::Texture2D* texture;
        eng::Vertex corners[4];
        eng::ShaderEffect effect;
    };
    void beginFrame(const eng::Viewport&, const eng::Color4B&) override { quads.clear(); clips = 0; }
    void drawQuad(const eng::Texture2D* texture, const eng::Vertex corners[4], eng::ShaderEffect effect,
                  eng::BlendMode) override {
        Quad quad{texture, {corners[0], corners[1], corners[2], corners[3]}, effect};
        quads.push_back(quad);
    }
    void drawTriangles(const eng::Texture2D*, const eng::Vertex* vertices, int count, eng::ShaderEffect,
                       eng::BlendMode) override {
        ++triangleDraws;
        triangles.assign(vertices, vertices + count);
    }
    void pushClip(const eng::Rect& rect) override { clipRects.push_back(rect); ++clips; }
    void popClip() override { --clips; }
    void endFrame() override {}
    bool readPixels(eng::Image&) override { return false; }

    std::vector<Quad> quads;
    std::vector<eng::Rect> clipRects;
    int clips = 0;
    int triangleDraws = 0;
    std::vector<eng::Vertex> triangles;  // of the last triangle draw
};

// A fresh director and view for every test; whatever a test left in the graph is torn down after it.
class CoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
    }
    eng::Director* director() { return eng::Director::getInstance(); }
    void frame(float dt) { director()->mainLoop(dt); }
    // Outlives the teardown, where nodes still on stage log their exit.
    std::vector<std::string> log;
};

}  // namespace coretest
