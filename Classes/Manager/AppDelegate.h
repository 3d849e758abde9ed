#pragma once
#include "engine/platform/Application.h"

// The application object the engine drives: starts the game on the first GL surface and answers
// the trips to the background and back. It holds no state; exactly one is made per process.
class AppDelegate : public eng::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    // The renderer's GL surface was created with this size in pixels. The first time: the frame
    // size, the application object and the launch. Later (a lost GL context): the engine's GL-side
    // state is made again; no second application, no scene rebuilt, no game state changed.
    static void onSurfaceCreated(int width, int height);
    // The one application object; null before the first surface.
    static AppDelegate* getApplication();
    // How many application objects were ever made (1 once the game runs).
    static int getCreatedCount();

    // A command from the Java side for the running scene: its onCommand result, or -1 without a
    // running scene (the command is dropped). A null text reaches onCommand as null.
    static int sendCommand(int command, const char* text);

protected:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationScreenSizeChanged(int width, int height) override;
};
