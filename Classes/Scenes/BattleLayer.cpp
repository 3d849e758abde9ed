/*
 * Builds the battlefield backdrop and owns one black overlay, which is attached to darken the
 * field and detached to clear it. Having a parent is the overlay's whole visibility state, so
 * there is no separate flag to keep in step. Shakes run as actions on the layer itself, one at a
 * time.
 */
#include "Scenes/BattleLayer.h"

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

bool BattleLayer::init() {
    if (!GameBaseLayer::init()) return false;
    setTouchEnabled(true);
    eng::Vec2 centre = VisibleRect::center();
    eng::Sprite* background = eng::Sprite::create("studio/scene/battle_scene_bg.jpg");
    if (background) {
        background->setPosition(centre);
        addChild(background, -1);
    }
    _blackLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), 1500.0f, 1500.0f);
    if (!_blackLayer) return false;
    // This extra reference keeps the overlay alive while it has no parent; the destructor gives it
    // back.
    _blackLayer->retain();
    _blackLayer->setIgnoreAnchorPointForPosition(false);
    _blackLayer->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _blackLayer->setPosition(centre);
    return true;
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
    // Ending the fade here lets the next showing start again from 81 without an older fade still
    // running.
    _blackLayer->stopAllActions();
    if (isBlackEffectVisible()) _blackLayer->removeFromParent();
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
