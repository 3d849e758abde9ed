#include "Scenes/BattleLayer.h"

#include <algorithm>
#include <new>

#include "Battle/ShakeAction.h"
#include "Utils/VisibleRect.h"
#include "engine/core/ActionCompound.h"
#include "engine/core/Actions.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Sprite.h"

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
    _blackLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), kFieldSize.width, kFieldSize.height);
    if (!_blackLayer) return false;
    _blackLayer->retain();
    _blackLayer->setIgnoreAnchorPointForPosition(false);
    _blackLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _blackLayer->setPosition(centre);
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
    // Beyond the screen on every side, also while the screen shakes.
    _blackLayer->setContentSize(eng::Size(visible.size.width + 100, visible.size.height + 100));
}

BattleLayer::~BattleLayer() { eng::releaseAndNull(_blackLayer); }

bool BattleLayer::isBlackEffectVisible() const { return _blackLayer->getParent() != nullptr; }

void BattleLayer::setBlackEffectVisible(bool visible) {
    if (visible) {
        if (isBlackEffectVisible()) return;
        addChild(_blackLayer, 10000);
        _blackLayer->setOpacity(81);
        _blackLayer->runAction(eng::FadeTo::create(0.25f, 191));
        return;
    }
    _blackLayer->stopAllActions();
    if (isBlackEffectVisible()) _blackLayer->removeFromParent();
}

void BattleLayer::runShakeAction(float duration, float strength) {
    if (_isShaking) return;
    _isShaking = true;
    stopAllActions();
    runAction(eng::Sequence::create({ShakeAction::create(duration, strength),
                                     eng::CallFunc::create([this]() { _isShaking = false; })}));
}
