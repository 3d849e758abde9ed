#pragma once
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/render/null/NullPainter.h"

namespace pmtest {

// Remembers the picture of the last textured quad and where it landed, and where every quad did
// (design points).
struct QuadProbe : eng::NullPainter {
    const eng::Texture2D* texture = nullptr;
    float designWidth = 0;
    std::vector<eng::Rect> places;
    void drawQuad(const eng::Texture2D* t, const eng::Vertex corners[4], eng::ShaderEffect effect,
                  eng::BlendMode blend) override {
        eng::NullPainter::drawQuad(t, corners, effect, blend);
        texture = t;
        designWidth = corners[1].position.x - corners[0].position.x;
        places.emplace_back(corners[0].position.x, corners[0].position.y, designWidth,
                            corners[3].position.y - corners[0].position.y);
    }
};

}  // namespace pmtest
