#pragma once
#include "engine/render/Painter.h"

namespace eng {

// Draws nothing and opens no window: the back end of tests and headless runs. It only counts
// what it was asked to draw, which is enough to tell whether a node reached the painter.
class NullPainter : public Painter {
public:
    void beginFrame(const Viewport& viewport, const Color4B& clearColor) override;
    void drawQuad(const Texture2D* texture, const Vertex corners[4], ShaderEffect effect, BlendMode blend) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count, ShaderEffect effect,
                       BlendMode blend) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    bool readPixels(Image& out) override { return false; }

    int getFrameCount() const { return _frames; }
    // Draw calls of the last begun frame.
    int getQuadCount() const { return _quads; }
    int getTriangleCount() const { return _triangles; }
    int getClipDepth() const { return _clipDepth; }

private:
    int _frames = 0;
    int _quads = 0;
    int _triangles = 0;
    int _clipDepth = 0;
};

}  // namespace eng
