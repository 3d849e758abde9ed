#pragma once
#include "Scenes/GameBaseLayout.h"

// The ten chapter tiles of one tier in two rows of five, spaced in whole points.
class ChapterTierPanel : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(ChapterTierPanel)

    // Builds the tiles of the tier for the panel's present size.
    void setTier(int tier);
    int getTier() const { return _tier; }
    // Every tile again (stars, locks).
    void refreshUI() override;

protected:
    ChapterTierPanel() = default;

    int _tier = 0;
};
