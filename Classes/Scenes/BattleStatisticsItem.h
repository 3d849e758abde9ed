#pragma once
#include "Scenes/GameBaseLayout.h"

class BattleStatisticsInfo;

// One row of an end-screen ranking: the hero, its level and its count, with a bar that grows to the
// count's share of the largest in the list over the first second. Player B's rows are mirrored.
class BattleStatisticsItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(BattleStatisticsItem)
    bool init() override;
    ~BattleStatisticsItem() override;

    void setBattleStatisticsInfo(BattleStatisticsInfo* info);
    void onEnter() override;
    void update(float dt) override;
    float getProgress() const { return _progress; }

protected:
    BattleStatisticsItem() = default;
    void showProgress();
    void mirror();

    BattleStatisticsInfo* _info = nullptr;  // retained
    float _progress = 0.0f;
};
