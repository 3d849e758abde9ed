#pragma once
#include "Scenes/BattlePrepareLayer.h"

class CampaignChapter;

// The preparation screen of a campaign chapter; with full chest slots it asks whether to fight
// without a chest reward.
class ChapterBattlePrepareLayer : public BattlePrepareLayer {
public:
    ENG_CREATE_FUNC(ChapterBattlePrepareLayer)
    void setCampaignChapter(CampaignChapter* chapter);
    CampaignChapter* getCampaignChapter() const { return _campaignChapter; }
    BattleInfo* getBattleInfo() override;
    void onReachedCapacityWarning() override;
    void onContinueBtnTouched(KelButton* button);

protected:
    ChapterBattlePrepareLayer() = default;
    CampaignChapter* _campaignChapter = nullptr;  // a table record, held by the registry
};
