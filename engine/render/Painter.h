#pragma once
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

class Texture2D;

// How a textured draw treats the texture's colours ("Gray.shader", "Bright.shader", default).
enum class ShaderEffect : uint8_t { Default, Gray, Bright };
enum class BlendMode : uint8_t { Alpha, Additive };

// One corner of a draw, already in design space (points, origin bottom-left, y up).
struct Vertex {
    Vec2 position;
    float u = 0.0f, v = 0.0f;  // texture coordinates, 0..1, v down from the top row
    Color4B color;
};

// Where design space lands in the frame: pixel = offset + design * scale, with y flipped by the
// back end so design y-up becomes pixel rows top-down.
struct Viewport {
    int pixelWidth = 0;
    int pixelHeight = 0;
    float scale = 1.0f;
    Vec2 offset;
};

// The whole surface a renderer back end has to offer. Everything the scene graph draws is built
// from these calls; a back end picks the fastest path it has for each.
class Painter {
public:
    virtual ~Painter() = default;

    virtual void beginFrame(const Viewport& viewport, const Color4B& clearColor) = 0;
    // A textured quad; corners in order bottom-left, bottom-right, top-right, top-left.
    // A null texture fills with the vertex colours.
    virtual void drawQuad(const Texture2D* texture, const Vertex corners[4], ShaderEffect effect,
                          BlendMode blend) = 0;
    // Triangles (count is a multiple of 3), textured or, with a null texture, coloured.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, int count,
                               ShaderEffect effect, BlendMode blend) = 0;
    // Clip rectangles in design space nest: each push intersects with the current one.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
    // The last finished frame; false when the back end keeps no pixels (the null one).
    virtual bool readPixels(Image& out) = 0;
};

}  // namespace eng
