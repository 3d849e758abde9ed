#include "BattleFixture.h"

#include <cstdlib>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Data/HeroInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"

namespace pmtest {

void BattleTest::SetUp() {
    DataDirTest::SetUp();
    // The last argument, 1, replaces a value inherited from the shell, so the variable names the
    // built package.
    setenv("PEBBLEMARCH_PACKAGE_DIR", builtPackageDir().c_str(), 1);
    // Layouts are found as the game finds them.
    eng::FileUtils::getInstance()->addSearchPath("studio");
    // Instances may survive from a test in the same process that did not use this fixture; the
    // next getInstance() call has to start afresh.
    BattleManager::destroyInstance();
    PlayerInfo::destroyInstance();
    GlobalManager::destroyInstance();
}

void BattleTest::TearDown() {
    // The director first: a scene leaving the stage still talks to the battle manager.
    eng::Director::destroyInstance();
    BattleManager::destroyInstance();
    PlayerInfo::destroyInstance();
    GlobalManager::destroyInstance();
    eng::AutoreleasePool::mainPool()->clear();
    unsetenv("PEBBLEMARCH_PACKAGE_DIR");
    DataDirTest::TearDown();
}

BattleManager* BattleTest::manager() { return BattleManager::getInstance(); }

CampController* BattleTest::camp(bool isPlayerA) { return manager()->getCampController(isPlayerA); }

HeroInfo* BattleTest::makeHero(int prototypeId, int level) {
    HeroInfo* hero = HeroInfo::create();
    hero->setPrototypeId(prototypeId);
    hero->setLevel(level);
    return hero;
}

// Pairs keep their order, so the first one becomes element 0 of its side. Both sides get the same
// two buffs; a test that needs them to differ must set them on the returned record.
BattleRecord* BattleTest::makeRecord(std::initializer_list<std::pair<int, int>> heroesA,
                                     std::initializer_list<std::pair<int, int>> heroesB, int levelA, int levelB,
                                     int energyBuff, int hpBuff) {
    BattleRecord* record = BattleRecord::create();
    eng::RefVector<HeroInfo> a, b;
    for (const auto& hero : heroesA) a.pushBack(makeHero(hero.first, hero.second));
    for (const auto& hero : heroesB) b.pushBack(makeHero(hero.first, hero.second));
    record->setPlayerAHeroInfoArray(a);
    record->setPlayerBHeroInfoArray(b);
    record->setPlayerALevel(levelA);
    record->setPlayerBLevel(levelB);
    record->setPlayerAEnergyGenBuff(energyBuff);
    record->setPlayerBEnergyGenBuff(energyBuff);
    record->setPlayerAHpBuff(hpBuff);
    record->setPlayerBHpBuff(hpBuff);
    // Milliseconds of battle clock: 4 and 6 minutes. The limits are exclusive, so a clock of
    // 239900 earns three stars and 240000 earns two.
    record->setStar3TimeLimit(240000);
    record->setStar2TimeLimit(360000);
    return record;
}

void BattleTest::startReplay(BattleRecord* record) {
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(record);
    manager()->setBattleInfo(info);
    manager()->ready();
    manager()->startGame();
}

void BattleTest::startChapter(int chapterId) {
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleChapter);
    // Set before setBattleInfo(), because that call already fills the battle record from the
    // chapter.
    info->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(chapterId));
    manager()->setBattleInfo(info);
    manager()->ready();
    manager()->startGame();
}

void BattleTest::frame(float dt) { manager()->update(dt); }

void BattleTest::runTicks(int count) {
    // A tick is 100 ms of battle clock: with the clock at 500 and a count of 5, the target is
    // 1000.
    int target = manager()->getBattleGameTime() + 100 * count;
    // The clock stands still while the battle is paused or ending, so the guard ends the loop
    // after 4 * count + 8 frames, 28 for a count of 5. It then returns short of the target without
    // failing the test.
    for (int guard = 0; manager()->getBattleGameTime() < target && guard < 4 * count + 8; ++guard) frame(0.1f);
}

HeroBattleUnitItem* BattleTest::spawn(bool isPlayerA, int prototypeId, int level) {
    return camp(isPlayerA)->createHeroBattleUnitItem(makeHero(prototypeId, level), 1);
}

HeroBattleUnitItem* BattleTest::spawnAt(bool isPlayerA, int prototypeId, float x, float y, int level) {
    HeroBattleUnitItem* unit = spawn(isPlayerA, prototypeId, level);
    unit->setGamePos(eng::Vec2(x, y), true);
    return unit;
}

// Returns the unit it was given, so that the call can wrap a spawn.
HeroBattleUnitItem* BattleTest::idle(HeroBattleUnitItem* unit) {
    unit->setCurControlState(ControlEnd);
    return unit;
}

// The base SetUp() has to run first: it destroys the battle manager, which would throw away a
// battle started before it.
void IdleBattleTest::SetUp() {
    BattleTest::SetUp();
    startReplay(makeRecord({}, {}));
}

}  // namespace pmtest
