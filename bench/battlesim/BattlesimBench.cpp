// Headless battlesim throughput in simulation ticks per second of real time, on a late chapter:
// fought by the autopilot against the camp AI as `battlesim --chapter 85 --seed 85` fights it, and
// replayed from a record in which both sides bring chapter 85's army and train it without pause,
// so the field stays full whatever the AI decides. Each at speed 1 and 4, without and with the
// digest trail.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BattleDriver.h"
#include "BattleSetup.h"
#include "SimEnvironment.h"
#include "SimOptions.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Battle/BattleItemInfo.h"
#include "Data/CampaignChapter.h"
#include "Data/ChapterHeroInfo.h"
#include "Manager/GlobalManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

struct Run {
    long long ticks = 0;
    long long battleMs = 0;
};

bool openEnvironment(SimEnvironment& environment, benchmark::State& state) {
    setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 0);
    std::string error;
    if (environment.open("", error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

// The tool's headless loop: frames of 1/60 s, scaled as the scheduler scales them.
void fight(const SimOptions& options, BattleInfo* info, bool trail, Run& run) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    BattleDriver driver(options);
    driver.setBattleInfo(info);
    driver.manager()->setDigestTrailEnabled(trail);
    driver.readyAndStart();
    BattleManager* manager = driver.manager();
    while (!driver.check()) {
        manager->update(scheduler->getTimeScale() / 60.0f);
        eng::AutoreleasePool::mainPool()->clear();
    }
    run.ticks += driver.outcome().ticks;
    run.battleMs += driver.outcome().totalTimeMs;
}

void report(benchmark::State& state, const Run& run) {
    state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(run.ticks), benchmark::Counter::kIsRate);
    state.counters["battle_seconds"] =
        benchmark::Counter(static_cast<double>(run.battleMs) / 1000.0, benchmark::Counter::kAvgIterations);
}

void autopilotLateChapter(benchmark::State& state) {
    SimEnvironment environment;
    if (!openEnvironment(environment, state)) return;
    SimOptions options;
    options.source = SimOptions::Source::Chapter;
    options.chapter = 85;
    options.seedGiven = true;
    options.seed = 85;
    options.speed = static_cast<int>(state.range(0));
    environment.pinClock(options.seed);
    Run run;
    for (auto _ : state) {
        Json::Value stored;
        std::string error;
        BattleInfo* info = BattleSetup::make(options, stored, error);
        if (!info) {
            state.SkipWithError(error.c_str());
            return;
        }
        fight(options, info, state.range(1) != 0, run);
    }
    report(state, run);
}

// Chapter 85's army on both sides; every 2 s each side asks for every hero and for the upgrade of
// every building (the heroes' ranks need the tavern and the altar), and both sides attack
// after a minute. Requests a camp cannot afford or meet are dropped, as in the game.
BattleRecord* fullFieldRecord() {
    CampaignChapter* chapter = GlobalManager::getInstance()->getCampaignChapter(85);
    eng::RefVector<HeroInfo> heroes[2];
    for (auto& side : heroes)
        for (ChapterHeroInfo* hero : chapter->getChapterHeroInfoArray()) side.pushBack(hero->copySelf());
    BattleRecord* record = BattleRecord::create();
    record->setPlayerAHeroInfoArray(heroes[0]);
    record->setPlayerBHeroInfoArray(heroes[1]);
    record->setPlayerABattleItemInfoArray({});
    record->setPlayerBBattleItemInfoArray({});
    record->setPlayerALevel(chapter->getChapterLevel());
    record->setPlayerBLevel(chapter->getChapterLevel());
    record->setPlayerAHpBuff(100);
    record->setPlayerBHpBuff(100);
    for (int time = 100; time < 600000; time += 2000) {
        for (bool isPlayerA : {true, false}) {
            for (ChapterHeroInfo* hero : chapter->getChapterHeroInfoArray()) {
                BattleRecordPoint* point = BattleRecordPoint::create();
                point->setWithParam(0, isPlayerA, time, hero->getPrototypeId(), 1, nullptr);
                record->addRecordPoint(point);
            }
            for (int building = 1; building <= 5; ++building) {
                BattleRecordPoint* upgrade = BattleRecordPoint::create();
                upgrade->setWithParam(1, isPlayerA, time, building, 0, nullptr);
                record->addRecordPoint(upgrade);
            }
            if (time == 60100) {
                BattleRecordPoint* attack = BattleRecordPoint::create();
                attack->setWithParam(2, isPlayerA, time, 1, 0, nullptr);
                record->addRecordPoint(attack);
            }
        }
    }
    return record;
}

void fullFieldLateChapter(benchmark::State& state) {
    SimEnvironment environment;
    if (!openEnvironment(environment, state)) return;
    SimOptions options;
    options.source = SimOptions::Source::Replay;
    options.speed = static_cast<int>(state.range(0));
    BattleRecord* record = fullFieldRecord();
    record->retain();
    Run run;
    for (auto _ : state) {
        BattleInfo* info = BattleInfo::create();
        info->setBattleType(BattleInfo::BattleReplay);
        info->setBattleRecord(record);
        fight(options, info, state.range(1) != 0, run);
    }
    record->release();
    report(state, run);
}

}  // namespace

BENCHMARK(autopilotLateChapter)->ArgNames({"speed", "trail"})->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(fullFieldLateChapter)->ArgNames({"speed", "trail"})->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(2.0);
