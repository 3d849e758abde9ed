// The game as the desktop host runs it, offscreen from the built package, for a player past the
// novice guide: the start up to the first frame of the main menu (loading bar, six pages) at
// 1280 x 720, steady menu frames (the campaign page under the top and bottom bars), then frames of
// the first chapter's battle with its HUD, entered and played by touches as a player would; the
// frames at 16:9 and at a 20:9 phone's 2400 x 1080.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Manager/AppDelegate.h"
#include "Manager/GlobalManager.h"
#include "Scenes/MainUILayer.h"
#include "ScriptConsole.h"
#include "Utils/Utils.h"
#include "activity/DesktopActivity.h"
#include "engine/platform/HostLoop.h"
#include "support/BenchSetUp.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One host for the whole program: the game's singletons live as long as the process.
eng::HostLoop* host() {
    static std::unique_ptr<eng::HostLoop> loop;
    if (loop) return loop.get();
    pmbench::useFreshGameFolders();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    eng::HostOptions options;
    options.mode = eng::HostOptions::Mode::Offscreen;
    DesktopActivity::install();
    DesktopActivity::setCommandSink(&AppDelegate::sendCommand);
    // Past the novice guide and every introduction, so no guide step holds the touches.
    std::string guides;
    for (int pid = 101; pid <= 112; ++pid) guides += (guides.empty() ? "" : ",") + Utils::formatString("{\"pid\": %d, \"value\": 1}", pid);
    Utils::saveFileWithString("{\"novice_guide_flag\": \"6:1\", \"other_guide_finished_pid\": [" + guides + "]}",
                              "player/player_info.db", false, true);
    loop = std::make_unique<eng::HostLoop>(options);
    return loop.get();
}

bool menuReady() {
    auto* menu = dynamic_cast<MainUILayer*>(GlobalManager::getInstance()->getMainUILayer());
    return menu && menu->isAllLayoutInitFinished() && GlobalManager::getInstance()->getLayerArray().empty();
}

// A first start can happen once per process: one iteration, the time from the launch to the first
// frame drawn with the menu ready.
void BM_StartUpToMenu(benchmark::State& state) {
    eng::HostLoop* loop = host();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!loop->start([](int width, int height) -> eng::Application* {
                AppDelegate::onSurfaceCreated(width, height);
                return AppDelegate::getApplication();
            })) {
            state.SkipWithError("the game did not launch: is the package built?");
            return;
        }
        double longest = 0;
        int frames = 0;
        while (!menuReady() && frames < 600) {
            const Clock::time_point frameStart = Clock::now();
            loop->step(1.0f / 60.0f);
            longest = std::max(longest, msSince(frameStart));
            ++frames;
        }
        loop->step(1.0f / 60.0f);
        state.SetIterationTime(msSince(start) / 1000.0);
        state.counters["frames"] = frames + 1;
        state.counters["longest_frame_ms"] = longest;
        if (!menuReady()) state.SkipWithError("the menu never came");
    }
}

void BM_MenuFrame(benchmark::State& state) {
    eng::HostLoop* loop = host();
    if (!menuReady()) {
        state.SkipWithError("no menu: the start-up benchmark runs first");
        return;
    }
    loop->resizeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 30; ++i) loop->step(1.0f / 60.0f);
    for (auto _ : state) loop->step(1.0f / 60.0f);
}

// Repetitions go on with the same battle: it is entered once.
void BM_BattleFrame(benchmark::State& state) {
    static bool inBattle = false;
    eng::HostLoop* loop = host();
    if (!inBattle && !menuReady()) {
        state.SkipWithError("no menu: the start-up benchmark runs first");
        return;
    }
    ScriptConsole console(ScriptConsole::Host{[loop](float dt) { loop->step(dt); }, nullptr, nullptr, nullptr, nullptr});
    // Heroes trained as energy allows and sent to attack, while the enemy trains its own.
    const char* const lines[] = {"tap CampaignLayout;item_chapter1", "frames 30", "tap panel_battle_content;btn_battle",
                                 "frames 600", "tap hero_item_selection0", "frames 150", "tap hero_item_selection0",
                                 "frames 150", "tap hero_item_selection0", "frames 150", "tap hero_item_selection0",
                                 "frames 150", "tap btn_attack", "frames 240", "expect BattleUILayer;btn_withdraw"};
    for (const char* line : inBattle ? std::vector<const char*>() : std::vector<const char*>(std::begin(lines), std::end(lines))) {
        std::ostringstream out;
        std::string error;
        if (!console.runLine(line, out, error)) {
            state.SkipWithError(("the battle was not reached: " + std::string(line) + ": " + error).c_str());
            return;
        }
    }
    inBattle = true;
    loop->resizeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 30; ++i) loop->step(1.0f / 60.0f);
    for (auto _ : state) loop->step(1.0f / 60.0f);
}

}  // namespace

BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_MenuFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrame)->Args({1280, 720})->Args({2400, 1080})->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
