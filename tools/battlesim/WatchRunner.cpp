#include "WatchRunner.h"

#include <SDL.h>

#include <cstdio>

#include "BattleAssets.h"
#include "BattleDriver.h"
#include "SimOptions.h"
#include "Battle/BattleManager.h"
#include "Scenes/BattleScene.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HostLoop.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

class WatchApplication : public eng::Application {
public:
    // Keeps references only, so options and driver have to outlive the loop's run.
    WatchApplication(const SimOptions& options, BattleDriver& driver) : _options(options), _driver(driver) {}

protected:
    bool applicationDidFinishLaunching() override {
        eng::Director* director = eng::Director::getInstance();
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::Expand);
        director->setAnimationInterval(1.0 / _options.fps);
        eng::FileUtils::getInstance()->addSearchPath("studio");
        BattleAssets::load(BattleManager::getInstance()->getBattleInfo());
        // The scene readies the camps and its HUD; the HUD's start animation starts the battle.
        BattleScene* scene = BattleScene::create();
        if (!scene) return false;
        director->runWithScene(scene);
        _driver.prepare();
        return true;
    }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }

private:
    const SimOptions& _options;
    BattleDriver& _driver;
};

}  // namespace

int WatchRunner::run(const SimOptions& options, BattleDriver& driver) {
    eng::HostOptions host;
    host.mode = options.watch ? eng::HostOptions::Mode::Window : eng::HostOptions::Mode::Offscreen;
    host.title = "Pebblemarch battlesim";
    if (options.frameWidth > 0) {
        host.width = options.frameWidth;
        host.height = options.frameHeight;
    }
    eng::HostLoop loop(host);
    WatchApplication application(options, driver);
    bool shotTaken = options.screenshotFile.empty();
    bool shotSaved = true;
    bool frameDrawn = false;  // the first call comes before any frame: at 0 ms the picture would be black
    bool started = false;
    loop.setBeforeFrame([&] {
        BattleManager* manager = driver.manager();
        if (!started && manager->getBattleState() != BattleReady) {
            started = true;
            driver.onStarted();
        }
        // The frame drawn last is the one at the asked battle time.
        if (!shotTaken && frameDrawn && manager->getBattleGameTime() >= options.screenshotAtMs) {
            shotTaken = true;
            auto* painter = dynamic_cast<eng::SdlPainter*>(loop.getPainter());
            shotSaved = painter && painter->saveScreenshot(options.screenshotFile);
            if (!shotSaved) std::fprintf(stderr, "battlesim: cannot save the screenshot %s\n", options.screenshotFile.c_str());
        }
        driver.check();
        // A window stays until the end sequence has run; a picture alone needs nothing more.
        const bool done = options.watch ? manager->getBattleState() == BattleStopped || (driver.finished() &&
                                                                                         manager->getBattleState() < BattleEnding)
                                        : shotTaken || driver.finished();
        if (done) eng::Director::getInstance()->end();
        frameDrawn = true;
    });
    const int status = loop.run(application);
    driver.cutOff();
    if (!shotTaken) {
        std::fprintf(stderr, "battlesim: the battle ended before %d ms, no screenshot\n", options.screenshotAtMs);
        return 1;
    }
    return status != 0 || !shotSaved ? 1 : 0;
}

bool WatchRunner::hasDisplay(std::string& reason) {
    // Remembers whether video was already up, so that only a subsystem opened here is closed
    // again.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    // SDL falls back to drivers that draw nowhere; a window there shows nobody anything.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A driver can start and still report no display, so the count is checked as well as the name.
    const bool found = SDL_GetNumVideoDisplays() > 0 && driver != "offscreen" && driver != "dummy";
    if (!found) reason = driver.empty() ? "no display found" : "only the video driver \"" + driver + "\"";
    if (!wasUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}
