/*
 * Checks how GameConfig keeps settings, switches and id counters, in memory and in the ciphered
 * "game_config" file. Tests write through the singleton, then either restart it to force a load or
 * read the file back field by field with a ByteStream. The file has six sections, each a count
 * followed by its key and value pairs, so a reader must take them strictly in order. Switch
 * handlers, the player id provider and the audio engine are static state that the fixture clears
 * after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Manager/GameConfig.h"
#include "Platform/JNIManager.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "activity/DesktopActivity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "support/TempDataDir.h"

namespace {

// Remembers the music calls it gets.
class MusicLog : public eng::AudioEngine {
public:
    // The list belongs to the test and is only borrowed here, so it has to be alive whenever music
    // is paused or resumed.
    explicit MusicLog(std::vector<std::string>* calls) : _calls(calls) {}
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    // Pause and resume are the two calls that get logged, so comparing the whole list also proves
    // that neither came once too often.
    void pauseBackgroundMusic() override { _calls->push_back("pause"); }
    void resumeBackgroundMusic() override { _calls->push_back("resume"); }
    void rewindBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() override { return false; }
    void preloadEffect(const std::string&) override {}
    unsigned int playEffect(const std::string&, bool) override { return 0; }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}

private:
    std::vector<std::string>* _calls;
};

// Takes over the array that ReadString1 hands out and frees it with delete[] once the text is
// copied. The pointer must not be null, since std::string cannot be built from null.
std::string take(char* text) {
    std::unique_ptr<char[]> owned(text);
    return std::string(owned.get());
}

class GameConfigTest : public pmtest::DataDirTest {
protected:
    // The installed handlers capture locals of the test body by reference, and those are gone by
    // now. They are cleared before the base class tears down, so that nothing later can call into
    // them.
    void TearDown() override {
        eng::AudioEngine::setInstance(nullptr);
        GameConfig::setPlayerIdProvider(nullptr);
        GameConfig::setMusicSwitchHandler(nullptr);
        GameConfig::setNotificationSwitchHandler(nullptr);
        pmtest::DataDirTest::TearDown();
    }

    // The new instance knows only what the file holds. Pointers from before the call are dead, so
    // callers must go on with the returned one.
    GameConfig* restart() {
        GameConfig::destroyInstance();
        return GameConfig::getInstance();
    }

    std::string configPath() const { return dataDir() + "game_config"; }

    // Writes a ciphered "game_config" by hand.
    void writeConfig(ByteStream* stream) { ASSERT_EQ(stream->SaveFile("game_config", false), 1); }

    // Call this before changing the music setting, or the pause or resume goes to whatever engine
    // was there before.
    eng::AudioEngine* music(std::vector<std::string>* calls) {
        auto* engine = new MusicLog(calls);
        eng::AudioEngine::setInstance(engine);
        return engine;
    }

    // As a member the pool exists before SetUp and goes after TearDown, so it spans the whole
    // test.
    eng::AutoreleasePool pool;
};

TEST_F(GameConfigTest, FreshInstallTakesTheDefaults) {
    GameConfig* config = GameConfig::getInstance();
    EXPECT_TRUE(config->getBoolConfig("config_music_enable", true));
    EXPECT_FALSE(config->getBoolConfig("config_notification_enable", false));
    EXPECT_EQ(config->getLongConfig("last_refresh_game_time"), 0.0);
    EXPECT_EQ(config->getStringConfig("anything"), "");
    EXPECT_EQ(config->getIntConfig("anything"), 0);
    // Reading settings, even absent ones, does not create the file.
    EXPECT_FALSE(std::filesystem::exists(configPath()));
    EXPECT_EQ(config->getDataPath(), dataDir());
    EXPECT_EQ(config->getFullDataPath("game_config"), configPath());
}

TEST_F(GameConfigTest, SettingsSurviveARestart) {
    GameConfig* config = GameConfig::getInstance();
    config->setStringConfig("name", "Pebble");
    config->setLongConfig("mobile_boot_time", 1234.9);
    config->setIntConfig("volume", -7);
    config->setBoolConfig("config_sounds_effect_enable", false);
    // In memory the fraction is still there; the file stores a whole 64-bit number, so after the
    // restart the same key gives 1234.0.
    EXPECT_EQ(config->getLongConfig("mobile_boot_time"), 1234.9);

    config = restart();
    EXPECT_EQ(config->getStringConfig("name"), "Pebble");
    EXPECT_EQ(config->getLongConfig("mobile_boot_time"), 1234.0);
    EXPECT_EQ(config->getIntConfig("volume"), -7);
    EXPECT_FALSE(config->getBoolConfig("config_sounds_effect_enable", true));
}

TEST_F(GameConfigTest, FileHoldsTheSixSectionsInKeyOrder) {
    GameConfig* config = GameConfig::getInstance();
    // Written as "b" then "a" to show that the file order comes from the keys and not from the
    // order of the calls.
    config->setStringConfig("b", "2");
    config->setStringConfig("a", "1");
    config->setLongConfig("t", -5.5);
    config->setBoolConfig("on", true);
    config->generateIntId("pay_order_id", false);

    // From here each read moves the position, so one missing or extra field shifts all that
    // follow.
    ByteStream* in = Utils::getByteStreamWithFile("game_config", true, true);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadInt(), 2);
    EXPECT_EQ(take(in->ReadString1()), "a");
    EXPECT_EQ(take(in->ReadString1()), "1");
    EXPECT_EQ(take(in->ReadString1()), "b");
    EXPECT_EQ(take(in->ReadString1()), "2");
    EXPECT_EQ(in->ReadInt(), 1);
    EXPECT_EQ(take(in->ReadString1()), "t");
    // -5.5 is cut toward zero; rounding down would have given -6.
    EXPECT_EQ(in->Read64Long(), -5);
    // An empty section still writes its count, here for the int settings, because the loader has
    // no other way to tell sections apart.
    EXPECT_EQ(in->ReadInt(), 0);
    EXPECT_EQ(in->ReadInt(), 1);
    EXPECT_EQ(take(in->ReadString1()), "on");
    EXPECT_EQ(in->Read(), 1);
    // The fifth section is empty here; the id counter made above lands in the sixth.
    EXPECT_EQ(in->ReadInt(), 0);
    EXPECT_EQ(in->ReadInt(), 1);
    EXPECT_EQ(take(in->ReadString1()), "pay_order_id");
    EXPECT_EQ(in->ReadInt(), 1);
    // Nothing may follow the sixth section.
    EXPECT_EQ(in->GetReadPos(), in->Size());
}

TEST_F(GameConfigTest, UnchangedValuesWriteNothing) {
    GameConfig* config = GameConfig::getInstance();
    config->setIntConfig("level", 3);
    config->setBoolConfig("flag", true);
    // With the file gone, it can exist again only if something saved, which makes a write visible.
    std::filesystem::remove(configPath());
    config->setIntConfig("level", 3);
    config->setBoolConfig("flag", true);
    EXPECT_FALSE(std::filesystem::exists(configPath()));
    config->setIntConfig("level", 4);
    EXPECT_TRUE(std::filesystem::exists(configPath()));
}

TEST_F(GameConfigTest, AbsentKeysReadAreSavedWithTheNextWrite) {
    GameConfig* config = GameConfig::getInstance();
    // Asking for an absent int adds the key with 0 in memory, but does not save by itself.
    config->getIntConfig("asked");
    config->getBoolConfig("asked_bool", true);
    // Saving one setting writes the whole state, which takes "asked" along.
    config->setIntConfig("other", 1);
    config = restart();
    std::filesystem::remove(configPath());
    // Setting 0 equals the value loaded from the file, so it counts as unchanged. Had the key been
    // absent, this would have written the file.
    config->setIntConfig("asked", 0);
    EXPECT_FALSE(std::filesystem::exists(configPath())) << "\"asked\" was saved with 0";
    // The true passed as default before the restart was not stored as the value; otherwise this
    // would answer true.
    EXPECT_FALSE(config->getBoolConfig("asked_bool", false));
}

TEST_F(GameConfigTest, MusicSwitchPausesAndResumesAtOnce) {
    std::vector<std::string> calls;
    music(&calls);
    GameConfig* config = GameConfig::getInstance();
    config->setBoolConfig("config_music_enable", false);
    EXPECT_EQ(calls, std::vector<std::string>{"pause"});
    // The same value again is no change, so music is not paused twice.
    config->setBoolConfig("config_music_enable", false);
    EXPECT_EQ(calls.size(), 1u);

    // Loading a switched-off setting does not pause by itself: the list at the end holds one pause
    // from before the restart and one resume after it.
    config = restart();
    EXPECT_FALSE(config->getBoolConfig("config_music_enable", true));
    config->setBoolConfig("config_music_enable", true);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(GameConfigTest, NotificationSwitchGoesToTheJavaSide) {
    GameConfig* config = GameConfig::getInstance();
    config->setBoolConfig("config_notification_enable", true);
    EXPECT_TRUE(DesktopActivity::isPushNotificationEnabled());
    config->setBoolConfig("config_notification_enable", false);
    EXPECT_FALSE(DesktopActivity::isPushNotificationEnabled());
}

TEST_F(GameConfigTest, InstalledSwitchHandlersReplaceTheDefaults) {
    std::vector<std::string> calls;
    music(&calls);
    std::vector<std::string> seen;
    // Both handlers are static and outlast the GameConfig instance, so they stay installed across
    // the restart below.
    GameConfig::setMusicSwitchHandler([&seen](bool on) { seen.push_back(on ? "music on" : "music off"); });
    GameConfig::setNotificationSwitchHandler([&seen](bool on) { seen.push_back(on ? "push on" : "push off"); });
    GameConfig* config = GameConfig::getInstance();
    config->setBoolConfig("config_music_enable", false);
    config->setBoolConfig("config_notification_enable", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"music off", "push on"}));
    EXPECT_TRUE(calls.empty());
    // The installed handler took the place of the call to the activity, so its flag stays off
    // although the setting is now on.
    EXPECT_FALSE(DesktopActivity::isPushNotificationEnabled());

    config = restart();
    EXPECT_FALSE(config->getBoolConfig("config_music_enable", true)) << "the handler must not replace the save";
}

TEST_F(GameConfigTest, IdsCountPerPlayerAndSurviveARestart) {
    int playerId = 7;
    // Captured by reference, so assigning playerId later changes the player without installing a
    // new provider.
    GameConfig::setPlayerIdProvider([&playerId] { return playerId; });
    GameConfig* config = GameConfig::getInstance();
    // With true the counter belongs to the current player; with false all players share it. The
    // first id is 1, not 0.
    EXPECT_EQ(config->generateIntId("chest_id", true), 1);
    EXPECT_EQ(config->generateIntId("chest_id", true), 2);
    EXPECT_EQ(config->generateIntId("player_id", false), 1);

    config = restart();
    // The counter stored is the last id given, here 2, so the next one is 3. Starting over would
    // hand out ids already used.
    EXPECT_EQ(config->generateIntId("chest_id", true), 3);
    playerId = 8;
    EXPECT_EQ(config->generateIntId("chest_id", true), 1);
    EXPECT_EQ(config->generateIntId("player_id", false), 2);

    ByteStream* in = Utils::getByteStreamWithFile("game_config", true, true);
    ASSERT_NE(in, nullptr);
    for (int section = 0; section < 5; ++section) ASSERT_EQ(in->ReadInt(), 0);
    // Three counters in key order: "chest_id_7" at 3, "chest_id_8" at 1 and the shared "player_id"
    // at 2, which has no player suffix.
    EXPECT_EQ(in->ReadInt(), 3);
    EXPECT_EQ(take(in->ReadString1()), "chest_id_7");
    EXPECT_EQ(in->ReadInt(), 3);
    EXPECT_EQ(take(in->ReadString1()), "chest_id_8");
}

TEST_F(GameConfigTest, TruncatedFileKeepsWhatWasRead) {
    ByteStream* out = ByteStream::createWriteStream();
    out->WriteInt(1);
    out->WriteString1("name");
    out->WriteString1("kept");
    out->WriteInt(1);
    out->WriteString1("boot");
    out->WriteLong(99LL);
    out->WriteInt(3);  // three int settings promised, one and a half given
    out->WriteString1("gold");
    out->WriteInt(500);
    out->WriteString1("gem");
    // One byte of a four-byte int. It is not zero, so a loader that accepted half a value could
    // show up as something other than 0 for "gem".
    out->Write(0x01);
    writeConfig(out);

    GameConfig* config = restart();
    EXPECT_EQ(config->getStringConfig("name"), "kept");
    EXPECT_EQ(config->getLongConfig("boot"), 99.0);
    EXPECT_EQ(config->getIntConfig("gold"), 500);
    EXPECT_EQ(config->getIntConfig("gem"), 0);
    // The sections after the break were never reached, so they behave as on a fresh install.
    EXPECT_TRUE(config->getBoolConfig("config_music_enable", true));
    EXPECT_EQ(config->generateIntId("player_id", false), 1);
}

TEST_F(GameConfigTest, HugeCountsInAShortFileEndQuickly) {
    ByteStream* out = ByteStream::createWriteStream();
    // The count promises over two billion pairs and one follows. The loader has to stop at the end
    // of the data instead of trusting the count.
    out->WriteInt(0x7FFFFFFF);
    out->WriteString1("only");
    out->WriteString1("one");
    writeConfig(out);
    EXPECT_EQ(restart()->getStringConfig("only"), "one");
}

TEST_F(GameConfigTest, OverlongStringSettingReadsBackCut) {
    GameConfig* config = GameConfig::getInstance();
    const std::string longText(400, 'w');
    config->setStringConfig("note", longText);
    config->setIntConfig("after", 12);
    config = restart();
    EXPECT_EQ(config->getStringConfig("note"), longText.substr(0, 255));
    // The int section comes after the strings, so this reads 12 only if the cut leaves the read
    // position right behind the long text.
    EXPECT_EQ(config->getIntConfig("after"), 12);
}

TEST_F(GameConfigTest, TemporarySettingsLiveForTheRunOnly) {
    GameConfig* config = GameConfig::getInstance();
    // Temporary settings are kept as text and converted back on reading, so 42 is also "42" and
    // 1.5 is "1.500000", with six decimals.
    config->setTempIntConfig("count", 42);
    config->setTempLongConfig("time", 1.5);
    config->setTempConfig("word", "hi");
    EXPECT_EQ(config->getTempConfig("count"), "42");
    EXPECT_EQ(config->getTempConfig("time"), "1.500000");
    EXPECT_EQ(config->getTempIntConfig("count", -1), 42);
    EXPECT_EQ(config->getTempLongConfig("time", -1), 1.5);
    EXPECT_EQ(config->getTempIntConfig("absent", -1), -1);
    // The default is for absent keys. "word" exists but holds no number, so the answer is 0 and
    // not -1.
    EXPECT_EQ(config->getTempLongConfig("word", -1), 0.0);
    EXPECT_FALSE(std::filesystem::exists(configPath()));
    EXPECT_EQ(restart()->getTempIntConfig("count", -1), -1);
}

TEST_F(GameConfigTest, SwitchesAboveBit31ReadBit31) {
    // A shift by 40 is undefined for a 32-bit value, so an index beyond 31 must be brought back to
    // 31 first.
    EXPECT_EQ(GameConfig::enableFunc(static_cast<GameFunc>(40)), GameConfig::enableFunc(static_cast<GameFunc>(31)));
    EXPECT_EQ(GameConfig::isPublish(), GameConfig::getGameEnvironment() == 0);
}

}  // namespace
