#pragma once
// Loading clips from files, and the cache that makes every path load once. The file's extension
// picks the loader: .wav and .ogg are decoded, .sfx.json and .music.json are synthesized.
// A failure never throws: it comes back as a message that names the file, and the cache logs it
// once and hands out a null clip (a missing clip plays nothing).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace fq {

class AudioClip;

struct ClipLoad {
  std::shared_ptr<AudioClip> clip;  // null on failure
  std::string error;                // "<file>: <what is wrong>" on failure
};

// `name` becomes the clip's name (the cache uses the path it was asked for).
ClipLoad loadAudioClip(const std::filesystem::path& file, const std::string& name);
// The same for parameter text already in memory; `kind` is ".sfx.json" or ".music.json".
ClipLoad synthesizeClip(const std::string& jsonText, const std::string& kind, const std::string& name);

class ClipCache {
 public:
  explicit ClipCache(std::filesystem::path root);

  // Relative paths are resolved against the root; the clip is named by the normalized path.
  // Failures are cached too, so a broken file is reported once, not every time it is asked for.
  std::shared_ptr<AudioClip> get(const std::string& path);
  void clear() { clips_.clear(); }
  size_t size() const { return clips_.size(); }  // entries by spelling: "./a.wav" and "a.wav" count twice
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

}  // namespace fq
