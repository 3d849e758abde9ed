#pragma once
#include <cstddef>
#include <cstdint>

namespace eng {

// Holds the final mix under a ceiling: a sample that would pass it lowers the gain at once (so no
// sample is ever above the ceiling), and the gain comes back to 1 over a short release. Samples
// are interleaved 16-bit frames of the given channel count; below the ceiling they pass unchanged.
class PeakLimiter {
public:
    PeakLimiter(double ceilingDbfs, int channels, int sampleRate, double releaseSeconds = 0.08);

    void process(int16_t* samples, size_t frames);
    double gain() const { return _gain; }

private:
    double _ceiling;  // in sample units
    int _channels;
    double _release;  // per-frame recovery factor towards 1
    double _gain = 1.0;
};

}  // namespace eng
