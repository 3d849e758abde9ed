#pragma once
#include <string>

#include "Scenes/GameBaseLayout.h"

// The icon of one running timed effect of a side on the HUD, with its whole seconds left.
class BattleItemStateItem : public GameBaseLayout {
public:
    static BattleItemStateItem* create(int leftTime, const std::string& iconFileName);
    bool initWithIcon(int leftTime, const std::string& iconFileName);

    // Shown as "%ds".
    void setLeftTime(int seconds);
    int getLeftTime() const { return _leftTime; }

protected:
    BattleItemStateItem() = default;
    int _leftTime = -1;
};
