#pragma once
#include "Scenes/BattleItemStateItem.h"
#include "Scenes/GameBaseLayer.h"
#include "engine/base/RefVector.h"

class BuildingItem;
class HeroItemSelection;
class ItemsSelection;
class KelButton;
class KelImageView;
class KelLayout;
class TouchBlockLayer;

// The battle's heads-up display: energy, population, time, stars, both castles' hit points, the
// icons of running timed effects, and player A's controls (building, item and hero buttons, attack
// and withdraw, pause and speed). Blocked until the start animation ends and again from the end of
// the battle. In a replay it shows everything and the camp's controls take no touches.
class BattleUILayer : public GameBaseLayer {
public:
    ENG_CREATE_FUNC(BattleUILayer)
    bool init() override;
    // The HUD's columns and corners on the safe area's edges again, the rows centred.
    void placeOnScreen() override;
    ~BattleUILayer() override;

    void ready();
    void battleEnd();
    void refreshEnergy(int energy);
    void updateInPerFrame(float dt, int framesSinceTick);
    void showNextGuideCommand() override;

    void setTouchBlockEnabled(bool enabled);
    bool isTouchBlockEnabled() const;
    TouchBlockLayer* getTouchBlockLayer() const { return _touchBlockLayer; }
    void showPopulationLabelRedAnimation();
    float getPopulationFlashTimer() const { return _populationFlashTimer; }
    void showReadyAniamtion();
    void onReadyAnimationFinished();
    void showBattleEndAnimation(bool victory);
    void showAttackBtn();
    void showWithdrawBtn();

    void addBuildingItem(BuildingItem* item, int index, int count);
    void addItemsSelection(ItemsSelection* selection, int index, int count);
    void addHeroItemSelection(HeroItemSelection* selection, int index, int count);
    void addBattleItemStateItem(BattleItemStateItem* icon, bool isPlayerA);
    void removeBattleItemStateItem(BattleItemStateItem* icon, bool isPlayerA);
    const eng::RefVector<BattleItemStateItem>& getBattleItemStateItemArray(bool isPlayerA) const {
        return isPlayerA ? _stateItemsA : _stateItemsB;
    }
    // The left column's shown panel: "panel_building" or "panel_items_selection".
    KelLayout* getShownLeftPanel() const { return _shownLeftPanel; }

    void onPauseBtnTouched(KelButton* button);
    void onSpeedBtnTouched(KelButton* button);
    void onAttackBtnTouched(KelButton* button);
    void onWithdrawBtnTouched(KelButton* button);
    void onItemsBtnTouched(KelButton* button);
    void onBuildingBtnTouched(KelButton* button);

protected:
    void placePopulationPanel();
    BattleUILayer() = default;
    void refreshAllBattleItemStateItemPos(bool isPlayerA);
    void refreshPopulationLabel(float dt);
    void refreshStars();
    void refreshCastleBars(float dt);
    // The speed button's picture for the speed the battle runs at.
    void showSpeed(int scale);
    void showLeftPanel(KelLayout* panel);
    KelLayout* panelTop() const;
    KelButton* button(const char* name) const;

    eng::RefVector<BattleItemStateItem> _stateItemsA;
    eng::RefVector<BattleItemStateItem> _stateItemsB;
    TouchBlockLayer* _touchBlockLayer = nullptr;  // retained, on stage while blocking
    KelLayout* _buildingPanel = nullptr;          // retained
    KelLayout* _itemsPanel = nullptr;             // retained
    KelLayout* _shownLeftPanel = nullptr;
    float _populationFlashTimer = 0.0f;
    bool _heroPanelResized = false;
    int _starPhase = 0;  // 0 three stars reachable, 1 two, 2 one
    int _shownSpeed = 0;  // the speed the speed button shows
    // Shown fraction of the main and of the trailing bar, player A then B.
    float _hpShown[2] = {1.0f, 1.0f};
    float _hpCacheShown[2] = {1.0f, 1.0f};
};
