/*
 * Holds the one installed audio back end and creates the silent one on demand.
 */
#include "engine/audio/AudioEngine.h"

#include <memory>

#include "engine/audio/NullAudioEngine.h"

namespace eng {

namespace {
std::unique_ptr<AudioEngine>& installed() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    auto& engine = installed();
    if (!engine) engine = std::make_unique<NullAudioEngine>();
    return engine.get();
}

// The previous engine is deleted here, so pointers obtained earlier from getInstance() become
// invalid. After null, the next getInstance() creates a new silent engine.
void AudioEngine::setInstance(AudioEngine* engine) { installed().reset(engine); }

}  // namespace eng
