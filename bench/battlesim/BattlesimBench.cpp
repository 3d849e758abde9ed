// Headless battlesim throughput: a late chapter fought by the autopilot against the camp AI, as
// `battlesim --chapter 85 --seed 85` fights it, in simulation ticks per second of real time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BattleDriver.h"
#include "BattleSetup.h"
#include "SimEnvironment.h"
#include "SimOptions.h"
#include "Battle/BattleManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

void fightLateChapter(benchmark::State& state) {
    setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 0);
    SimEnvironment environment;
    std::string error;
    if (!environment.open("", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SimOptions options;
    options.source = SimOptions::Source::Chapter;
    options.chapter = 85;
    options.seedGiven = true;
    options.seed = 85;
    options.speed = static_cast<int>(state.range(0));
    environment.pinClock(options.seed);
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    long long ticks = 0;
    long long battleMs = 0;
    for (auto _ : state) {
        Json::Value stored;
        BattleInfo* info = BattleSetup::make(options, stored, error);
        if (!info) {
            state.SkipWithError(error.c_str());
            return;
        }
        BattleDriver driver(options);
        driver.setBattleInfo(info);
        driver.readyAndStart();
        BattleManager* manager = driver.manager();
        while (!driver.check()) {
            manager->update(scheduler->getTimeScale() / 60.0f);
            eng::AutoreleasePool::mainPool()->clear();
        }
        ticks += driver.outcome().ticks;
        battleMs += driver.outcome().totalTimeMs;
    }
    state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["battle_seconds"] =
        benchmark::Counter(static_cast<double>(battleMs) / 1000.0, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(fightLateChapter)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
