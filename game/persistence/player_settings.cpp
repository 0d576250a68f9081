/*
 * Carries the player's options between the preference store, the run's one `Settings::current_`
 * and the engine parts that obey them. At start the set-up step loads a PlayerSettings, lets the
 * run options replace its assists, adopts the result and applies it to the world. After that each
 * setter changes `current_`, applies the change where an engine part has to be told, and stores
 * the settings again. Loading and the setters both clamp the two size indices, because applyWindow
 * looks them up in its tables without a check.
 */
#include "game/persistence/player_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/core/world_setup.h"
#include "engine/platform/app_events.h"
#include "engine/platform/language.h"
#include "engine/platform/prefs.h"
#include "engine/platform/prefs_subsystem.h"
#include "game/localization/localization.h"
#include "game/persistence/game_bridge.h"
#include "game/persistence/persistence_subsystem.h"

namespace fq {

namespace {
constexpr std::string_view kMusic = "OptMusicVolume";
constexpr std::string_view kEffects = "OptEffectsVolume";
constexpr std::string_view kLanguage = "OptLanguage";  // 0 the system's, 1 English, 2 Russian
constexpr std::string_view kFullscreen = "OptFullscreen";
constexpr std::string_view kWindowSize = "OptWindowSize";
constexpr std::string_view kInternalRes = "OptInternalRes";
constexpr std::string_view kGameSpeed = "OptGameSpeed";
constexpr std::string_view kInvincible = "OptInvincible";
constexpr std::string_view kInfiniteJetpack = "OptInfiniteJetpack";
// One name serves as the key in the run options, as the run note of a recording and as the name of
// the time scale request.
constexpr std::string_view kAssistRequest = "assist";

// The store keeps the index, not the size, so inserting or reordering entries would change the
// meaning of choices already saved. Index 0 is what an unset entry loads as.
constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {960, 540}};
// The first keeps the chunky look the art is drawn for; the last draws at the window's resolution.
constexpr WindowSize kInternal[] = {{640, 360}, {960, 540}, {1280, 720}, {0, 0}};

// An unknown name becomes 0 and an unknown code becomes "", so a bad stored number falls back to
// the system's language.
int languageCode(std::string_view lang) { return lang == "en" ? 1 : lang == "ru" ? 2 : 0; }
std::string languageName(int code) { return code == 1 ? "en" : code == 2 ? "ru" : ""; }

// With four entries, -1 becomes 0 and 9 becomes 3. The count must be at least 1, since std::clamp
// needs its lower bound not above its upper one.
int clampIndex(int v, size_t count) { return std::clamp(v, 0, static_cast<int>(count) - 1); }
int clampSpeed(int v) { return std::clamp(v, 50, 100); }
}  // namespace

bool setUpPlayerSettings(World& world, const RunOptions& options, std::string& error) {
  PrefStore& prefs = PrefsSubsystem::ensure(world);
  PlayerSettings s = PlayerSettings::load(prefs);
  bool fromRun = false;
  // The parsed text replaces all the stored assists instead of adding to them: "jetpack" over a
  // stored speed of 50 plays at 100. "off" counts as named by the run too, so `fromRun` is also
  // set for it. Bad text fails the set-up before anything is adopted.
  if (auto it = options.extra.find(std::string(kAssistRequest)); it != options.extra.end()) {
    std::string why;
    if (!parseAssists(it->second, s.assists, why)) {
      error = fmt::format("--assist {}: {}", it->second, why);
      return false;
    }
    fromRun = true;
  }
  // Must come before applyAll, which reads only `current_`.
  Settings::adopt(s, fromRun);
  // A recording starts with the assists that were on, so that its replay plays the same game.
  if (s.assists.any()) world.setRunNote(std::string(kAssistRequest), formatAssists(s.assists));
  Settings::applyAll(world);
  return true;
}

// ---- assists text --------------------------------------------------------------------------------

