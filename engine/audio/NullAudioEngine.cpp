/*
 * Stands in for a real audio back end by writing each request down as text and tracking just
 * enough state to say whether music would be playing. That answer comes from two flags, loaded and
 * paused; the query itself is not recorded.
 */
#include "engine/audio/NullAudioEngine.h"

namespace eng {

void NullAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic " + path);
}

void NullAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record("playBackgroundMusic " + path + (loop ? " 1" : " 0"));
    // Playing replaces whatever state was there, so a new track is not paused even if the old one
    // was.
    musicLoaded_ = true;
    musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic() {
    record("stopBackgroundMusic");
    musicLoaded_ = false;
    musicPaused_ = false;
}

void NullAudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing without music leaves no flag behind.
    if (musicLoaded_) musicPaused_ = true;
}

void NullAudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused_ = false;
}

void NullAudioEngine::rewindBackgroundMusic() { record("rewindBackgroundMusic"); }

bool NullAudioEngine::isBackgroundMusicPlaying() { return musicLoaded_ && !musicPaused_; }

void NullAudioEngine::preloadEffect(const std::string& path) { record("preloadEffect " + path); }

unsigned int NullAudioEngine::playEffect(const std::string& path, bool loop) {
    record("playEffect " + path + (loop ? " 1" : " 0"));
    // Ids count up from 1 and are not reused when an effect stops; clearCalls() does not reset
    // them.
    return nextEffectId_++;
}

void NullAudioEngine::stopEffect(unsigned int id) { record("stopEffect " + std::to_string(id)); }

void NullAudioEngine::stopAllEffects() { record("stopAllEffects"); }

}  // namespace eng
