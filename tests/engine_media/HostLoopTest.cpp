#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/input/Touch.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostLoop.h"
#include "support/TempDataDir.h"

#include <SDL.h>

namespace {

// One command line and its expected result. When ok is false the mode, frames and width are
// placeholders that are not compared.
struct Parsed {
    std::vector<std::string> args;
    bool ok;
    eng::HostOptions::Mode mode;
    int frames;
    int width;
};

TEST(HostOptionsTest, ReadsModesSizesAndFrameCounts) {
    using Mode = eng::HostOptions::Mode;
    // Frames default to 0 in a plain window run but to 60 when headless or when a screenshot is
    // asked for. An explicit 0 is refused, and so is a screenshot in headless mode.
    const Parsed cases[] = {
        {{}, true, Mode::Window, 0, 1280},
        {{"--headless"}, true, Mode::Headless, 60, 1280},
        {{"--offscreen", "--frames", "5", "--size", "800x600"}, true, Mode::Offscreen, 5, 800},
        {{"--screenshot", "a.png"}, true, Mode::Window, 60, 1280},
        {{"--headless", "--screenshot", "a.png"}, false, Mode::Headless, 0, 0},
        {{"--frames", "0"}, false, Mode::Window, 0, 0},
        {{"--size", "800"}, false, Mode::Window, 0, 0},
        {{"--frames"}, false, Mode::Window, 0, 0},
        {{"--what"}, false, Mode::Window, 0, 0},
    };
    for (const Parsed& c : cases) {
        // The first entry is the program name, as in main. The others point into the strings of
        // c.args, which outlive the parse call, and no null entry follows them, so the count alone
        // bounds the list.
        std::vector<char*> argv = {const_cast<char*>("host")};
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        eng::HostOptions options;
        std::string error;
        const bool ok = eng::HostOptions::parse(static_cast<int>(argv.size()), argv.data(), options, error);
        // Shows just the first argument, so both cases that begin with --headless are reported as
        // "--headless...".
        const std::string label = c.args.empty() ? "(none)" : c.args[0] + "...";
        ASSERT_EQ(ok, c.ok) << label << " " << error;
        if (!ok) {
            EXPECT_FALSE(error.empty()) << label;
            continue;
        }
        EXPECT_EQ(options.mode, c.mode) << label;
        EXPECT_EQ(options.frames, c.frames) << label;
        EXPECT_EQ(options.width, c.width) << label;
    }
}

TEST(HostOptionsTest, ReadsTheSafeAreaInsets) {
    const struct {
        const char* value;
        bool ok;
        int left, top, right, bottom;
    } cases[] = {{"80,0,40,12", true, 80, 0, 40, 12}, {"1,2,3", false}, {"1,2,3,4,5", false},
                 {"1,-2,3,4", false},                 {"a,0,0,0", false}, {"1,,3,4", false}};
    for (const auto& c : cases) {
        char* argv[] = {const_cast<char*>("host"), const_cast<char*>("--insets"), const_cast<char*>(c.value)};
        eng::HostOptions options;
        std::string error;
        ASSERT_EQ(eng::HostOptions::parse(3, argv, options, error), c.ok) << c.value;
        if (!c.ok) continue;
        EXPECT_EQ(options.insets[0], c.left);
        EXPECT_EQ(options.insets[1], c.top);
        EXPECT_EQ(options.insets[2], c.right);
        EXPECT_EQ(options.insets[3], c.bottom);
    }
}

// Counts its hooks and shows a red stage.
class CountingApplication : public eng::Application {
public:
    bool launches = true;
    eng::ResolutionPolicy policy = eng::ResolutionPolicy::FixedWidth;
    int launched = 0, background = 0, foreground = 0;
    std::vector<std::string> resizes;

protected:
    bool applicationDidFinishLaunching() override {
        ++launched;
        if (!launches) return false;
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, policy);
        eng::Scene* scene = eng::Scene::create();
        stage = eng::LayerColor::create(eng::Color4B(255, 0, 0, 255));
        scene->addChild(stage);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    // A full-screen stage follows the frame, as the game's screens do.
    void applicationScreenSizeChanged(int width, int height) override {
        resizes.push_back(std::to_string(width) + "x" + std::to_string(height));
        stage->setContentSize(eng::Director::getInstance()->getVisibleSize());
    }
    eng::LayerColor* stage = nullptr;
};

class HostLoopTest : public ::testing::Test {
protected:
    void SetUp() override { mediatest::setOffscreenHints(); }
    // The host and application are locals of the test body and are already gone when this runs.
    // Destroying both singletons keeps one test's scene and view size out of the next.
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
    }
};

TEST_F(HostLoopTest, HeadlessRunLaunchesOnceAndRunsTheFramesAsked) {
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Headless;
    options.frames = 7;
    eng::HostLoop host(options);
    int before = 0;
    host.setBeforeFrame([&] { ++before; });
    CountingApplication application;
    // Constructing an application is enough to make it the current instance; no launch is needed.
    EXPECT_EQ(eng::Application::getInstance(), &application);
    EXPECT_EQ(host.run(application), 0);
    EXPECT_EQ(application.launched, 1);
    // The frame count and the callback count must agree: the callback runs once per frame, the
    // first included.
    EXPECT_EQ(host.getFramesRun(), 7u);
    EXPECT_EQ(before, 7);
    EXPECT_TRUE(application.run());  // launching again only repeats the answer
    EXPECT_EQ(application.launched, 1);
}

