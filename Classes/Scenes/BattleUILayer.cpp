#include "Scenes/BattleUILayer.h"

#include <algorithm>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Battle/GameArmature.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Data/GuideCommand.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleItemStateItem.h"
#include "Scenes/BattlePauseLayer.h"
#include "Scenes/BuildingItem.h"
#include "Scenes/HeroItemSelection.h"
#include "Scenes/ItemsSelection.h"
#include "Scenes/TouchBlockLayer.h"
#include "UI/KelButton.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelLayout.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace {
constexpr int kHudTouchPriority = -1;  // before the battlefield, which claims every touch
constexpr float kPopulationFlashTime = 0.72f;
constexpr float kReadyAnimationDelay = 0.5f;
const char* const kNoviceBattleGuide = "BattleIntroduction;TouchBuildingItem;TouchHeroItem;TouchAttackBtn";
const char* const kTimeFormat = "%dd #%02d:#%02d:#%02d";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);

eng::Vec2 effectPoint() { return VisibleRect::center() + eng::Vec2(0.0f, 20.0f); }

// The HUD's pieces on the safe area's edges and corners; the rows in the middle stay centred.
struct Placement {
    const char* name;
    int first, second;
};
constexpr Placement kPlacements[] = {
    {"panel_energy", VIEW_ALIGN_TOP, VIEW_ALIGN_LEFT},       {"panel_top", VIEW_ALIGN_TOP, VIEW_ALIGN_HORIZONTAL_CENTER},
    {"btn_pause", VIEW_ALIGN_TOP, VIEW_ALIGN_RIGHT},         {"btn_speed", VIEW_ALIGN_TOP, VIEW_ALIGN_RIGHT},
    {"panel_left", VIEW_ALIGN_BOTTOM, VIEW_ALIGN_LEFT},      {"btn_attack", VIEW_ALIGN_BOTTOM, VIEW_ALIGN_RIGHT},
    {"btn_withdraw", VIEW_ALIGN_BOTTOM, VIEW_ALIGN_RIGHT},   {"panel_hero", VIEW_ALIGN_BOTTOM, VIEW_ALIGN_HORIZONTAL_CENTER},
    {"panel_population", VIEW_ALIGN_BOTTOM, VIEW_ALIGN_NONE},
};
}  // namespace

