#pragma once
#include "Scenes/MainMenuBaseLayout.h"

// A page of the main menu; for now it shows its title.
class ShopLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(ShopLayout)
    bool init() override;
    // Nothing to build: done in one call.
    void lazyInit() override;

protected:
    ShopLayout() = default;
};
