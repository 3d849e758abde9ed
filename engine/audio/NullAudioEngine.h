#pragma once
#include "engine/audio/AudioEngine.h"

#include <string>
#include <vector>

namespace eng {

// Plays nothing and keeps every call as one line ("playEffect sounds/a.mp3 0"), so tests can
// assert on what the game asked for.
class NullAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned int id) override;
    void stopAllEffects() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    void record(const std::string& line) { calls_.push_back(line); }

    std::vector<std::string> calls_;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
    unsigned int nextEffectId_ = 1;
};

}  // namespace eng