bool BattleUILayer::init() {
    if (!GameBaseLayer::init()) return false;
    initUILayer();
    if (!initRootPanel("BattleUILayer.csb")) return false;
    setTouchEnabled(true);
    setTouchPriority(kHudTouchPriority);

    for (const Placement& placement : kPlacements)
        alignToScreen(_rootPanel->getChildWidgetByName(placement.name), placement.first, placement.second);
    placePopulationPanel();

    bool replay = BattleManager::getInstance()->isReplayMode();
    for (const char* name : {"btn_attack", "btn_withdraw"}) Utils::setWidgetStrWithWidgetName(_rootPanel, name);
    if (KelLayout* left = _rootPanel->getKelLayoutByName("panel_left")) {
        for (const char* name : {"btn_items", "btn_building"}) Utils::setWidgetStrWithWidgetName(left, name);
    }
    if (KelButton* pause = button("btn_pause")) pause->addTouchDownListener(this, &BattleUILayer::onPauseBtnTouched);
    if (KelButton* speed = button("btn_speed")) {
        speed->addTouchDownListener(this, &BattleUILayer::onSpeedBtnTouched);
        showSpeed(BattleManager::getInstance()->getGameSettingSpeedScale());
    }
    // A replay shows the state its player chose; a touch says why it cannot be changed.
    const std::string replayTip = replay ? Utils::getString("tip_replay_controls") : std::string();
    if (KelButton* attack = button("btn_attack")) {
        attack->setTouchDownSoundsFileName("");
        attack->addTouchDownListener(this, &BattleUILayer::onAttackBtnTouched);
        attack->setRefusalTip(replayTip);
        if (replay) attack->setTouchEnabled(false);
    }
    if (KelButton* withdraw = button("btn_withdraw")) {
        withdraw->setTouchDownSoundsFileName("");
        withdraw->addTouchDownListener(this, &BattleUILayer::onWithdrawBtnTouched);
        withdraw->setRefusalTip(replayTip);
        withdraw->setVisible(false);
        withdraw->setTouchEnabled(false);
    }
    if (KelLayout* left = _rootPanel->getKelLayoutByName("panel_left")) {
        _buildingPanel = left->getKelLayoutByName("panel_building");
        _itemsPanel = left->getKelLayoutByName("panel_items_selection");
        if (_buildingPanel) _buildingPanel->retain();
        if (_itemsPanel) {
            _itemsPanel->retain();
            _itemsPanel->setVisible(false);
        }
        _shownLeftPanel = _buildingPanel;
        if (KelButton* items = left->getKelButtonByName("btn_items")) {
            items->addTouchDownListener(this, &BattleUILayer::onItemsBtnTouched);
            // Grey, and a touch says why: a replay's items are its player's, and before chapter 5
            // is won there are none.
            if (replay) items->setRefusalTip(replayTip);
            else if (!PlayerInfo::getInstance()->isShopItemsActive()) items->setRefusalTip(Utils::getString("tip_items_locked"));
            if (!items->getRefusalTip().empty()) items->setDisabledState();
        }
        if (KelButton* building = left->getKelButtonByName("btn_building")) {
            building->addTouchDownListener(this, &BattleUILayer::onBuildingBtnTouched);
            building->hideSelf();
        }
    }
    if (KelLayout* top = panelTop()) {
        for (const char* name : {"panel_player_a_battle_state", "panel_player_b_battle_state"}) {
            if (eng::ui::Widget* panel = top->getChildWidgetByName(name)) panel->setVisible(false);
        }
        BattleInfo* info = BattleManager::getInstance()->getBattleInfo();
        if (eng::ui::Widget* stars = top->getChildWidgetByName("panel_star")) stars->setVisible(info && info->getStar3TimeLimit() > 0);
    }

    setTouchBlockEnabled(true);
    scheduleOnce([this](float) { showReadyAniamtion(); }, kReadyAnimationDelay, "battle_ready_animation");
    return true;
}

BattleUILayer::~BattleUILayer() {
    eng::releaseAndNull(_touchBlockLayer);
    eng::releaseAndNull(_buildingPanel);
    eng::releaseAndNull(_itemsPanel);
}

KelLayout* BattleUILayer::panelTop() const { return _rootPanel->getKelLayoutByName("panel_top"); }

KelButton* BattleUILayer::button(const char* name) const { return _rootPanel->getKelButtonByName(name); }

// ---- battle calls ----

void BattleUILayer::ready() {
    if (!BattleManager::getInstance()->isReplayMode()) GuideManager::getInstance()->startBattle();
    refreshEnergy(0);
    refreshPopulationLabel(0.0f);
}

void BattleUILayer::battleEnd() { setTouchBlockEnabled(true); }

void BattleUILayer::refreshEnergy(int energy) {
    if (KelLayout* panel = _rootPanel->getKelLayoutByName("panel_energy")) {
        if (KelLabelBMFont* label = panel->getKelLabelBMFontByName("label_energy")) label->setTextWithNum(energy);
    }
}

void BattleUILayer::showNextGuideCommand() {
    BattleManager* manager = BattleManager::getInstance();
    if (manager->isReplayMode()) return;
    GuideManager* guide = GuideManager::getInstance();
    if (guide->isGuide(kNoviceBattleGuide, true, true)) {
        GuideCommand* command = guide->getCurNoviceGuideCommand();
        // The attack is shown once the first hero has had a moment on the field.
        if (command && command->getCommandName() == "TouchAttackBtn" && guide->getGuideTime() < 2.0f) return;
        guide->resetGuideTime();
        manager->battlePause(false);
        guide->checkGuideAndShow(kNoviceBattleGuide, _rootPanel, true, true);
        return;
    }
    if (manager->getBattleState() != BattleRunning) return;
    for (int type = 2; type <= 5; ++type) {
        std::string name = Utils::formatString("TouchBuildingItem%d", type);
        if (!guide->isGuide(name, true, false)) continue;
        if (guide->getGuideTime() > 1.0f) {
            guide->resetGuideTime();
            guide->checkGuideAndShow(name, _rootPanel, true, false);
        }
        return;
    }
    // A newcomer is reminded to attack once its troops are many enough; the step shows only while
    // the attack button does.
    if (guide->isGuide("TouchAttackBtn", true, false)) {
        guide->checkGuideAndShow("TouchAttackBtn", _rootPanel, true, false);
        return;
    }
    // Their paths start at the root panel; the step of the panel that is not shown waits.
    guide->checkGuideAndShow(_shownLeftPanel == _itemsPanel ? "BattleItemsIntroduction;BackToBuilding" : "TouchItemsBtn", _rootPanel, true, false);
}

