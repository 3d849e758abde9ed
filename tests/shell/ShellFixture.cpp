#include "ShellFixture.h"

#include <cstdlib>

#include "Battle/BattleManager.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Scenes/MainScene.h"
#include "Scenes/MainUILayer.h"
#include "Scenes/TipManager.h"
#include "UI/KelGUIReader.h"
#include "activity/DesktopActivity.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace shelltest {

namespace {
// At 1/60 s a frame this allows 10 s of game time for the start-up.
constexpr int kMostStartFrames = 600;
}

void ShellTest::SetUp() {
    pmtest::DataDirTest::SetUp();
    DesktopActivity::setQuiet(true);
    setenv("PEBBLEMARCH_PACKAGE_DIR", pmtest::builtPackageDir().c_str(), 1);
    eng::AudioEngine::setInstance(audio = new eng::NullAudioEngine());
    eng::FileUtils::getInstance()->addSearchPath("studio");
    eng::GLView* view = eng::GLView::getInstance();
    view->setFrameSize(1280, 720);
    // The game's own rule: at other shapes than 16:9 the tests see what a phone shows.
    view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::Expand);
    eng::Director::getInstance()->setOpenGLView(view);
    _console = new ScriptConsole({[](float dt) { eng::Director::getInstance()->mainLoop(dt); }, nullptr, nullptr,
                                 [](int width, int height, std::string&) {
                                     eng::GLView::getInstance()->setFrameSize(width, height);
                                     return true;
                                 },
                                 nullptr});
}

void ShellTest::TearDown() {
    delete _console;
    pmtest::resetScreenState();
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    pmtest::DataDirTest::TearDown();
}

int ShellTest::start(bool noviceDone) {
    // The guide flag is saved before the scene is created, so the menu already finds it when it is
    // built.
    if (noviceDone) PlayerInfo::getInstance()->saveNoviceGuideFlag("6:1");
    eng::Director::getInstance()->runWithScene(MainScene::create());
    int count = 0;
    // At least one frame runs before the first check, because menu() may still be null then. A
    // start-up that never finishes returns kMostStartFrames rather than hanging.
    do {
        frames(1);
        ++count;
    } while ((!menu() || !menu()->isAllLayoutInitFinished()) && count < kMostStartFrames);
    return count;
}

void ShellTest::frames(int count) {
    for (int i = 0; i < count; ++i) eng::Director::getInstance()->mainLoop(1.0f / 60);
}

void ShellTest::run(const std::string& line) {
    std::string error;
    EXPECT_TRUE(_console->runLine(line, output, error)) << line << ": " << error;
}

std::string ShellTest::runFailing(const std::string& line) {
    std::string error;
    // The result is dropped on purpose: an empty error is what tells the caller that the line
    // succeeded.
    _console->runLine(line, output, error);
    return error;
}

MainUILayer* ShellTest::menu() const { return dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer()); }

}  // namespace shelltest
