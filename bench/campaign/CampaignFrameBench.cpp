// Frames of the campaign page as a player sees it, drawn offscreen at 1280 x 720 from the game's
// package: ten chapter tiles with stars, the crusade banner with its bar, the tier buttons and dots;
// then the same page mid-slide (two tiers), and with the achievement list open over the dimmed page
// (nine-patch rows, bars, reward tiles, the mask).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Data/CrusadeEventInfo.h"
#include "Data/PlayerInfo.h"
#include "Manager/GlobalManager.h"
#include "Scenes/AchievementLayer.h"
#include "Scenes/CampaignLayout.h"
#include "Scenes/ChapterTierPanel.h"
#include "UI/KelUILayer.h"
#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"
#include "support/BenchSetUp.h"

namespace {

enum class Shown { Page, Slide, Achievements };

void prepareEnvironment() {
    static bool done = false;
    if (done) return;
    done = true;
    pmbench::useFreshGameFolders();
    // A player in tier 2 with stars of every count, the crusade running and steps to claim.
    PlayerInfo* player = PlayerInfo::getInstance();
    for (int id = 1; id <= 14; ++id) player->setChapterStarRecord(id, id % 4);
    player->setExp(200);
    player->getCrusadeEventInfo()->active();
}

void campaignFrame(benchmark::State& state, Shown shown) {
    prepareEnvironment();
    auto painter = pmbench::useOffscreenPainter(state);
    if (!painter) return;
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::getInstance());
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(46, 64, 84, 255)), -10);
    director->runWithScene(scene);
    director->mainLoop(0);
    CampaignLayout* page = CampaignLayout::create();
    if (!page) {
        state.SkipWithError("the campaign page did not load: is the package built?");
        return;
    }
    page->setPosition(eng::Vec2(0, 130));
    KelUILayer* group = KelUILayer::create();
    group->addWidget(page);
    scene->addChild(group);
    page->refresh1s();
    if (shown == Shown::Achievements) {
        GlobalManager::getInstance()->pushLayer(AchievementLayer::create(), PUSH_OR_POP_LAYER_POPUP);
    }
    for (int i = 0; i < 30; ++i) director->mainLoop(1.0f / 60.0f);  // uploads, the pop-up's bounce
    int tier = page->getCurTierPanel()->getTier();
    for (auto _ : state) {
        // A slide lasts 15 frames; the next one starts as soon as it ends, back and forth.
        if (shown == Shown::Slide && !page->isMoving()) {
            page->switchAnotherChapterTierPanel(tier == 2 ? 1 : 2);
            tier = tier == 2 ? 1 : 2;
        }
        director->mainLoop(1.0f / 60.0f);
    }
    GlobalManager::getInstance()->popAllLayer();
    director->mainLoop(0);
    eng::Director::destroyInstance();
    eng::GLView::destroyInstance();
}

void BM_CampaignPageFrame(benchmark::State& state) { campaignFrame(state, Shown::Page); }
void BM_CampaignSlideFrame(benchmark::State& state) { campaignFrame(state, Shown::Slide); }
void BM_AchievementListFrame(benchmark::State& state) { campaignFrame(state, Shown::Achievements); }

}  // namespace

BENCHMARK(BM_CampaignPageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CampaignSlideFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AchievementListFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