void BattleUILayer::updateInPerFrame(float dt, int framesSinceTick) {
    if (framesSinceTick == 1) showNextGuideCommand();
    refreshPopulationLabel(dt);
    BattleManager* manager = BattleManager::getInstance();
    if (KelLayout* top = panelTop()) {
        if (KelLayout* time = top->getKelLayoutByName("panel_time")) {
            if (KelLabelBMFont* label = time->getKelLabelBMFontByName("label_time"))
                label->setText(Utils::formatTimeStr(manager->getBattleGameTime(), kTimeFormat, 4, false));
        }
    }
    refreshStars();
    refreshCastleBars(dt);
    // The end of the battle sets the speed back to x1 by itself.
    showSpeed(manager->getGameSettingSpeedScale());
}

void BattleUILayer::showSpeed(int scale) {
    if (scale == _shownSpeed) return;
    KelButton* speed = button("btn_speed");
    if (!speed) return;
    speed->loadTextureNormal(Utils::formatString("battleui_x%d.png", scale));
    _shownSpeed = scale;
}

// Writes the current and maximum population and advances the red flash. ready() calls it with a dt
// of 0, which draws the text without using up flash time.
void BattleUILayer::refreshPopulationLabel(float dt) {
    KelLayout* panel = _rootPanel->getKelLayoutByName("panel_population");
    KelLabelBMFont* label = panel ? panel->getKelLabelBMFontByName("label_population") : nullptr;
    if (!label) return;
    CampController* camp = BattleManager::getInstance()->getCampController1();
    label->setText(Utils::formatString("%d/%d", camp->getCurPopulation(), camp->getPopulationCapacity()));
    if (_populationFlashTimer > 0.0f) {
        // Real time: the flash lasts as long at any game speed.
        float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
        // At double speed a frame of 0.032 game seconds takes 0.016 off the timer. A scale of 0
        // would divide by zero, so dt is then used as it is.
        _populationFlashTimer -= scale > 0.0f ? dt / scale : dt;
        // Slices of 0.24 seconds, counted down from 0.72: 0.70 gives 70 / 24 = 2, red; 0.47 gives
        // 1, white; 0.23 gives 0, red. The label therefore blinks red, white, red.
        bool odd = (static_cast<int>(_populationFlashTimer * 100.0f) / 24) % 2 != 0;
        label->setColor(odd ? kWhite : kRed);
    }
    // Also reached when no flash is running, so white is the resting colour.
    if (_populationFlashTimer <= 0.0f) {
        _populationFlashTimer = 0.0f;
        label->setColor(kWhite);
    }
}

// Sets just the timer; the colour follows at the next refreshPopulationLabel(). A call during a
// flash starts it over at full length.
void BattleUILayer::showPopulationLabelRedAnimation() { _populationFlashTimer = kPopulationFlashTime; }