bool parseAssists(std::string_view text, Assists& out, std::string& error) {
  // Filled apart from `out`, so a text refused halfway leaves the caller's assists untouched.
  Assists a;
  if (text.empty() || text == "off") {
    out = a;
    return true;
  }
  size_t pos = 0;
  // The end is marked by a position one past the size. In "speed=50,jetpack" (16 characters) the
  // comma at 8 moves `pos` to 9, and the last item moves it to 17, which stops the loop.
  // "jetpack," leaves `pos` equal to the size, so one more, empty item is read and refused.
  while (pos <= text.size()) {
    size_t end = text.find(',', pos);
    std::string_view item = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    if (item == "invincible") {
      a.invincible = true;
    } else if (item == "jetpack") {
      a.infiniteJetpack = true;
    } else if (item.starts_with("speed=")) {
      std::string_view n = item.substr(6);
      int v = 0;
      auto r = std::from_chars(n.data(), n.data() + n.size(), v);
      // from_chars stops at the first character that is no digit, so the pointer check is what
      // refuses "80%". A number too large for int is caught through `ec`.
      if (n.empty() || r.ec != std::errc() || r.ptr != n.data() + n.size() || v < 50 || v > 100) {
        error = "the game speed is a whole percentage from 50 to 100";
        return false;
      }
      a.gameSpeed = v;
    } else {
      error = fmt::format("\"{}\" is none of speed=N, invincible, jetpack, off", item);
      return false;
    }
  }
  out = a;
  return true;
}

// Gives text that parseAssists reads back to the same assists: speed 50 with invincible gives
// "speed=50,invincible". A speed of 100 is left out because parsing starts from it.
std::string formatAssists(const Assists& a) {
  std::string s;
  auto add = [&s](std::string_view part) {
    if (!s.empty()) s += ',';
    s += part;
  };
  if (a.gameSpeed < 100) add(fmt::format("speed={}", a.gameSpeed));
  if (a.invincible) add("invincible");
  if (a.infiniteJetpack) add("jetpack");
  return s.empty() ? "off" : s;
}

// ---- stored settings -----------------------------------------------------------------------------

PlayerSettings PlayerSettings::load(const PrefStore& store) {
  PlayerSettings s;
  s.musicVolume = std::clamp(store.getInt(kMusic, 100), 0, 100);
  s.effectsVolume = std::clamp(store.getInt(kEffects, 100), 0, 100);
  s.language = languageName(store.getInt(kLanguage, 0));
  s.fullscreen = store.getInt(kFullscreen, 0) != 0;
  s.windowSize = clampIndex(store.getInt(kWindowSize, 0), std::size(kWindowSizes));
  s.internalRes = clampIndex(store.getInt(kInternalRes, 0), std::size(kInternal));
  s.assists.gameSpeed = clampSpeed(store.getInt(kGameSpeed, 100));
  s.assists.invincible = store.getInt(kInvincible, 0) != 0;
  s.assists.infiniteJetpack = store.getInt(kInfiniteJetpack, 0) != 0;
  return s;
}

void PlayerSettings::save(PrefStore& store) const {
  store.setInt(kMusic, musicVolume);
  store.setInt(kEffects, effectsVolume);
  store.setInt(kLanguage, languageCode(language));
  store.setInt(kFullscreen, fullscreen ? 1 : 0);
  store.setInt(kWindowSize, windowSize);
  store.setInt(kInternalRes, internalRes);
  store.setInt(kGameSpeed, assists.gameSpeed);
  store.setInt(kInvincible, assists.invincible ? 1 : 0);
  store.setInt(kInfiniteJetpack, assists.infiniteJetpack ? 1 : 0);
}

std::span<const WindowSize> windowSizes() { return kWindowSizes; }
std::span<const WindowSize> internalResolutions() { return kInternal; }

std::string savedLanguage(const PrefStore* store) { return store ? languageName(store->getInt(kLanguage, 0)) : ""; }

// ---- the run's settings --------------------------------------------------------------------------

void Settings::store(World& world) {
  // Without a store the change still holds in `current_`, for this run only.
  PrefStore* prefs = PrefsSubsystem::of(world);
  if (!prefs) return;
  PlayerSettings toSave = current_;
  // Assists named by a replay or the command line are this run's only: the saved ones stay.
  if (assistsFromRun_) toSave.assists = PlayerSettings::load(*prefs).assists;
  toSave.save(*prefs);
}

