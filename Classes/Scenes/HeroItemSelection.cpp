#include "Scenes/HeroItemSelection.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleManager.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/BuildingInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Manager/GuideManager.h"
#include "Manager/SoundsHelper.h"
#include "Scenes/BattleUILayer.h"
#include "Scenes/BuildingItem.h"
#include "Scenes/TipManager.h"
#include "UI/KelImageView.h"
#include "UI/KelLabelBMFont.h"
#include "Utils/Utils.h"
#include "Utils/ViewHelper.h"
#include "engine/core/Director.h"
#include "engine/core/ProgressTimer.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sprite.h"

namespace {
const eng::Color3B kWhite(255, 255, 255);
constexpr float kFullRage = 2000.0f;
// The circle's opacity moves this share of full opacity each frame.
constexpr float kCirclePulse = 0.035f;
// A touch on a hero still training swells its ring and flushes it red for this long (real time).
constexpr float kRingPulseTime = 0.35f;
constexpr float kRingPulseGrowth = 0.22f;
}  // namespace

bool HeroItemSelection::init() {
    if (!GameBaseLayout::init() || !loadTemplate("HeroItemSelection.csb")) return false;
    _ring = ViewHelper::addCoolDownRing(getKelImageViewByName("img_icon_bg"), 150);
    if (_ring) _ringScale = _ring->getScale();
    if (KelImageView* background = getKelImageViewByName("img_icon_bg")) {
        if (eng::ui::Widget* circle = background->getChildWidgetByName("img_flash_circle")) circle->setVisible(false);
    }
    setAltarHeroBattleUnitItem(nullptr);
    setTouchEnabled(true);
    addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) { onItemTouched(sender, static_cast<int>(type)); });
    return true;
}

HeroItemSelection::~HeroItemSelection() {
    eng::releaseAndNull(_heroCreatingInfo);
    eng::releaseAndNull(_altarUnit);
}

