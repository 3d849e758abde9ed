#pragma once
#include "engine/base/Geometry.h"

// Where the battle is fought: the fixed 1280 x 720 design rectangle, whatever the screen's shape.
// The screen shows more or less around it; positions, and so digests and replays, never move
// with the window.
struct BattleFieldRect {
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

    static eng::Vec2 left() { return eng::Vec2(0.0f, kHeight / 2.0f); }
    static eng::Vec2 right() { return eng::Vec2(kWidth, kHeight / 2.0f); }
    static eng::Vec2 center() { return eng::Vec2(kWidth / 2.0f, kHeight / 2.0f); }
};
