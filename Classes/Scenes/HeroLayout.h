#pragma once
#include "Scenes/MainMenuBaseLayout.h"

// A page of the main menu; for now it shows its title.
class HeroLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(HeroLayout)
    bool init() override;
    // Nothing to build: done in one call.
    void lazyInit() override;

protected:
    HeroLayout() = default;
};
