#pragma once
#include <string>
#include <vector>

#include "HeroFigure.h"

namespace assetgen {

// One movement of a hero: key poses, each held for a number of frames (at 60 frames per second
// before the game's 0.4 speed scale), looping or played once.
struct KeyPose {
    Pose pose;
    int frames;
};

struct Movement {
    std::string name;
    std::vector<KeyPose> keys;
    bool loop;
};

// "idle", "walk", "attack", "die", "skill1", "skill2"; the attack depends on the weapon.
std::vector<Movement> heroMovements(const HeroLook& look);

}  // namespace assetgen
