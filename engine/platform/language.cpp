/*
 * Decides between the two interface languages. systemLanguage() collects the environment variables
 * and, if needed, SDL's locale list, and chooseLanguage() applies the precedence without touching
 * the system. The inputs are views into the caller's strings, while the result is a string of its
 * own.
 */
#include "engine/platform/language.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

namespace fq {
namespace {

// Handles ASCII letters only, so the result does not depend on the C locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// "ru_RU.UTF-8@euro" -> "ru"; SDL writes "ru" or "ru-RU".
std::string_view languagePart(std::string_view locale) {
  size_t end = locale.find_first_of("_.@-");
  // With no separator, end is npos and the whole text is kept.
  return locale.substr(0, end);
}

const char* fromLocale(std::string_view locale) {
  std::string_view lang = languagePart(locale);
  return equalsNoCase(lang, "ru") || equalsNoCase(lang, "russian") ? "ru" : "en";
}

std::string envOrEmpty(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

bool isSupportedLanguage(std::string_view code) { return code == "en" || code == "ru"; }

std::string chooseLanguage(const LanguageInputs& in) {
  if (!in.override.empty()) {
    if (isSupportedLanguage(in.override)) return std::string(in.override);
    log::warning("unknown language '{}' (expected en or ru); using the system language", in.override);
  }
  // The first non-empty value settles it, even if it is not Russian: "C" in lcAll with
  // "ru_RU.UTF-8" in lang gives "en".
  for (std::string_view v : {in.lcAll, in.lcMessages, in.lang})
    if (!v.empty()) return fromLocale(v);
  for (const std::string& locale : in.preferredLocales)
    if (!locale.empty()) return fromLocale(locale);
  return "en";
}

std::string systemLanguage(std::string_view override) {
  const std::string lcAll = envOrEmpty("LC_ALL");
  const std::string lcMessages = envOrEmpty("LC_MESSAGES");
  const std::string lang = envOrEmpty("LANG");
  std::vector<std::string> preferred;
  // SDL is asked only when the variables are all empty, since otherwise its list would not be
  // looked at.
  if (lcAll.empty() && lcMessages.empty() && lang.empty()) {
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
      // An entry with a null language ends the list, and one SDL_free releases all of it.
      for (SDL_Locale* l = list; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        preferred.push_back(std::move(code));
      }
      SDL_free(list);
    }
  }
  return chooseLanguage({override, lcAll, lcMessages, lang, preferred});
}

}  // namespace fq
