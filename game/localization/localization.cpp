/*
 * Loads the key-to-text table for one language and answers lookups from it. A build picks a table
 * code, reads that JSON file, falls back to English if the Russian one fails, stores the result
 * and then notifies subscribers. A lookup builds the table first if no language has been set.
 */
#include "game/localization/localization.h"

#include "engine/core/log.h"
#include "engine/core/world_setup.h"
#include "engine/platform/files.h"
#include "game/core/environment.h"

namespace fq {

std::string_view Localization::TableLanguage(std::string_view language) {
  // Only "ru" is Russian: an unknown or not-yet-decided language must not turn the game Russian.
  return language == "ru" ? std::string_view("ru") : std::string_view("en");
}

TextTableLoad Localization::LoadTable(const std::filesystem::path& path) {
  TextTableLoad out;
  files::ReadResult r = files::readFile(path);
  if (!r) {
    out.error = r.error.empty() ? "cannot read " + path.string() : r.error;
    return out;
  }
  // With exceptions off, malformed JSON comes back as a discarded value, tested next.
  Json j = Json::parse(r.data, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) {
    out.error = path.string() + ": not a JSON object of key to text";
    return out;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_string()) {
      // The file name is written once and each skipped key is appended after it; the load still
      // counts as ok.
      out.error +=
          (out.error.empty() ? path.string() + ": skipped, not a text:" : std::string()) + " \"" + it.key() + "\"";
      continue;
    }
    out.table.emplace(it.key(), it.value().get<std::string>());
  }
  out.ok = true;
  return out;
}

void Localization::InitTranslations() { InitTranslations(runEnvironment.language); }

void Localization::InitTranslations(std::string_view language) {
  const std::string_view code = TableLanguage(language);
  if (language == "en")
    log::info("GameBridge.EnvironmentData.language == \"en\"");
  else if (code == "ru")
    log::info("{}", language);
  else
    log::info("Language \"{}\" has no table of its own: English texts", language);

  std::string_view loaded = code;
  TextTableLoad load = LoadTable(TablePath(code));
  if (!load.ok && code != "en") {
    // A missing Russian file should not blank every label: English reads better than nothing.
    log::error("{}; using the English texts", load.error);
    loaded = "en";
    load = LoadTable(TablePath(loaded));
  }
  // Reports skipped entries as well as a failed English load.
  if (!load.error.empty()) log::error("{}", load.error);
  _translations = std::move(load.table);
  // Set even if the load failed and the table is empty, so EnsureBuilt does not read the files
  // again on every lookup.
  language_ = std::string(loaded);
  // Must come last: subscribers look up texts at once and need the new table and language in
  // place.
  TranslationsChanged.invoke();
}

std::string Localization::GetText(std::string_view id) {
  EnsureBuilt();
  if (auto it = _translations.find(std::string(id)); it != _translations.end()) return it->second;
  log::error("NO TRANSLATIONS FOUND WITH \"{}\"", id);
  return {};
}

bool setUpLocalization(World&, const RunOptions& options, std::string&) {
  Localization::SetTextDirectory(std::filesystem::path(options.contentDir) / "text");
  return true;
}

}  // namespace fq
