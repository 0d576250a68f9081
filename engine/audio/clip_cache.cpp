/*
 * Turns a path into a shared clip: the cache looks the path up, and on a miss the file is read
 * whole and then decoded or synthesized according to its ending. Rendered music has a second cache
 * on disk, keyed by a hash of the parameter text and the renderer revision, so a changed text or
 * revision leads to a new file name. Problems with that disk cache are not reported; the track is
 * simply rendered. Failures of the load itself travel back as a ClipLoad with a null clip and a
 * message.
 */
#include "engine/audio/clip_cache.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_codec.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"

namespace fq {

namespace {

// Compares backwards from the last character without regard to case, so "HIT.WAV" ends with
// ".wav". The size test comes first because the comparison would otherwise run past the start of a
// shorter string.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                                                 [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

ClipLoad failed(const std::string& where, const std::string& what) { return {nullptr, where + ": " + what}; }

// ---- the rendered-music cache
// $XDG_CACHE_HOME/flintquake/music (or ~/.cache/...), one file per parameter text and renderer
// revision: "FQPCM1" + channels + frames, then the samples as little-endian int16. Anything that
// does not read back whole and of the right shape is rendered again; the cache is never needed.

constexpr char kPcmMagic[8] = {'F', 'Q', 'P', 'C', 'M', '1', 0, 0};

// Passing an earlier result as `h` continues that hash, which lets several texts be hashed as one.
uint64_t fnv1a(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::filesystem::path musicCachePath(const std::string& jsonText) {
  // Samples are read and written as raw memory, which matches the file format only on a
  // little-endian machine. Elsewhere the empty path turns the cache off.
  if constexpr (std::endian::native != std::endian::little) return {};
  std::filesystem::path dir;
  // A relative value is ignored, as it would put the cache under the current directory.
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/')
    dir = x;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    dir = std::filesystem::path(home) / ".cache";
  else
    return {};
  const uint64_t h = fnv1a(jsonText, fnv1a(kMusicRenderRevision));
  char name[32];
  // Sixteen hex digits, ".pcm" and the terminator take 21 of the 32 bytes.
  std::snprintf(name, sizeof name, "%016llx.pcm", static_cast<unsigned long long>(h));
  return dir / "flintquake" / "music" / name;
}

bool readCachedPcm(const std::filesystem::path& file, int channels, std::vector<int16_t>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char magic[8];
  uint32_t ch = 0;
  uint64_t frames = 0;
  if (!in.read(magic, 8) || std::memcmp(magic, kPcmMagic, 8) != 0) return false;
  if (!in.read(reinterpret_cast<char*>(&ch), 4) || !in.read(reinterpret_cast<char*>(&frames), 8)) return false;
  // The frame count is limited to an hour before it is used, so a damaged header can neither
  // overflow the size sum below nor ask for a huge buffer.
  if (static_cast<int>(ch) != channels || frames == 0 || frames > uint64_t(kSampleRate) * 3600) return false;
  std::error_code ec;
  // The header is 8 + 4 + 8 = 20 bytes, so 1000 stereo frames need exactly 4020. If the size
  // cannot be read, file_size returns the largest value, which fails the comparison as well.
  if (std::filesystem::file_size(file, ec) != 20 + frames * ch * 2) return false;
  out.resize(frames * ch);
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2))) {
    out.clear();
    return false;
  }
  return true;
}

void writeCachedPcm(const std::filesystem::path& file, int channels, const std::vector<int16_t>& pcm) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return;
  // Written beside and renamed, so a reader never sees half a file.
  std::filesystem::path tmp = file;
  // The process id keeps two running programs from writing to the same temporary file.
  tmp += ".tmp" + std::to_string(::getpid());
  {
    // The enclosing block ends the stream's life, and so flushes and closes it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const uint32_t ch = static_cast<uint32_t>(channels);
    const uint64_t frames = pcm.size() / std::max(1, channels);
    out.write(kPcmMagic, 8);
    out.write(reinterpret_cast<const char*>(&ch), 4);
    out.write(reinterpret_cast<const char*>(&frames), 8);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    if (!out) {
      out.close();
      std::filesystem::remove(tmp, ec);
      return;
    }
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
}

