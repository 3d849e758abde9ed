// The main menu as the player meets it, offscreen at 1280x720: start-up from nothing to the first
// frame (tables, save, the six pages and the transition's first frame), the whole start-up through
// the loading bar, and one menu frame (the settings page; or a first start's guide ringing a tab,
// with its pulsing circle, bobbing finger and nine-patch dialog), gold rolling in the top bar.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Battle/BattleManager.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Manager/GuideManager.h"
#include "Manager/LanguageHelper.h"
#include "Platform/AdManager.h"
#include "Scenes/MainScene.h"
#include "Scenes/MainUILayer.h"
#include "UI/KelGUIReader.h"
#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A fresh data directory and no singleton left from the run before: a start as after install.
struct ColdStart {
    std::string dataDir;
    std::unique_ptr<eng::SdlPainter> painter;

    ColdStart() {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
        dataDir = (std::filesystem::temp_directory_path() / ("pebblemarch-bench-" + std::to_string(getpid()))).string() + "/";
        DesktopActivity::install();
        DesktopActivity::setQuiet(true);
        painter = eng::SdlPainter::createOffscreen(1280, 720);
    }
    ~ColdStart() {
        forget();
        std::filesystem::remove_all(dataDir);
    }
    void forget() {
        GuideManager::destroyInstance();
        BattleManager::destroyInstance();
        PlayerInfo::destroyInstance();
        AdManager::destroyInstance();
        GameConfig::destroyInstance();
        GlobalManager::destroyInstance();
        LanguageHelper::destroyInstance();
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
        GameCacheManager::destroyInstance();
        KelGUIReader::purge();
        eng::SpriteFrameCache::destroyInstance();
        eng::TextureCache::destroyInstance();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        setenv("PEBBLEMARCH_DATA_DIR", dataDir.c_str(), 1);
    }
    // As the launch hook: the view, the search path, the services, the first scene.
    void launch() {
        eng::GLView* view = eng::GLView::getInstance();
        view->setFrameSize(1280, 720);
        view->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(view);
        director->setPainter(painter.get());
        eng::FileUtils::getInstance()->addSearchPath("studio");
        GlobalManager::getInstance();
        director->runWithScene(MainScene::create());
    }
    static bool menuReady() {
        auto* menu = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
        return menu && menu->isAllLayoutInitFinished();
    }
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    ColdStart cold;
    if (!cold.painter) return state.SkipWithError("no offscreen painter");
    for (auto _ : state) {
        state.PauseTiming();
        cold.forget();
        state.ResumeTiming();
        cold.launch();
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}

// Every frame of the start-up back to back until the menu is ready; the counters say how many
// frames the bar took and the slowest of them.
void BM_StartUpThroughTheLoadingBar(benchmark::State& state) {
    ColdStart cold;
    if (!cold.painter) return state.SkipWithError("no offscreen painter");
    int frames = 0;
    double slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        cold.forget();
        state.ResumeTiming();
        cold.launch();
        frames = 0;
        do {
            const auto start = std::chrono::steady_clock::now();
            eng::Director::getInstance()->mainLoop(kFrame);
            slowest = std::max(slowest, millisecondsSince(start));
            ++frames;
        } while (!ColdStart::menuReady() && frames < 600);
    }
    state.counters["frames"] = frames;
    state.counters["slowest_frame_ms"] = slowest;
}

// withGuide 1: a first start, the campaign tab ringed with the dialog over the menu; 0: a player
// past the guide on the settings page.
void BM_MenuFrame(benchmark::State& state) {
    ColdStart cold;
    if (!cold.painter) return state.SkipWithError("no offscreen painter");
    const bool withGuide = state.range(0) == 1;
    cold.forget();
    if (!withGuide) PlayerInfo::getInstance()->saveNoviceGuideFlag("6:1");
    cold.launch();
    while (!ColdStart::menuReady()) eng::Director::getInstance()->mainLoop(kFrame);
    auto* menu = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    if (withGuide) {
        // The welcome goes; the campaign tab is ringed.
        GuideManager::getInstance()->finishCurCommand();
        menu->showNextGuideCommand();
    } else {
        menu->swithToPage(4);
        for (int i = 0; i < 30; ++i) eng::Director::getInstance()->mainLoop(kFrame);
    }
    for (auto _ : state) {
        state.PauseTiming();
        PlayerInfo::getInstance()->changeGold(1);
        state.ResumeTiming();
        eng::Director::getInstance()->mainLoop(kFrame);
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartUpThroughTheLoadingBar)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
