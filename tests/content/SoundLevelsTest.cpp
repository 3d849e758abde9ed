// The package's sounds at the levels the mix is built on: effects peak at -6 dBFS, the end
// screen's stingers at -3 dBFS and louder than its music, the music loops at -24 to -14 dBFS RMS
// with headroom, a minute long or more, and each loop meets its own start without a gap or a click
// when decoded as the game decodes it (mpg123, which trims the encoder's delay and padding).
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDataDir.h"

namespace {

double dbfs(double value) { return 20.0 * std::log10(std::max(value, 1e-9) / 32768.0); }

struct Levels {
    double peak = 0, rms = 0;
};
Levels levelsOf(const std::vector<int16_t>& pcm) {
    Levels l;
    double sum = 0;
    for (int16_t s : pcm) {
        l.peak = std::max(l.peak, std::fabs(static_cast<double>(s)));
        sum += static_cast<double>(s) * s;
    }
    l.rms = std::sqrt(sum / std::max<size_t>(1, pcm.size()));
    return l;
}

// The samples of a 16-bit mono WAV written by the generator (a 44-byte head).
std::vector<int16_t> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> pcm;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        pcm.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return pcm;
}

std::vector<int16_t> decodeMp3(const std::string& path, long& rate) {
    std::vector<int16_t> pcm;
    mpg123_init();
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    if (!h) return pcm;
    int channels = 0, encoding = 0;
    if (mpg123_open(h, path.c_str()) == MPG123_OK && mpg123_getformat(h, &rate, &channels, &encoding) == MPG123_OK &&
        channels == 1 && encoding == MPG123_ENC_SIGNED_16) {
        std::vector<unsigned char> buffer(16384);
        size_t done = 0;
        int status;
        do {
            status = mpg123_read(h, buffer.data(), buffer.size(), &done);
            for (size_t i = 0; i + 1 < done; i += 2) pcm.push_back(static_cast<int16_t>(buffer[i] | buffer[i + 1] << 8));
        } while (status == MPG123_OK);
    }
    mpg123_close(h);
    mpg123_delete(h);
    return pcm;
}

std::vector<std::string> filesIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::string kEffects = pmtest::builtPackageDir() + "/sounds/effect/";
const std::string kMusic = pmtest::builtPackageDir() + "/sounds/music/";

TEST(SoundLevelsTest, EffectsPeakAtTheirLevelAndTheStingersStandAboveTheMusic) {
    const std::vector<std::string> effects = filesIn(kEffects, ".wav");
    ASSERT_GT(effects.size(), 20u);
    for (const std::string& name : effects) {
        const Levels l = levelsOf(readWav(kEffects + name));
        const bool stinger = name.find("_stinger") != std::string::npos;
        EXPECT_NEAR(dbfs(l.peak), stinger ? -0.5 : -6.0, 0.2) << name;
    }
    long rate = 0;
    const double music = dbfs(levelsOf(decodeMp3(kMusic + "battle_end_music.mp3", rate)).rms);
    for (const char* name : {"battle_victory_stinger.wav", "battle_defeat_stinger.wav"}) {
        std::vector<int16_t> pcm = readWav(kEffects + name);
        ASSERT_GT(pcm.size(), 0u) << name;
        // Loudness while it sounds (its first second), as the mixer plays it: effects at 90/128 of
        // full volume, music at 108/128.
        pcm.resize(std::min<size_t>(pcm.size(), 22050));
        const double playedBelowMusic = 20.0 * std::log10(90.0 / 108.0);
        EXPECT_GE(dbfs(levelsOf(pcm).rms) + playedBelowMusic, music + 3.0) << name;
        EXPECT_LE(readWav(kEffects + name).size(), 22050u * 2) << name << " is no stinger";
    }
}

TEST(SoundLevelsTest, MusicLoopsOfAMinuteAtTheirLevelMeetTheirStartWithoutAGapOrAClick) {
    const std::vector<std::string> tracks = filesIn(kMusic, ".mp3");
    ASSERT_EQ(tracks.size(), 3u);
    for (const std::string& name : tracks) {
        long rate = 0;
        const std::vector<int16_t> pcm = decodeMp3(kMusic + name, rate);
        ASSERT_GT(rate, 0) << name;
        EXPECT_GE(static_cast<double>(pcm.size()) / rate, 60.0) << name;
        const Levels l = levelsOf(pcm);
        EXPECT_GE(dbfs(l.rms), -24.0) << name;
        EXPECT_LE(dbfs(l.rms), -14.0) << name;
        EXPECT_LE(dbfs(l.peak), -3.0) << name;
        // A gap: the encoder's delay or padding left in shows as silence at an end.
        auto rmsOf = [&](size_t from, size_t count) {
            return dbfs(levelsOf(std::vector<int16_t>(pcm.begin() + static_cast<long>(from),
                                                      pcm.begin() + static_cast<long>(from + count)))
                            .rms);
        };
        const size_t edge = static_cast<size_t>(rate / 100);  // 10 ms
        EXPECT_GT(rmsOf(0, edge), -40.0) << name << " starts with silence";
        EXPECT_GT(rmsOf(pcm.size() - edge, edge), -40.0) << name << " ends with silence";
        // A click: the step from the last sample to the first is no larger than the steps the
        // music itself takes, all but the rarest thousandth.
        std::vector<int> steps;
        for (size_t i = 1; i < pcm.size(); ++i) steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
        const int rare = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(pcm.front() - pcm.back()), rare) << name << " clicks at its seam";
    }
}

}  // namespace
