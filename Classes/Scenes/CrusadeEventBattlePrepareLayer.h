#pragma once
#include "Scenes/BattlePrepareLayer.h"

// The preparation screen of the player's crusade event step; a crusade battle cannot start with
// full chest slots.
class CrusadeEventBattlePrepareLayer : public BattlePrepareLayer {
public:
    ENG_CREATE_FUNC(CrusadeEventBattlePrepareLayer)
    bool init() override;
    BattleInfo* getBattleInfo() override;
    void onReachedCapacityWarning() override;

protected:
    CrusadeEventBattlePrepareLayer() = default;
};
