#include "Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace assetgen {

namespace {

const int kRate = 22050;

enum Wave { kSine, kSquare, kSaw, kNoise };

// One note: a wave sliding from f0 to f1 Hz, with a quick attack and an exponential fade.
struct Tone {
    double start;    // seconds
    double length;   // seconds
    double f0, f1;
    Wave wave;
    double volume;
    double decay = 4.0;  // how fast it fades: e^(-decay) of its start at its end
};

// A fixed noise sequence, so every build writes the same bytes.
double noiseAt(uint32_t& state) {
    // The unsigned arithmetic wraps at 32 bits by design. The upper 24 bits divided by 2^23 give 0
    // to just under 2, hence a result from -1 to just under 1.
    state = state * 1664525u + 1013904223u;
    return (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
}

// loopLength > 0 renders a loop of that many seconds: a note still sounding at its end carries on
// from its start, so the last sample runs into the first one as any two neighbours do.
std::vector<float> render(const std::vector<Tone>& tones, double loopLength = 0) {
    double end = 0;
    for (const Tone& t : tones) end = std::max(end, t.start + t.length);
    const bool loop = loopLength > 0;
    std::vector<float> mix(loop ? static_cast<size_t>(std::lround(loopLength * kRate))
                                : static_cast<size_t>(end * kRate) + 1,
                           0.0f);
    uint32_t seed = 12345u;
    for (const Tone& t : tones) {
        double phase = 0;
        const size_t first = static_cast<size_t>(t.start * kRate);
        const size_t count = static_cast<size_t>(t.length * kRate);
        for (size_t i = 0; i < count && (loop || first + i < mix.size()); ++i) {
            const double u = static_cast<double>(i) / static_cast<double>(count);
            const double f = t.f0 + (t.f1 - t.f0) * u;
            phase += f / kRate;
            phase -= std::floor(phase);
            double s = 0;
            switch (t.wave) {
                case kSine: s = std::sin(2 * M_PI * phase); break;
                case kSquare: s = phase < 0.5 ? 0.6 : -0.6; break;
                case kSaw: s = (2 * phase - 1) * 0.7; break;
                case kNoise: s = noiseAt(seed); break;
            }
            const double attack = std::min(1.0, static_cast<double>(i) / (0.004 * kRate));
            const double fade = std::exp(-t.decay * u) * (1 - u * u);
            mix[(first + i) % mix.size()] += static_cast<float>(s * attack * fade * t.volume);
        }
    }
    return mix;
}

double dbfs(double level) { return std::pow(10.0, level / 20.0); }

// Levels in dBFS. Effects peak at a fixed level, so no single one outshouts the others; music is
// set by its loudness (RMS) and its peaks held below a ceiling. Together they leave the mixer
// headroom for a crowd of effects over the music.
struct Level {
    double peak;  // the peak, or for music the ceiling of peaks
    double rms;   // music only: the loudness it is set to (0: set by the peak)
};
const Level kEffectLevel = {-6.0, 0};
const Level kStingerLevel = {-0.5, 0};  // played 1.6 dB under the music (effect and music volumes): still above it
const Level kMusicLevel = {-3.0, -19.0};

std::vector<int16_t> toPcm(const std::vector<float>& mix, const Level& level) {
    double peak = 1e-6, sum = 0;
    for (float v : mix) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / std::max<size_t>(1, mix.size()));
    double gain = level.rms != 0 ? dbfs(level.rms) / std::max(rms, 1e-9) : dbfs(level.peak) / peak;
    gain = std::min(gain, dbfs(level.peak) / peak);
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(mix[i] * gain * 32767.0));
    }
    return pcm;
}

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
void put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(std::vector<unsigned char>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<unsigned char> wavFile(const std::vector<int16_t>& pcm) {
    std::vector<unsigned char> out;
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    for (char c : std::string("RIFF")) out.push_back(static_cast<unsigned char>(c));
    // The size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header, 36 in all, plus the samples.
    put32(out, 36 + bytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together with the sample format or channel count.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    put32(out, bytes);
    // The cast keeps the two's complement bits, so -1 is written as FF FF.
    for (int16_t s : pcm) put16(out, static_cast<uint16_t>(s));
    return out;
}

std::vector<unsigned char> mp3File(const std::vector<int16_t>& pcm) {
    lame_global_flags* g = lame_init();
    lame_set_num_channels(g, 1);
    lame_set_in_samplerate(g, kRate);
    lame_set_out_samplerate(g, kRate);
    lame_set_mode(g, MONO);
    lame_set_brate(g, 64);
    lame_set_quality(g, 5);
    // The LAME info frame carries the encoder's delay and padding, so a gapless decoder (mpg123,
    // which plays the game's music) trims them and a loop meets its own start sample for sample.
    lame_set_bWriteVbrTag(g, 1);
    std::vector<unsigned char> out;
    if (lame_init_params(g) < 0) {
        lame_close(g);
        return out;
    }
    std::vector<int16_t> samples(pcm);
    std::vector<unsigned char> buffer(static_cast<size_t>(1.25 * samples.size() + 7200));
    const int n = lame_encode_buffer(g, samples.data(), samples.data(), static_cast<int>(samples.size()),
                                     buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    const int tail = lame_encode_flush(g, buffer.data(), static_cast<int>(buffer.size()));
    if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    // The first frame was kept free for the info frame, which is known only now.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(g, tag, sizeof tag);
    lame_close(g);
    if (tagSize == 0 || tagSize > out.size()) return {};
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}

// Twelve semitones double the frequency: 0 is 440 Hz, 12 is 880 Hz and 3 is about 523 Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A melody over a bass line and a beat, played in passes that vary it (the tune, then an octave
// up over a held bass, then in thirds), as one loop of whole passes.
struct Tune {
    std::vector<int> melody, bass;
    double beat;
    Wave lead;
    bool drums;
    int passes;
    double length() const { return static_cast<double>(melody.size() * passes) * beat; }
};

std::vector<Tone> music(const Tune& tune) {
    std::vector<Tone> tones;
    const double beat = tune.beat;
    for (int pass = 0; pass < tune.passes; ++pass) {
        const int variation = pass % 3;
        for (size_t i = 0; i < tune.melody.size(); ++i) {
            const double t = static_cast<double>(pass * tune.melody.size() + i) * beat;
            const int m = tune.melody[i];
            if (m > -100) {
                const int pitch = m + (variation == 1 ? 12 : 0);
                tones.push_back({t, beat * 0.95, note(pitch), note(pitch), tune.lead, variation == 1 ? 0.25 : 0.35});
                if (variation == 2) tones.push_back({t, beat * 0.95, note(m + 4), note(m + 4), kSine, 0.2});
            }
            const int b = tune.bass[(i / 4) % tune.bass.size()];
            if (i % 2 == 0) tones.push_back({t, beat * 1.9, note(b - 24), note(b - 24), kSine, 0.45});
            // A soft pad under every eight steps, each running into the next (the last into the
            // first), so the loop never falls silent, at its seam least of all.
            if (i % 8 == 0) tones.push_back({t, beat * 9, note(b - 12), note(b - 12), kSine, 0.2, 0.3});
            if (tune.drums && i % 4 == 0) tones.push_back({t, 0.12, 120, 45, kSine, 0.7});
            if (tune.drums && i % 4 == 2) tones.push_back({t, 0.06, 0, 0, kNoise, 0.25});
        }
    }
    return tones;
}

std::vector<unsigned char> musicFile(const Tune& tune) {
    return mp3File(toPcm(render(music(tune), tune.length()), kMusicLevel));
}

std::vector<Tone> effect(const std::string& name) {
    auto has = [&](const char* w) { return name.find(w) != std::string::npos; };
    if (has("click1")) return {{0, 0.03, 0, 0, kNoise, 0.3}, {0, 0.05, 1400, 1200, kSine, 0.6}};
    if (has("click2")) return {{0, 0.08, 600, 950, kSquare, 0.5}};
    if (has("start_upgrading")) return {{0, 0.3, 300, 700, kSquare, 0.4}, {0, 0.1, 0, 0, kNoise, 0.2}};
    if (has("battle_start")) {
        return {{0, 0.25, note(-5), note(-5), kSaw, 0.6}, {0.25, 0.25, note(0), note(0), kSaw, 0.6},
                {0.5, 0.6, note(4), note(4), kSaw, 0.7}, {0, 0.3, 110, 50, kSine, 0.8}};
    }
    if (has("battle_attack")) {
        return {{0, 0.15, 130, 60, kSine, 0.9}, {0.05, 0.4, note(-2), note(5), kSaw, 0.6}};
    }
    if (has("battle_defense")) return {{0, 0.4, note(5), note(-4), kSaw, 0.55}};
    if (has("energy_enough2")) {
        return {{0, 0.12, note(7), note(7), kSquare, 0.5}, {0.12, 0.12, note(12), note(12), kSquare, 0.5},
                {0.24, 0.25, note(19), note(19), kSquare, 0.5}};
    }
    if (has("energy_enough")) {
        return {{0, 0.12, note(4), note(4), kSquare, 0.5}, {0.12, 0.2, note(11), note(11), kSquare, 0.5}};
    }
    if (has("use_item")) return {{0, 0.35, 500, 1500, kSine, 0.6}, {0.1, 0.3, 800, 2000, kSine, 0.3}};
    if (has("castle_destroyed")) {
        return {{0, 1.2, 0, 0, kNoise, 0.8}, {0, 1.0, 90, 30, kSine, 0.9}, {0.3, 0.8, 60, 25, kSine, 0.7}};
    }
    if (has("star_reward")) return {{0, 0.4, note(16), note(28), kSine, 0.6}};
    if (has("hero_training")) return {{0, 0.07, note(-5), note(-5), kSquare, 0.5}, {0.08, 0.1, note(-9), note(-9), kSquare, 0.5}};
    // The end screen's stingers: a bright rising call, a falling one; full chords, so they stand
    // out above the music that follows.
    if (has("victory_stinger")) {
        return {{0, 0.15, note(7), note(7), kSquare, 0.5, 1.2}, {0.15, 0.15, note(11), note(11), kSquare, 0.5, 1.2},
                {0.3, 0.15, note(14), note(14), kSquare, 0.5, 1.2}, {0.45, 1.1, note(19), note(19), kSquare, 0.5, 1.2},
                {0.45, 1.1, note(14), note(14), kSquare, 0.35, 1.2}, {0.45, 1.1, note(11), note(11), kSquare, 0.3, 1.2},
                {0, 0.3, 110, 50, kSine, 0.6}, {0.45, 0.4, 100, 45, kSine, 0.7}};
    }
    if (has("defeat_stinger")) {
        return {{0, 0.3, note(2), note(2), kSquare, 0.5, 1.2}, {0.3, 0.3, note(1), note(1), kSquare, 0.5, 1.2},
                {0.6, 1.2, note(-10), note(-11), kSquare, 0.5, 1.2}, {0.6, 1.2, note(-3), note(-4), kSquare, 0.35, 1.2},
                {0.6, 1.2, note(-6), note(-7), kSquare, 0.3, 1.2}, {0.6, 0.5, 90, 40, kSine, 0.7}};
    }
    if (has("victory")) {
        return {{0, 0.2, note(0), note(0), kSaw, 0.6}, {0.2, 0.2, note(4), note(4), kSaw, 0.6},
                {0.4, 0.2, note(7), note(7), kSaw, 0.6}, {0.6, 0.7, note(12), note(12), kSaw, 0.7}};
    }
    if (has("defeat")) {
        return {{0, 0.35, note(-2), note(-2), kSaw, 0.6}, {0.35, 0.35, note(-6), note(-6), kSaw, 0.6},
                {0.7, 0.8, note(-11), note(-12), kSaw, 0.6}};
    }
    if (has("chest_open")) {
        return {{0, 0.15, 200, 120, kSquare, 0.4}, {0.15, 0.5, note(12), note(24), kSine, 0.5},
                {0.25, 0.5, note(16), note(28), kSine, 0.4}};
    }
    if (has("gold")) {
        return {{0, 0.08, note(24), note(24), kSquare, 0.35}, {0.08, 0.2, note(31), note(31), kSquare, 0.35}};
    }
    if (has("diamond")) return {{0, 0.3, note(28), note(36), kSine, 0.5}, {0.05, 0.3, note(35), note(40), kSine, 0.3}};
    if (has("get_items")) return {{0, 0.1, note(12), note(12), kSine, 0.5}, {0.1, 0.2, note(19), note(19), kSine, 0.5}};
    if (has("get_keys")) return {{0, 0.05, 3000, 2500, kSquare, 0.3}, {0.07, 0.05, 3200, 2800, kSquare, 0.3}};
    if (has("upgrade_finish")) {
        return {{0, 0.15, note(7), note(7), kSine, 0.5}, {0.15, 0.15, note(11), note(11), kSine, 0.5},
                {0.3, 0.4, note(14), note(14), kSine, 0.6}};
    }
    if (has("sword")) return {{0, 0.12, 0, 0, kNoise, 0.5}, {0, 0.1, 2500, 800, kSaw, 0.3}};
    if (has("blunt")) return {{0, 0.15, 140, 50, kSine, 0.9}, {0, 0.05, 0, 0, kNoise, 0.4}};
    if (has("bow")) return {{0, 0.1, 900, 300, kSquare, 0.3}, {0.02, 0.15, 0, 0, kNoise, 0.15}};
    if (has("throw")) return {{0, 0.2, 300, 900, kNoise, 0.3}};
    if (has("magic")) return {{0, 0.3, 600, 1600, kSine, 0.4}, {0, 0.3, 900, 2200, kSine, 0.2}};
    if (has("heal")) return {{0, 0.3, note(12), note(19), kSine, 0.4}};
    if (has("skill_cast")) return {{0, 0.4, 200, 800, kSaw, 0.4}, {0.1, 0.4, 400, 1600, kSine, 0.3}};
    if (has("skill_hit")) return {{0, 0.3, 0, 0, kNoise, 0.6}, {0, 0.25, 180, 60, kSine, 0.8}};
    // Any other name gets a neutral chime.
    return {{0, 0.2, note(12), note(12), kSine, 0.5}};
}

}  // namespace

bool writeSounds(Package& p, const std::set<std::string>& recordSounds) {
    std::set<std::string> effects = {
        "ui_btn_click1.wav", "ui_btn_click2.wav", "battle_start.wav", "battle_attack.wav",
        "battle_defense.wav", "battle_energy_enough1.wav", "battle_energy_enough2.wav",
        "battle_start_upgrading.wav", "battle_use_item.wav", "battle_castle_destroyed.wav",
        "battle_star_reward.wav", "battle_victory.wav", "battle_defeat.wav", "chest_open.wav",
        "get_gold.wav", "get_diamond.wav", "get_items.wav", "get_keys.wav", "start_upgrading.wav",
        "upgrade_finish.wav", "battle_hero_training.wav"};
    effects.insert(recordSounds.begin(), recordSounds.end());
    for (const std::string& name : effects) {
        const auto bytes = wavFile(toPcm(render(effect(name)), kEffectLevel));
        p.saveBinary("sounds/effect/" + name, bytes.data(), bytes.size());
    }
    // The end screen's stingers stand above its music.
    for (const char* name : {"battle_victory_stinger.wav", "battle_defeat_stinger.wav"}) {
        const auto bytes = wavFile(toPcm(render(effect(name)), kStingerLevel));
        p.saveBinary(std::string("sounds/effect/") + name, bytes.data(), bytes.size());
    }
    // A calm march for the menus, a faster drummed tune for battle, a slow air after it; C major
    // and A minor; each a loop of a minute or more.
    const std::vector<int> menuTune = {3, 7, 10, 7, 8, 7, 5, -200, 3, 5, 7, 10, 12, 10, 7, -200,
                                       5, 8, 12, 8, 10, 8, 7, 5, 3, 7, 5, 2, 3, -200, -200, -200};
    const std::vector<int> battleTune = {0, 0, 3, 0, 7, 5, 3, 2, 0, 0, 3, 5, 7, 8, 7, 5,
                                         12, 10, 8, 7, 8, 7, 5, 3, 5, 3, 2, -1, 0, -200, 0, -200};
    const std::vector<int> endTune = {7, -200, 5, 3, 5, -200, 7, -200, 8, 7, 5, -200, 3, -200, -200, -200,
                                      3, 5, 7, 10, 8, -200, 7, 5, 3, -200, 2, -200, 3, -200, -200, -200};
    const struct {
        const char* file;
        Tune tune;
    } tracks[] = {{"main_music.mp3", {menuTune, {3, 8, 10, 3}, 0.32, kSine, false, 6}},
                  {"battle_music.mp3", {battleTune, {0, 5, 8, 7}, 0.2, kSquare, true, 10}},
                  {"battle_end_music.mp3", {endTune, {3, 10, 8, 3}, 0.4, kSine, false, 5}}};
    for (const auto& track : tracks) {
        const auto bytes = musicFile(track.tune);
        if (bytes.empty()) {
            std::fprintf(stderr, "assetgen: the MP3 encoder refused its settings\n");
            return false;
        }
        p.saveBinary(std::string("sounds/music/") + track.file, bytes.data(), bytes.size());
    }
    return p.ok();
}

}  // namespace assetgen