void BattleUILayer::refreshStars() {
    KelLayout* top = panelTop();
    KelLayout* panel = top ? top->getKelLayoutByName("panel_star") : nullptr;
    BattleManager* manager = BattleManager::getInstance();
    BattleInfo* info = manager->getBattleInfo();
    if (!panel || !info) return;
    int star3 = info->getStar3TimeLimit();
    int star2 = info->getStar2TimeLimit();
    // Also keeps the division by star3 below from having a zero divisor.
    if (star3 <= 0) return;
    int t = manager->getBattleGameTime();
    KelImageView* background = panel->getKelImageViewByName("img_progress_bg");
    eng::ui::Widget* bar = background ? background->getChildWidgetByName("img_progress") : nullptr;
    // The limits themselves still count as in time. With limits of 60 and 120, second 60 is phase
    // 0, 61 to 120 are phase 1 and 121 is phase 2.
    int phase = t <= star3 ? 0 : (t <= star2 ? 1 : 2);
    // Pictures are swapped only when the phase changes, not on every frame. The tests inside are
    // cumulative, so a jump from phase 0 straight to 2 still greys both stars.
    if (phase != _starPhase) {
        if (phase >= 1) {
            if (KelImageView* star = panel->getKelImageViewByName("img_star3")) star->loadTexture("img_star_o.png");
        }
        if (phase == 2) {
            if (KelImageView* star = panel->getKelImageViewByName("img_star2")) star->loadTexture("img_star_o.png");
            if (background) background->setVisible(false);
        }
        _starPhase = phase;
    }
    if (!bar) return;
    // The bar empties once per phase. With limits of 60 and 120 it stands at 45 / 60 = 0.75 at
    // second 15, and at 30 / 60 = 0.5 at second 90. Phase 1 needs star3 < t <= star2, so its
    // divisor is above zero.
    if (phase == 0) bar->setScaleX(static_cast<float>(star3 - t) / static_cast<float>(star3));
    else if (phase == 1) bar->setScaleX(static_cast<float>(star2 - t) / static_cast<float>(star2 - star3));
}

void BattleUILayer::refreshCastleBars(float dt) {
    KelLayout* top = panelTop();
    if (!top) return;
    // The bars move at 60% of their length per second. The cap takes hold from a dt of 0.05, so
    // one long frame moves them by 3% at most.
    float step = std::min(dt * 0.6f, 0.03f);
    const char* backgrounds[2] = {"img_player1_hp_bg", "img_player2_hp_bg"};
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the camp that getCampController(true) returns and belongs to the first bar;
        // side 1 is its opponent.
        CampBattleUnitItem* castle = BattleManager::getInstance()->getCampController(side == 0)->getCampBattleUnitItem();
        KelImageView* background = top->getKelImageViewByName(backgrounds[side]);
        if (!castle || !background) continue;
        float h = castle->getHpPercent();
        float& shown = _hpShown[side];
        float& cache = _hpCacheShown[side];
        // The main bar drops to the real health at once and climbs back step by step.
        shown = shown > h || h - shown <= step ? h : shown + step;
        // The trail does the opposite: it jumps up at once and sinks in steps. After a hit from
        // 1.0 to 0.7 with a step of 0.01, the main bar shows 0.7 immediately and the trail needs
        // about 30 frames to reach it, which leaves the lost part visible meanwhile. Both snap to
        // the health when less than a step away, so they cannot overshoot.
        cache = h > cache || cache - h <= step ? h : cache - step;
        if (auto* main = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_hp_bar"))) main->setSizeWidthPercent(shown);
        if (auto* trail = dynamic_cast<KelImageView*>(background->getChildWidgetByName("img_hp_cache")))
            trail->setSizeWidthPercent(cache);
    }
}

// ---- touch block and animations ----

void BattleUILayer::setTouchBlockEnabled(bool enabled) {
    // Repeated calls with the same value change nothing. The layer is created once and retained,
    // so taking it off the screen does not destroy it and it can be added again; its order of 1000
    // puts it above the rest of the HUD.
    if (enabled) {
        if (!_touchBlockLayer) {
            _touchBlockLayer = TouchBlockLayer::create();
            _touchBlockLayer->retain();
        }
        if (!_touchBlockLayer->getParent()) addChild(_touchBlockLayer, 1000);
    } else if (_touchBlockLayer && _touchBlockLayer->getParent()) {
        _touchBlockLayer->removeFromParent();
    }
}

bool BattleUILayer::isTouchBlockEnabled() const { return _touchBlockLayer && _touchBlockLayer->getParent(); }

