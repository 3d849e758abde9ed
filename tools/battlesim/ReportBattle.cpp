#include "ReportBattle.h"

#include <cstdio>
#include <string>

#include "BattleDriver.h"
#include "BattleSetup.h"
#include "PlayerPilot.h"
#include "ReferencePlayer.h"
#include "ReportJob.h"
#include "SimEnvironment.h"
#include "SimOptions.h"
#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleStatisticsInfo.h"
#include "Battle/CampController.h"
#include "Battle/HeroCreatingInfo.h"
#include "Data/HeroCardInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/ItemInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr int kSampleEveryMs = 2000;
constexpr int kFramesPerSecond = 20;

// Every battle starts from the state the worker's first one had, whatever the worker fought
// before: the previous player is dropped with its save, the settings with their id counters
// (which grow with every chest and record made), and the clock is pinned before the new player
// reads it.
void freshStart(const ReportJob& job, SimEnvironment& environment) {
    PlayerInfo::destroyInstance();
    GameConfig::destroyInstance();
    std::remove((environment.dataDir() + "player/player_info.db").c_str());
    std::remove((environment.dataDir() + "game_config").c_str());
    environment.pinClock(job.seed);
    PlayerInfo::getInstance();
}

Json::Value sideHeroes(CampController* camp) {
    // Keyed by prototype id as text, to join the statistics rows with the heroes below; rows
    // without a prototype are left out.
    Json::Value damage(Json::objectValue);
    for (BattleStatisticsInfo* row : camp->getBattleStatisticsInfoArray(0))
        if (row->getHeroPrototype()) damage[std::to_string(row->getHeroPrototype()->getPrototypeId())] = row->getValue();
    Json::Value heroes(Json::arrayValue);
    for (HeroCreatingInfo* creating : camp->getHeroCreatingInfoArray()) {
        HeroInfo* hero = creating->getHeroInfo();
        const int id = hero->getPrototypeId();
        Json::Value entry(Json::arrayValue);
        // A hero is a bare array whose positions carry the meaning: id, level, times trained,
        // deaths, damage. A hero without a statistics row gets 0, because the lookup creates a
        // null value and asInt turns null into 0.
        for (int value : {id, hero->getLevel(), camp->getHeroTrainingCount(id), camp->getHeroDeadCount(id),
                          damage[std::to_string(id)].asInt()})
            entry.append(value);
        heroes.append(entry);
    }
    return heroes;
}

// Seven numbers in a fixed order: the game time, then energy, population and total power of the
// first camp, then the same three of the second.
Json::Value sample(BattleManager* manager) {
    Json::Value point(Json::arrayValue);
    point.append(manager->getBattleGameTime());
    for (CampController* camp : {manager->getCampController1(), manager->getCampController2()}) {
        point.append(camp->getEnergy());
        point.append(camp->getCurPopulation());
        point.append(camp->getTotalPower());
    }
    return point;
}

}  // namespace

Json::Value ReportBattle::fight(const ReportJob& job, SimEnvironment& environment, bool timeline) {
    freshStart(job, environment);
    ReferencePlayer::build(job);

    SimOptions options;
    options.source = job.kind == ReportJob::Kind::Chapter ? SimOptions::Source::Chapter : SimOptions::Source::Crusade;
    options.chapter = job.chapter;
    options.crusadeIndex = job.index;
    options.crusadeTier = job.kind == ReportJob::Kind::Crusade ? job.tier : 0;
    options.seedGiven = true;
    options.seed = job.seed;
    // Two frames a tick, the fewest the battle manager ticks with: the same simulation in a third
    // of the frames of 60 per second (what a frame adds is drawing: bars, tints, positions).
    options.fps = kFramesPerSecond;
    // Side A is played as a person plays it; the camp AI keeps side B.
    options.autopilot = false;

    Json::Value result(Json::objectValue);
    result["row"] = job.rowName();
    result["seed"] = job.seed;
    PlayerInfo* player = PlayerInfo::getInstance();
    result["level"] = player->getLevel();
    Json::Value owned(Json::arrayValue);
    for (HeroCardInfo* card : player->getHeroCardInfoArray()) owned.append(card->getPrototypeId());
    result["owned"] = owned;
    Json::Value stored;
    std::string error;
    BattleInfo* info = BattleSetup::make(options, stored, error);
    if (!info) {
        result["error"] = error;
        return result;
    }
    int items = 0;
    for (int id : player->getBattleItemsIdVector())
        if (player->getItemInfo(id)) items += player->getItemInfo(id)->getCount();
    result["items"] = items;

    BattleDriver driver(options);
    driver.setBattleInfo(info);
    BattleManager* manager = driver.manager();
    // Nobody replays a report's battles.
    manager->setDigestTrailEnabled(false);
    driver.readyAndStart();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    eng::AutoreleasePool* pool = eng::AutoreleasePool::mainPool();
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    PlayerPilot pilot(job.seed);
    Json::Value samples(Json::arrayValue);
    int nextSampleMs = 0;
    for (;;) {
        if (timeline && manager->getBattleGameTime() >= nextSampleMs) {
            samples.append(sample(manager));
            nextSampleMs += kSampleEveryMs;
        }
        if (driver.check()) break;
        manager->update(frameTime * scheduler->getTimeScale());
        pilot.play(manager);
        pool->clear();
    }
    if (timeline) samples.append(sample(manager));

    const SimOutcome& outcome = driver.outcome();
    result["winner"] = outcome.winner;
    result["time_ms"] = static_cast<Json::Int64>(outcome.totalTimeMs);
    result["stars"] = outcome.stars;
    result["digest"] = outcome.digest;
    result["a"] = sideHeroes(manager->getCampController1());
    result["b"] = sideHeroes(manager->getCampController2());
    if (timeline) result["timeline"] = samples;
    pool->clear();
    return result;
}
