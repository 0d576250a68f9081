#pragma once
// PlayerSettings: what the player sets on the options screen: the music and effects volumes, the
// language, the window (fullscreen, size, the internal resolution the world is drawn at) and the
// assists (a slower game, invincibility, endless jetpack energy).
//
// They live in the preference store as whole numbers under the "Opt..." keys, are read when the
// run starts and applied at once (volumes to the audio buses, the language to every text, the
// window through the app's resolution request, the game speed through the world's time scale), and
// each change on the options screen is applied and stored at once.
//
// Assists belong to a run: a replay carries the assists it was recorded with in its header
// ("# assist speed=50,invincible,jetpack"), and `--assist` on the command line names them for one
// run without touching the saved ones; either way the saved settings stay as they are.
#include <span>
#include <string>
#include <string_view>

namespace fq {

class PrefStore;
class World;
struct RunOptions;

struct WindowSize {
  int width, height;
};

struct Assists {
  int gameSpeed = 100;  // percent, 50..100
  bool invincible = false;
  bool infiniteJetpack = false;

  bool any() const { return gameSpeed < 100 || invincible || infiniteJetpack; }
  bool operator==(const Assists&) const = default;
};

// "speed=50,invincible,jetpack"; "off" (or "") is no assist. False (with `error`) on anything else.
bool parseAssists(std::string_view text, Assists& out, std::string& error);
std::string formatAssists(const Assists& a);

struct PlayerSettings {
  int musicVolume = 100;    // percent
  int effectsVolume = 100;  // percent
  std::string language;     // "en", "ru", or "" for the system's
  bool fullscreen = false;
  int windowSize = 0;   // index into windowSizes()
  int internalRes = 0;  // index into internalResolutions()
  Assists assists;

  // Out-of-range entries (an edited file) are clamped to the nearest sound value.
  static PlayerSettings load(const PrefStore& store);
  void save(PrefStore& store) const;

  bool operator==(const PlayerSettings&) const = default;
};

// The window sizes and internal resolutions the options screen steps through; the first is the
// default. An internal resolution of 0 x 0 draws the world at the window's own resolution.
std::span<const WindowSize> windowSizes();
std::span<const WindowSize> internalResolutions();

// The run's settings: loaded by the "player settings" world set-up step, changed by the options
// screen. Every setter applies the change to `world` and stores it in the world's preference store.
class Settings {
 public:
  static const PlayerSettings& current() { return current_; }
  static const Assists& assists() { return current_.assists; }
  // True when this run's assists came from a replay or the command line (then changes on the
  // options screen still apply, but are not stored).
  static bool assistsFromRun() { return assistsFromRun_; }

  static void setMusicVolume(World& world, int percent);
  static void setEffectsVolume(World& world, int percent);
  static void setLanguage(World& world, std::string_view code);
  static void setFullscreen(World& world, bool on);
  static void setWindowSize(World& world, int index);
  static void setInternalRes(World& world, int index);
  static void setGameSpeed(World& world, int percent);
  static void setInvincible(World& world, bool on);
  static void setInfiniteJetpack(World& world, bool on);

  // Applies everything (volumes, language, window, game speed) to a world. The window request is
  // skipped when it asks for nothing but the defaults.
  static void applyAll(World& world);
  // The audio bus volumes only: a scene's sound manager resets its sources when it starts.
  static void applyVolumes(World& world);

  // For the set-up step and tests.
  static void adopt(const PlayerSettings& s, bool assistsFromRun) {
    current_ = s;
    assistsFromRun_ = assistsFromRun;
  }
  static void reset() { adopt(PlayerSettings{}, false); }

 private:
  static void store(World& world);
  static void applyWindow(World& world, bool evenDefaults);
  static void applyGameSpeed(World& world);
  static inline PlayerSettings current_;
  static inline bool assistsFromRun_ = false;
};

// The world set-up step: loads the settings (the assists from `--assist` or a replay's header when
// given), applies them, and notes the assists for a recording's header.
bool setUpPlayerSettings(World& world, const RunOptions& options, std::string& error);

// The language the player picked, or "" (the system's): read by the language decision at start.
std::string savedLanguage(const PrefStore* store);

}  // namespace fq
