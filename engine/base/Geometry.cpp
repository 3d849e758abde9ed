/*
 * Defines the all-zero constants for points, sizes and rectangles.
 */
#include "engine/base/Geometry.h"

namespace eng {
const Vec2 Vec2::ZERO{0.0f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace eng
