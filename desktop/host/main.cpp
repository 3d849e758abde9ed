// pebblemarch-desktop: the game on the desktop, in a window, offscreen or headless; with --script
// it plays a script of player actions instead of running free.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "Manager/AppDelegate.h"
#include "Platform/PlatformCall.h"
#include "ScriptConsole.h"
#include "activity/DesktopActivity.h"
#include "activity/ScriptClock.h"
#include "engine/core/Director.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostLoop.h"
#include "engine/render/Painter.h"

namespace {
eng::Application* launch(int width, int height) {
    // As on the phone: the first surface makes the application object and launches it.
    AppDelegate::onSurfaceCreated(width, height);
    return AppDelegate::getApplication();
}

// clockStart: the game's clock at the start in ms since 1970, or -1 for the time now.
// The scene drawn now on the host's own painter (the one that keeps pixels), and its frame read.
bool readFrame(eng::HostLoop& host, eng::Image& frame) {
    eng::Painter* painter = host.getPainter();
    eng::Director* director = eng::Director::getInstance();
    eng::Painter* drawing = director->getPainter();
    if (!painter) return false;
    director->setPainter(painter);
    director->drawScene();
    director->setPainter(drawing);
    return painter->readPixels(frame);
}

int runScript(eng::HostLoop& host, const std::string& file, long long clockStart) {
    std::ifstream script;
    if (file != "-") {
        script.open(file);
        if (!script) {
            std::fprintf(stderr, "cannot read the script %s\n", file.c_str());
            return 2;
        }
    }
    ScriptClock clock(clockStart >= 0 ? clockStart : PlatformCall::getClientTime());
    if (!host.start(&launch)) return 1;
    host.drawOnlyForScreenshots();
    ScriptConsole console({[&host, &clock](float dt) {
                               clock.frame();
                               host.step(dt);
                           },
                           [&host](const std::string& shot, std::string& error) {
                               if (host.saveScreenshot(shot)) return true;
                               error = "no screenshot " + shot + " (it needs --offscreen or a window)";
                               return false;
                           },
                           [&clock](long long ms) { clock.advance(ms); },
                           [&host](int width, int height, std::string& error) {
                               if (host.resizeFrame(width, height)) return true;
                               error = "the frame cannot take that size";
                               return false;
                           },
                           [&host](eng::Image& frame) { return readFrame(host, frame); }});
    const int status = console.runAll(file == "-" ? std::cin : script, std::cout, std::cerr);
    const int finished = host.finish();
    return status != 0 ? status : finished;
}
}  // namespace

int main(int argc, char** argv) {
    // --script and --clock are taken out first: the shared options do not know them.
    std::string scriptFile;
    long long clockStart = -1;
    std::string error;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--script" || arg == "--clock") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--script") {
                scriptFile = value;
                continue;
            }
            char* end = nullptr;
            clockStart = std::strtoll(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || clockStart < 0) error = "--clock needs milliseconds since 1970";
            continue;
        }
        args.push_back(argv[i]);
    }
    eng::HostOptions options;
    if (error.empty() && !eng::HostOptions::parse(static_cast<int>(args.size()), args.data(), options, error) &&
        error.empty())
        error = "bad options";
    if (error.empty() && clockStart >= 0 && scriptFile.empty()) error = "--clock is for a --script run";
    if (!error.empty()) {
        std::fprintf(stderr, "%s\nusage: %s %s [--script FILE|- [--clock MS]]\n", error.c_str(), argv[0],
                     eng::HostOptions::usage());
        return 2;
    }
    // The in-process Java side: its answers come back as commands on the game thread.
    DesktopActivity::install();
    DesktopActivity::setCommandSink(&AppDelegate::sendCommand);
    eng::HostLoop host(options);
    host.setBeforeFrame([] { DesktopActivity::deliverQueuedCommands(); });
    host.setBackKeyHandler([] { AppDelegate::sendCommand(kCommandBackKey, nullptr); });
    if (!scriptFile.empty())
        return runScript(host, scriptFile, clockStart);
    return host.run(&launch);
}
