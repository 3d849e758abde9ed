/*
 * Tests how the sound and text helpers react to settings and files. The sound tests install a
 * recording audio engine, call SoundsHelper and compare the logged calls, with GameConfig switches
 * changing the outcome. The text tests write language tables to disk and look keys up through
 * Utils::getString. LanguageHelper keeps what it has loaded, so a changed file or environment
 * takes effect only after reload().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Manager/GameConfig.h"
#include "Manager/LanguageHelper.h"
#include "Manager/SoundsHelper.h"
#include "Utils/ByteStream.h"
#include "Utils/Utils.h"
#include "engine/audio/NullAudioEngine.h"
#include "support/TablePackage.h"

namespace {

class SoundsHelperTest : public pmtest::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        _audio = new eng::NullAudioEngine();
        eng::AudioEngine::setInstance(_audio);
    }
    void TearDown() override {
        // The global engine pointer is reset before the base class tears down, so later code does
        // not reach this test's engine.
        eng::AudioEngine::setInstance(nullptr);
        DataDirTest::TearDown();
    }
    const std::vector<std::string>& calls() const { return _audio->calls(); }
    eng::NullAudioEngine* _audio = nullptr;
};

TEST_F(SoundsHelperTest, MusicSwitchedOffStartsTheTrackPausedAndSwitchingOnResumesIt) {
    GameConfig::getInstance()->setBoolConfig("config_music_enable", false);
    // Clears whatever the switch itself logged, so the list below holds only what the two calls
    // caused.
    _audio->clearCalls();
    SoundsHelper::playMusic("battle_music.mp3", true);
    SoundsHelper::resumeMusic();
    // The track is started even with music off and paused at once, which leaves something to
    // resume later. The explicit resumeMusic() adds no entry while the switch is off.
    EXPECT_EQ(calls(), (std::vector<std::string>{"playBackgroundMusic sounds/music/battle_music.mp3 1",
                                                 "pauseBackgroundMusic"}));
    GameConfig::getInstance()->setBoolConfig("config_music_enable", true);
    EXPECT_EQ(calls().back(), "resumeBackgroundMusic");
    EXPECT_EQ(calls().size(), 3u);
}

TEST_F(SoundsHelperTest, EffectsObeyTheirSwitchAndSkipEmptyNames) {
    // The literal text "null" counts as no sound, just like an empty name.
    SoundsHelper::playEffect("null");
    SoundsHelper::playEffect("");
    EXPECT_TRUE(calls().empty());
    SoundsHelper::playEffect("get_gold.wav");
    EXPECT_EQ(calls(), std::vector<std::string>{"playEffect sounds/effect/get_gold.wav 0"});

    GameConfig::getInstance()->setBoolConfig("config_sounds_effect_enable", false);
    _audio->clearCalls();
    SoundsHelper::playEffect("get_gold.wav");
    // Music has its own switch, so it still plays while effects are off.
    SoundsHelper::playMusic("main_music.mp3", true);
    EXPECT_EQ(calls(), std::vector<std::string>{"playBackgroundMusic sounds/music/main_music.mp3 1"});
}

class LanguageTest : public pmtest::TablePackageTest {
protected:
    // Takes a full path, so a table can go to the package or to the data directory. Keys are
    // String1 and texts String2.
    void writeLanguage(const std::string& path, const std::vector<std::pair<std::string, std::string>>& texts) {
        ByteStream* s = newStream();
        s->WriteInt(static_cast<int>(texts.size()));
        for (const auto& text : texts) {
            s->WriteString1(text.first.c_str());
            s->WriteString2(text.second.c_str());
        }
        // An ofstream does not create directories, so the parent has to exist first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        unsigned char* bytes = nullptr;
        const int size = s->GetResult(&bytes);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next look-up.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), size);
        delete[] bytes;
    }
};

TEST_F(LanguageTest, TextsByKeyMissingOnesWrappedAndReloadReadsAgain) {
    EXPECT_EQ(Utils::getString("btn_buy"), "${btn_buy}");
    writeLanguage(packageDir() + "config/language_1.cfg", {{"btn_buy", "Buy"}, {"hero_name103", "Footman"}});
    // A missing table is looked for once per run, until reload.
    EXPECT_EQ(Utils::getString("btn_buy"), "${btn_buy}");
    LanguageHelper::getInstance()->reload();
    EXPECT_EQ(Utils::getString("btn_buy"), "Buy");
    // The arguments are formatted into the key first, giving hero_name103.
    EXPECT_EQ(Utils::getString("hero_name%d", 103), "Footman");
    EXPECT_EQ(Utils::getString("btn_sell"), "${btn_sell}");
}

TEST_F(LanguageTest, TextsInTheDataDirectoryOverrideThePackageOnlyInTheReleaseBuild) {
    writeLanguage(packageDir() + "config/language_1.cfg", {{"btn_buy", "Buy"}});
    writeLanguage(Utils::getFullDataPath("config/language_1.cfg"), {{"btn_buy", "Kaufen"}});
    // Without this check, the package text winning below could just mean that the data file was
    // never there.
    ASSERT_TRUE(std::filesystem::exists(Utils::getFullDataPath("config/language_1.cfg")));
    EXPECT_EQ(Utils::getString("btn_buy"), "Kaufen");
    GameConfig::setGameEnvironmentForTest(1);
    // Both texts are on disk already, but the look-up above has loaded one of them; only a reload
    // applies the new environment.
    LanguageHelper::getInstance()->reload();
    EXPECT_EQ(Utils::getString("btn_buy"), "Buy");
}

}  // namespace
