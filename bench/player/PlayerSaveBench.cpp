// Loading and saving a large player over the built package: every hero card, 12 chests and 90
// chapters won. Target: at most 5 ms each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Data/ChestInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "activity/DesktopActivity.h"
#include "engine/base/AutoreleasePool.h"

namespace {

// Times loading and saving a player filled with cards, chests and chapter records. Each benchmark
// holds one LargePlayer, which points the game at an empty temporary folder, fills the PlayerInfo
// singleton and saves it, then tears down the singletons and the folder at the end. The load
// benchmark drops and recreates that singleton on each pass, while the save benchmark writes the
// same unchanged player again and again.
class LargePlayer {
public:
    LargePlayer() : _data((std::filesystem::temp_directory_path() / "pebblemarch-bench-player/").string()) {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        setenv("PEBBLEMARCH_DATA_DIR", _data.c_str(), 1);
        setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
        DesktopActivity::install();
        // Folders made by an earlier run of the benchmark are gone.
        GameCacheManager::destroyInstance();
        PlayerInfo* player = PlayerInfo::getInstance();
        for (const auto& entry : GlobalManager::getInstance()->getHeroPrototypeDict())
            player->addHeroCard(entry.first, 7);
        player->setChestMaxCount(12);
        // Tiers cycle through 1 to 3: the fifth chest, i = 4, gets tier 2 and chapter 5.
        for (int i = 0; i < 12; ++i) {
            ChestInfo* chest = ChestInfo::create();
            chest->setTier(1 + i % 3);
            chest->setChapterId(i + 1);
            player->addChestInfo(chest);
        }
        // Stars stay within 1 to 3 and victories within 1 to 5, never zero; chapter 5 gets 3 stars
        // and 1 victory.
        for (int chapter = 1; chapter <= 90; ++chapter) {
            player->setChapterStarRecord(chapter, 1 + chapter % 3);
            player->setChapterVictoryCount(chapter, 1 + chapter % 5);
        }
        // Must come last, as BM_LoadLargePlayer destroys this instance before its first load.
        player->save();
        eng::AutoreleasePool::mainPool()->clear();
    }
    ~LargePlayer() {
        PlayerInfo::destroyInstance();
        GlobalManager::destroyInstance();
        GameConfig::destroyInstance();
        std::filesystem::remove_all(_data);
    }

private:
    std::string _data;
};

void BM_LoadLargePlayer(benchmark::State& state) {
    LargePlayer large;
    for (auto _ : state) {
        // Without this, getInstance would hand back the living player and load nothing; the
        // teardown is part of the measured time.
        PlayerInfo::destroyInstance();
        benchmark::DoNotOptimize(PlayerInfo::getInstance());
        eng::AutoreleasePool::mainPool()->clear();
    }
    state.counters["cards"] = static_cast<double>(PlayerInfo::getInstance()->getHeroCardInfoArray().size());
}
BENCHMARK(BM_LoadLargePlayer)->Unit(benchmark::kMillisecond);

void BM_SaveLargePlayer(benchmark::State& state) {
    LargePlayer large;
    PlayerInfo* player = PlayerInfo::getInstance();
    for (auto _ : state) player->save();
    state.counters["cards"] = static_cast<double>(player->getHeroCardInfoArray().size());
}
BENCHMARK(BM_SaveLargePlayer)->Unit(benchmark::kMillisecond);

}  // namespace
