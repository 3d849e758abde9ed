#pragma once
#include "Scenes/GameBaseLayout.h"

class HeroInfo;

// A hero slot of the preparation screen and the replay list: an enemy, a card of the hero list, or
// one of the 11 troop slots (0 and 1 altar, 2 to 10 tavern), which may be locked or empty.
class HeroItem1 : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(HeroItem1)
    bool init() override;
    ~HeroItem1() override;

    // A troop slot: shows the player's hero of that place, or the slot empty or locked.
    void setIndex(int index);
    int getIndex() const { return _index; }
    bool isAltarSlot() const { return _index == 0 || _index == 1; }
    bool isLocked() const { return _locked; }
    // The hero shown (null: an empty slot); a troop slot keeps its index.
    void setHeroInfo(HeroInfo* hero);
    HeroInfo* getHeroInfo() const { return _heroInfo; }
    void setShadowed(bool shadowed);
    bool isShadowed() const { return _shadowed; }
    void setSelected(bool selected);
    // The content starts at the world point and moves to its place in 0.3 s.
    void moveHeroPanel(const eng::Vec2& worldPoint);
    void refreshUI() override;

protected:
    HeroItem1() = default;

    HeroInfo* _heroInfo = nullptr;  // retained
    int _index = -1;
    bool _locked = false;
    bool _shadowed = false;
    eng::Vec2 _panelHome;  // where the content rests
};