void BattleUILayer::showReadyAniamtion() {
    // This call also makes sure that _touchBlockLayer exists, since the armature is hung on it
    // below without a check.
    setTouchBlockEnabled(true);
    SoundsHelper::playEffect("battle_start.wav");
    // Without its pictures (a package without armatures) the battle starts at once.
    if (!GameArmature::isLoaded("battle_start")) {
        onReadyAnimationFinished();
        return;
    }
    GameArmature* armature = GameArmature::create("battle_start", false);
    armature->setName("battle_start");
    armature->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    armature->setPosition(effectPoint());
    _touchBlockLayer->addChild(armature);
    armature->getAnimation()->setMovementEventCallFunc(
        [this](eng::Armature*, eng::MovementEventType type, const std::string&) {
            // Other movement events are ignored; only the completed animation may start the
            // battle.
            if (type == eng::MovementEventType::Complete) onReadyAnimationFinished();
        });
    armature->getAnimation()->playWithIndex(0, 0);
}

void BattleUILayer::onReadyAnimationFinished() {
    if (_touchBlockLayer) {
        // Found by the name given in showReadyAniamtion(). If the animation was skipped there is
        // no such child and nothing is removed.
        if (eng::Node* armature = _touchBlockLayer->getChildByName("battle_start")) armature->removeFromParent();
    }
    BattleManager* manager = BattleManager::getInstance();
    // A battle that ended while it was being readied stays blocked until its end screen.
    if (manager->getBattleState() != BattleReady) return;
    // The block goes first, then the game starts, and the guide is asked last so that it already
    // sees the state startGame() leaves behind.
    setTouchBlockEnabled(false);
    manager->startGame();
    showNextGuideCommand();
}

void BattleUILayer::showBattleEndAnimation(bool victory) {
    // Blocks the HUD for good at this point and provides the layer that carries the light and the
    // armature.
    setTouchBlockEnabled(true);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("battle_victory_light.png");
    // The picture comes from a loaded sprite sheet if there is one, otherwise from a file of the
    // same name.
    eng::Sprite* light = frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create("battle_victory_light.png");
    if (light) {
        light->setName("battle_victory_light");
        light->setPosition(effectPoint());
        // Turns 130 degrees a second without end, so a full turn takes a little under three
        // seconds.
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 130.0f)));
        _touchBlockLayer->addChild(light, 0);
    }
    const char* name = victory ? "battle_victory" : "battle_defeat";
    SoundsHelper::playEffect(victory ? "battle_victory.wav" : "battle_defeat.wav");
    // Without the armature the light and the sound still mark the end of the battle.
    if (!GameArmature::isLoaded(name)) return;
    GameArmature* armature = GameArmature::create(name, false);
    armature->setName(name);
    armature->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    armature->setPosition(effectPoint());
    // Order 1 draws the armature in front of the light, which has order 0.
    _touchBlockLayer->addChild(armature, 1);
    armature->getAnimation()->playWithIndex(0, 0);
}

// ---- control buttons ----

void BattleUILayer::showAttackBtn() {
    if (KelButton* withdraw = button("btn_withdraw")) withdraw->hideSelf();
    if (KelButton* attack = button("btn_attack")) {
        attack->showSelf();
        // Set after showSelf(), so that in a replay the button ends up visible but untouchable
        // whatever showSelf() does to its touch state. showWithdrawBtn() keeps the same order.
        if (BattleManager::getInstance()->isReplayMode()) attack->setTouchEnabled(false);
    }
}

void BattleUILayer::showWithdrawBtn() {
    if (KelButton* attack = button("btn_attack")) attack->hideSelf();
    if (KelButton* withdraw = button("btn_withdraw")) {
        withdraw->showSelf();
        if (BattleManager::getInstance()->isReplayMode()) withdraw->setTouchEnabled(false);
    }
}

void BattleUILayer::onPauseBtnTouched(KelButton*) {
    BattleManager* manager = BattleManager::getInstance();
    // Pausing makes sense for a running battle only; touches before the start or after the end are
    // dropped.
    if (manager->getBattleState() != BattleRunning) return;
    if (BattlePauseLayer* pause = BattlePauseLayer::create()) GlobalManager::getInstance()->pushLayer(pause, PUSH_OR_POP_LAYER_POPUP);
    manager->battlePause(true);
}

