#include "Scenes/BattleLayer.h"

#include <algorithm>
#include <new>

#include "Battle/ShakeAction.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sprite.h"

namespace {

// The darkening of a casting skill: a band over the lane and the heroes standing on it (battle
// points), wide enough to stay over the field while it shakes. It leaves the sky and the meadow
// where the HUD stands lit, is light enough for the fight to read through, and lasts a short
// while of real time: the battle clock it would otherwise follow is the one it slows to a fifth.
constexpr float kDarkBottom = 190.0f, kDarkTop = 530.0f, kDarkMargin = 200.0f;
constexpr float kDarkOpacity = 110.0f;
constexpr float kDarkFadeIn = 0.15f, kDarkHoldEnd = 1.05f, kDarkFadeOutEnd = 1.4f;  // real seconds

}  // namespace

BattleLayer* BattleLayer::create() {
    BattleLayer* layer = new (std::nothrow) BattleLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

namespace {
const eng::Size kFieldSize(1280.0f, 720.0f);
}

eng::Size BattleLayer::getFieldSize() { return kFieldSize; }

bool BattleLayer::init() {
    if (!GameBaseLayer::init()) return false;
    setTouchEnabled(true);
    const eng::Vec2 centre(kFieldSize.width / 2, kFieldSize.height / 2);
    _background = eng::Sprite::create("studio/scene/battle_scene_bg.jpg");
    if (_background) {
        _background->setPosition(centre);
        addChild(_background, -1);
    }
    // A band over the lane and its heroes, as wide as the screen and a margin for the shake.
    _blackLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), kFieldSize.width + 2 * kDarkMargin, kDarkTop - kDarkBottom);
    if (!_blackLayer) return false;
    _blackLayer->retain();
    _blackLayer->setIgnoreAnchorPointForPosition(false);
    _blackLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _blackLayer->setPosition(centre.x, (kDarkBottom + kDarkTop) / 2);
    placeOnScreen();
    return true;
}

void BattleLayer::placeOnScreen() {
    GameBaseLayer::placeOnScreen();
    if (_isShaking) {
        stopAllActions();  // the shake puts the layer back where it started
        _isShaking = false;
    }
    const eng::Rect visible = VisibleRect::getVisibleRect();
    setPosition(visible.origin + eng::Vec2((visible.size.width - kFieldSize.width) / 2, (visible.size.height - kFieldSize.height) / 2));
    // The backdrop is bands from sky to grass along the lane: stretched along each side the screen
    // adds, the lane stays where the field has it.
    if (_background) {
        const eng::Size& picture = _background->getContentSize();
        if (picture.width > 0 && picture.height > 0) {
            _background->setScaleX(std::max(1.0f, visible.size.width / picture.width));
            _background->setScaleY(std::max(1.0f, visible.size.height / picture.height));
        }
    }
    // Beyond the screen's sides, also while the screen shakes.
    _blackLayer->setContentSize(eng::Size(visible.size.width + 2 * kDarkMargin, kDarkTop - kDarkBottom));
}

BattleLayer::~BattleLayer() { eng::releaseAndNull(_blackLayer); }

bool BattleLayer::isBlackEffectVisible() const { return _blackLayer->getParent() != nullptr; }

void BattleLayer::setBlackEffectVisible(bool visible) {
    if (visible) {
        // Each new cast darkens the field again.
        _blackEffectAge = 0.0f;
        if (!isBlackEffectVisible()) addChild(_blackLayer, 10000);
        _blackLayer->setOpacity(0);
        scheduleUpdate();
        return;
    }
    unscheduleUpdate();
    if (isBlackEffectVisible()) _blackLayer->removeFromParent();
}

void BattleLayer::update(float dt) {
    const float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
    _blackEffectAge += scale > 0.0f ? dt / scale : dt;
    const float t = _blackEffectAge;
    float opacity = 0.0f;
    if (t < kDarkFadeIn) opacity = kDarkOpacity * t / kDarkFadeIn;
    else if (t < kDarkHoldEnd) opacity = kDarkOpacity;
    else if (t < kDarkFadeOutEnd) opacity = kDarkOpacity * (kDarkFadeOutEnd - t) / (kDarkFadeOutEnd - kDarkHoldEnd);
    _blackLayer->setOpacity(static_cast<uint8_t>(opacity));
}

void BattleLayer::runShakeAction(float duration, float strength) {
    if (_isShaking) return;
    // The callback at the end of the sequence clears this, so a call made during a shake is
    // dropped, not queued.
    _isShaking = true;
    stopAllActions();
    runAction(eng::Sequence::create({ShakeAction::create(duration, strength),
                                     eng::CallFunc::create([this]() { _isShaking = false; })}));
}
