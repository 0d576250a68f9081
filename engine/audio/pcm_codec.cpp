/*
 * Brings samples of other formats, rates and channel counts to the engine's layout through SDL's
 * converter, and writes clips back out as WAV bytes. decodeWav lets SDL parse the file and
 * convertPcm takes samples that are already decoded; both end in convert, which does the checks
 * and fills the output. encodeWav goes the other way and builds its header by hand.
 */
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
  // Mono stays mono, and two or more channels become stereo.
  const int outChannels = channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  int r = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                            static_cast<Uint8>(outChannels), kSampleRate);
  // SDL returns a negative number on error, 0 when the input already has the target layout and 1
  // when a conversion is needed.
  if (r < 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  // SDL counts bytes in an int and converts in place, so the enlarged buffer must fit one too.
  // With a len_mult of 4 the input may have at most 536870911 bytes.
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
  // Drops an incomplete last frame: 10 bytes of stereo hold two frames of 4 bytes, so 8 are kept.
  outBytes -= outBytes % frameBytes;
  out.channels = outChannels;
  out.samples.resize(outBytes / sizeof(int16_t));
  if (outBytes > 0) std::memcpy(out.samples.data(), buffer.data(), outBytes);
  return true;
}

// Little-endian writes into a buffer sized up front (growing it byte by byte made g++ 12 at -O3
// report a false overflow).
uint8_t* put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  return p + 2;
}
// The low half goes first, which keeps the whole value little-endian. Each helper returns the
// position after what it wrote.
uint8_t* put32(uint8_t* p, uint32_t v) { return put16(put16(p, v & 0xFFFF), v >> 16); }
uint8_t* putTag(uint8_t* p, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(tag[i]);
  return p + 4;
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
  // The 1 hands `rw` to SDL, which closes it on success and on failure, so neither path closes it
  // here.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return false;
  }
  bool ok = convert(buf, len, spec.format, spec.channels, spec.freq, out, error);
  // convert has copied what it needs into `out`, so SDL's buffer can go whether or not it
  // succeeded.
  SDL_FreeWAV(buf);
  return ok;
}

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
  const auto& s = clip.samples();
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * sizeof(int16_t));
  const uint32_t channels = static_cast<uint32_t>(clip.channels());
  // The header takes 44 bytes and the puts below must fill exactly that, since they write through
  // a bare pointer.
  std::vector<uint8_t> b(44 + static_cast<size_t>(dataBytes));
  uint8_t* p = b.data();
  p = putTag(p, "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 bytes of header, plus
  // the data.
  p = put32(p, 36 + dataBytes);
  p = putTag(p, "WAVE");
  p = putTag(p, "fmt ");
  p = put32(p, 16);
  p = put16(p, 1);  // integer PCM
  p = put16(p, channels);
  p = put32(p, kSampleRate);
  // Bytes per second, then bytes per frame below; the 2 is the size of a 16-bit sample.
  p = put32(p, kSampleRate * channels * 2);
  p = put16(p, channels * 2);
  p = put16(p, 16);
  p = putTag(p, "data");
  p = put32(p, dataBytes);
  for (int16_t v : s) p = put16(p, static_cast<uint16_t>(v));
  return b;
}

}  // namespace fq
