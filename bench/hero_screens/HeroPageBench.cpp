// The hero page as a player with many heroes sees it: every hero kind's card (half of them owned,
// some upgrading, the rest grey), the detail panel, inside the menu's frame, on the built package. Building the whole page,
// and one offscreen frame of it at 1280 x 720. Target: at most 4 ms a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Data/HeroCardInfo.h"
#include "Data/HeroCardLevelConfig.h"
#include "Data/HeroPrototype.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameCacheManager.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Scenes/HeroLayout.h"
#include "UI/KelLayout.h"
#include "UI/KelUILayer.h"
#include "activity/DesktopActivity.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/render/sdl/SdlPainter.h"
#include "support/BenchSetUp.h"

namespace {

class HeroPageStage {
public:
    HeroPageStage() : _data((std::filesystem::temp_directory_path() / "pebblemarch-bench-heroes/").string()) {
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        setenv("PEBBLEMARCH_DATA_DIR", _data.c_str(), 1);
        setenv("PEBBLEMARCH_PACKAGE_DIR", PEBBLEMARCH_PACKAGE_DIR_BUILT, 1);
        DesktopActivity::install();
        DesktopActivity::setQuiet(true);
        GameCacheManager::destroyInstance();
        eng::FileUtils::getInstance()->addSearchPath("studio");
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::getInstance());
        eng::GLView::getInstance()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::FixedWidth);
        PlayerInfo* player = PlayerInfo::getInstance();
        player->setGold(1000000);
        int i = 0;
        for (const auto& entry : GlobalManager::getInstance()->getHeroPrototypeDict()) {
            if (i++ % 2 == 0) player->addHeroCard(entry.first, 1 + i % 5);
        }
        int upgrading = 0;
        for (HeroCardInfo* card : player->getHeroCardInfoArray()) {
            HeroCardLevelConfig* row = card->getHeroCardLevelConfig();
            if (!row || upgrading >= 4) continue;
            card->setCardCount(row->getUpgradeCardCountNeed());
            player->startHeroCardUpgrading(card);
            ++upgrading;
        }
    }
    ~HeroPageStage() {
        eng::Director::getInstance()->setPainter(nullptr);
        eng::Director::destroyInstance();
        eng::GLView::destroyInstance();
        PlayerInfo::destroyInstance();
        GlobalManager::destroyInstance();
        GameConfig::destroyInstance();
        GameCacheManager::destroyInstance();
        std::filesystem::remove_all(_data);
    }

    // The page built as the transition builds it, one card a step.
    static HeroLayout* buildPage() {
        HeroLayout* page = HeroLayout::create();
        while (page && !page->getLazyInitFinshed()) page->lazyInit();
        return page;
    }

private:
    std::string _data;
};

void BM_BuildHeroPage(benchmark::State& state) {
    HeroPageStage stage;
    HeroPageStage::buildPage();  // the layout files read once, as after the first build
    eng::AutoreleasePool::mainPool()->clear();
    for (auto _ : state) {
        benchmark::DoNotOptimize(HeroPageStage::buildPage());
        eng::AutoreleasePool::mainPool()->clear();
    }
    state.counters["cards"] = static_cast<double>(GlobalManager::getInstance()->getHeroPrototypeDict().size());
}

void BM_HeroPageFrame(benchmark::State& state) {
    HeroPageStage stage;
    auto painter = pmbench::useOffscreenPainter(state);
    if (!painter) return;
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    KelUILayer* group = KelUILayer::create();
    // The menu around the page: its background, top bar and tab bar, as the main UI layer draws them.
    KelLayout* menu = KelLayout::createWithTemplate("MainUILayer.csb");
    if (!menu) {
        state.SkipWithError("no menu layout in the package");
        return;
    }
    group->addWidget(menu);
    HeroLayout* page = HeroPageStage::buildPage();
    page->setPositionY(80);
    group->addWidget(page);
    scene->addChild(group);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // the scene change and the first upload of every picture
    director->mainLoop(1.0f / 60.0f);
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    director->setPainter(nullptr);
}

}  // namespace

BENCHMARK(BM_BuildHeroPage)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_HeroPageFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
