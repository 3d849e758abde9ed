/*
 * Checks that game time follows the device's elapsed-time counter and not the wall clock, which a
 * player can move. The fixture fakes both clocks and can drop and recreate the registry to imitate
 * a new run, while two saved settings carry the anchors across. Tests first set the device, then
 * create the registry, since it takes its anchors at creation, and then move the clocks and read
 * the time either fresh or as counted by the frames.
 */
#include <gtest/gtest.h>

#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/PlatformCall.h"
#include "activity/DesktopActivity.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "support/TablePackage.h"

namespace {

const long long kWall = 1766400000000LL;  // a wall clock in December 2025
const long long kDay = 86400000LL;

class GameClockTest : public pmtest::TablePackageTest {
protected:
    // The singletons outlive a test body, so they are destroyed here; otherwise the anchors of one
    // test would be the starting point of the next.
    void TearDown() override {
        PlayerInfo::destroyInstance();
        GlobalManager::destroyInstance();
        eng::Director::destroyInstance();
        TablePackageTest::TearDown();
    }
    void setDevice(long long wall, long long elapsed) {
        PlatformCall::setClientTimeForTest(wall);
        DesktopActivity::setElapsedRealtimeForTest(elapsed);
    }
    long long saved(const char* key) { return static_cast<long long>(GameConfig::getInstance()->getLongConfig(key)); }
    // A new run of the game: the registry reads its anchors from the settings again.
    GlobalManager* restart() {
        GlobalManager::destroyInstance();
        return GlobalManager::getInstance();
    }
};

TEST_F(GameClockTest, FirstRunTakesTheWallClockAndSavesBothAnchors) {
    setDevice(kWall, 5000);
    EXPECT_EQ(GlobalManager::getInstance()->getGameTime(true), kWall);
    EXPECT_EQ(saved("last_refresh_game_time"), kWall);
    // The second anchor is the game time at which the elapsed counter stood at zero: the wall
    // clock minus 5000 ms.
    EXPECT_EQ(saved("mobile_boot_time"), kWall - 5000);
}

TEST_F(GameClockTest, AWallClockMovedADayCountsOnlyTheElapsedTime) {
    setDevice(kWall, 5000);
    GlobalManager* g = GlobalManager::getInstance();
    setDevice(kWall + kDay + 10000, 15000);
    // The counter went from 5000 to 15000, so 10000 ms are added and the extra day is ignored.
    EXPECT_EQ(g->getGameTime(true), kWall + 10000);
    // Moved back again: still only what the elapsed counter says.
    setDevice(kWall - kDay, 20000);
    EXPECT_EQ(g->getGameTime(true), kWall + 15000);
    EXPECT_EQ(saved("mobile_boot_time"), kWall - 5000);
}

TEST_F(GameClockTest, AfterARebootGameTimeGoesOnFromTheLastRefresh) {
    setDevice(kWall, 500000);
    GlobalManager::getInstance();
    // An elapsed counter that fell from 500000 to 2000 can only mean a reboot.
    setDevice(kWall + 60000, 2000);
    EXPECT_EQ(restart()->getGameTime(true), kWall);
    // The new boot anchor is worked out from game time, not from the wall clock, which is 60000 ms
    // ahead here. With the counter at 3000 it gives kWall - 2000 + 3000, the kWall + 1000 expected
    // below.
    EXPECT_EQ(saved("mobile_boot_time"), kWall - 2000);
    setDevice(kWall + 61000, 3000);
    EXPECT_EQ(GlobalManager::getInstance()->getGameTime(true), kWall + 1000);
}

TEST_F(GameClockTest, UptimeBeyond31BitsKeepsCounting) {
    // This is above 2147483647, so an uptime held in a signed 32-bit integer would turn negative.
    const long long uptime = 3000000000LL;
    setDevice(kWall, uptime);
    GlobalManager::getInstance();
    setDevice(kWall + 999, uptime + 7000);
    EXPECT_EQ(restart()->getGameTime(true), kWall + 7000);
}

TEST_F(GameClockTest, ARefreshComesOnlyAfterFiveSeconds) {
    setDevice(kWall, 5000);
    GlobalManager* g = GlobalManager::getInstance();
    // The player state exists already, so the tick only reads the clock.
    PlayerInfo::getInstance();
    // Three seconds are below the refresh limit: the time moves on in memory, but the saved anchor
    // stays.
    setDevice(kWall + 3000, 8000);
    g->update(3.0f);
    EXPECT_EQ(g->getGameTime(false), kWall + 3000);
    EXPECT_EQ(saved("last_refresh_game_time"), kWall);

    // The frames ran slow: the counter says 6 s, the device 6.5 s; the refresh takes the device's.
    setDevice(kWall + 6500, 11500);
    g->update(3.0f);
    EXPECT_EQ(g->getGameTime(false), kWall + 6500);
    EXPECT_EQ(saved("last_refresh_game_time"), kWall + 6500);
}

TEST_F(GameClockTest, TheClockCountsRealSecondsWhateverTheGameSpeed) {
    setDevice(kWall, 5000);
    GlobalManager* g = GlobalManager::getInstance();
    PlayerInfo::getInstance();
    eng::Director::getInstance()->getScheduler()->setTimeScale(4.0f);
    // With a time scale of 4 a scaled clock would gain 4000 ms from this frame; the expected gain
    // is 1000.
    eng::Director::getInstance()->mainLoop(1.0f);
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    EXPECT_EQ(g->getGameTime(false), kWall + 1000);

    g->pauseUpdate();
    // The paused second is lost to the counted time and is not caught up after resuming, so the
    // total is 2000 and not 3000.
    eng::Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(g->getGameTime(false), kWall + 1000);
    g->resumeUpdate();
    eng::Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(g->getGameTime(false), kWall + 2000);
}

TEST_F(GameClockTest, TimeTravelIsOffWithoutItsDevelopmentSwitch) {
    ASSERT_FALSE(GameConfig::enableFunc(GameFuncTimeTravel));
    setDevice(kWall, 5000);
    GlobalManager* g = GlobalManager::getInstance();
    // An hour is asked for, and neither the running time nor the saved anchor may move.
    g->speedTime(3600000);
    EXPECT_EQ(g->getGameTime(false), kWall);
    EXPECT_EQ(saved("last_refresh_game_time"), kWall);
}

}  // namespace
