#include "Manager/SoundsHelper.h"

#include <cstdint>
#include <vector>

#include "Manager/GameConfig.h"
#include "Utils/Utils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/FileUtils.h"

namespace {
// The target of the music that follows a stinger.
int followingMusicTarget = 0;
const char* const kFollowingMusicKey = "music_after_stinger";

// Seconds a PCM WAV file sounds for, from its header (0 when it cannot be read).
float wavSeconds(const std::string& path) {
    const std::vector<unsigned char> bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
    auto u32 = [&](size_t at) {
        return at + 4 <= bytes.size() ? static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                                              static_cast<uint32_t>(bytes[at + 3]) << 24)
                                      : 0u;
    };
    // RIFF chunks after the 12-byte head: "fmt " holds the byte rate, "data" the samples.
    uint32_t byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        const uint32_t size = u32(at + 4);
        if (id == "fmt ") byteRate = u32(at + 16);
        if (id == "data") return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : 0.0f;
        at += 8 + size + (size & 1u);
    }
    return 0.0f;
}

std::string musicPath(const std::string& name) { return Utils::formatString("%s/%s", "sounds/music", name.c_str()); }
std::string effectPath(const std::string& name) { return Utils::formatString("%s/%s", "sounds/effect", name.c_str()); }
eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
}  // namespace

bool SoundsHelper::isMusicEnabled() { return GameConfig::getInstance()->getBoolConfig("config_music_enable", true); }

void SoundsHelper::playEffect(const std::string& name) {
    if (!GameConfig::getInstance()->getBoolConfig("config_sounds_effect_enable", true)) return;
    if (name.empty() || name == "null") return;
    audio()->playEffect(effectPath(name), false);
}

void SoundsHelper::playMusic(const std::string& name, bool loop) {
    cancelFollowingMusic();
    audio()->playBackgroundMusic(musicPath(name), loop);
    if (!isMusicEnabled()) audio()->pauseBackgroundMusic();
}

void SoundsHelper::stopMusic(bool releaseData) {
    cancelFollowingMusic();
    audio()->stopBackgroundMusic();
}

void SoundsHelper::cancelFollowingMusic() {
    eng::Director::getInstance()->getScheduler()->unschedule(kFollowingMusicKey, &followingMusicTarget);
}

void SoundsHelper::playStingerThenMusic(const std::string& stinger, const std::string& music) {
    stopMusic(true);
    playEffect(stinger);
    // The scheduler may run slowed or fast (the battle's speed): the wait is in real time.
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    const float wait = wavSeconds(effectPath(stinger)) * scheduler->getTimeScale();
    scheduler->scheduleOnce([music](float) { playMusic(music, true); }, &followingMusicTarget, wait, kFollowingMusicKey);
}

void SoundsHelper::pauseMusic() { audio()->pauseBackgroundMusic(); }

bool SoundsHelper::isPlayingMusic() { return audio()->isBackgroundMusicPlaying(); }

void SoundsHelper::resumeMusic() {
    if (isMusicEnabled()) audio()->resumeBackgroundMusic();
}

void SoundsHelper::rewindMusic() {
    if (isMusicEnabled()) audio()->rewindBackgroundMusic();
}

void SoundsHelper::preLoadMusic(const std::string& name) { audio()->preloadBackgroundMusic(musicPath(name)); }

void SoundsHelper::switchMusic(bool enabled) {
    // Calls the engine directly, since resumeMusic() would still read the old setting and ignore a
    // change from off to on.
    if (enabled)
        audio()->resumeBackgroundMusic();
    else
        pauseMusic();
}
