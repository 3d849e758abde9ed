#pragma once
#include "Scenes/GameBaseLayout.h"

class AchievementInfo;
class KelButton;

// One row of the achievement list: the current step of a line, its rewards, the progress towards
// its goal, and the claim button.
class AchievementItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(AchievementItem)
    bool init() override;

    void setAchievementInfo(AchievementInfo* info);
    AchievementInfo* getAchievementInfo() const { return _achievementInfo; }
    void onClaimBtnTouched(KelButton* button);

protected:
    AchievementItem() = default;
    ~AchievementItem() override;

    AchievementInfo* _achievementInfo = nullptr;  // retained
};
