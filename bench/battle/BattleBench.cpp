// A battle with 30 living heroes a side, headless: simulation ticks per second and peak memory,
// without (0) and with (1) the digest trail a battle keeps second by second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/HeroInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "support/BenchSetUp.h"

namespace {

// Heroes of both kinds: melee, archers, a healer-free mix that fights to the death.
const int kLineUp[] = {103, 104, 201, 101, 202, 301, 302, 401};

void startBattle() {
    BattleManager* manager = BattleManager::getInstance();
    BattleRecord* record = BattleRecord::create();
    record->setPlayerALevel(10);
    record->setPlayerBLevel(10);
    record->setPlayerAHpBuff(100);
    record->setPlayerBHpBuff(100);
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(record);
    manager->setBattleInfo(info);
    manager->ready();
    manager->startGame();
    manager->getCampController(true)->setNextControlState(1);
    manager->getCampController(false)->setNextControlState(1);
}

// Keeps 30 living heroes on each side, as the camps would by training.
void topUp(CampController* camp, int& next) {
    int living = 0;
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray()) living += unit->isAlive() ? 1 : 0;
    for (; living < 30; ++living) {
        HeroInfo* hero = HeroInfo::create();
        hero->setPrototypeId(kLineUp[next++ % 8]);
        hero->setLevel(10);
        camp->createHeroBattleUnitItem(hero, 1);
    }
}

void BM_BattleTicks(benchmark::State& state) {
    pmbench::useFreshGameFolders();
    BattleManager* manager = BattleManager::getInstance();
    manager->setDigestTrailEnabled(state.range(0) != 0);
    startBattle();
    int nextA = 0, nextB = 3;
    long long ticks = 0;
    for (auto _ : state) {
        int before = manager->getBattleGameTime();
        // Two frames a tick, the densest the tick rule allows.
        manager->update(0.05f);
        manager->update(0.05f);
        ticks += (manager->getBattleGameTime() - before) / 100;
        if (manager->getBattleState() != BattleRunning) {
            state.PauseTiming();
            startBattle();
            state.ResumeTiming();
        }
        topUp(manager->getCampController(true), nextA);
        topUp(manager->getCampController(false), nextB);
        eng::AutoreleasePool::mainPool()->clear();
    }
    state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["max_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BattleTicks)->ArgName("trail")->Arg(0)->Arg(1)->MinTime(3.0);

}  // namespace
