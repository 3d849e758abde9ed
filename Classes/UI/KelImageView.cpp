/*
 * Adds two separate abilities to an image. Frame animations play on a child sprite that replaces
 * the plain picture; a configuration must be set before playAnimation has anything to run.
 * Percentage bars resize or squeeze the image itself, either directly through setSizeWidthPercent
 * or step by step from update. The first setSizeWidthPercent takes the current size as the full
 * one, so the image must have its full size by then.
 */
#include "UI/KelImageView.h"

#include <algorithm>

#include "Battle/AnimationConfig.h"
#include "Battle/AnimationConfigManager.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "Utils/ViewHelper.h"

namespace {
const char* const kDelayedAnimationKey = "KelImageView.delayedAnimation";
}

eng::Ref* KelImageView::createInstance() { return create(); }

eng::ui::Widget* KelImageView::createCloneInstance() { return create(); }

bool KelImageView::init() { return eng::ui::ImageView::init(); }

KelImageView::~KelImageView() { eng::releaseAndNull(_animationConfig); }

KelImageView* KelImageView::createWithAnimationConfig(const std::string& name) {
    KelImageView* image = create();
    if (image) image->setAnimationConfigWithConfigName(name);
    return image;
}

eng::Sprite* KelImageView::animationSprite() {
    if (!_animationSprite) {
        _animationSprite = eng::Sprite::create();
        addProtectedChild(_animationSprite, -1);
        // The sprite did not exist when the size was last set, so it is centred by hand this once;
        // later size changes reach it through the override.
        onSizeChanged();
    }
    return _animationSprite;
}

void KelImageView::onSizeChanged() {
    eng::ui::ImageView::onSizeChanged();
    if (_animationSprite) {
        const eng::Size& size = getContentSize();
        _animationSprite->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    }
}

void KelImageView::setAnimationConfig(AnimationConfig* config) {
    eng::setRetained(_animationConfig, config);
    // Null just drops the held configuration: the sprite and the picture's visibility stay as they
    // are, and playAnimation then returns at once.
    if (!config) return;
    eng::SpriteFrame* first = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(config->getFirstFileName());
    eng::Sprite* sprite = animationSprite();
    // Without a cached first frame the image keeps its size, yet the plain picture is still hidden
    // below.
    if (first) {
        sprite->setSpriteFrame(first);
        setContentSizeFromContent(sprite->getContentSize());
    }
    // The sprite shows the frames; the plain picture steps aside.
    getVirtualRenderer()->setVisible(false);
}

void KelImageView::setAnimationConfigWithConfigName(const std::string& name) {
    setAnimationConfig(AnimationConfigManager::getInstance()->getAnimationConfig(name));
}

void KelImageView::playAnimation(float delay) {
    if (!_animationConfig) return;
    stopAllRenderActions();
    if (delay <= 0) {
        runRenderAction(_animationConfig->createActionWithSelf());
        return;
    }
    // A looping animation has no end, so the delay is a timer rather than part of a sequence.
    scheduleOnce([this](float) { runRenderAction(_animationConfig ? _animationConfig->createActionWithSelf() : nullptr); },
                 delay, kDelayedAnimationKey);
}

void KelImageView::playAnimationWithConfigName(const std::string& name, float delay) {
    setAnimationConfigWithConfigName(name);
    playAnimation(delay);
}

void KelImageView::playAnimationWithConfigIndex(int index, float delay) {
    setAnimationConfig(AnimationConfigManager::getInstance()->getAnimationConfigWithIndex(index));
    playAnimation(delay);
}

void KelImageView::runRenderAction(eng::Action* action) {
    // The action is null when the configuration was dropped while a delayed start was waiting;
    // nothing runs then.
    if (action) animationSprite()->runAction(action);
}

void KelImageView::stopAllRenderActions() {
    // A start still waiting is cancelled along with the running actions, or it would begin playing
    // after the stop.
    if (isScheduled(kDelayedAnimationKey)) unschedule(kDelayedAnimationKey);
    if (_animationSprite) _animationSprite->stopAllActions();
}

