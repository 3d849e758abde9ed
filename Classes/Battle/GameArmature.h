#pragma once
#include <string>

#include "engine/armature/Armature.h"

// An armature of the game: every one plays at the base speed scale 0.4.
class GameArmature : public eng::Armature {
public:
    static GameArmature* create(const std::string& name, bool flag);
    // Whether an armature of that name has been loaded (a headless battle loads none).
    static bool isLoaded(const std::string& name);

protected:
    GameArmature() = default;
    bool initWithName(const std::string& name, bool flag);
};
