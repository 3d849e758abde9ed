#pragma once
#include "Scenes/GameBaseLayer.h"

class CrusadeEventInfo;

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

    // The event's progress, milestones and whether it can be entered.
    void showEvent(CrusadeEventInfo* event);
    void initRewardPanel(int milestone, int curEventIndex, int amount, const char* icon);

    long long _shownEventStartTime = 0;
};
