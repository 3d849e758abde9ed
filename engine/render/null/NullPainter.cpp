/*
 * Tallies drawing requests instead of carrying them out; beginFrame resets all but the frame
 * count, which endFrame raises.
 */
#include "engine/render/null/NullPainter.h"

namespace eng {

void NullPainter::beginFrame(const Viewport&, const Color4B&) {
    _quads = 0;
    _triangles = 0;
    _clipDepth = 0;
}

void NullPainter::drawQuad(const Texture2D*, const Vertex[4], ShaderEffect, BlendMode) { ++_quads; }

void NullPainter::drawTriangles(const Texture2D*, const Vertex*, int count, ShaderEffect, BlendMode) {
    // Leftover vertices are ignored: 7 count as 2 triangles.
    _triangles += count / 3;
}

void NullPainter::pushClip(const Rect&) { ++_clipDepth; }

void NullPainter::popClip() {
    if (_clipDepth > 0) --_clipDepth;
}

void NullPainter::endFrame() { ++_frames; }

}  // namespace eng
