#pragma once
#include <string>

// The game's sounds over the engine's audio: file names get their folder ("sounds/music",
// "sounds/effect") and the two switches of the settings store are obeyed.
class SoundsHelper {
public:
    // Nothing when effects are switched off, or for the names "" and "null".
    static void playEffect(const std::string& name);
    // With music switched off the track starts paused, so switching music on later resumes the
    // right one.
    static void playMusic(const std::string& name, bool loop);
    static void stopMusic(bool releaseData);
    static void pauseMusic();
    static bool isPlayingMusic();
    // Only while music is switched on.
    static void resumeMusic();
    static void rewindMusic();
    static void preLoadMusic(const std::string& name);
    // The settings store's music switch: on resumes the track, off pauses it. The store calls this
    // before it keeps the new value, so the switch is taken from the call, not read back.
    static void switchMusic(bool enabled);
    // A stinger (an effect) at once, then the music, looping, once the stinger has sounded. A
    // playMusic or stopMusic before then cancels the music that was to follow.
    static void playStingerThenMusic(const std::string& stinger, const std::string& music);

private:
    static bool isMusicEnabled();
    static void cancelFollowingMusic();
};
