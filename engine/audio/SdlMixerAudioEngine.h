#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class PeakLimiter;

// Plays through SDL_mixer, effects and music with headroom and the mix held under -1 dBFS. Names are package files found through the file utilities. With no
// sound device the "dummy" driver stands in, so every call still behaves (and is silent).
class SdlMixerAudioEngine : public AudioEngine {
public:
    // Null when SDL cannot open even the dummy driver.
    static std::unique_ptr<SdlMixerAudioEngine> create();
    ~SdlMixerAudioEngine() override;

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

    // The SDL audio driver in use ("dummy" when there is no device).
    std::string getDriverName() const;

private:
    SdlMixerAudioEngine() = default;
    bool loadMusic(const std::string& path);
    Mix_Chunk* chunkFor(const std::string& path);
    std::string resolve(const std::string& path, const char* kind);

    _Mix_Music* _music = nullptr;
    std::string _musicPath;
    bool _musicLoop = false;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<unsigned int> _channelEffect;  // effect id playing on each channel, 0 when none
    unsigned int _nextEffectId = 1;
    std::set<std::string> _reported;
    std::unique_ptr<PeakLimiter> _limiter;  // on the mix, run by SDL_mixer's audio thread
};

}  // namespace eng
