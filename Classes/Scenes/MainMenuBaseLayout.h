#pragma once
#include "Scenes/GameBaseLayout.h"

// The base of the six pages of the main menu: a panel that is told when its slide-in has ended.
class MainMenuBaseLayout : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(MainMenuBaseLayout)
    bool init() override { return GameBaseLayout::init(); }

    virtual void onSwitchAnimationMoveFinished() {}
};
