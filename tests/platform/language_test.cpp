/*
 * Tests how the game settles on Russian or English. A table feeds chooseLanguage fixed values for
 * the command line, the locale variables and SDL's list, and a last test checks that
 * systemLanguage applies the same order to the real environment.
 */
#include "engine/platform/language.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace fq {
namespace {

// An empty string or list means that this source says nothing, so the next one in order is asked.
struct LanguageCase {
  const char* override;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  std::vector<std::string> sdl;
  const char* expected;
};

TEST(Language, Table) {
  // A locale is cut down to its language part, so ru_UA.KOI8-U@euro gives ru. A variable that is
  // set decides even when it names no known language: C in LC_ALL gives en although LANG asks for
  // ru.
  const LanguageCase cases[] = {
      {"", "", "", "", {}, "en"},
      {"", "", "", "ru_RU.UTF-8", {}, "ru"},
      {"", "", "", "ru", {}, "ru"},
      {"", "", "", "ru_UA.KOI8-U@euro", {}, "ru"},
      {"", "", "", "RU_ru", {}, "ru"},
      {"", "", "", "russian", {}, "ru"},
      {"", "", "", "de_DE.UTF-8", {}, "en"},
      {"", "", "", "rus_XX", {}, "en"},  // only the language part counts, whole
      {"", "", "", "C", {}, "en"},
      // POSIX precedence: LC_ALL, then LC_MESSAGES, then LANG.
      {"", "en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", {}, "en"},
      {"", "ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", {}, "ru"},
      {"", "", "ru_RU.UTF-8", "en_US.UTF-8", {}, "ru"},
      {"", "", "en_GB.UTF-8", "ru_RU.UTF-8", {}, "en"},
      {"", "C", "", "ru_RU.UTF-8", {}, "en"},
      // SDL's list is asked only when the environment says nothing; its first entry wins.
      {"", "", "", "", {"ru_RU", "en"}, "ru"},
      {"", "", "", "", {"ru-RU"}, "ru"},
      {"", "", "", "", {"en_US", "ru"}, "en"},
      {"", "", "", "en_US.UTF-8", {"ru"}, "en"},
      // The command line wins over everything.
      {"ru", "en_US.UTF-8", "", "", {"en"}, "ru"},
      {"en", "ru_RU.UTF-8", "", "", {}, "en"},
      {"de", "ru_RU.UTF-8", "", "", {}, "ru"},  // unknown override ignored
  };
  for (const LanguageCase& c : cases) {
    LanguageInputs in{c.override, c.lcAll, c.lcMessages, c.lang, c.sdl};
    EXPECT_EQ(chooseLanguage(in), c.expected)
        << "override=" << c.override << " LC_ALL=" << c.lcAll << " LC_MESSAGES=" << c.lcMessages << " LANG=" << c.lang;
  }
}

TEST(Language, UnknownOverrideIsReported) {
  log::clearRecent();
  chooseLanguage({.override = "fr", .lcAll = {}, .lcMessages = {}, .lang = {}, .preferredLocales = {}});
  EXPECT_TRUE(log::contains(log::Level::Warning, "'fr'"));
}

TEST(Language, RealEnvironmentFollowsTheSameRules) {
  const char* saved = std::getenv("LC_ALL");
  // Copied at once, because the setenv calls below may invalidate the string that getenv returned.
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "ru");
  EXPECT_EQ(systemLanguage("en"), "en");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(systemLanguage(), "en");
  // A variable that was not set is removed again, not left empty, so later tests see the
  // environment as it was.
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace fq
