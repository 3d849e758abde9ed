#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "support/OffscreenCamera.h"
#include "support/TempDataDir.h"

class GameBaseLayer;
class GameBaseLayout;
class GameBaseScene;
class KelButton;
class KelLayout;
class KelUILayer;
namespace eng {
class Touch;
namespace ui {
class Widget;
}
}  // namespace eng

namespace pmtest {

// The game's own package (tables, layouts, texts, pictures) on the null back end, a running game
// scene, a new player in a fresh data directory and a game clock that moves only through advance().
// Screens are touched through the touch dispatcher as a finger would touch them.
class ScreenTest : public DataDirTest {
protected:
    ScreenTest();
    ~ScreenTest() override;
    void SetUp() override;
    void TearDown() override;

    GameBaseScene* scene() const { return _scene; }
    void frame(float dt = 1.0f / 60);
    // Frames of 0.05 s for seconds, so actions and pop-up bounces run their course.
    void frames(float seconds);
    // Moves the game clock on and lets the one-second ticks run.
    void advance(long long ms);

    // A finger down and up at a point, or at the centre of a widget.
    void tap(const eng::Vec2& at);
    void tap(eng::ui::Widget* widget);
    // One finger put down, and lifted (moved first when lifted elsewhere).
    void touchDown(const eng::Vec2& at);
    void touchUp(const eng::Vec2& at);
    static eng::Vec2 centreOf(eng::ui::Widget* widget);

    // A touch group on stage below the layer stack holding the widget (a main-menu page, as the
    // main UI layer would hold it).
    KelUILayer* onStage(eng::ui::Widget* widget);
    // A page on stage that hears the notifications and the one-second ticks, as the main UI
    // layer passes them to its current page.
    void hostPage(GameBaseLayout* page);
    // Builds the page step by step as the transition does, then hosts it; the number of steps.
    int buildAndHostPage(GameBaseLayout* page);

    size_t stackSize() const;
    GameBaseLayer* topLayer() const;
    // The widget at a ";"-separated path of names below root, one level per name.
    static eng::ui::Widget* widgetAt(eng::ui::Widget* root, const std::string& path);
    // The text of a label or the title of a button at the path.
    static std::string textAt(eng::ui::Widget* root, const std::string& path);
    static bool shownAt(eng::ui::Widget* root, const std::string& path);
    // Visible itself and in every parent up to the scene.
    static bool reallyVisible(eng::ui::Widget* widget);

    // Draws the frames from now on offscreen at 1280 x 720; shoot() keeps the last one as
    // bin/screenshots/NAME.
    void drawOffscreen();
    void shoot(const std::string& name);
    // The layout audit's findings on the frame drawn last, one a line (empty: none).
    std::string audit();

private:
    GameBaseScene* _scene = nullptr;
    std::unique_ptr<OffscreenCamera> _camera;
    long long _elapsed = 0;
    int _nextTouchId = 1;
    eng::Touch* _heldTouch = nullptr;
    GameBaseLayout* _page = nullptr;  // held by the stage
    int _pageObserver = -1;
};

// The same, drawn offscreen from the start, for the pictures kept in bin/screenshots.
class ScreenshotTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (!HasFatalFailure()) drawOffscreen();
    }
};

}  // namespace pmtest
