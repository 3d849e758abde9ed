#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace eng {

PeakLimiter::PeakLimiter(double ceilingDbfs, int channels, int sampleRate, double releaseSeconds)
    : _ceiling(32767.0 * std::pow(10.0, ceilingDbfs / 20.0)),
      _channels(std::max(1, channels)),
      // The gain's distance from 1 shrinks to a tenth in the release time.
      _release(std::pow(0.1, 1.0 / (std::max(1e-3, releaseSeconds) * std::max(1, sampleRate)))) {}

void PeakLimiter::process(int16_t* samples, size_t frames) {
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(_channels);
        int peak = 0;
        for (int c = 0; c < _channels; ++c) peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
        _gain = 1.0 - (1.0 - _gain) * _release;
        if (peak * _gain > _ceiling) _gain = _ceiling / peak;
        if (_gain >= 1.0) continue;
        for (int c = 0; c < _channels; ++c) {
            // Truncation towards zero keeps the result at or under the ceiling.
            frame[c] = static_cast<int16_t>(static_cast<double>(frame[c]) * _gain);
        }
    }
}

}  // namespace eng
