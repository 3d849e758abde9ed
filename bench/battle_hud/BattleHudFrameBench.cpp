// A battle frame as the player sees it, drawn offscreen at 1280 x 720 from the game's package: the
// battlefield with 30 living heroes a side (armatures, HP bars, projectiles, effects) under the full
// HUD (11 hero buttons with rings, the building and item columns, castle bars, the star bar, effect
// icons of both sides, labels that change every frame).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Battle/BattleInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/BattleRecord.h"
#include "Battle/CampController.h"
#include "Battle/HeroBattleUnitItem.h"
#include "Battle/BattleItemInfo.h"
#include "Data/HeroInfo.h"
#include "Data/HeroPrototype.h"
#include "Data/SkillInfo.h"
#include "Data/SkillPrototype.h"
#include "Scenes/BattleScene.h"
#include "Utils/ImageHelper.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"
#include "support/BenchSetUp.h"

namespace {

// Melee, archers and casters of the first tiers, and two altar heroes.
const int kLineUp[] = {103, 104, 201, 101, 202, 301, 302, 102, 203, 401, 402};

HeroInfo* hero(int prototypeId) {
    HeroInfo* info = HeroInfo::create();
    info->setPrototypeId(prototypeId);
    info->setLevel(10);
    return info;
}

// The pictures the loading screen would have loaded for this battle.
void loadBattlePictures(BattleRecord* record) {
    for (const eng::RefVector<HeroInfo>* side : {&record->getPlayerAHeroInfoArray(), &record->getPlayerBHeroInfoArray()}) {
        for (HeroInfo* each : *side) {
            if (each->getHeroPrototype()) ImageHelper::addArmatureFile(each->getHeroPrototype()->getArmatureFileName());
            for (SkillInfo* skill : {each->getSkillInfo1(), each->getSkillInfo2()})
                if (skill && skill->getSkillPrototype()) ImageHelper::addArmatureFile(skill->getSkillPrototype()->getEffectArmatureName());
        }
    }
    for (const char* name : {"battle_start", "battle_victory", "battle_defeat", "battle_castle_destroyed"}) ImageHelper::addArmatureFile(name);
    for (const char* sheet : {"animation/projectile1.plist", "animation/battle_animation.plist", "studio/ui_battle.plist"})
        ImageHelper::addSpriteFrameCache(sheet);
}

BattleRecord* lineUpRecord() {
    BattleRecord* record = BattleRecord::create();
    eng::RefVector<HeroInfo> a, b;
    for (int id : kLineUp) {
        a.pushBack(hero(id));
        b.pushBack(hero(id));
    }
    record->setPlayerAHeroInfoArray(a);
    record->setPlayerBHeroInfoArray(b);
    record->setPlayerALevel(10);
    record->setPlayerBLevel(10);
    record->setPlayerAHpBuff(100);
    record->setPlayerBHpBuff(100);
    record->setStar3TimeLimit(240000);
    record->setStar2TimeLimit(360000);
    return record;
}

// Keeps 30 living heroes on each side, as the camps would by training.
void topUp(CampController* camp, int& next) {
    int living = 0;
    for (HeroBattleUnitItem* unit : camp->getHeroBattleUnitItemArray()) living += unit->isAlive() ? 1 : 0;
    for (; living < 30; ++living) camp->createHeroBattleUnitItem(hero(kLineUp[next++ % 9]), 1);
}

// driver: "software" draws into memory; "opengles2" and "opengl" draw through SDL's offscreen
// video driver and Mesa's EGL, as a phone's GPU would.
void battleFrame(benchmark::State& state, const std::string& driver) {
    pmbench::useFreshGameFolders();
    std::unique_ptr<eng::SdlPainter> painter;
    if (driver == "software") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        painter = eng::SdlPainter::createOffscreen(1280, 720);
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        painter = eng::SdlPainter::createWindow("bench", 1280, 720, driver);
        if (painter && painter->getRendererName() != driver) {
            state.SkipWithError(("no " + driver + " renderer here").c_str());
            return;
        }
    }
    if (!painter) {
        state.SkipWithError("no offscreen painter");
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::getInstance());
    director->setPainter(painter.get());
    BattleManager* manager = BattleManager::getInstance();
    BattleRecord* record = lineUpRecord();
    loadBattlePictures(record);
    BattleInfo* info = BattleInfo::create();
    info->setBattleType(BattleInfo::BattleReplay);
    info->setBattleRecord(record);
    manager->setBattleInfo(info);
    BattleScene* scene = BattleScene::create();
    if (!scene) {
        state.SkipWithError("the battle scene did not load: is the package built?");
        return;
    }
    director->runWithScene(scene);
    for (int i = 0; i < 240 && manager->getBattleState() == BattleReady; ++i) director->mainLoop(1.0f / 60.0f);
    // A camp's control request is dated by the battle clock and taken at a later tick: a request at
    // time 0 is never taken, and the heroes would stand at their castles.
    for (int i = 0; i < 240 && manager->getBattleGameTime() == 0; ++i) director->mainLoop(1.0f / 60.0f);
    int nextA = 0, nextB = 4;
    for (bool isPlayerA : {true, false}) {
        CampController* camp = manager->getCampController(isPlayerA);
        camp->setTimer(CampTimerAttack, 1000.0f, 20, "item_icon204.png");
        camp->setTimer(CampTimerArmor, 1000.0f, 20, "item_icon206.png");
        camp->setTimer(CampTimerEnergyGen, 1000.0f, 20, "item_icon201.png");
        camp->changeEnergy(100000);
        camp->setNextControlState(1);
    }
    topUp(manager->getCampController(true), nextA);
    topUp(manager->getCampController(false), nextB);
    for (int i = 0; i < 300; ++i) director->mainLoop(1.0f / 60.0f);  // uploads, the march, first blows
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
        state.PauseTiming();
        topUp(manager->getCampController(true), nextA);
        topUp(manager->getCampController(false), nextB);
        state.ResumeTiming();
    }
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
}

}  // namespace

void BM_BattleFrameWithHudOpenGLES2(benchmark::State& state) { battleFrame(state, "opengles2"); }
void BM_BattleFrameWithHudSoftware(benchmark::State& state) { battleFrame(state, "software"); }

BENCHMARK(BM_BattleFrameWithHudOpenGLES2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrameWithHudSoftware)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