void HeroItemSelection::setWithHeroCreatingInfo(HeroCreatingInfo* info) {
    eng::setRetained(_heroCreatingInfo, info);
    if (!info) return;
    HeroInfo* hero = info->getHeroInfo();
    if (KelImageView* icon = getKelImageViewByName("img_icon")) icon->loadTexture(hero->getIconFileName());
    if (KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost")) cost->setTextWithNum(hero->getTrainEnergyCost());
    if (hero->isAltarHero()) {
        if (KelImageView* background = getKelImageViewByName("img_icon_bg")) background->loadTexture("img_altar_bg2.png");
    }
}

void HeroItemSelection::setAltarHeroBattleUnitItem(HeroBattleUnitItem* unit) {
    eng::setRetained(_altarUnit, unit);
    _shownRage = 0.0f;
    _circleLevel = 0;
    bool alive = unit != nullptr;
    for (const char* name : {"img_hp_bg", "img_rage_bg"}) {
        if (eng::ui::Widget* widget = getChildWidgetByName(name)) widget->setVisible(alive);
    }
    // The cost stands on its own dark plate: below the button lies whatever the battlefield shows.
    for (const char* name : {"label_cost", "img_cost_bg"}) {
        if (eng::ui::Widget* widget = getChildWidgetByName(name)) widget->setVisible(!alive);
    }
    if (_ring && alive) _ring->setVisible(false);
    if (KelImageView* background = getKelImageViewByName("img_icon_bg")) {
        if (eng::ui::Widget* circle = background->getChildWidgetByName("img_flash_circle")) circle->setVisible(false);
    }
    if (KelImageView* rageBg = getKelImageViewByName("img_rage_bg")) {
        for (const char* name : {"img_rage1", "img_rage2"}) {
            if (eng::ui::Widget* bar = rageBg->getChildWidgetByName(name)) bar->setScaleX(0.0f);
        }
    }
}

void HeroItemSelection::updateInPerFrame(float dt, int) {
    if (!_heroCreatingInfo) return;
    if (_altarUnit && _altarUnit->isAlive()) refreshAltarHeroUI(dt);
    else refreshNormalHeroUI();
    refreshRingPulse(dt);
}

void HeroItemSelection::refreshRingPulse(float dt) {
    if (!_ring || _ringPulseLeft <= 0.0f) return;
    const float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
    _ringPulseLeft = std::max(0.0f, _ringPulseLeft - (scale > 0.0f ? dt / scale : dt));
    const float swell = std::sin(3.14159265f * (1.0f - _ringPulseLeft / kRingPulseTime));
    _ring->setScale(_ringScale * (1.0f + kRingPulseGrowth * swell));
    _ring->setColor(eng::Color3B(static_cast<uint8_t>(230 * swell), static_cast<uint8_t>(40 * swell), 0));
}

void HeroItemSelection::setEnabledLook(bool enabled) {
    _shownEnabled = enabled;
    for (const char* name : {"img_icon", "img_icon_bg", "label_cost"}) {
        eng::ui::Widget* widget = getChildWidgetByName(name);
        if (!widget) continue;
        if (enabled) ViewHelper::resetWidgetShader(widget);
        else ViewHelper::setWidgetShader(widget, "Gray.shader");
    }
}

void HeroItemSelection::refreshNormalHeroUI() {
    HeroInfo* hero = _heroCreatingInfo->getHeroInfo();
    bool enabled = _heroCreatingInfo->isUnlocked() && (!hero->isAltarHero() || _heroCreatingInfo->fitAltarCondition());
    if (enabled != _shownEnabled) setEnabledLook(enabled);
    if (_ring) {
        bool cooling = _heroCreatingInfo->isBusy();
        _ring->setVisible(cooling);
        if (cooling) _ring->setPercentage(_heroCreatingInfo->getTrainingCdLeftPercentInUI() * 100.0f);
    }
    if (!enabled) return;
    if (KelLabelBMFont* cost = getKelLabelBMFontByName("label_cost"))
        cost->setColor(_heroCreatingInfo->fitEnergyCondition() ? kWhite : ViewHelper::kCostShortColour);
}

void HeroItemSelection::refreshAltarHeroUI(float dt) {
    KelImageView* background = getKelImageViewByName("img_icon_bg");
    eng::ui::Widget* circleWidget = background ? background->getChildWidgetByName("img_flash_circle") : nullptr;
    auto* circle = dynamic_cast<KelImageView*>(circleWidget);
    if (_altarUnit->enablePlayingInitiativeSkill(true)) {
        // Level 2 is full rage, level 1 a skill that can be played with another amount;
        // _circleLevel 0 stands for no skill ready.
        int level = _altarUnit->getRage() == static_cast<int>(kFullRage) ? 2 : 1;
        if (circle) {
            if (level != _circleLevel) circle->loadTexture(level == 2 ? "battleui_circle_red.png" : "battleui_circle_yellow.png");
            if (!circle->isVisible()) {
                circle->setVisible(true);
                circle->setOpacity(0);
                _circleRising = true;
            }
            // The step is 255 * 0.035 = 8.925, and the cast below drops the fraction each frame:
            // rising goes 0, 8, 16 and reaches 255 in 32 frames, falling goes 255, 246, 237 and
            // reaches 0 in 29.
            float opacity = static_cast<float>(circle->getOpacity()) + (_circleRising ? 1.0f : -1.0f) * 255.0f * kCirclePulse;
            if (opacity >= 255.0f) {
                opacity = 255.0f;
                _circleRising = false;
            } else if (opacity <= 0.0f) {
                opacity = 0.0f;
                _circleRising = true;
            }
            circle->setOpacity(static_cast<uint8_t>(opacity));
        }
        // onItemTouched ignores touches in a replay, so no hint to touch is shown there.
        if (!BattleManager::getInstance()->isReplayMode())
            GuideManager::getInstance()->checkGuideAndShow("TouchHeroItemUseSkill", this, true, false);
        // _circleLevel still holds the previous level here, so the sound plays once per change; it
        // may be stored only after this and the texture check above.
        if (level != _circleLevel) SoundsHelper::playEffect(Utils::formatString("battle_energy_enough%d.wav", level));
        _circleLevel = level;
    } else {
        if (circle) circle->setVisible(false);
        _circleLevel = 0;
    }

    if (KelImageView* hpBg = getKelImageViewByName("img_hp_bg")) {
        const std::pair<const char*, eng::Sprite*> bars[] = {{"img_hp", _altarUnit->getHpSprite()},
                                                             {"img_hp_cache", _altarUnit->getHpCacheSprite()},
                                                             {"img_prevent", _altarUnit->getPreventSprite()}};
        // The unit's own bar sprites are the source: scale and visibility are copied each frame,
        // so the button needs no hit point arithmetic. A bar missing from img_hp_bg is looked for
        // in the whole item, and one without widget or sprite is skipped.
        for (const auto& bar : bars) {
            eng::ui::Widget* widget = hpBg->getChildWidgetByName(bar.first);
            if (!widget) widget = getChildWidgetByName(bar.first);
            if (!widget || !bar.second) continue;
            widget->setScaleX(bar.second->getScaleX());
            widget->setVisible(bar.second->isVisible());
        }
    }

    float target = static_cast<float>(_altarUnit->getRage()) / kFullRage;
    // The shown share rises by dt, at most 0.03 a frame, and falls by 2 * dt, so an empty bar
    // needs a second or more to fill while a full one empties in half a second. The min and max
    // stop it exactly on the target.
    if (target > _shownRage) _shownRage = std::min(target, _shownRage + std::min(dt, 0.03f));
    else if (target < _shownRage) _shownRage = std::max(target, _shownRage - 2.0f * dt);
    if (KelImageView* rageBg = getKelImageViewByName("img_rage_bg")) {
        // Each bar covers one half: rage 1500 is a share of 0.75, so once fully shown the first
        // bar stands at 1 and the second at 0.5.
        if (eng::ui::Widget* first = rageBg->getChildWidgetByName("img_rage1")) first->setScaleX(std::min(2.0f * _shownRage, 1.0f));
        if (eng::ui::Widget* second = rageBg->getChildWidgetByName("img_rage2"))
            second->setScaleX(_shownRage > 0.5f ? 2.0f * (_shownRage - 0.5f) : 0.0f);
    }
}

void HeroItemSelection::onItemTouched(eng::Ref*, int event) {
    if (event != static_cast<int>(eng::ui::TouchEventType::Ended) || !_heroCreatingInfo) return;
    if (BattleManager::getInstance()->isReplayMode()) {
        // The replay plays the battle as it was fought: the touch says so.
        TipManager::getInstance()->showTip(Utils::getString("tip_replay_controls"), 3);
        return;
    }
    if (_altarUnit && _altarUnit->isAlive()) {
        if (_altarUnit->enablePlayingInitiativeSkill(true)) {
            GuideManager::getInstance()->checkGuideAndFinish("TouchHeroItemUseSkill", true, false);
            _altarUnit->nextActionPlayingSkill();
        }
        SoundsHelper::playEffect("ui_btn_click1.wav");
        return;
    }
    if (_heroCreatingInfo->enableCreateHeroBattleUnitItem()) {
        GuideManager::getInstance()->checkGuideAndFinish("TouchHeroItem", true, true);
        _heroCreatingInfo->nextActionCreateHeroBattleUnitItem();
        return;
    }
    if (_heroCreatingInfo->isBusy()) {
        // Still training: the button answers on itself and the field stays clear of a tip.
        _ringPulseLeft = kRingPulseTime;
        SoundsHelper::playEffect("battle_hero_training.wav");
        return;
    }
    showCannotTrainTip();
    SoundsHelper::playEffect("ui_btn_click1.wav");
}

void HeroItemSelection::showCannotTrainTip() {
    HeroInfo* hero = _heroCreatingInfo->getHeroInfo();
    CampController* camp = _heroCreatingInfo->getCampController();
    TipManager* tips = TipManager::getInstance();
    if (!_heroCreatingInfo->isUnlocked() || (hero->isAltarHero() && !_heroCreatingInfo->fitAltarCondition())) {
        if (hero->isAltarHero()) {
            BuildingItem::showRequiresBuildingTip("icon_building_4.png", _heroCreatingInfo->isUnlocked() ? 2 : 1);
        } else {
            HeroPrototype* prototype = hero->getHeroPrototype();
            BuildingItem::showRequiresBuildingTip("icon_building_3.png", prototype ? prototype->getTitle() : 1);
        }
    } else if (_heroCreatingInfo->fitEnergyCondition() && !_heroCreatingInfo->fitPopulationCapacityCondition()) {
        if (BattleUILayer* hud = BattleManager::getInstance()->getBattleUILayer()) hud->showPopulationLabelRedAnimation();
        BuildingInfo* house = camp ? camp->getBuildingInfo(2) : nullptr;
        if (house && !house->isMaxLevel()) BuildingItem::showRequiresBuildingTip("icon_building_2.png", house->getLevel() + 1);
        else tips->showTip(Utils::getString("alert_cannot_train_more_this_hero"), 3);
    } else if (_heroCreatingInfo->fitEnergyCondition()) {
        tips->showTip(Utils::getString("alert_cannot_train_more_this_hero"), 3);
    } else {
        tips->showTip(Utils::getString("alert_energy_not_enough"), 3);
    }
}
