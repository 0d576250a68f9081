#pragma once
// Localization: the one key-to-text table of the current language, English or Russian, and the
// lookup every menu, panel, sign and dialogue goes through.
//
// The texts are data: content/text/en.json and content/text/ru.json, one JSON object of key to
// text each (CR LF and leading or trailing spaces are part of a text). InitTranslations() builds
// the table for the bridge's language; Russian only for "ru", English for everything else,
// including a language that is not known yet. Every rebuild raises TranslationsChanged, so the
// components that apply texts follow a late language decision.
//
// A lookup before any build (a level opened on its own, with no start-up scene) builds the table
// for the bridge's language first.
//
// GetText() of a key that is not in the table logs `NO TRANSLATIONS FOUND WITH "<key>"` and gives
// "" (keys are case-sensitive).
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/events.h"

namespace fq {

class World;
struct RunOptions;

using TextTable = std::unordered_map<std::string, std::string>;

struct TextTableLoad {
  bool ok = false;
  TextTable table;
  std::string error;  // names the file; set when !ok, or a note about skipped entries when ok
};

class Localization {
 public:
  // Builds the table for GameBridge::EnvironmentData.language.
  static void InitTranslations();
  // Builds the table for an explicit language code (start-up and tests).
  static void InitTranslations(std::string_view language);

  static std::string GetText(std::string_view id);

  // "en" or "ru": the language of the table in use.
  static const std::string& CurrentLanguage() {
    EnsureBuilt();
    return language_;
  }
  static bool IsRussian() { return CurrentLanguage() == "ru"; }
  // The table's code for a language value: "ru" for "ru", "en" for anything else.
  static std::string_view TableLanguage(std::string_view language);

  // Where en.json and ru.json live; content/text by default, the run's content folder in a run.
  static void SetTextDirectory(std::filesystem::path dir) { textDirectory_ = std::move(dir); }
  static const std::filesystem::path& TextDirectory() { return textDirectory_; }
  static std::filesystem::path TablePath(std::string_view code) {
    return textDirectory_ / (std::string(code) + ".json");
  }

  // Reads one table file. Entries whose text is not a string are skipped and named in `error`.
  static TextTableLoad LoadTable(const std::filesystem::path& path);

  // Forgets the table, its language and a changed text folder, as at program start; the next
  // lookup builds the table again.
  static void ResetTable() {
    _translations.clear();
    language_.clear();
    textDirectory_ = std::filesystem::path(FQ_CONTENT_DIR) / "text";
  }

  // Raised after every rebuild of the table.
  static inline Event<> TranslationsChanged;

 private:
  static void EnsureBuilt() {
    if (language_.empty()) InitTranslations();
  }
  static inline TextTable _translations;
  static inline std::string language_;
  static inline std::filesystem::path textDirectory_ = std::filesystem::path(FQ_CONTENT_DIR) / "text";
};

// World set-up step: the text tables of the run's content folder.
bool setUpLocalization(World& world, const RunOptions& options, std::string& error);

}  // namespace fq
