#include "Scenes/TipManager.h"

#include "Scenes/TipContentExtra.h"
#include "Scenes/TipPanel.h"
#include "Utils/Utils.h"
#include "Utils/VisibleRect.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {

TipManager* instance = nullptr;

// Above every stacked layer and its mask.
constexpr int kTipZOrder = 3000;

// Fade-in end, hold end, fade-out end (seconds), rise (points), background opacity cap.
struct TipTiming {
    float fadeIn, hold, fadeOut, rise;
    unsigned char cap;
};
// Kind 1 starts 0.6 x 130 = 78 points below its rest height and ends 65 above it.
constexpr TipTiming kKind1{0.6f, 1.6f, 2.3f, 130.0f, 204};
constexpr TipTiming kKind3{0.4f, 1.0f, 1.4f, 80.0f, 153};
constexpr float kKind2Hold = 1.5f, kKind2End = 3.0f;

// A tip stands this far below the top of the screen: in battle under the HUD's top row and above
// the lane and its heroes, in the menu under the top bar and above a dialog's title, so it hides
// neither the fight, a button nor what a dialog asks.
constexpr float kTipTop = 100.0f;

unsigned char truncated(float value) { return static_cast<unsigned char>(static_cast<int>(value)); }

}  // namespace

TipManager* TipManager::getInstance() {
    if (!instance) {
        instance = new TipManager();
        instance->init();
    }
    return instance;
}

void TipManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool TipManager::init() {
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
    return true;
}

TipManager::~TipManager() {
    // The scheduled lambda captures this, so it must be gone before the object is.
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    if (_panel && _panel->getParent()) _panel->removeFromParent();
    eng::releaseAndNull(_panel);
}

void TipManager::showTip(const std::string& text, int kind, TipContentExtra* extra) {
    if (text.empty()) return;
    _kind = kind;
    if (!_panel) {
        _panel = TipPanel::create();
        if (!_panel) return;
        _panel->retain();
    }
    if (!_panel->getParent()) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return;
        scene->addChild(_panel, kTipZOrder);
    }
    _panel->setContent(text, extra);
    const eng::Size& size = _panel->getContentSize();
    _panel->setPosition(eng::Vec2(VisibleRect::center().x - size.width / 2, baseY()));
    _elapsed = 0;
    applyFrame();
}

void TipManager::showTipWithStrKey(const std::string& key, int kind) { showTip(Utils::getString(key), kind, nullptr); }

void TipManager::hideTip() {
    if (_panel && _panel->getParent()) _panel->removeFromParent();
}

void TipManager::update(float dt) {
    if (!_panel || !_panel->getParent()) return;
    float scale = eng::Director::getInstance()->getScheduler()->getTimeScale();
    // The scheduler's dt is already multiplied by the time scale, so dividing gives real time:
    // 0.032 at scale 2 counts as 0.016. A scale of zero is not divided by.
    _elapsed += scale > 0 ? dt / scale : dt;
    if (!applyFrame()) hideTip();
}


float TipManager::baseY() const {
    const float height = _panel->getContentSize().height;
    const float y = VisibleRect::top().y - kTipTop - height;
    return static_cast<float>(static_cast<int>(y));
}

bool TipManager::applyFrame() {
    const float e = _elapsed;
    if (_kind == 2) {
        if (e < kKind2Hold) {
            _panel->setOpacity(255, 255);
        } else if (e < kKind2End) {
            _panel->setOpacity(truncated((kKind2End - e) * 255 / (kKind2End - kKind2Hold)), 255);
        } else {
            return false;
        }
        return true;
    }
    if (_kind != 1 && _kind != 3) {
        _panel->setOpacity(255, 255);
        return true;
    }
    const TipTiming& t = _kind == 1 ? kKind1 : kKind3;
    const float base = baseY();
    if (e < t.fadeIn) {
        _panel->setOpacity(truncated(e / t.fadeIn * 255), t.cap);
        _panel->setPositionY(base - (t.fadeIn - e) * t.rise);
    } else if (e < t.hold) {
        _panel->setOpacity(255, t.cap);
        _panel->setPositionY(base);
    } else if (e < t.fadeOut) {
        _panel->setOpacity(truncated((t.fadeOut - e) * 255 / (t.fadeOut - t.hold)), t.cap);
        _panel->setPositionY(base + (e - t.hold) / (t.fadeOut - t.hold) * t.rise * 0.5f);
    } else {
        return false;
    }
    return true;
}