TEST_F(HostLoopTest, AFailedLaunchRunsNoFrames) {
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Headless;
    eng::HostLoop host(options);
    CountingApplication application;
    // Must be set before run, since the launch hook reads it.
    application.launches = false;
    EXPECT_EQ(host.run(application), 1);
    EXPECT_EQ(host.getFramesRun(), 0u);
}

TEST_F(HostLoopTest, OffscreenScreenshotShowsTheStageAtTheFrameSize) {
    pmtest::TempDir dir;
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Offscreen;
    options.width = 640;
    options.height = 480;
    options.frames = 3;
    options.screenshot = dir.file("shot.png");
    eng::HostLoop host(options);
    CountingApplication application;
    ASSERT_EQ(host.run(application), 0);
    eng::Image shot;
    // The host writes the picture during run, so the file can be read only after run has returned.
    ASSERT_TRUE(eng::loadImageFile(options.screenshot, shot));
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    // 4:3 under fixed width shows more than 720 points of height; the colour layer fills it all.
    EXPECT_EQ(mediatest::pixelAt(shot, 320, 2), eng::Color4B(255, 0, 0, 255));
    // 640 pixels show 1280 points, a scale of 0.5, so 480 pixels show 960 points. A layer just 720
    // points high would cover 360 rows and could not reach both row 2 and row 477.
    EXPECT_EQ(mediatest::pixelAt(shot, 320, 477), eng::Color4B(255, 0, 0, 255));
}

// A script's "size" and a window's resize take one road: the frame, the view and the application.
TEST_F(HostLoopTest, ResizingTheFrameMeasuresTheViewAgainAndTellsTheApplication) {
    pmtest::TempDir dir;
    for (auto mode : {eng::HostOptions::Mode::Offscreen, eng::HostOptions::Mode::Headless}) {
        eng::HostOptions options;
        options.mode = mode;
        eng::HostLoop host(options);
        CountingApplication application;
        application.policy = eng::ResolutionPolicy::Expand;
        EXPECT_FALSE(host.resizeFrame(2400, 1080));  // nothing launched yet: no frame to resize
        ASSERT_TRUE(host.start([&](int, int) { return &application; }));
        host.step(1.0f / 60);
        EXPECT_FALSE(host.resizeFrame(0, 1080));
        ASSERT_TRUE(host.resizeFrame(2400, 1080));
        EXPECT_TRUE(host.resizeFrame(2400, 1080));  // the same size again changes nothing
        host.step(1.0f / 60);
        EXPECT_EQ(application.resizes, std::vector<std::string>{"2400x1080"});
        EXPECT_EQ(eng::GLView::getInstance()->getVisibleSize(), eng::Size(1600, 720));
        if (mode == eng::HostOptions::Mode::Offscreen) {
            ASSERT_TRUE(host.saveScreenshot(dir.file("wide.png")));
            eng::Image shot;
            ASSERT_TRUE(eng::loadImageFile(dir.file("wide.png"), shot));
            EXPECT_EQ(shot.width, 2400);
            EXPECT_EQ(shot.height, 1080);
            EXPECT_EQ(mediatest::pixelAt(shot, 2398, 1078), eng::Color4B(255, 0, 0, 255));
        }
        EXPECT_EQ(host.finish(), 0);
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
    }
}

// A long script keeps a few pictures: its frames go to a null painter and the scene is drawn only
// when a screenshot is saved, as it stands then.
TEST_F(HostLoopTest, DrawingOnlyForScreenshotsPaintsTheSceneAsItStandsWhenOneIsSaved) {
    pmtest::TempDir dir;
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Offscreen;
    // 320x180 has the 16:9 shape of the 1280x720 design, so pixel (160, 90) is the middle of the
    // stage.
    options.width = 320;
    options.height = 180;
    eng::HostLoop host(options);
    CountingApplication application;
    // Here the host is driven by hand with start, step and finish instead of run, so that the test
    // can look at the painters between frames. The application comes from a callback rather than
    // as an argument.
    ASSERT_TRUE(host.start([&application](int, int) { return &application; }));
    host.drawOnlyForScreenshots();
    for (int i = 0; i < 3; ++i) host.step(1.0f / 60);
    EXPECT_NE(eng::Director::getInstance()->getPainter(), host.getPainter());
    eng::Image untouched;
    // Reads the host's own painter, which the three steps above must not have touched; red here
    // would mean that a frame had reached it.
    ASSERT_TRUE(host.getPainter()->readPixels(untouched));
    EXPECT_NE(mediatest::pixelAt(untouched, 160, 90), eng::Color4B(255, 0, 0, 255)) << "no frame was painted";

    // The unchecked cast relies on CountingApplication adding its colour layer as the first child
    // of the scene.
    auto* layer = static_cast<eng::LayerColor*>(eng::Director::getInstance()->getRunningScene()->getChildren().at(0));
    // Changed after the last step, so blue in the saved file can only come from a drawing made
    // during saveScreenshot, not from an earlier frame.
    layer->setColor(eng::Color3B(0, 0, 255));
    ASSERT_TRUE(host.saveScreenshot(dir.file("shot.png")));
    eng::Image shot;
    ASSERT_TRUE(eng::loadImageFile(dir.file("shot.png"), shot));
    EXPECT_EQ(mediatest::pixelAt(shot, 160, 90), eng::Color4B(0, 0, 255, 255));
    EXPECT_NE(eng::Director::getInstance()->getPainter(), host.getPainter()) << "frames stay on the null painter";
    EXPECT_EQ(host.finish(), 0);
}

