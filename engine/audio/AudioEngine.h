#pragma once
#include <string>

namespace eng {

// One background track and fire-and-forget effects. The host installs a back end (SDL_mixer or
// the recording null one); with none installed a null back end answers.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    static AudioEngine* getInstance();
    // Takes ownership; null restores the default null back end.
    static void setInstance(AudioEngine* engine);

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void rewindBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual unsigned int playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace eng
