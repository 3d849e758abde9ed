#include "support/ScreenFixture.h"

#include <cstdlib>
#include <filesystem>

#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Manager/NotificationManager.h"
#include "Scenes/GameBaseLayout.h"
#include "Platform/PlatformCall.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameBaseScene.h"
#include "Scenes/TipManager.h"
#include "UI/KelButton.h"
#include "UI/KelGUIReader.h"
#include "UI/KelLabel.h"
#include "UI/KelLabelBMFont.h"
#include "UI/KelUILayer.h"
#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/ui/Widget.h"

namespace pmtest {

namespace {
// Day 1 of a device that has been on for a while, so timers never start at zero.
constexpr long long kStartElapsed = 86400000LL;
constexpr long long kStartWall = 1700000000000LL;
}  // namespace

ScreenTest::ScreenTest() = default;
ScreenTest::~ScreenTest() = default;

void ScreenTest::SetUp() {
    DataDirTest::SetUp();
    // A screen test without the screens tests nothing: a missing package is a failure.
    ASSERT_TRUE(std::filesystem::exists(builtPackageDir() + "/studio/ItemBuyOrUseLayer.csb"))
        << "the package is not built in " << builtPackageDir();
    setenv("PEBBLEMARCH_PACKAGE_DIR", builtPackageDir().c_str(), 1);
    DesktopActivity::setQuiet(true);
    _elapsed = kStartElapsed;
    DesktopActivity::setElapsedRealtimeForTest(_elapsed);
    PlatformCall::setClientTimeForTest(kStartWall);
    eng::FileUtils::getInstance()->addSearchPath("studio");
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getInstance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
    _scene = GameBaseScene::create();
    director->runWithScene(_scene);
    frame(0);
    GlobalManager::getInstance()->resumeUpdate();
    // As at start-up: the Java side's answers reach the player state.
    PlayerInfo::installCommandHandlers();
}

void ScreenTest::TearDown() {
    if (_pageObserver >= 0) NotificationManager::removeObserver(_pageObserver);
    _pageObserver = -1;
    _page = nullptr;
    if (_heldTouch) _heldTouch->release();
    _heldTouch = nullptr;
    TipManager::destroyInstance();
    _camera.reset();
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
    KelGUIReader::purge();
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    DesktopActivity::setElapsedRealtimeForTest(-1);
    DataDirTest::TearDown();
}

void ScreenTest::frame(float dt) { eng::Director::getInstance()->mainLoop(dt); }

void ScreenTest::frames(float seconds) {
    // The small slack absorbs float rounding, so 0.3 gives six frames and not seven. Other
    // durations round up: 0.12 gives three frames.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) frame(0.05f);
}

// Both clocks move by the same amount: advance(60000) on a new fixture sets the elapsed time to
// 86460000 and the wall clock to 1700000060000. They are set before the frames run, so the frames
// see the new time. However large ms is, the page gets a single refresh1s().
void ScreenTest::advance(long long ms) {
    _elapsed += ms;
    DesktopActivity::setElapsedRealtimeForTest(_elapsed);
    PlatformCall::setClientTimeForTest(kStartWall + (_elapsed - kStartElapsed));
    GlobalManager::getInstance()->getGameTime(true);
    frame(1.0f);
    frame(0.05f);
    if (_page) _page->refresh1s();
}

void ScreenTest::touchDown(const eng::Vec2& at) {
    // Only one finger is held at a time, so one that is still down is first moved to the new point
    // and lifted there.
    if (_heldTouch) touchUp(at);
    _heldTouch = eng::Touch::create(_nextTouchId++, at);
    // Retained because the touch has to survive the frames between down and up; touchUp() or
    // TearDown() releases it.
    _heldTouch->retain();
    eng::Director::getInstance()->getTouchDispatcher()->touchesBegan({_heldTouch});
}

void ScreenTest::touchUp(const eng::Vec2& at) {
    // Lifting with no finger down does nothing.
    if (!_heldTouch) return;
    if (at != _heldTouch->getLocation()) {
        _heldTouch->moveTo(at);
        eng::Director::getInstance()->getTouchDispatcher()->touchesMoved({_heldTouch});
    }
    eng::Director::getInstance()->getTouchDispatcher()->touchesEnded({_heldTouch});
    _heldTouch->release();
    _heldTouch = nullptr;
}

// Uses a touch of its own with a fresh id, so a finger held by touchDown() stays down. Began and
// ended are sent with no frame between them, and the frame afterwards lets the result of the tap
// take effect.
void ScreenTest::tap(const eng::Vec2& at) {
    eng::TouchDispatcher* dispatcher = eng::Director::getInstance()->getTouchDispatcher();
    eng::Touch* touch = eng::Touch::create(_nextTouchId++, at);
    touch->retain();
    dispatcher->touchesBegan({touch});
    dispatcher->touchesEnded({touch});
    touch->release();
    frame(0.05f);
}

void ScreenTest::tap(eng::ui::Widget* widget) {
    // Callers pass the result of a lookup or a dynamic_cast directly, so a missing widget fails
    // here. The assertion leaves only this function; the calling test goes on.
    ASSERT_NE(widget, nullptr);
    tap(centreOf(widget));
}

eng::Vec2 ScreenTest::centreOf(eng::ui::Widget* widget) {
    // The middle is taken in the widget's own coordinates and then converted: a 100 x 50 widget is
    // touched at its local point (50, 25).
    const eng::Size& size = widget->getContentSize();
    return widget->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

KelUILayer* ScreenTest::onStage(eng::ui::Widget* widget) {
    KelUILayer* group = KelUILayer::create();
    group->setTouchMode(eng::TouchMode::OneByOne);
    group->addWidget(widget);
    _scene->addChild(group);
    group->setTouchEnabled(true);
    return group;
}

void ScreenTest::hostPage(GameBaseLayout* page) {
    onStage(page);
    _page = page;
    // One page and one observer id are remembered, and TearDown() removes just that observer, so
    // call this once per test.
    _pageObserver = NotificationManager::addObserver([this](int code, eng::Ref* object) {
        if (_page) _page->onNotify(code, object);
    });
}

int ScreenTest::buildAndHostPage(GameBaseLayout* page) {
    int steps = 0;
    // The cap of 1000 steps keeps a page that never reports itself finished from hanging the test
    // run.
    while (page && !page->getLazyInitFinshed() && steps < 1000) {
        page->lazyInit();
        ++steps;
    }
    hostPage(page);
    frame();
    return steps;
}

size_t ScreenTest::stackSize() const { return GlobalManager::getInstance()->getLayerArray().size(); }

GameBaseLayer* ScreenTest::topLayer() const {
    const auto& layers = GlobalManager::getInstance()->getLayerArray();
    return layers.empty() ? nullptr : layers.back();
}

// For "btn_claim;img_red_dot" the first separator is at 9, so "btn_claim" is looked up and start
// becomes 10; no separator follows, so "img_red_dot" is the last name. A name that is not found
// makes widget null, which ends the loop and is returned.
eng::ui::Widget* ScreenTest::widgetAt(eng::ui::Widget* root, const std::string& path) {
    eng::ui::Widget* widget = root;
    size_t start = 0;
    while (widget && start <= path.size()) {
        const size_t split = path.find(';', start);
        const std::string name = path.substr(start, split == std::string::npos ? std::string::npos : split - start);
        widget = widget->getChildWidgetByName(name);
        if (split == std::string::npos) break;
        start = split + 1;
    }
    return widget;
}

std::string ScreenTest::textAt(eng::ui::Widget* root, const std::string& path) {
    eng::ui::Widget* widget = widgetAt(root, path);
    if (auto* bitmap = dynamic_cast<KelLabelBMFont*>(widget)) return bitmap->getStringValue();
    if (auto* label = dynamic_cast<KelLabel*>(widget)) return label->getStringValue();
    if (auto* button = dynamic_cast<KelButton*>(widget)) {
        // A bitmap font title is read from its label; other buttons answer with their title text.
        if (auto* title = dynamic_cast<KelLabelBMFont*>(button->getTitleLabel())) return title->getStringValue();
        return button->getTitleText();
    }
    // A readable marker is returned for a missing widget or one without text, so a failed
    // comparison names the path.
    return "<no label at " + path + ">";
}

bool ScreenTest::shownAt(eng::ui::Widget* root, const std::string& path) {
    eng::ui::Widget* widget = widgetAt(root, path);
    // Only the widget's own flag counts here, not its parents'. A widget that is not found counts
    // as not shown.
    return widget && widget->isVisible();
}

bool ScreenTest::reallyVisible(eng::ui::Widget* widget) {
    for (eng::Node* node = widget; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return widget != nullptr;
}

void ScreenTest::drawOffscreen() {
    _camera = std::make_unique<OffscreenCamera>();
    // The scene must already exist, so this runs after SetUp(). Order -10 puts the colour behind
    // children added at the default order.
    ASSERT_TRUE(_camera->ready());
    // The main menu's own background stands behind the screens.
    _scene->addChild(eng::LayerColor::create(eng::Color4B(38, 52, 74, 255)), -10);
}

void ScreenTest::shoot(const std::string& name) {
    ASSERT_TRUE(_camera) << "drawOffscreen first";
    // A frame is drawn first, so changes made since the last one are in the picture; it also moves
    // actions on by 0.05 s.
    frame(0.05f);
    _camera->shoot(name);
}

std::string ScreenTest::audit() { return _camera ? _camera->audit() : "drawOffscreen first"; }

}  // namespace pmtest
