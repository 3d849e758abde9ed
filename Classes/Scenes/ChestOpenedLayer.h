#pragma once
#include "Data/ChestOpenedInfo.h"
#include "Data/RefArray.h"
#include "Scenes/GameBaseLayer.h"
#include "engine/base/RefVector.h"
#include "engine/ui/Widget.h"

class ChestInfo;

// The opening of a chest: the closed chest with a hint to touch it, then each touch reveals the next
// reward line (gold or a hero's cards, with the count rolling up to what the player now holds); the
// touch after the last line closes it.
class ChestOpenedLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(ChestOpenedLayer)
    bool init() override;

    void setChestInfo(ChestInfo* chest);
    void setChestRewardInfoArray(RefArray<ChestOpenedInfo>* lines);
    void showNextChestOpenedInfo();
    void onBgPanelTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    int getNextLineIndex() const { return _nextIndex; }
    void onExit() override;
    // The gold of the openings on screen whose gold line has not been revealed yet: the top bar
    // leaves it out, so the gold rises when its line shows.
    static long long getGoldNotYetShown() { return s_goldNotYetShown; }

protected:
    ChestOpenedLayer() = default;

    // Holds back (positive) or hands over (negative) gold from the top bar, which is told at once.
    void holdBackGold(long long gold);

    void showGoldLine(ChestOpenedInfo* line);
    void showCardLine(ChestOpenedInfo* line);

    eng::RefVector<ChestOpenedInfo> _lines;
    int _nextIndex = 0;
    long long _goldHeldBack = 0;
    static long long s_goldNotYetShown;
};
