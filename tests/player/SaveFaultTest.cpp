#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Battle/BattleRecord.h"
#include "Battle/BattleRecordPoint.h"
#include "Data/PlayerInfo.h"
#include "Manager/GameConfig.h"
#include "PlayerFixture.h"
#include "Platform/AdManager.h"
#include "Utils/Utils.h"

namespace {

// Every write of the data directory is made to fail, and the writer is made to die, at each step
// of the save (open, each piece written, sync, close, rename, folder sync). After each fault the
// game starts again and must find the old file or the new one: never a mix, never a new player.
struct Step {
    Utils::SaveStep step;
    std::string file;  // the temporary file the step belongs to
};
std::vector<Step> g_steps;
int g_faultAt = -1;
bool g_die = false;

bool faultHook(Utils::SaveStep step, const char* tempPath) {
    const int index = static_cast<int>(g_steps.size());
    g_steps.push_back({step, tempPath});
    if (index != g_faultAt) return false;
    if (g_die) _exit(0);
    return true;
}

class SaveFaultTest : public pmtest::PlayerTest {
protected:
    // One file of the data directory: write(v) saves version v of it, read() tells which version
    // a fresh start finds (0 for neither).
    struct DataFile {
        const char* name;
        const char* path;  // below the data directory
        void (SaveFaultTest::*write)(int version);
        int (SaveFaultTest::*read)();
    };

    void writeSave(int version) {
        player()->setGold(1000 * version);
        player()->save();
    }
    int readSave() {
        const long long gold = player()->getGold();
        return gold == 1000 || gold == 2000 ? static_cast<int>(gold / 1000) : 0;
    }
    void writeSettings(int version) { GameConfig::getInstance()->setIntConfig("fault_probe", version); }
    int readSettings() { return GameConfig::getInstance()->getIntConfig("fault_probe"); }
    // Records big enough to be written in several pieces.
    void writeRecords(int version) {
        while (static_cast<int>(player()->getBattleRecordArray().size()) > version)
            player()->removeBattleRecord(player()->getBattleRecordArray().at(0));
        while (static_cast<int>(player()->getBattleRecordArray().size()) < version) {
            BattleRecord* record = BattleRecord::create();
            for (int i = 0; i < 100; ++i) {
                BattleRecordPoint* point = BattleRecordPoint::create();
                point->setWithParam(BattleRecordPoint::RecordCreateHero, true, 100 * i, 103, 1, nullptr);
                record->addRecordPoint(point);
            }
            player()->addBattleRecord(record);
        }
    }
    int readRecords() { return static_cast<int>(player()->getBattleRecordArray().size()); }
    void writeAds(int version) {
        AdManager::getInstance()->setCurRoundAdPlayTimes(version);
        AdManager::getInstance()->save();
    }
    int readAds() { return AdManager::getInstance()->getCurRoundAdPlayTimes(); }

    void coldStart() {
        Utils::setSaveFileHookForTest(nullptr);
        restart();
        GameConfig::destroyInstance();
    }
    // The steps one save of version 2 goes through (other files it saves on the way included).
    std::vector<Step> stepsOf(const DataFile& file) {
        (this->*file.write)(1);
        g_steps.clear();
        g_faultAt = -1;
        Utils::setSaveFileHookForTest(faultHook);
        (this->*file.write)(2);
        Utils::setSaveFileHookForTest(nullptr);
        return g_steps;
    }
    // A failed step of another file leaves this one to be saved; of its own, only a fault after
    // the rename leaves the new file.
    bool newFileMayStand(const DataFile& file, const Step& step) const {
        return step.file != dataDir() + file.path + ".tmp" || step.step == Utils::SaveStep::SyncFolder;
    }
    void expectNoLeftovers(const std::string& where) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir())) {
            const std::string name = entry.path().string();
            EXPECT_EQ(name.find(".damaged"), std::string::npos) << where << ": " << name;
        }
    }

    static const DataFile kFiles[4];
};

const SaveFaultTest::DataFile SaveFaultTest::kFiles[4] = {
    {"save", "player/player_info.db", &SaveFaultTest::writeSave, &SaveFaultTest::readSave},
    {"settings", "game_config", &SaveFaultTest::writeSettings, &SaveFaultTest::readSettings},
    {"records", "player/battle_record.db", &SaveFaultTest::writeRecords, &SaveFaultTest::readRecords},
    {"ad counters", "data/ad_manager.db", &SaveFaultTest::writeAds, &SaveFaultTest::readAds},
};

TEST_F(SaveFaultTest, AFailedStepKeepsTheOldFileAndTheNextSaveGoesThrough) {
    for (const DataFile& file : kFiles) {
        const std::vector<Step> steps = stepsOf(file);
        ASSERT_GE(steps.size(), 5u) << file.name;
        for (size_t at = 0; at < steps.size(); ++at) {
            const std::string where = std::string(file.name) + ", step " + std::to_string(at);
            coldStart();
            (this->*file.write)(1);
            g_steps.clear();
            g_faultAt = static_cast<int>(at);
            g_die = false;
            Utils::setSaveFileHookForTest(faultHook);
            (this->*file.write)(2);
            coldStart();
            const int found = (this->*file.read)();
            EXPECT_EQ(found, newFileMayStand(file, steps[at]) ? 2 : 1) << where;
            expectNoLeftovers(where);
            EXPECT_FALSE(std::filesystem::exists(saveFilePath() + ".tmp")) << where;
            (this->*file.write)(2);
            coldStart();
            EXPECT_EQ((this->*file.read)(), 2) << where;
        }
    }
}

TEST_F(SaveFaultTest, AWriterDyingAtAnyStepLeavesTheOldFileOrTheNew) {
    for (const DataFile& file : kFiles) {
        const std::vector<Step> steps = stepsOf(file);
        for (size_t at = 0; at < steps.size(); ++at) {
            const std::string where = std::string(file.name) + ", step " + std::to_string(at);
            coldStart();
            (this->*file.write)(1);
            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                g_steps.clear();
                g_faultAt = static_cast<int>(at);
                g_die = true;
                Utils::setSaveFileHookForTest(faultHook);
                (this->*file.write)(2);
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << where << ": the writer went past its end";
            coldStart();
            const int found = (this->*file.read)();
            // Dying while another file is saved first, the new version was never written.
            const bool ownStep = steps[at].file == dataDir() + file.path + ".tmp";
            EXPECT_TRUE(found == 1 || (found == 2 && ownStep && newFileMayStand(file, steps[at]))) << where << ": " << found;
            expectNoLeftovers(where);
        }
    }
}

}  // namespace
