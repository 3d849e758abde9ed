#pragma once
#include <string>

#include "Scenes/GameBaseLayout.h"

// The base of the six pages of the main menu: a panel that is told when its slide-in has ended.
class MainMenuBaseLayout : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(MainMenuBaseLayout)
    bool init() override { return GameBaseLayout::init(); }

    virtual void onSwitchAnimationMoveFinished() {}

    // Every page fills the band between the top and the bottom bar.
    static constexpr float kPageWidth = 1280.0f;
    static constexpr float kPageHeight = 500.0f;

protected:
    // A page of the menu's size that shows only its title: the pages still to be filled.
    bool initWithTitle(const std::string& titleKey);
};
