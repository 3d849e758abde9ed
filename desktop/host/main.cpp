// pebblemarch-desktop: the game on the desktop, in a window, offscreen or headless; with --script
// it plays a script of player actions instead of running free.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Manager/AppDelegate.h"
#include "Platform/PlatformCall.h"
#include "ScriptConsole.h"
#include "activity/DesktopActivity.h"
#include "engine/platform/HostLoop.h"

namespace {
eng::Application* launch(int width, int height) {
    // As on the phone: the first surface makes the application object and launches it.
    AppDelegate::onSurfaceCreated(width, height);
    return AppDelegate::getApplication();
}

int runScript(eng::HostLoop& host, const std::string& file) {
    std::ifstream script;
    if (file != "-") {
        script.open(file);
        if (!script) {
            std::fprintf(stderr, "cannot read the script %s\n", file.c_str());
            return 2;
        }
    }
    if (!host.start(&launch)) return 1;
    ScriptConsole console({[&host](float dt) { host.step(dt); },
                           [&host](const std::string& shot, std::string& error) {
                               if (host.saveScreenshot(shot)) return true;
                               error = "no screenshot " + shot + " (it needs --offscreen or a window)";
                               return false;
                           }});
    const int status = console.runAll(file == "-" ? std::cin : script, std::cout, std::cerr);
    const int finished = host.finish();
    return status != 0 ? status : finished;
}
}  // namespace

int main(int argc, char** argv) {
    // --script is taken out first: the shared options do not know it.
    std::string scriptFile;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--script" && i + 1 < argc) {
            scriptFile = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    eng::HostOptions options;
    std::string error;
    if (!eng::HostOptions::parse(static_cast<int>(args.size()), args.data(), options, error)) {
        std::fprintf(stderr, "%s\nusage: %s %s [--script FILE|-]\n", error.c_str(), argv[0], eng::HostOptions::usage());
        return 2;
    }
    // The in-process Java side: its answers come back as commands on the game thread.
    DesktopActivity::install();
    DesktopActivity::setCommandSink(&AppDelegate::sendCommand);
    eng::HostLoop host(options);
    host.setBeforeFrame([] { DesktopActivity::deliverQueuedCommands(); });
    host.setBackKeyHandler([] { AppDelegate::sendCommand(kCommandBackKey, nullptr); });
    if (!scriptFile.empty()) return runScript(host, scriptFile);
    return host.run(&launch);
}
