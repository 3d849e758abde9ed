#include "Utils/GameHelper.h"

#include <cmath>

float GameHelper::getValueWithLevel(float value, int level, float base) {
    if (level < 2) return value;
    return static_cast<float>(static_cast<double>(value) * std::pow(static_cast<double>(base), level - 1));
}
