#pragma once
#include "Scenes/GameBaseLayer.h"
#include "Scenes/MainMenuBaseLayout.h"
#include "UI/KelButton.h"
#include "engine/base/RefVector.h"

class KelImageView;
class KelLabelBMFont;

// The main menu: a top bar (gold, diamonds, experience and level, gold mine) and a bottom bar of
// six tabs that slide their pages in and out. It is registered with GlobalManager apart from the
// layer stack, and runs the one-second tick only while it is on stage.
class MainUILayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(MainUILayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void refresh1s() override;
    void onNotify(int code, eng::Ref* object) override;
    void showNextGuideCommand() override;
    // The bars on the safe area's top and bottom edges, spread over its width; the page fitted
    // between them. A slide under way ends first.
    void placeOnScreen() override;

    // 0..5 touch that page's tab; 6 opens the crusade event screen over the current page.
    void swithToPage(int page);
    int getTotalLayoutCount() const { return static_cast<int>(_pageArray.size()); }
    // One step of the page's lazyInit(); true once that page has finished building.
    bool initLayoutWithIndex(int index);
    void setAllLayoutInitFinished();
    bool isAllLayoutInitFinished() const { return _allLayoutInitFinished; }
    bool isRunningSwitchAnimation() const { return _runningSwitchAnimation; }

    void refreshTopResoucesPanel(bool immediate);
    void refreshTopExpPanel(bool immediate);
    void refreshCurExpUI();
    void refreshGoldminePanel();
    void refreshLockState();

    void onMenuBtnTouched(KelButton* tab);
    void onGoldmineBtnTouched(KelButton* button);
    void onAddGoldBtnTouched(KelButton* button);
    void onAddDiamondBtnTouched(KelButton* button);
    void onHourSpeedBtnTouched(KelButton* button);
    void onExpPanelTouched(KelButton* button);

    MainMenuBaseLayout* getCurPage() const { return _curPage; }
    KelButton* getCurTabBtn() const { return _curTabBtn; }
    // The page in creation order: hero, campaign, chest, replay, shop, others.
    MainMenuBaseLayout* getPageAt(int index) const;
    KelButton* getTabBtn(int pageType) const;

protected:
    MainUILayer() = default;
    void bindTopPanel();
    void bindBottomPanel();
    void onSelectedLayoutMovingFinshed(MainMenuBaseLayout* page);
    void placeBars();
    // Where a page rests: scaled down when taller than the room between the bars, centred in it.
    eng::Vec2 placePage(MainMenuBaseLayout* page);
    void refreshRedDot(int pageType, int redDotIndex);
    // The guide step a tab's touch completes, when it points at that tab.
    void finishGuideOfTab(KelButton* tab);

    eng::RefVector<MainMenuBaseLayout> _pageArray;
    eng::RefVector<KelButton> _tabBtnArray;  // by page type 0..5
    KelLayout* _topPanel = nullptr;          // the widgets below are held by the tree
    KelLayout* _bottomPanel = nullptr;
    KelLabelBMFont* _goldLabel = nullptr;
    KelLabelBMFont* _diamondLabel = nullptr;
    KelLabelBMFont* _levelLabel = nullptr;
    KelLabelBMFont* _expLabel = nullptr;
    KelImageView* _expBar = nullptr;
    KelButton* _goldmineBtn = nullptr;
    KelImageView* _goldmineProgressBg = nullptr;
    KelImageView* _selectedImg = nullptr;
    KelImageView* _menuMusk = nullptr;
    MainMenuBaseLayout* _curPage = nullptr;  // held by the page array
    MainMenuBaseLayout* _oldPage = nullptr;
    KelButton* _curTabBtn = nullptr;
    bool _runningSwitchAnimation = false;
    bool _allLayoutInitFinished = false;
    float _showExp = 0.0f;
    int _showLevel = 1;
    float _expSpeed = 0.0f;
    bool _expAnimating = false;
};
