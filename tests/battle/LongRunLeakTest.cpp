// Long runs under LeakSanitizer: many battles in one process, started and left as the game does,
// keep a steady count of live engine objects; the sanitizer checks for leaks at the end.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/BattleInfo.h"
#include "Battle/BattleItemInfo.h"
#include "Data/HeroInfo.h"
#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "BattleFixture.h"
#include "Manager/GlobalManager.h"
#include "Scenes/BattleEndLayer.h"
#include "Scenes/GameBaseLayer.h"
#include "Scenes/GameTransationLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TextureCache.h"

namespace {

using LongRunTest = pmtest::BattleTest;

TEST_F(LongRunTest, AHundredBattlesOfMixedChaptersKeepAStableCountOfLiveObjects) {
    eng::Director* director = eng::Director::getInstance();
    // The main scene the battles are pushed over, and the stack of screens pushed over a scene.
    eng::Scene* mainScene = eng::Scene::create();
    director->runWithScene(mainScene);
    const eng::RefVector<GameBaseLayer>& layers = GlobalManager::getInstance()->getLayerArray();
    director->mainLoop(1.0f / 60.0f);
    const int chapters[] = {1, 12, 37, 64, 88};
    const int kRounds = 100;
    // Caches fill while the first rounds meet each chapter's heroes and the player's chest slots
    // fill; from then on each round leaves as many objects alive as the last round of its chapter.
    const int kWarmUp = 20;
    const int kCycle = sizeof(chapters) / sizeof(chapters[0]);
    std::vector<long> live;
    for (int round = 0; round < kRounds; ++round) {
        BattleInfo* info = BattleInfo::create();
        info->setBattleType(BattleInfo::BattleChapter);
        info->setCampaignChapter(GlobalManager::getInstance()->getCampaignChapter(chapters[round % kCycle]));
        // Entered as the game enters it: the loading screen loads the battle, then pushes it.
        GameTransationLayer* loading = GameTransationLayer::create();
        loading->setTargetSceneName("BattleScene");
        loading->setBattleInfo(info);
        GlobalManager::getInstance()->pushLayer(loading, PUSH_OR_POP_LAYER_PLAIN);
        for (int guard = 0; guard < 3000 && director->getRunningScene() == mainScene; ++guard) {
            eng::TextureCache::getInstance()->waitForDecodes();
            director->mainLoop(1.0f / 60.0f);
        }
        ASSERT_NE(director->getRunningScene(), mainScene) << "round " << round;
        director->mainLoop(1.0f / 60.0f);
        // Both camps planned by the AI, so heroes are trained, fight and shoot.
        manager()->getCampController1()->setIsAI(true);
        manager()->startGame();
        // Half a minute of battle, then one castle falls: victories and defeats by turns.
        for (int frame = 0; frame < 600; ++frame) director->mainLoop(0.1f);
        manager()->getCampController(round % 2 == 1)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
        for (int guard = 0; guard < 600 && manager()->getBattleState() != BattleStopped; ++guard)
            director->mainLoop(0.1f);
        ASSERT_EQ(manager()->getBattleState(), BattleStopped) << "round " << round;
        // Left as the player leaves it: "next" on the end screen, then the transition back.
        auto* end = dynamic_cast<BattleEndLayer*>(layers.empty() ? nullptr : layers.back());
        ASSERT_NE(end, nullptr) << "round " << round;
        end->onNextBtnTouched(nullptr);
        for (int guard = 0; guard < 300 && director->getRunningScene() != mainScene; ++guard)
            director->mainLoop(1.0f / 60.0f);
        ASSERT_EQ(director->getRunningScene(), mainScene) << "round " << round;
        director->mainLoop(1.0f / 60.0f);
        ASSERT_TRUE(layers.empty()) << "round " << round << ": a screen stays stacked";
        eng::AutoreleasePool::mainPool()->clear();
        live.push_back(eng::Ref::getLiveCount());
    }
    for (int round = kWarmUp; round < kRounds; ++round)
        EXPECT_EQ(live[round], live[round - kCycle]) << "live objects after round " << round;
}

}  // namespace
