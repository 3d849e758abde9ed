// pebblemarch-desktop: the game on the desktop, in a window, offscreen or headless.
#include <cstdio>
#include <string>

#include "Manager/AppDelegate.h"
#include "activity/DesktopActivity.h"
#include "engine/platform/HostLoop.h"

namespace {
constexpr int kCommandBackKey = 2;
}

int main(int argc, char** argv) {
    eng::HostOptions options;
    std::string error;
    if (!eng::HostOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\nusage: %s %s\n", error.c_str(), argv[0], eng::HostOptions::usage());
        return 2;
    }
    // The in-process Java side: its answers come back as commands on the game thread.
    DesktopActivity::install();
    DesktopActivity::setCommandSink(&AppDelegate::sendCommand);
    eng::HostLoop host(options);
    host.setBeforeFrame([] { DesktopActivity::deliverQueuedCommands(); });
    host.setBackKeyHandler([] { AppDelegate::sendCommand(kCommandBackKey, nullptr); });
    return host.run([](int width, int height) -> eng::Application* {
        // As on the phone: the first surface makes the application object and launches it.
        AppDelegate::onSurfaceCreated(width, height);
        return AppDelegate::getApplication();
    });
}
