// Building the table for a language and looking texts up: which language gets which table, the
// wrong-case key, and damaged or missing table files.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/localization/localization.h"
#include "game/persistence/game_bridge.h"

namespace fq {
namespace {

// The text directory, the current table and the bridge language are shared by the whole process.
// TearDown restores the directory and the language but doesn't rebuild the table, so a test that
// looks up texts must call InitTranslations first.
class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
  }
  void TearDown() override {
    Localization::SetTextDirectory(std::filesystem::path(FQ_CONTENT_DIR) / "text");
    GameBridge::EnvironmentData.language = "en";
  }
  // Just builds the path and doesn't check that it exists, which lets tests ask for the absent
  // folder "nowhere".
  static std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(FQ_TEST_DIR) / "localization/fixtures" / name;
  }
};

TEST_F(LookupTest, OnlyRussianGetsTheRussianTableAndTheBridgesLanguageIsTheOneUsed) {
  struct Case {
    const char* language;
    const char* table;
    const char* jump;
  };
  // CurrentLanguage reports the table in use, not the language asked for: "de", "fr" and an empty
  // language all end up as "en".
  const Case cases[] = {
      {"en", "en", "Jump"}, {"ru", "ru", "Прыжок"}, {"de", "en", "Jump"}, {"", "en", "Jump"}, {"fr", "en", "Jump"},
  };
  for (const Case& c : cases) {
    // Start from the other table, so a rebuild that keeps the old one shows.
    Localization::InitTranslations(std::string_view(c.table) == "ru" ? "en" : "ru");
    GameBridge::EnvironmentData.language = c.language;
    Localization::InitTranslations();
    EXPECT_EQ(Localization::CurrentLanguage(), c.table) << '"' << c.language << '"';
    EXPECT_EQ(Localization::GetText("Jump"), c.jump) << '"' << c.language << '"';
  }
  EXPECT_TRUE(log::contains(log::Level::Info, "GameBridge.EnvironmentData.language == \"en\""));
  EXPECT_FALSE(log::contains(log::Level::Error, "NO TRANSLATIONS")) << "every case found its text";
}

TEST_F(LookupTest, AKeyInAnotherCaseIsNotFoundAndSaysSo) {
  Localization::InitTranslations("en");
  EXPECT_EQ(Localization::GetText("Bullet"), "Bullet+");
  // Keys match exactly, so "bullet" doesn't find "Bullet". The caller gets an empty text and an
  // error naming the key, and an empty key is treated the same way.
  EXPECT_EQ(Localization::GetText("bullet"), "");
  EXPECT_TRUE(log::contains(log::Level::Error, "NO TRANSLATIONS FOUND WITH \"bullet\""));
  EXPECT_EQ(Localization::GetText(""), "");
  EXPECT_TRUE(log::contains(log::Level::Error, "NO TRANSLATIONS FOUND WITH \"\""));
}

TEST_F(LookupTest, AnUnreadableRussianTableFallsBackToEnglishAndIsReported) {
  Localization::SetTextDirectory(fixture("broken_ru"));
  Localization::InitTranslations("ru");
  EXPECT_EQ(Localization::CurrentLanguage(), "en");
  // The English text equals its key here, yet the check still proves a hit, because a failed
  // lookup gives an empty text and not the key.
  EXPECT_EQ(Localization::GetText("CAMPAIGN"), "CAMPAIGN");
  EXPECT_TRUE(log::contains(log::Level::Error, "ru.json"));
}

TEST_F(LookupTest, EntriesThatAreNotTextsAreSkippedByNameAndTheRestLoad) {
  TextTableLoad ru = Localization::LoadTable(fixture("mixed_types") / "ru.json");
  // A load can be ok and still carry an error text. Entries of the wrong type are left out and
  // named in error while the good ones stay usable, so a caller that wants a perfect file must
  // check both.
  ASSERT_TRUE(ru.ok);
  EXPECT_EQ(ru.table.size(), 2u);
  EXPECT_EQ(ru.table.at("SHOP"), "МАГАЗИН");
  EXPECT_NE(ru.error.find("\"Jump\""), std::string::npos) << ru.error;
  EXPECT_NE(ru.error.find("\"Dash\""), std::string::npos) << ru.error;

  EXPECT_FALSE(Localization::LoadTable(fixture("mixed_types") / "en.json").ok) << "an array is no table";
  TextTableLoad missing = Localization::LoadTable(fixture("nowhere") / "en.json");
  EXPECT_FALSE(missing.ok);
  // The error names the path, so a wrong directory can be recognised from the log.
  EXPECT_NE(missing.error.find("nowhere"), std::string::npos) << missing.error;
}

TEST_F(LookupTest, WithNoTableAtAllEveryLookupIsEmptyAndNothingBreaks) {
  Localization::SetTextDirectory(fixture("nowhere"));
  // The English fallback can't be read either. The table must end up empty instead of keeping
  // texts built earlier from another directory.
  Localization::InitTranslations("ru");
  EXPECT_EQ(Localization::GetText("CAMPAIGN"), "");
  EXPECT_TRUE(log::contains(log::Level::Error, "NO TRANSLATIONS FOUND WITH \"CAMPAIGN\""));
}

}  // namespace
}  // namespace fq
