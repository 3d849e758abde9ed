#pragma once
#include <string>

#include "engine/base/RefMap.h"

class AnimationConfig;

// The frame animations of "config/animation.cfg", by name and by index; read on first use.
class AnimationConfigManager {
public:
    static AnimationConfigManager* getInstance();
    // Tests only: the next getInstance() reads the table again.
    static void destroyInstance();

    // Null when absent.
    AnimationConfig* getAnimationConfig(const std::string& name) const { return _byName.at(name); }
    AnimationConfig* getAnimationConfigWithIndex(int index) const { return _byIndex.at(index); }

private:
    AnimationConfigManager() = default;
    void load();

    eng::RefStringMap<AnimationConfig> _byName;
    eng::RefIntMap<AnimationConfig> _byIndex;
};
