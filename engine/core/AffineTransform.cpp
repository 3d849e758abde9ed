/*
 * Inverts 2D affine maps and finds the bounds of mapped rectangles.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>

namespace eng {

const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; mapping everything to its origin is the useful answer.
    if (det == 0.0f) return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    // Scaling by 2 with tx = 10 gives det = 4 and id = 0.25, so the inverse scales by 0.5 with tx
    // = -5.
    float id = 1.0f / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are mapped, since a rotation can put any of them at an extreme: a quarter
    // turn makes a 4 by 2 box 2 by 4.
    Vec2 p[4] = {apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
                 apply({rect.getMaxX(), rect.getMaxY()}), apply({rect.getMinX(), rect.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng
