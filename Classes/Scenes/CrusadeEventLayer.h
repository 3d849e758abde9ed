#pragma once
#include "Scenes/GameBaseLayer.h"

// The crusade event dialog: the ladder's progress, the rewards of its milestones 5, 10, 15 and 20
// (veiled until passed), the time left in the cycle, and the way into the next event battle.
class CrusadeEventLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(CrusadeEventLayer)
    bool init() override;

    void refresh1s() override;
    void onEnterBtnTouched(KelButton* button);

protected:
    CrusadeEventLayer() = default;

    void initRewardPanel(int milestone, int curEventIndex, int amount, const char* icon);
};
