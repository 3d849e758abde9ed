#pragma once
#include "Data/ChestOpenedInfo.h"
#include "Data/RefArray.h"
#include "Scenes/GameBaseLayer.h"
#include "engine/base/RefVector.h"
#include "engine/ui/Widget.h"

class ChestInfo;

// The opening of a chest: each touch reveals the next reward line (gold or a hero's cards, with
// the count rolling up to what the player now holds); the touch after the last line closes it.
class ChestOpenedLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(ChestOpenedLayer)
    bool init() override;

    void setChestInfo(ChestInfo* chest);
    void setChestRewardInfoArray(RefArray<ChestOpenedInfo>* lines);
    void showNextChestOpenedInfo();
    void onBgPanelTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    int getNextLineIndex() const { return _nextIndex; }

protected:
    ChestOpenedLayer() = default;

    void showGoldLine(ChestOpenedInfo* line);
    void showCardLine(ChestOpenedInfo* line);

    eng::RefVector<ChestOpenedInfo> _lines;
    int _nextIndex = 0;
};
