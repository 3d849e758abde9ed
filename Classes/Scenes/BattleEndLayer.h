#pragma once
#include "Scenes/GameBaseLayer.h"

class BattleStatisticsItem;
class KelListView;

// The end screen of a battle: time, stars won, rewards, three rankings of both sides, keeping the
// battle's record, a rewarded video, and the way back to the main scene.
class BattleEndLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(BattleEndLayer)
    bool init() override;
    void onEnter() override;
    void onNotify(int code, eng::Ref* object) override;

    // The ranking of the tab: 0 damage dealt, 1 damage taken, 2 units trained.
    void onMenuTouched(KelButton* button);
    void onSaveBtnTouched(KelButton* button);
    void onNextBtnTouched(KelButton* button);
    void onPlayBtnTouched(KelButton* button);
    void onExpandReplayCapacity(KelButton* button);
    int getShownRankingKind() const { return _rankingKind; }

protected:
    BattleEndLayer() = default;
    void initStars();
    void initBottomPanel();
    void fillRanking(KelListView* list, bool isPlayerA);
    KelLayout* bottomPanel() const;

    int _rankingKind = -1;
};
