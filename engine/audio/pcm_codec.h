#pragma once
// Decoding of sound files to the engine's one PCM layout (16-bit, kSampleRate, 1 or 2 channels)
// without an audio device, so that clips load the same headless as with sound; and the reverse,
// a clip as WAV bytes, which is how clips are handed to SDL_mixer (it converts them to whatever
// format the device opened with).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fq {

class AudioClip;

struct DecodedPcm {
  std::vector<int16_t> samples;  // interleaved
  int channels = 0;
};

// Files with more than two channels are mixed down to stereo; any rate is resampled.
bool decodeWav(const void* data, size_t size, DecodedPcm& out, std::string& error);
bool decodeOgg(const void* data, size_t size, DecodedPcm& out, std::string& error);

// Converts interleaved 16-bit PCM of any channel count and rate to the engine's layout.
bool convertPcm(const int16_t* samples, size_t count, int channels, int rate, DecodedPcm& out, std::string& error);

std::vector<uint8_t> encodeWav(const AudioClip& clip);

}  // namespace fq