void KelImageView::loadTextureWithPlist(const std::string& frameName) { loadTexture(frameName); }

void KelImageView::setDisableState() { ViewHelper::setWidgetShader(this, "Gray.shader"); }

void KelImageView::setSizeWidthPercent(float percent) {
    // Measured once, because the content size shrinks with the bar: taking it anew on each call
    // would make the shares multiply.
    if (!_fullSizeKnown) {
        _fullSizeKnown = true;
        _fullSize = getContentSize();
    }
    _percentSet = true;
    _percent = percent;
    // The left cap counts twice, once for each end. With a cap of 10 and a full width of 200 the
    // smallest share is 0.1: 0.5 draws 100 wide, while 0.05 draws 20 wide at scale 0.5. A share of
    // 0 sends each positive percent to the first branch, so the division below cannot be by zero.
    const float minShare = _fullSize.width > 0 ? 2.0f * getCapInsets().origin.x / _fullSize.width : 0.0f;
    if (percent > minShare) {
        // Undoes the squeeze that an earlier, smaller percent may have left.
        setScaleX(1.0f);
        setVisible(true);
        setSize(eng::Size(_fullSize.width * std::min(percent, 1.0f), _fullSize.height));
    } else if (percent > 0) {
        setVisible(true);
        setSize(eng::Size(_fullSize.width * minShare, _fullSize.height));
        setScaleX(percent / minShare);
    } else {
        setVisible(false);
    }
}

void KelImageView::startPercentChangeAction() {
    // Reaching a limit does not end the change: update goes on holding the value there until
    // stopPercentChangeAction is called.
    _percentChanging = true;
    scheduleUpdate();
}

void KelImageView::startPercentChangeFromTo(float from, float to, float seconds) {
    // Sorted so that a falling bar works too: from 1 to 0.25 in 3 seconds gives the range 0.25 to
    // 1 and a speed of -0.25.
    _minPercent = std::min(from, to);
    _maxPercent = std::max(from, to);
    _percentChangeSpeed = seconds > 0 ? (to - from) / seconds : 0.0f;
    if (_percentChangeType == 0) {
        setScaleX(from);
    } else {
        setSizeWidthPercent(from);
    }
    startPercentChangeAction();
}

void KelImageView::stopPercentChangeAction() {
    _percentChanging = false;
    unscheduleUpdate();
}

void KelImageView::update(float dt) {
    if (!_percentChanging) return;
    if (_percentChangeType == 0) {
        setScaleX(std::clamp(getScaleX() + dt * _percentChangeSpeed, _minPercent, _maxPercent));
    } else {
        // Steps from the stored percent, not from the drawn width, which is capped at the full
        // size and stops at the smallest share. std::clamp needs the minimum to be no greater than
        // the maximum.
        setSizeWidthPercent(std::clamp(_percent + dt * _percentChangeSpeed, _minPercent, _maxPercent));
    }
}

// The schedule pauses off stage by itself and resumes here; the bar's share is laid out again.
void KelImageView::onEnter() {
    eng::ui::ImageView::onEnter();
    // An image never used as a bar is left alone; otherwise its size would be taken as full and
    // its x scale reset.
    if (_percentSet) setSizeWidthPercent(_percent);
}

void KelImageView::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::ImageView::copySpecialProperties(model);
    auto* image = dynamic_cast<KelImageView*>(model);
    if (!image) return;
    // The full size goes along so that the clone of a half-empty bar measures against the whole
    // width, not the shrunken one. The animation configuration and the running change are not
    // copied; the clone has to be started itself.
    _fullSizeKnown = image->_fullSizeKnown;
    _fullSize = image->_fullSize;
    _percentSet = image->_percentSet;
    _percent = image->_percent;
    _minPercent = image->_minPercent;
    _maxPercent = image->_maxPercent;
    _percentChangeSpeed = image->_percentChangeSpeed;
    _percentChangeType = image->_percentChangeType;
}
