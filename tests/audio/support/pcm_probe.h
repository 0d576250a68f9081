#pragma once
// Measurements on PCM for the audio tests: a hash to compare renders, an upward-crossing count to
// read a frequency, and a peak to find silence.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fq {
class AudioClip;
}

namespace fq::test {

uint64_t pcmHash(const std::vector<int16_t>& samples);

// Frequency of one channel between two times, from upward zero crossings.
double measuredFrequency(const std::vector<int16_t>& samples, int channels, int channel, double from, double to);

// Largest absolute sample of one channel between two times (seconds).
int peak(const std::vector<int16_t>& samples, int channels, int channel, double from, double to);

// A sine clip of `seconds`, for backends and sources that only care about length.
std::shared_ptr<fq::AudioClip> toneClip(const std::string& name, double seconds, int channels = 1, double freq = 441);

}  // namespace fq::test
