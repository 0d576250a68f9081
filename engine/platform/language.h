#pragma once
// The interface language: "ru" or "en", decided once per run.
//
// Order: the `--lang` override (only "en" or "ru"); else the first non-empty of LC_ALL,
// LC_MESSAGES, LANG (the POSIX precedence: a set LC_ALL wins even if it says "C"); else the
// first of SDL's preferred locales; else "en". A Russian locale ("ru", "ru_RU.UTF-8", "ru-UA",
// "russian") gives "ru"; every other language gives "en".
#include <span>
#include <string>
#include <string_view>

namespace fq {

struct LanguageInputs {
  std::string_view override;  // from --lang; empty when not given
  std::string_view lcAll;
  std::string_view lcMessages;
  std::string_view lang;
  std::span<const std::string> preferredLocales;  // SDL's list, most preferred first
};

// True for the two values the override accepts.
bool isSupportedLanguage(std::string_view code);

// The pure decision. An unsupported override is ignored with a warning.
std::string chooseLanguage(const LanguageInputs& in);

// Reads the real environment and SDL (which needs no initialisation for this).
std::string systemLanguage(std::string_view override = {});

}  // namespace fq
