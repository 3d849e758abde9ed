#include "UI/KelImageView.h"

#include <algorithm>

#include "UI/Trigger/TInfo.h"
#include "Utils/ViewHelper.h"

namespace {
const TInfo registration("KelImageView", &KelImageView::createInstance);
}

eng::Ref* KelImageView::createInstance() { return create(); }

eng::ui::Widget* KelImageView::createCloneInstance() { return create(); }

bool KelImageView::init() { return eng::ui::ImageView::init(); }

void KelImageView::loadTextureWithPlist(const std::string& frameName) { loadTexture(frameName); }

void KelImageView::setDisableState() { ViewHelper::setWidgetShader(this, "Gray.shader"); }

void KelImageView::setSizeWidthPercent(float percent) {
    if (!_fullSizeKnown) {
        _fullSizeKnown = true;
        _fullSize = getContentSize();
    }
    _percentSet = true;
    _percent = percent;
    const float minShare = _fullSize.width > 0 ? 2.0f * getCapInsets().origin.x / _fullSize.width : 0.0f;
    if (percent > minShare) {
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
    _percentChanging = true;
    scheduleUpdate();
}

void KelImageView::startPercentChangeFromTo(float from, float to, float seconds) {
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
        setSizeWidthPercent(std::clamp(_percent + dt * _percentChangeSpeed, _minPercent, _maxPercent));
    }
}

// The schedule pauses off stage by itself and resumes here; the bar's share is laid out again.
void KelImageView::onEnter() {
    eng::ui::ImageView::onEnter();
    if (_percentSet) setSizeWidthPercent(_percent);
}

void KelImageView::copySpecialProperties(eng::ui::Widget* model) {
    eng::ui::ImageView::copySpecialProperties(model);
    auto* image = dynamic_cast<KelImageView*>(model);
    if (!image) return;
    _fullSizeKnown = image->_fullSizeKnown;
    _fullSize = image->_fullSize;
    _percentSet = image->_percentSet;
    _percent = image->_percent;
    _minPercent = image->_minPercent;
    _maxPercent = image->_maxPercent;
    _percentChangeSpeed = image->_percentChangeSpeed;
    _percentChangeType = image->_percentChangeType;
}
