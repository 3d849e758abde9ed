#pragma once
#include <string>
#include <vector>

#include "HeroFigure.h"

namespace assetgen {

// One movement of a hero: key poses, each with its share of the movement's length (the
// armature spreads the shares over the movement's frames), looping or played once.
struct KeyPose {
    Pose pose;
    int frames;  // share, relative to the other keys
};

struct Movement {
    std::string name;
    std::vector<KeyPose> keys;
    bool loop;
};

// "idle", "walk", "attack", "die", "skill1", "skill2"; the attack depends on the weapon.
std::vector<Movement> heroMovements(const HeroLook& look);

}  // namespace assetgen
