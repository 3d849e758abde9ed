#pragma once
#include "Scenes/MainMenuBaseLayout.h"

// A page of the main menu; for now it shows its title.
class ReplayLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(ReplayLayout)
    bool init() override;
    // Nothing to build: done in one call.
    void lazyInit() override;

protected:
    ReplayLayout() = default;
};
