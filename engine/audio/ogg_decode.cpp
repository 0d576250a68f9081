// The Ogg Vorbis decoder is Debian's stb_vorbis (a dependency of Dear ImGui's package), compiled
// into this one file: its macros and internal names stay here. It decodes without a device, which
// SDL_mixer cannot.
#include <cstdlib>
#include <limits>

#include "engine/audio/pcm_codec.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace fq {

bool decodeOgg(const void* data, size_t size, DecodedPcm& out, std::string& error) {
  if (size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "the file is too large";
    return false;
  }
  int channels = 0, rate = 0;
  short* samples = nullptr;
  int frames = stb_vorbis_decode_memory(static_cast<const unsigned char*>(data), static_cast<int>(size), &channels,
                                        &rate, &samples);
  if (frames < 0 || !samples) {
    error = "not a readable Ogg Vorbis file";
    return false;
  }
  bool ok =
      convertPcm(samples, static_cast<size_t>(frames) * static_cast<size_t>(channels), channels, rate, out, error);
  std::free(samples);
  return ok;
}

}  // namespace fq
