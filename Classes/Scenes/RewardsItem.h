#pragma once
#include "Scenes/GameBaseLayout.h"

class ItemInfo;

// A small reward tile: the picture of a reward line (gold, diamonds, a chest, keys or an item) and
// its count.
class RewardsItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(RewardsItem)
    bool init() override;

    void setItemsInfo(ItemInfo* item);

protected:
    RewardsItem() = default;
};
