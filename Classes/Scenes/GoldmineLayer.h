#pragma once
#include "Scenes/GameBaseLayer.h"

// The gold mine dialog: production per hour, storage, the gold waiting, and collecting it.
class GoldmineLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(GoldmineLayer)
    bool init() override;

    void refresh1s() override;
    void onCollectBtnTouched(KelButton* button);

protected:
    GoldmineLayer() = default;
};
