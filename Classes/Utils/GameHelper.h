#pragma once

// The game's tuning formulas; no state.
class GameHelper {
public:
    // value x base^(level - 1) in double precision, rounded to float; a level below 2 gives value.
    static float getValueWithLevel(float value, int level, float base);
};
