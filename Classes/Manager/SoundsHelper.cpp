/*
 * Turns bare sound names into paths under the two sound folders and forwards the calls to the
 * engine's audio singleton. It keeps no state: the settings are read again on each call that
 * depends on them. A switched-off effect is dropped for good, while switched-off music is started
 * and held paused.
 */
#include "Manager/SoundsHelper.h"

#include "Manager/GameConfig.h"
#include "Utils/Utils.h"
#include "engine/audio/AudioEngine.h"

namespace {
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
    audio()->playBackgroundMusic(musicPath(name), loop);
    // The pause must follow the start, so that it holds the new track and not the previous one.
    if (!isMusicEnabled()) audio()->pauseBackgroundMusic();
}

void SoundsHelper::stopMusic(bool releaseData) { audio()->stopBackgroundMusic(); }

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
