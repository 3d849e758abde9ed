#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Battle/BattleRecord.h"
#include "Data/CampaignChapter.h"
#include "Data/PayPackageConfig.h"
#include "Data/PlayerInfo.h"
#include "Data/StorageAlert.h"
#include "Manager/GameConfig.h"
#include "Manager/GlobalManager.h"
#include "Platform/AdManager.h"
#include "Platform/PlatformCall.h"
#include "PlayerFixture.h"
#include "Utils/Utils.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool g_diskFull = false;
bool failWhileFull(Utils::SaveStep, const char*) { return g_diskFull; }

// A full disk, either a real one (a small tmpfs over the data directory, filled up; needs root)
// or every write of the data directory failing at its first step.
enum class Disk { Seam, Tmpfs };

class StorageFaultTest : public pmtest::PlayerTest {
protected:
    void TearDown() override {
        Utils::setSaveFileHookForTest(nullptr);
        g_diskFull = false;
        if (_mounted) ::umount2(dataDir().c_str(), MNT_DETACH);
        PlayerTest::TearDown();
    }
    // False (the test skips) when no tmpfs can be mounted here.
    bool useDisk(Disk disk) {
        _disk = disk;
        if (disk == Disk::Seam) return true;
        _mounted = ::mount("tmpfs", dataDir().c_str(), "tmpfs", 0, "size=256k") == 0;
        return _mounted;
    }
    void fillDisk() {
        if (_disk == Disk::Seam) {
            g_diskFull = true;
            Utils::setSaveFileHookForTest(failWhileFull);
            return;
        }
        const int fd = ::open((dataDir() + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ASSERT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    void freeDisk() {
        g_diskFull = false;
        Utils::setSaveFileHookForTest(nullptr);
        fs::remove(dataDir() + "filler");
    }
    std::string diamondPurchase() { return purchaseOf(GlobalManager::getInstance()->getPayPackageConfig(2)->generateOrderJsonStr()); }
    void reportInventory(const std::string& purchase) {
        Json::Value inventory(Json::objectValue);
        inventory["sku_detail_array"] = Json::Value(Json::arrayValue);
        Json::Value parsed;
        Utils::parseJsonText(purchase, parsed);
        inventory["purchase_array"].append(parsed);
        PlatformCall::dealWithCommand(kCommandStoreInventory, inventory.toStyledString().c_str());
    }

    Disk _disk = Disk::Seam;
    bool _mounted = false;
};

class FullDiskPurchaseTest : public StorageFaultTest,
                             public ::testing::WithParamInterface<std::tuple<Disk, bool /* freed while playing */>> {};

TEST_P(FullDiskPurchaseTest, APurchaseIsConsumedOnlyOnceItsCreditIsSavedAndCreditedOnce) {
    const auto [disk, freedWhilePlaying] = GetParam();
    if (!useDisk(disk)) GTEST_SKIP() << "no tmpfs can be mounted here";
    player()->setGold(1234);
    ASSERT_TRUE(player()->save());
    const std::string purchase = diamondPurchase();
    fillDisk();

    PlatformCall::dealWithCommand(kCommandPurchaseResult, purchase.c_str());
    EXPECT_EQ(player()->getDiamond(), 100);
    EXPECT_TRUE(java.consumed.empty()) << "consumed before the credit was saved";
    player()->refresh1s();
    EXPECT_TRUE(java.consumed.empty());
    EXPECT_EQ(StorageAlert::postedKeys(), std::vector<std::string>{"alert_save_failed"});

    if (freedWhilePlaying) {
        freeDisk();
        player()->refresh1s();
        EXPECT_EQ(java.consumed.size(), 1u);
        restart();
    } else {
        // The game ends while the disk is full; the save on disk is the old one.
        restart();
        freeDisk();
        EXPECT_EQ(player()->getDiamond(), 50);
        EXPECT_EQ(player()->getGold(), 1234);
    }
    // The store reports what it still holds at every start.
    for (int start = 0; start < 2; ++start) {
        reportInventory(purchase);
        EXPECT_EQ(player()->getDiamond(), 100) << "start " << start;
        EXPECT_EQ(player()->getGold(), 1234);
        restart();
    }
    EXPECT_EQ(java.consumed.size(), freedWhilePlaying ? 3u : 2u);
    EXPECT_TRUE(java.failed.empty());
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskPurchaseTest,
                         ::testing::Combine(::testing::Values(Disk::Seam, Disk::Tmpfs), ::testing::Bool()));

TEST_F(StorageFaultTest, EveryFailedSaveIsWrittenAgainAndTheFullDiskToldOnce) {
    player();
    AdManager::getInstance();
    fillDisk();
    ChestInfo* chest = player()->chapterVictory(GlobalManager::getInstance()->getCampaignChapter(1));
    ASSERT_NE(chest, nullptr);
    player()->addBattleRecord(BattleRecord::create());
    AdManager::getInstance()->onRewardAdPlayFinished();
    GameConfig::getInstance()->setIntConfig("probe", 7);
    player()->refresh1s();
    EXPECT_EQ(StorageAlert::postedKeys().size(), 1u);

    freeDisk();
    player()->refresh1s();
    restart();
    GameConfig::destroyInstance();
    EXPECT_EQ(player()->getChapterVictoryCount(1), 1);
    EXPECT_GE(player()->getChestCount(), 1);
    EXPECT_EQ(player()->getReplayCount(), 1);
    EXPECT_EQ(AdManager::getInstance()->getCurRoundAdPlayTimes(), 1);
    EXPECT_EQ(GameConfig::getInstance()->getIntConfig("probe"), 7);
}

// An I/O error while a file of the data directory is opened, injected by strace into a second
// run of this test: once (the read is tried again and succeeds) or on every try (the file is held:
// the game plays on, writes nothing over it, and reads it at the next start).
struct ReadFault {
    const char* file;
    const char* when;
};

class ReadFaultTest : public StorageFaultTest, public ::testing::WithParamInterface<ReadFault> {
protected:
    // The run under strace (its own process, whose test result is its exit status): the game
    // starts over the data directory of the first run, buys diamonds and wins a chapter.
    void playUnderFault(const std::string& data, const std::string& package) {
        setenv("PEBBLEMARCH_DATA_DIR", data.c_str(), 1);
        setenv("PEBBLEMARCH_PACKAGE_DIR", package.c_str(), 1);
        GameConfig::destroyInstance();
        GlobalManager::destroyInstance();
        const bool held = std::string(GetParam().when) == "1+";
        const bool saveHeld = held && std::string(GetParam().file) == "player/player_info.db";
        EXPECT_EQ(player()->getGold(), saveHeld ? 500 : 1234);
        EXPECT_EQ(GameConfig::getInstance()->getIntConfig("probe"), held && !saveHeld ? 0 : 7);
        PlatformCall::dealWithCommand(kCommandPurchaseResult, bytesOf(data + "purchase").c_str());
        EXPECT_EQ(player()->getDiamond(), 100);
        EXPECT_EQ(java.consumed.size(), saveHeld ? 0u : 1u);
        player()->chapterVictory(GlobalManager::getInstance()->getCampaignChapter(1));
        GameConfig::getInstance()->setIntConfig("probe", 8);
        player()->refresh1s();
        EXPECT_EQ(StorageAlert::postedKeys(), held ? std::vector<std::string>{"alert_read_failed"} : std::vector<std::string>{});
    }
};

TEST_P(ReadFaultTest, AnIoErrorIsNotDamageAndThePurchaseIsCreditedOnce) {
    if (const char* data = std::getenv("PMTEST_FAULT_DATA")) return playUnderFault(data, std::getenv("PMTEST_FAULT_PACKAGE"));
    const ReadFault fault = GetParam();
    player()->setGold(1234);
    ASSERT_TRUE(player()->save());
    GameConfig::getInstance()->setIntConfig("probe", 7);
    const std::string purchase = diamondPurchase();
    std::ofstream(dataDir() + "purchase") << purchase;
    restart();
    GameConfig::destroyInstance();
    const std::string target = dataDir() + fault.file;
    const std::string before = bytesOf(target);

    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const std::string inject = std::string("inject=openat:error=EIO:when=") + fault.when;
    const std::string dataEnv = "PMTEST_FAULT_DATA=" + dataDir();
    const std::string packageEnv = "PMTEST_FAULT_PACKAGE=" + packageDir();
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::putenv(const_cast<char*>(dataEnv.c_str()));
        ::putenv(const_cast<char*>(packageEnv.c_str()));
        // The leak checker cannot run under a tracer.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ::execlp("strace", "strace", "-qq", "-f", "-o", "/dev/null", "-e", inject.c_str(), "-P", target.c_str(),
                 self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "strace is not at hand";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run under the fault failed";

    if (std::string(fault.when) == "1+") {
        EXPECT_EQ(bytesOf(target), before) << "written over";
    }
    for (const auto& entry : fs::recursive_directory_iterator(dataDir())) {
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
    }
    // The next start, without the fault: the old player, credited once.
    reportInventory(purchase);
    EXPECT_EQ(player()->getGold(), 1234);
    EXPECT_EQ(player()->getDiamond(), 100);
    EXPECT_EQ(java.consumed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, ReadFaultTest,
                         ::testing::Values(ReadFault{"player/player_info.db", "1"}, ReadFault{"player/player_info.db", "1+"},
                                           ReadFault{"game_config", "1"}, ReadFault{"game_config", "1+"}),
                         [](const ::testing::TestParamInfo<ReadFault>& info) {
                             return std::string(info.param.file[0] == 'g' ? "Settings" : "Save") +
                                    (info.param.when[1] ? "Always" : "Once");
                         });

}  // namespace