// `where` names the source in messages: the file, or the clip's name for text from memory.
ClipLoad synthesize(const std::string& jsonText, const std::string& kind, const std::string& name,
                    const std::string& where) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::parse_error& e) {
    return failed(where, std::string("not valid JSON: ") + e.what());
  }
  std::string error;
  if (kind == ".sfx.json") {
    SfxParams p;
    if (!parseSfx(j, p, error)) return failed(where, error);
    return {std::make_shared<AudioClip>(name, renderSfx(p), p.channels), {}};
  }
  if (kind == ".music.json") {
    MusicParams p;
    // Parsed even when a cached rendering exists: the channel count is needed to check the cached
    // header.
    if (!parseMusic(j, p, error)) return failed(where, error);
    // A whole track takes a few hundred milliseconds to render: it is rendered once per content
    // and kept in the cache folder.
    const std::filesystem::path cached = musicCachePath(jsonText);
    std::vector<int16_t> pcm;
    if (!cached.empty() && readCachedPcm(cached, p.channels, pcm))
      return {std::make_shared<AudioClip>(name, std::move(pcm), p.channels), {}};
    pcm = renderMusic(p);
    if (!cached.empty()) writeCachedPcm(cached, p.channels, pcm);
    return {std::make_shared<AudioClip>(name, std::move(pcm), p.channels), {}};
  }
  return failed(where, "unknown kind of parameter file '" + kind + "'");
}

}  // namespace

ClipLoad synthesizeClip(const std::string& jsonText, const std::string& kind, const std::string& name) {
  return synthesize(jsonText, kind, name, name);
}

ClipLoad loadAudioClip(const std::filesystem::path& file, const std::string& name) {
  const std::string where = file.string();
  files::ReadResult r = files::readFile(file);
  if (!r) return failed(where, r.notFound ? "cannot open the file" : r.error);
  std::string bytes = std::move(r.data);

  for (const char* kind : {".sfx.json", ".music.json"})
    if (endsWith(where, kind)) return synthesize(bytes, kind, name, where);

  DecodedPcm pcm;
  std::string error;
  bool ok;
  if (endsWith(where, ".wav"))
    ok = decodeWav(bytes.data(), bytes.size(), pcm, error);
  else if (endsWith(where, ".ogg"))
    ok = decodeOgg(bytes.data(), bytes.size(), pcm, error);
  else
    return failed(where, "unsupported kind of sound file (.wav, .ogg, .sfx.json, .music.json)");
  if (!ok) return failed(where, error);
  // A file can decode without error and still hold no samples; that counts as a failure here.
  if (pcm.samples.empty()) return failed(where, "the sound is empty");
  return {std::make_shared<AudioClip>(name, std::move(pcm.samples), pcm.channels), {}};
}

ClipCache::ClipCache(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<AudioClip> ClipCache::get(const std::string& path) {
  // A spelling asked for before is found without building a path (one-shot sounds come here often).
  if (auto hit = clips_.find(path); hit != clips_.end()) return hit->second;
  // "sounds/a.wav" and "./sounds//a.wav" are one clip.
  const std::string key = std::filesystem::path(path).lexically_normal().generic_string();
  auto it = clips_.find(key);
  if (it == clips_.end()) {
    // An absolute path is used as it stands; the root applies to relative ones.
    std::filesystem::path file(key);
    if (file.is_relative()) file = root_ / file;
    ClipLoad r = loadAudioClip(file, key);
    if (!r.clip) log::error("audio: {}", r.error);
    it = clips_.emplace(key, r.clip).first;
  }
  // Copied out first, because the insertion below may rehash the map and invalidate `it`.
  std::shared_ptr<AudioClip> clip = it->second;
  // Stores the spelling as an alias of the same clip, or of the same null, so the next request for
  // it ends at the first lookup.
  if (key != path) clips_.emplace(path, clip);
  return clip;
}

}  // namespace fq