void BattleUILayer::onSpeedBtnTouched(KelButton*) {
    BattleManager* manager = BattleManager::getInstance();
    manager->setGameSettingSpeedScale(manager->getNextGameSettingSpeedScale());
    showSpeed(manager->getGameSettingSpeedScale());
}

void BattleUILayer::onAttackBtnTouched(KelButton*) {
    BattleManager::getInstance()->getCampController1()->setNextControlState(ControlAttack);
    GuideManager* guide = GuideManager::getInstance();
    guide->checkGuideAndFinish("TouchAttackBtn", true, true);
    guide->checkGuideAndFinish("TouchAttackBtn", true, false);
}

void BattleUILayer::onWithdrawBtnTouched(KelButton*) {
    BattleManager::getInstance()->getCampController1()->setNextControlState(ControlDefense);
}

// Shows one left panel and hides the other, so that the two never overlap in the column.
void BattleUILayer::showLeftPanel(KelLayout* panel) {
    if (_buildingPanel) _buildingPanel->setVisible(panel == _buildingPanel);
    if (_itemsPanel) _itemsPanel->setVisible(panel == _itemsPanel);
    _shownLeftPanel = panel;
}

void BattleUILayer::onItemsBtnTouched(KelButton*) {
    KelLayout* left = _rootPanel->getKelLayoutByName("panel_left");
    if (!left) return;
    // The two buttons take turns: the one for the open panel is hidden and the one for the other
    // panel is shown. onBuildingBtnTouched() is the reverse.
    if (KelButton* items = left->getKelButtonByName("btn_items")) items->hideSelf();
    showLeftPanel(_itemsPanel);
    if (KelButton* building = left->getKelButtonByName("btn_building")) building->showSelf();
    GuideManager* guide = GuideManager::getInstance();
    // The step for this button is finished before the introduction of the opened panel is
    // requested.
    guide->checkGuideAndFinish("TouchItemsBtn", true, false);
    guide->checkGuideAndShow("BattleItemsIntroduction", left, true, false);
}

void BattleUILayer::onBuildingBtnTouched(KelButton*) {
    KelLayout* left = _rootPanel->getKelLayoutByName("panel_left");
    if (!left) return;
    if (KelButton* building = left->getKelButtonByName("btn_building")) building->hideSelf();
    showLeftPanel(_buildingPanel);
    if (KelButton* items = left->getKelButtonByName("btn_items")) items->showSelf();
    GuideManager::getInstance()->checkGuideAndFinish("BackToBuilding", true, false);
}

// ---- the camp's buttons ----

namespace {
// Centred across the panel, evenly spaced up it.
void placeInColumn(KelLayout* panel, eng::ui::Widget* item, int index, int count) {
    const eng::Size& size = item->getContentSize();
    const eng::Size& panelSize = panel->getContentSize();
    item->setPosition(eng::Vec2(static_cast<float>(static_cast<int>((panelSize.width - size.width) * 0.5f)),
                                static_cast<float>(ViewHelper::getEvenlySpacedPos(panelSize.height, size.height, count, index))));
    panel->addChild(item);
}
}  // namespace

void BattleUILayer::addBuildingItem(BuildingItem* item, int index, int count) {
    if (!item || !_buildingPanel) return;
    item->setName(Utils::formatString("item_building%d", index));
    placeInColumn(_buildingPanel, item, index, count);
}

void BattleUILayer::addItemsSelection(ItemsSelection* selection, int index, int count) {
    if (!selection || !_itemsPanel) return;
    selection->setName(Utils::formatString("item_selection%d", index));
    placeInColumn(_itemsPanel, selection, index, count);
}

void BattleUILayer::addHeroItemSelection(HeroItemSelection* selection, int index, int count) {
    KelLayout* panel = _rootPanel->getKelLayoutByName("panel_hero");
    if (!selection || !panel) return;
    float itemWidth = selection->getContentSize().width;
    if (!_heroPanelResized) {
        _heroPanelResized = true;
        float centre = panel->getPositionX() + panel->getContentSize().width * 0.5f;
        float width = static_cast<float>(count) * itemWidth + 24.0f;
        panel->setWidth(width);
        panel->setPositionX(centre - width * 0.5f);
        placePopulationPanel();
    }
    float x = (panel->getContentSize().width - static_cast<float>(count) * itemWidth) * 0.5f + static_cast<float>(index) * itemWidth;
    selection->setPosition(eng::Vec2(static_cast<float>(static_cast<int>(x)), 0.0f));
    panel->addChild(selection, count - index);
}

