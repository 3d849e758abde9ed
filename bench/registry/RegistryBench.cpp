// GlobalManager initialisation over the whole built package: every table read, deciphered,
// indexed and derived, plus the clock anchors. Target: at most 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "activity/DesktopActivity.h"
#include "engine/base/AutoreleasePool.h"

namespace {

void BM_GlobalManagerInit(benchmark::State& state) {
    const std::string data = (std::filesystem::temp_directory_path() / "pebblemarch-bench-registry/").string();
    std::filesystem::create_directories(data);
    setenv("PEBBLEMARCH_DATA_DIR", data.c_str(), 1);
    setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
    DesktopActivity::install();
    GameConfig::getInstance();
    for (auto _ : state) {
        GlobalManager::destroyInstance();
        benchmark::DoNotOptimize(GlobalManager::getInstance());
        eng::AutoreleasePool::mainPool()->clear();
    }
    state.counters["chapters"] = static_cast<double>(GlobalManager::getInstance()->getCampaignChapterArray().size());
    GlobalManager::destroyInstance();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_GlobalManagerInit)->Unit(benchmark::kMillisecond);

}  // namespace
