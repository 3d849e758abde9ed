#pragma once
#include "Scenes/GameBaseLayout.h"

class HeroCardInfo;
class HeroPrototype;

// One hero kind in the hero grid: the player's card with its level, card count and upgrade, or a
// grey picture of a kind not found yet (with the tier it unlocks at when that lies ahead).
class HeroCardItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(HeroCardItem)
    bool init() override;

    // card: null for a kind the player does not own.
    void setHeroCardInfoAndHeroPrototype(HeroCardInfo* card, HeroPrototype* prototype);
    HeroCardInfo* getHeroCardInfo() const { return _heroCardInfo; }
    HeroPrototype* getHeroPrototype() const { return _heroPrototype; }
    // Showing or hiding the frame; either way the card's new mark is cleared.
    void setSelected(bool selected);
    void setHeroNewImgVisible(bool visible);
    void refresh1s() override;
    bool isFilled() const { return _filled; }

protected:
    HeroCardItem() = default;
    ~HeroCardItem() override;

    KelLayout* content() const;

    HeroCardInfo* _heroCardInfo = nullptr;    // retained
    HeroPrototype* _heroPrototype = nullptr;  // retained
    bool _filled = false;
};
