#include "engine/audio/pcm_codec.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/audio_clip.h"

namespace fq {

namespace {

bool convert(const void* data, size_t bytes, SDL_AudioFormat format, int channels, int rate, DecodedPcm& out,
             std::string& error) {
  if (channels < 1 || rate < 1) {
    error = "no channels or no sample rate";
    return false;
  }
  const int outChannels = channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  int r = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                            static_cast<Uint8>(outChannels), kSampleRate);
  if (r < 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  if (bytes > static_cast<size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
    error = "the file is too large";
    return false;
  }
  std::vector<uint8_t> buffer(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  if (bytes > 0) std::memcpy(buffer.data(), data, bytes);
  size_t outBytes = bytes;
  if (r > 0) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) {
      error = std::string("cannot convert the samples: ") + SDL_GetError();
      return false;
    }
    outBytes = static_cast<size_t>(cvt.len_cvt);
  }
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(outChannels);
  outBytes -= outBytes % frameBytes;
  out.channels = outChannels;
  out.samples.resize(outBytes / sizeof(int16_t));
  if (outBytes > 0) std::memcpy(out.samples.data(), buffer.data(), outBytes);
  return true;
}

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

}  // namespace

bool convertPcm(const int16_t* samples, size_t count, int channels, int rate, DecodedPcm& out, std::string& error) {
  return convert(samples, count * sizeof(int16_t), AUDIO_S16SYS, channels, rate, out, error);
}

bool decodeWav(const void* data, size_t size, DecodedPcm& out, std::string& error) {
  if (size > static_cast<size_t>(INT32_MAX)) {
    error = "the file is too large";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return false;
  }
  bool ok = convert(buf, len, spec.format, spec.channels, spec.freq, out, error);
  SDL_FreeWAV(buf);
  return ok;
}

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
  const auto& s = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * sizeof(int16_t));
  const uint32_t channels = static_cast<uint32_t>(clip.channels());
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // integer PCM
  put16(b, channels);
  put32(b, kSampleRate);
  put32(b, kSampleRate * channels * 2);
  put16(b, channels * 2);
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, dataBytes);
  for (int16_t v : s) put16(b, static_cast<uint16_t>(v));
  return b;
}

}  // namespace fq