// The population counter stands at the hero row's right end, or before the row has its buttons
// where the layout puts it, moved with the row's centre.
void BattleUILayer::placePopulationPanel() {
    KelLayout* heroes = _rootPanel->getKelLayoutByName("panel_hero");
    eng::ui::Widget* population = _rootPanel->getChildWidgetByName("panel_population");
    if (!heroes || !population) return;
    if (_heroPanelResized) {
        population->setPositionX(heroes->getPositionX() + heroes->getContentSize().width);
    } else {
        const float designCentre = _rootPanel->getContentSize().width * 0.5f;
        population->setPositionX(population->getPositionX() + VisibleRect::getSafeAreaRect().getMidX() - designCentre);
    }
}

void BattleUILayer::placeOnScreen() {
    GameBaseLayer::placeOnScreen();
    placePopulationPanel();
}

// ---- timed-effect icons ----

void BattleUILayer::addBattleItemStateItem(BattleItemStateItem* icon, bool isPlayerA) {
    KelLayout* top = panelTop();
    KelLayout* panel = top ? top->getKelLayoutByName(isPlayerA ? "panel_player_a_battle_state" : "panel_player_b_battle_state") : nullptr;
    // Leaves before the list is touched, so an icon without a panel is not counted in the layout.
    if (!icon || !panel) return;
    (isPlayerA ? _stateItemsA : _stateItemsB).pushBack(icon);
    panel->addChild(icon);
    refreshAllBattleItemStateItemPos(isPlayerA);
}

void BattleUILayer::removeBattleItemStateItem(BattleItemStateItem* icon, bool isPlayerA) {
    if (!icon) return;
    // The list and the panel may hold the last references. This extra one keeps the icon alive
    // until it has left both.
    icon->retain();
    (isPlayerA ? _stateItemsA : _stateItemsB).eraseObject(icon);
    icon->removeFromParent();
    icon->release();
    refreshAllBattleItemStateItemPos(isPlayerA);
}

// Fits the panel to its icons and lines them up again after each addition or removal; a panel
// without icons is hidden.
void BattleUILayer::refreshAllBattleItemStateItemPos(bool isPlayerA) {
    KelLayout* top = panelTop();
    KelLayout* panel = top ? top->getKelLayoutByName(isPlayerA ? "panel_player_a_battle_state" : "panel_player_b_battle_state") : nullptr;
    if (!panel) return;
    const eng::RefVector<BattleItemStateItem>& icons = isPlayerA ? _stateItemsA : _stateItemsB;
    panel->setVisible(!icons.empty());
    if (icons.empty()) return;
    // The first icon's size stands for all, so the icons of one side are expected to be equally
    // large.
    float iconWidth = icons.at(0)->getContentSize().width;
    float width = static_cast<float>(icons.size()) * iconWidth + 12.0f;
    if (isPlayerA) {
        // Player A's panel keeps its right edge and grows to the left, while player B's keeps its
        // position and grows to the right.
        float right = panel->getPositionX() + panel->getContentSize().width;
        panel->setWidth(width);
        panel->setPositionX(right - width);
    } else {
        panel->setWidth(width);
    }
    float y = (panel->getContentSize().height - icons.at(0)->getContentSize().height) * 0.5f;
    for (size_t i = 0; i < icons.size(); ++i) {
        // Three icons of 40 make a width of 132. Player A's stand at 86, 46 and 6, player B's at
        // 6, 46 and 86, so the oldest icon stays at the edge that does not move.
        float x = isPlayerA ? width - static_cast<float>(i + 1) * iconWidth - 6.0f : static_cast<float>(i) * iconWidth + 6.0f;
        icons.at(i)->setPosition(eng::Vec2(x, y));
    }
}
