/*
 * Checks two audio engines behind similar calls: one that writes its calls down as text, and one
 * that plays through SDL's mixer. The mixer tests share a fixture that creates a new engine and
 * writes a silent WAV into a temporary directory before the test body starts. Sounds are then
 * started from real paths, and the tests follow the returned effect ids and the playing state of
 * the single background track.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <memory>

#include "MediaFixture.h"
#include "engine/audio/NullAudioEngine.h"
#include "engine/audio/SdlMixerAudioEngine.h"
#include "support/TempDataDir.h"

namespace {

// A short silent 16-bit mono WAV.
void writeWav(const std::string& path) {
    // 2205 samples at 22050 Hz last 0.1 s and take 4410 bytes.
    const uint32_t samples = 2205, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining headers plus 4410 of
    // data give 4446.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes.
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (uint32_t i = 0; i < samples; ++i) u16(0);
}

TEST(NullAudioTest, RecordsEveryCallAndTracksTheTrack) {
    eng::NullAudioEngine audio;
    audio.playBackgroundMusic("sounds/music/main_music.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    const unsigned first = audio.playEffect("sounds/effect/a.wav");
    const unsigned second = audio.playEffect("sounds/effect/a.wav", true);
    EXPECT_NE(first, second);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The trailing 1 or 0 is the loop flag, and the isBackgroundMusicPlaying queries leave no
    // entry.
    const std::vector<std::string> expected = {
        "playBackgroundMusic sounds/music/main_music.mp3 1", "pauseBackgroundMusic", "resumeBackgroundMusic",
        "playEffect sounds/effect/a.wav 0", "playEffect sounds/effect/a.wav 1", "stopBackgroundMusic"};
    EXPECT_EQ(audio.calls(), expected);
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mediatest::setOffscreenHints();
        audio = eng::SdlMixerAudioEngine::create();
        // A fatal failure here makes gtest skip the test body, so the tests can use audio without
        // a null check.
        ASSERT_TRUE(audio);
        writeWav(dir.file("beep.wav"));
    }
    // Declared before audio, so the engine is destroyed before the directory object.
    pmtest::TempDir dir;
    std::unique_ptr<eng::SdlMixerAudioEngine> audio;
};

TEST_F(MixerTest, EffectsPlayAndStopByTheirId) {
    EXPECT_FALSE(audio->getDriverName().empty());
    // Looped, because the 0.1 s clip could otherwise end before it is stopped.
    const unsigned id = audio->playEffect(dir.file("beep.wav"), true);
    EXPECT_NE(id, 0u);
    const unsigned other = audio->playEffect(dir.file("beep.wav"));
    EXPECT_NE(other, id);
    audio->stopEffect(id);
    audio->stopEffect(id);  // a second stop of the same id is harmless
    audio->stopAllEffects();
}

TEST_F(MixerTest, MissingOrDamagedSoundsStaySilent) {
    std::ofstream(dir.file("bad.wav")) << "garbage";
    // Id 0 stands for a sound that did not start, so real ids must never be 0.
    EXPECT_EQ(audio->playEffect(dir.file("none.wav")), 0u);
    EXPECT_EQ(audio->playEffect(dir.file("bad.wav")), 0u);
    EXPECT_EQ(audio->playEffect(""), 0u);
    audio->playBackgroundMusic(dir.file("none.mp3"), true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // With no track loaded these calls must do nothing, and above all must not report a track as
    // playing.
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerTest, BackgroundTrackPausesResumesAndStops) {
    audio->playBackgroundMusic(dir.file("beep.wav"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());  // rewinding keeps a paused track paused
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
