#include "Battle/EffectRandom.h"

#include <random>

double EffectRandom::unit() {
    static std::minstd_rand generator;
    return static_cast<double>(generator() - std::minstd_rand::min()) /
           (static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min()) + 1.0);
}
