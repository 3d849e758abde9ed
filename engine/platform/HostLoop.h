#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Application;
class Painter;
class SdlPainter;

// How a desktop program shows the game.
struct HostOptions {
    enum class Mode { Window, Offscreen, Headless };
    Mode mode = Mode::Window;
    int width = 1280;   // frame pixels
    int height = 720;
    int frames = 0;     // stop after this many frames; 0 runs until the director ends (or the window closes)
    std::string screenshot;  // PNG of the last frame, written before stopping
    std::string title = "Pebblemarch";
    // A notch or rounded corners to keep clear of: left, top, right, bottom in frame pixels.
    int insets[4] = {0, 0, 0, 0};

    // Reads "--headless", "--offscreen", "--screenshot FILE", "--frames N", "--size WxH" and
    // "--insets L,T,R,B".
    // Without a window a run needs an end: headless and offscreen runs default to 60 frames, and
    // so does a screenshot. Options it does not know are left for the program when unknown is
    // given, else an error.
    static bool parse(int argc, char** argv, HostOptions& out, std::string& error,
                      std::function<bool(const std::string& option)> unknown = nullptr);
    static const char* usage();
};

// Drives one application on the desktop: opens the back end (a window, an offscreen frame or the
// null painter), sizes the shared view, launches the application and runs frames. In a window
// frames follow the director's animation interval in real time, mouse input becomes single
// touches and a resized window takes the frame's new size (resizeFrame); offscreen and headless frames are run back to
// back with dt equal to the animation interval, so runs are repeatable.
class HostLoop {
public:
    explicit HostLoop(HostOptions options);
    ~HostLoop();
    HostLoop(const HostLoop&) = delete;
    HostLoop& operator=(const HostLoop&) = delete;

    // Runs before every frame on the game thread (the host delivers queued platform commands there).
    void setBeforeFrame(std::function<void()> hook) { _beforeFrame = std::move(hook); }
    // The Escape key (the phone's back key).
    void setBackKeyHandler(std::function<void()> handler) { _backKey = std::move(handler); }

    // Exit status for main(): 0, or 1 when the back end, the launch or the screenshot failed.
    int run(Application& application);
    // For an application that makes itself once the frame exists (as on the phone, on the first
    // surface): launch gets the frame size in pixels and answers the live application, or null.
    int run(const std::function<Application*(int width, int height)>& launch);

    // For a program that drives the frames itself (a script): start() opens the back end and
    // launches (false when either fails), step() runs one frame of dt (in a window the events are
    // handled first), finish() writes the --screenshot file and closes; it answers as run() does.
    bool start(const std::function<Application*(int width, int height)>& launch);
    void step(float dt);
    bool saveScreenshot(const std::string& file);
    int finish();
    // Offscreen: from now on frames run on a null painter, as headless ones, and the scene is drawn
    // only for a screenshot, just before it is saved: a long script pays for the pictures it keeps.
    void drawOnlyForScreenshots();

    // The one way the frame changes size, for the window's resize event and a script alike: the
    // window or the offscreen surface takes width x height pixels, the shared view the new frame
    // size, and the launched application places its screens again. False before start(), for a size of 0
    // or less, or an offscreen surface that cannot be made (the old one stays).
    bool resizeFrame(int width, int height);

    Painter* getPainter() const { return _painter.get(); }
    unsigned long getFramesRun() const { return _framesRun; }

private:
    bool open();
    bool pumpEvents(Application& application);
    void frame(float dt);
    void close();
    void applyFrameSize(int width, int height);

    HostOptions _options;
    std::unique_ptr<Painter> _painter;
    SdlPainter* _sdlPainter = nullptr;  // the same object when the back end is SDL
    std::unique_ptr<Painter> _framePainter;  // draws the frames instead, when only screenshots are drawn
    std::function<void()> _beforeFrame;
    std::function<void()> _backKey;
    Application* _application = nullptr;
    bool _mouseDown = false;
    unsigned long _framesRun = 0;
};

}  // namespace eng
