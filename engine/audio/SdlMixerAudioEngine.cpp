#include "engine/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/PeakLimiter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/MediaLog.h"

namespace eng {

namespace {

constexpr int kChannels = 16;
constexpr int kRate = 44100;
// Headroom: effects and music enter the mix below full volume, so a crowd of effects over the
// music seldom reaches full scale, and the limiter on the mix holds what does under -1 dBFS.
constexpr int kEffectVolume = 90;   // of MIX_MAX_VOLUME (128): -3 dB
constexpr int kMusicVolume = 108;   // -1.5 dB
constexpr double kCeilingDbfs = -1.0;

void limitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<int16_t*>(stream),
                                                static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create() {
    if (!openDevice()) {
        // No sound device (a server, a container): the dummy driver accepts everything silently.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!openDevice()) {
            mediaLog("audio: cannot open any audio driver: %s", Mix_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine());
    engine->_channelEffect.assign(kChannels, 0);
    Mix_Volume(-1, kEffectVolume);
    Mix_VolumeMusic(kMusicVolume);
    // The device's own format, which Mix_OpenAudio may have changed.
    int rate = kRate, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format == AUDIO_S16SYS) {
        engine->_limiter = std::make_unique<PeakLimiter>(kCeilingDbfs, channels, rate);
        Mix_SetPostMix(limitMix, engine->_limiter.get());
    } else {
        mediaLog("audio: the device mixes in format 0x%x; the mix is not limited", format);
    }
    return engine;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    for (auto& entry : _chunks) {
        if (entry.second) Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioEngine::getDriverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

// Returns the full path, or an empty string when the name is empty or no such file exists. A
// missing path is logged once, however often it is asked for.
std::string SdlMixerAudioEngine::resolve(const std::string& path, const char* kind) {
    if (path.empty()) return std::string();
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (!full.empty() && files->isFileExist(full)) return full;
    if (_reported.insert(path).second) mediaLog("audio: no %s file \"%s\"", kind, path.c_str());
    return std::string();
}

bool SdlMixerAudioEngine::loadMusic(const std::string& path) {
    // Asking for the loaded track again leaves it untouched, even while it plays. A path that
    // failed before has a null _music, so it is tried again.
    if (_music && path == _musicPath) return true;
    Mix_HaltMusic();
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath = path;
    const std::string full = resolve(path, "music");
    if (full.empty()) return false;
    _music = Mix_LoadMUS(full.c_str());
    if (!_music && _reported.insert(path).second) mediaLog("audio: cannot read music %s: %s", full.c_str(), Mix_GetError());
    return _music != nullptr;
}

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& path) {
    // loadMusic() halts and frees the current track, so preloading is skipped while one is active.
    // A paused track counts as active here.
    if (!Mix_PlayingMusic()) loadMusic(path);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!loadMusic(path)) return;
    _musicLoop = loop;
    // For music, 1 means play once and -1 means loop without end. Mix_PlayChannel counts extra
    // repeats instead, so an effect played once passes 0.
    Mix_PlayMusic(_music, loop ? -1 : 1);
}

void SdlMixerAudioEngine::stopBackgroundMusic() { Mix_HaltMusic(); }

void SdlMixerAudioEngine::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlMixerAudioEngine::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void SdlMixerAudioEngine::rewindBackgroundMusic() {
    if (!_music || !Mix_PlayingMusic()) return;
    // Not every decoder can seek; starting the track again is the same to the ear.
    if (Mix_PausedMusic() || Mix_SetMusicPosition(0.0) != 0) {
        // Starting the track again also unpauses it, so the paused state is read first and put
        // back afterwards.
        const bool paused = Mix_PausedMusic() != 0;
        Mix_PlayMusic(_music, _musicLoop ? -1 : 1);
        if (paused) Mix_PauseMusic();
    }
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

// Returns the cached sound, loading it on first use. The result may be null, and that null is
// cached too, so callers must check it.
Mix_Chunk* SdlMixerAudioEngine::chunkFor(const std::string& path) {
    auto found = _chunks.find(path);
    if (found != _chunks.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    const std::string full = resolve(path, "effect");
    if (!full.empty()) {
        // The stream is closed here: this SDL_mixer leaks it when it cannot decode the file.
        SDL_RWops* stream = SDL_RWFromFile(full.c_str(), "rb");
        if (stream) {
            chunk = Mix_LoadWAV_RW(stream, 0);
            SDL_RWclose(stream);
        }
        if (!chunk) mediaLog("audio: cannot read effect %s: %s", full.c_str(), Mix_GetError());
    }
    // A file that failed stays failed for the run: one log line, then silence.
    _chunks.emplace(path, chunk);
    return chunk;
}

void SdlMixerAudioEngine::preloadEffect(const std::string& path) { chunkFor(path); }

unsigned int SdlMixerAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A negative channel means that none was free. The caller then gets 0, the id that stands for
    // no effect.
    if (channel < 0 || channel >= static_cast<int>(_channelEffect.size())) return 0;
    const unsigned int id = _nextEffectId++;
    // Zero must stay unused, so when the counter wraps the next id is 1.
    if (_nextEffectId == 0) _nextEffectId = 1;
    _channelEffect[static_cast<size_t>(channel)] = id;
    return id;
}

void SdlMixerAudioEngine::stopEffect(unsigned int id) {
    if (id == 0) return;
    for (size_t channel = 0; channel < _channelEffect.size(); ++channel) {
        // A channel reused by a later effect no longer belongs to this id.
        if (_channelEffect[channel] == id) {
            if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
            _channelEffect[channel] = 0;
        }
    }
}

void SdlMixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    _channelEffect.assign(_channelEffect.size(), 0);
}

}  // namespace eng