void Settings::applyVolumes(World& world) {
  auto* audio = world.subsystem<AudioSubsystem>();
  if (!audio) return;
  audio->system().setBusVolume(AudioBus::Music, current_.musicVolume / 100.0f);
  audio->system().setBusVolume(AudioBus::Effects, current_.effectsVolume / 100.0f);
}

// At start `evenDefaults` is false, which leaves the window alone when nothing was chosen. The
// setters pass true because going back to the defaults, such as leaving fullscreen with both
// indices at 0, has to be requested as well.
void Settings::applyWindow(World&, bool evenDefaults) {
  const bool defaults = !current_.fullscreen && current_.windowSize == 0 && current_.internalRes == 0;
  if (defaults && !evenDefaults) return;
  const WindowSize w = kWindowSizes[current_.windowSize];
  const WindowSize r = kInternal[current_.internalRes];
  appEvents().requestWindow({current_.fullscreen, w.width, w.height, r.width, r.height});
}

// A speed of 50 requests a scale of 0.5. At 100 the request is released, which also ends one made
// earlier for a slower speed.
void Settings::applyGameSpeed(World& world) {
  if (current_.assists.gameSpeed < 100)
    world.timeScale().request(kAssistRequest, current_.assists.gameSpeed / 100.0f, /*acrossScenes=*/true);
  else
    world.timeScale().release(kAssistRequest);
}

// An empty language means no choice was made, so the language already in EnvironmentData stays.
// The texts are loaded again only when the language really differs.
void Settings::applyAll(World& world) {
  applyVolumes(world);
  if (!current_.language.empty() && current_.language != GameBridge::EnvironmentData.language) {
    GameBridge::EnvironmentData.language = current_.language;
    Localization::InitTranslations();
  }
  applyWindow(world, /*evenDefaults=*/false);
  applyGameSpeed(world);
}

void Settings::setMusicVolume(World& world, int percent) {
  current_.musicVolume = std::clamp(percent, 0, 100);
  applyVolumes(world);
  store(world);
}

void Settings::setEffectsVolume(World& world, int percent) {
  current_.effectsVolume = std::clamp(percent, 0, 100);
  applyVolumes(world);
  store(world);
}

void Settings::setLanguage(World& world, std::string_view code) {
  if (!isSupportedLanguage(code)) {
    log::warning("Language \"{}\" is not offered; the texts stay as they are", code);
    return;
  }
  // Stored before the early return below: picking "en" while the game already runs in English
  // still turns "the system's" into a fixed choice.
  current_.language = std::string(code);
  store(world);
  if (GameBridge::EnvironmentData.language == code) return;
  GameBridge::EnvironmentData.language = std::string(code);
  Localization::InitTranslations();  // every text on screen follows through TranslationsChanged
}

void Settings::setFullscreen(World& world, bool on) {
  current_.fullscreen = on;
  applyWindow(world, true);
  store(world);
}

void Settings::setWindowSize(World& world, int index) {
  current_.windowSize = clampIndex(index, std::size(kWindowSizes));
  applyWindow(world, true);
  store(world);
}

void Settings::setInternalRes(World& world, int index) {
  current_.internalRes = clampIndex(index, std::size(kInternal));
  applyWindow(world, true);
  store(world);
}

// Out-of-range values are limited, not refused: 30 becomes 50.
void Settings::setGameSpeed(World& world, int percent) {
  current_.assists.gameSpeed = clampSpeed(percent);
  applyGameSpeed(world);
  store(world);
}

// Has no apply step, since the value is only kept in `current_`, where Settings::assists() exposes
// it. The same holds for the jetpack setter below.
void Settings::setInvincible(World& world, bool on) {
  current_.assists.invincible = on;
  store(world);
}

void Settings::setInfiniteJetpack(World& world, bool on) {
  current_.assists.infiniteJetpack = on;
  store(world);
}

}  // namespace fq
