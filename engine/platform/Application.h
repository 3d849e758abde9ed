#pragma once

namespace eng {

// The application object a game derives from. Exactly one exists at a time; the host creates it,
// calls run() once to launch, and reports the trips to the background and back.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // Calls the launch hook, once; later calls answer what the first one did.
    bool run();
    bool isLaunched() const { return _launched; }

    // The host's view of the process: each hook runs only on a real change of state, so a
    // repeated notice from the platform is harmless.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }
    // The frame took a new size (a resized window, a turned or folded phone): the view already
    // holds it; the application places its screens again. Nothing before the launch.
    void screenSizeChanged(int width, int height);

protected:
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationScreenSizeChanged(int width, int height) {}

private:
    bool _launched = false;
    bool _launchResult = false;
    bool _inBackground = false;
};

}  // namespace eng
