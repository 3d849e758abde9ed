#pragma once
#include "Scenes/BattlePrepareLayer.h"

class CampaignChapter;

// The preparation screen of a campaign chapter; with full chest slots it asks whether to fight
// without a chest reward.
class ChapterBattlePrepareLayer : public BattlePrepareLayer {
public:
    ENG_CREATE_FUNC(ChapterBattlePrepareLayer)
    // Opened from a lost battle's end screen, over the battle scene: closing it goes back to the
    // menu, since the ended battle under it has nothing left to touch.
    static ChapterBattlePrepareLayer* createOverEndedBattle(CampaignChapter* chapter);
    void popSelf() override;
    void setCampaignChapter(CampaignChapter* chapter);
    CampaignChapter* getCampaignChapter() const { return _campaignChapter; }
    BattleInfo* getBattleInfo() override;
    void onReachedCapacityWarning() override;
    void onContinueBtnTouched(KelButton* button);

protected:
    ChapterBattlePrepareLayer() = default;
    CampaignChapter* _campaignChapter = nullptr;  // a table record, held by the registry
    bool _overEndedBattle = false;
};
