// pebblemarch-desktop: the game on the desktop, in a window, offscreen or headless.
#include <cstdio>
#include <string>

#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostLoop.h"

namespace {

// Shows an empty stage until the game's own application object takes over this place.
class StageApplication : public eng::Application {
protected:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
        director->setAnimationInterval(1.0 / 60.0);
        eng::Scene* scene = eng::Scene::create();
        if (!scene) return false;
        scene->addChild(eng::LayerColor::create(eng::Color4B(24, 40, 32, 255)));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
    eng::HostOptions options;
    std::string error;
    if (!eng::HostOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\nusage: %s %s\n", error.c_str(), argv[0], eng::HostOptions::usage());
        return 2;
    }
    DesktopActivity::install();
    eng::HostLoop host(options);
    host.setBeforeFrame([] { DesktopActivity::deliverQueuedCommands(); });
    StageApplication application;
    return host.run(application);
}
