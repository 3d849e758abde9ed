#pragma once
#include <string>

#include "Scenes/GameBaseLayer.h"

class BattleStatisticsItem;
class KelListView;

// The end screen of a battle: time, stars won, rewards, three rankings of both sides, keeping the
// battle's record, a rewarded video, and the way back to the main scene; a lost battle says so,
// with a tip and, for a chapter, a retry.
class BattleEndLayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(BattleEndLayer)
    bool init() override;
    void onEnter() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;

    // The ranking of the tab: 0 damage dealt, 1 damage taken, 2 units trained.
    void onMenuTouched(KelButton* button);
    void onSaveBtnTouched(KelButton* button);
    void onNextBtnTouched(KelButton* button);
    void onRetryBtnTouched(KelButton* button);
    void onPlayBtnTouched(KelButton* button);
    void onExpandReplayCapacity(KelButton* button);
    int getShownRankingKind() const { return _rankingKind; }

protected:
    BattleEndLayer() = default;
    void initStars();
    void initBottomPanel();
    // The title, and after a loss one tip and, for a chapter, the way to fight it again.
    void initOutcome();
    bool isLost() const;
    static std::string defeatTipKey();
    void fillRanking(KelListView* list, bool isPlayerA);
    KelLayout* bottomPanel() const;

    int _rankingKind = -1;
    bool _guideBattleLost = false;  // the guide's first battle, lost: the guide starts it again
};
