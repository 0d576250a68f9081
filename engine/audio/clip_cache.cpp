/*
 * Turns a sound file, or parameter text already in memory, into an AudioClip and keeps the result
 * by path. A cache miss goes from ClipCache::get to loadAudioClip, which reads the whole file and
 * picks a decoder or the synthesizer by the file's ending. Both ways into the synthesizer share
 * one helper and differ only in the name used in messages. Errors travel back as text beside a
 * null clip, and the cache logs that text and stores the null like any other result.
 */
#include "engine/audio/clip_cache.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/pcm_codec.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace fq {

namespace {

// Compares backwards from the end and ignores case, so "Hit.WAV" ends with ".wav". The size test
// comes first because std::equal would otherwise read past the start of a short string.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                                                 [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

ClipLoad failed(const std::string& where, const std::string& what) { return {nullptr, where + ": " + what}; }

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
    if (!parseMusic(j, p, error)) return failed(where, error);
    return {std::make_shared<AudioClip>(name, renderMusic(p), p.channels), {}};
  }
  return failed(where, "unknown kind of parameter file '" + kind + "'");
}

}  // namespace

ClipLoad synthesizeClip(const std::string& jsonText, const std::string& kind, const std::string& name) {
  return synthesize(jsonText, kind, name, name);
}

ClipLoad loadAudioClip(const std::filesystem::path& file, const std::string& name) {
  const std::string where = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) return failed(where, "cannot open the file");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failed(where, "cannot read the file");

  // The literal is passed on as the kind, not the file's own ending, so "A.SFX.JSON" still meets
  // the exact comparison in synthesize.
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
  // A file can decode without error and still hold no whole frame, and that counts as a failure
  // too.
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
    std::filesystem::path file(key);
    // Only the path to open gets the root. The key, which is also the clip's name, stays as it was
    // normalized, and an absolute path is used unchanged.
    if (file.is_relative()) file = root_ / file;
    ClipLoad r = loadAudioClip(file, key);
    if (!r.clip) log::error("audio: {}", r.error);
    it = clips_.emplace(key, r.clip).first;
  }
  // Copied out before the next emplace, which may rehash the map and leave `it` invalid.
  std::shared_ptr<AudioClip> clip = it->second;
  // Remembers the spelling asked for as well: after "./a.wav" both it and "a.wav" lead to the same
  // clip, or to the same null.
  if (key != path) clips_.emplace(path, clip);
  return clip;
}

}  // namespace fq
