#pragma once
#include "Scenes/GameBaseLayer.h"

// The pause screen over a battle: the star goals in minutes, continue, leave (asked first; the
// battle ends with no result), and in development builds an instant victory.
class BattlePauseLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(BattlePauseLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onContinueBtnTouched(KelButton* button);
    void onLeaveBtnTouched(KelButton* button);
    void onLeaveConfirmed(KelButton* button);
    void onVictoryBtnTouched(KelButton* button);

protected:
    BattlePauseLayer() = default;
};
