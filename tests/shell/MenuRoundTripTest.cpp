// Long run under LeakSanitizer: round trips menu -> preparation -> battle -> end screen -> menu, as
// a player makes them, keep a steady count of live engine objects.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Battle/BattleManager.h"
#include "Battle/CampBattleUnitItem.h"
#include "Battle/CampController.h"
#include "Scenes/BattleScene.h"
#include "Scenes/MainScene.h"
#include "ShellFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"

namespace {

class MenuRoundTripTest : public shelltest::ShellTest {
protected:
    // The transition loads pictures on the loader thread: frames with real time between them.
    template <class Done>
    bool realFramesUntil(Done done) {
        for (int guard = 0; guard < 3000; ++guard) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(MenuRoundTripTest, AHundredRoundTripsThroughABattleKeepAStableCountOfLiveObjects) {
    start();
    eng::Director* director = eng::Director::getInstance();
    const int kRounds = 100;
    // The first rounds fill the caches and the chest slots the victories reward.
    const int kWarmUp = 10;
    std::vector<long> live;
    for (int round = 0; round < kRounds; ++round) {
        run("tap btn_battle");
        run("wait 300");
        run("tap item_chapter1");
        run("wait 300");
        run("tap BattlePrepareLayer;btn_battle");
        ASSERT_TRUE(realFramesUntil([director] { return dynamic_cast<BattleScene*>(director->getRunningScene()); }))
            << "round " << round;
        BattleManager* battle = BattleManager::getInstance();
        for (int guard = 0; guard < 600 && battle->getBattleState() != BattleRunning; ++guard) frames(1);
        frames(60);
        // A short battle, lost: the player's castle falls (a won one would fill the chest slots,
        // and the preparation would then ask to make room first).
        battle->getCampController(true)->getCampBattleUnitItem()->changeHp(-10000000, false, false);
        for (int guard = 0; guard < 2000 && runFailing("expect BattleEndLayer;btn_next") != ""; ++guard) frames(10);
        run("tap BattleEndLayer;btn_next");
        ASSERT_TRUE(realFramesUntil([director] { return dynamic_cast<MainScene*>(director->getRunningScene()); }))
            << "round " << round;
        frames(30);
        eng::AutoreleasePool::mainPool()->clear();
        live.push_back(eng::Ref::getLiveCount());
    }
    for (int round = kWarmUp; round < kRounds; ++round)
        EXPECT_EQ(live[round], live[kWarmUp - 1]) << "live objects after round " << round;
}

}  // namespace
