#pragma once
#include "Scenes/GameBaseLayout.h"

class HeroBattleUnitItem;
class HeroCreatingInfo;
namespace eng {
class ProgressTimer;
}

// The HUD button of one hero player A may train: icon, energy cost and training ring; for a living
// altar hero its hit points, rage and a flashing circle when its skill may fire. A touch trains the
// hero, fires the altar hero's skill, pulses the ring of a hero still training, or a tip says why not.
class HeroItemSelection : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(HeroItemSelection)
    bool init() override;
    ~HeroItemSelection() override;

    void setWithHeroCreatingInfo(HeroCreatingInfo* info);
    HeroCreatingInfo* getHeroCreatingInfo() const { return _heroCreatingInfo; }
    // A living altar hero shows its bars instead of the cost; null shows the cost again.
    void setAltarHeroBattleUnitItem(HeroBattleUnitItem* unit);
    HeroBattleUnitItem* getAltarHeroBattleUnitItem() const { return _altarUnit; }
    void updateInPerFrame(float dt, int framesSinceTick);
    void onItemTouched(eng::Ref* sender, int event);

    bool isShownEnabled() const { return _shownEnabled; }
    float getShownRage() const { return _shownRage; }
    eng::ProgressTimer* getTrainingRing() const { return _ring; }
    bool isRingPulsing() const { return _ringPulseLeft > 0.0f; }

protected:
    HeroItemSelection() = default;
    void refreshNormalHeroUI();
    void refreshAltarHeroUI(float dt);
    void setEnabledLook(bool enabled);
    void refreshRingPulse(float dt);
    // Why the hero cannot be trained, as a tip.
    void showCannotTrainTip();

    HeroCreatingInfo* _heroCreatingInfo = nullptr;  // retained
    HeroBattleUnitItem* _altarUnit = nullptr;       // retained while it lives
    eng::ProgressTimer* _ring = nullptr;            // a child
    float _ringScale = 1.0f;
    float _ringPulseLeft = 0.0f;                    // real seconds
    bool _shownEnabled = true;
    float _shownRage = 0.0f;
    int _circleLevel = 0;
    bool _circleRising = true;
};
