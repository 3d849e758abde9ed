#pragma once
#include "Scenes/GameBaseLayout.h"

class CampaignChapter;

// One chapter tile of the campaign page: its number and stars when it is open, dark and untouchable
// while the chapter before it has no stars.
class CampaignChapterItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(CampaignChapterItem)
    bool init() override;

    void setCampaignChapter(CampaignChapter* chapter);
    CampaignChapter* getCampaignChapter() const { return _campaignChapter; }
    // 0 hides the three stars; otherwise the first n are lit.
    void setStarCount(int count);
    void refreshUI() override;
    void onSelfTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    CampaignChapterItem() = default;
    ~CampaignChapterItem() override;

    CampaignChapter* _campaignChapter = nullptr;  // retained
};
