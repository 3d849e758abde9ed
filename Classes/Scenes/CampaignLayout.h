#pragma once
#include "Scenes/MainMenuBaseLayout.h"

class ChapterTierPanel;
class KelButton;
class KelLayout;

// The campaign tab: one tier of chapters at a time, paged with a slide, the achievement button
// with its red dot, and the crusade banner once crusade events are active.
class CampaignLayout : public MainMenuBaseLayout {
public:
    ENG_CREATE_FUNC(CampaignLayout)
    bool init() override;

    // Nothing is built in steps.
    void lazyInit() override { setLazyInitFinshed(true); }
    void onEnter() override;
    void refreshUI() override;
    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;

    // Slides to tier t; ignored during a slide and outside the tiers of the chapter table.
    void switchAnotherChapterTierPanel(int tier);
    void onChapterPanelMovingFinished(ChapterTierPanel* panel);
    void onNextTierBtnTouched(KelButton* button);
    void onPreTierBtnTouched(KelButton* button);
    void onAchieveBtnTouched(KelButton* button);
    void onEventPanelTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onSwitchAnimationMoveFinished() override;
    void showNextGuideCommand() override;

    ChapterTierPanel* getCurTierPanel() const { return _curTierPanel; }
    bool isMoving() const { return _moving; }

protected:
    CampaignLayout() = default;

    ChapterTierPanel* createTierPanel(int tier);
    void refreshAchievementRedDot();

    // Children, held by the tree.
    KelLayout* _chapterPanel = nullptr;
    KelLayout* _pageDotsPanel = nullptr;
    KelLayout* _eventPanel = nullptr;
    KelButton* _nextTierBtn = nullptr;
    KelButton* _preTierBtn = nullptr;
    KelButton* _achieveBtn = nullptr;
    ChapterTierPanel* _curTierPanel = nullptr;
    bool _moving = false;
};