TEST_F(HostLoopTest, BackgroundAndForegroundHooksRunOnlyOnChanges) {
    CountingApplication application;
    application.enterBackground();  // not launched yet: nothing to tell
    EXPECT_EQ(application.background, 0);
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Headless;
    options.frames = 1;
    eng::HostLoop host(options);
    ASSERT_EQ(host.run(application), 0);
    // A launched application already counts as being in the foreground, so this call changes
    // nothing. Of the five calls, just the first enterBackground and the enterForeground after it
    // are changes, which gives one hook call of each kind.
    application.enterForeground();
    application.enterBackground();
    application.enterBackground();
    application.enterForeground();
    application.enterForeground();
    EXPECT_EQ(application.background, 1);
    EXPECT_EQ(application.foreground, 1);
    EXPECT_FALSE(application.isInBackground());
}

// Writes every touch it is given, in design points.
class TouchLog : public eng::Layer {
public:
    ENG_CREATE_FUNC(TouchLog)
    std::vector<std::string>* log = nullptr;

    // Returning true claims the touch; the moves and the end that follow are then delivered to
    // this layer.
    bool onTouchBegan(eng::Touch* touch) override { return write("began", touch); }
    void onTouchMoved(eng::Touch* touch) override { write("moved", touch); }
    void onTouchEnded(eng::Touch* touch) override { write("ended", touch); }

private:
    // The casts drop the fraction, so 640.0 is logged as 640. The constant true lets onTouchBegan
    // pass the result straight on. log is used unchecked and must be set before the first touch
    // arrives.
    bool write(const char* what, eng::Touch* touch) {
        const eng::Vec2 at = touch->getLocation();
        log->push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + "," +
                       std::to_string(static_cast<int>(at.y)));
        return true;
    }
};

class TouchApplication : public eng::Application {
public:
    std::vector<std::string> touches;

protected:
    bool applicationDidFinishLaunching() override {
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
        eng::Scene* scene = eng::Scene::create();
        TouchLog* layer = TouchLog::create();
        // The log lives in the application, so the layer must get no touches once the application
        // is gone.
        layer->log = &touches;
        layer->setTouchMode(eng::TouchMode::OneByOne);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Queues a mouse event as if the user had made it. SDL_Event is a union, so the type decides which
// member is filled. The rest stays zero, including the button state of a motion event, so a move
// does not itself say that a button is held.
void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

TEST_F(HostLoopTest, WindowTurnsTheMouseIntoTouchesAndKeepsTheWidthWhenResized) {
    // Replaces the video driver for window mode, so a real SDL window is created and resized
    // without a display. The hint is process-wide and has to be set before the host is built.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    eng::HostOptions options;
    options.frames = 6;
    eng::HostLoop host(options);
    TouchApplication application;
    eng::Size resizedVisible;
    int frame = 0;
    host.setBeforeFrame([&] {
        ++frame;
        if (frame == 2) {
            // The design has y up and is 720 points high, so window y 180 becomes 720 - 180 = 540,
            // and 190 becomes 530. In a 1280-pixel window x is unchanged.
            pushMouse(SDL_MOUSEBUTTONDOWN, 640, 180);  // window pixels, y down
            pushMouse(SDL_MOUSEMOTION, 650, 190);
            pushMouse(SDL_MOUSEBUTTONUP, 650, 190);
            pushMouse(SDL_MOUSEMOTION, 10, 10);  // no button down: no touch
        }
        // The cast holds because the window-mode painter is an SdlPainter. The new size is read
        // two frames later, which gives the loop time to handle the resize.
        if (frame == 3) SDL_SetWindowSize(static_cast<eng::SdlPainter*>(host.getPainter())->getWindow(), 960, 720);
        if (frame == 5) resizedVisible = eng::GLView::getInstance()->getVisibleSize();
    });
    ASSERT_EQ(host.run(application), 0);
    EXPECT_EQ(application.touches, (std::vector<std::string>{"began 640,540", "moved 650,530", "ended 650,530"}));
    // 960 pixels for 1280 points is a scale of 0.75, so the 720 pixels of height show 960 points.
    EXPECT_EQ(resizedVisible, eng::Size(1280, 960));
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
}

}  // namespace
