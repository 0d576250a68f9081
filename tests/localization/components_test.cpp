// The components that put the language on screen: texts from keys, placeholders replaced, and
// objects shown or hidden per language, when they start and again after the table is rebuilt.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_widgets.h"
#include "game/localization/language_based_object_toggle.h"
#include "game/localization/language_text.h"
#include "game/localization/localization.h"
#include "game/localization/localization_initiate.h"
#include "game/localization/localization_provider.h"
#include "game/localization/localization_provider_part_replace.h"
#include "game/localization/localization_set_active_objects.h"
#include "game/persistence/game_bridge.h"

namespace fq {
namespace {

// Starts each test from the English table and an empty log. Localization keeps its table in static
// state, so a test that switches to Russian would otherwise leak into the next one.
class LocalizationComponents : public ::testing::Test {
 protected:
  World world{3};
  void SetUp() override {
    log::setEcho(false);
    log::clearRecent();
    Localization::InitTranslations("en");
  }
  // InitTranslations without an argument reads this shared language, so tests that change it must
  // not leave it changed.
  void TearDown() override { GameBridge::EnvironmentData.language = "en"; }

  // Builds an object with a UiText holding the authored text and a component T holding the key.
  // The returned reference belongs to the world and stays usable while the object lives.
  template <class T>
  T& withText(const char* name, const char* key, const std::string& authored = {}) {
    GameObject& o = world.createObject(name);
    // Holds back activation until the function returns, so the component doesn't come alive before
    // its text and key are set.
    World::ActivationBatch batch(world);
    o.addComponent<UiText>().text = authored;
    T& c = o.addComponent<T>();
    c.keyLang = key;
    return c;
  }
  // The object must have a UiText, because the pointer is used without a check.
  static const std::string& uiText(Component& c) { return c.gameObject().getComponent<UiText>()->text; }
};

TEST_F(LocalizationComponents, ProviderSetsItsWidgetAndFollowsARebuildWhileLive) {
  LocalizationProvider& shop = withText<LocalizationProvider>("Shop", "SHOP");
  GameObject& sign = world.createObject("Sign");
  sign.addComponent<TextRenderer>();
  sign.addComponent<LocalizationProvider>().keyLang = "StayOut";
  // An object with both kinds of text shows which one the provider picks: the UiText gets "Jump"
  // and the TextRenderer keeps its own words.
  GameObject& both = world.createObject("Both");
  both.addComponent<UiText>();
  both.addComponent<TextRenderer>().text = "untouched";
  both.addComponent<LocalizationProvider>().keyLang = "Jump";
  world.step();
  EXPECT_EQ(uiText(shop), "SHOP");
  EXPECT_EQ(sign.getComponent<TextRenderer>()->text, "Danger, stay out!");
  EXPECT_EQ(both.getComponent<UiText>()->text, "Jump");
  EXPECT_EQ(both.getComponent<TextRenderer>()->text, "untouched") << "a UI text is set and nothing else";

  // No world step follows, so the new texts prove that the rebuild itself calls the live
  // providers.
  Localization::InitTranslations("ru");
  EXPECT_EQ(uiText(shop), "МАГАЗИН");
  EXPECT_EQ(sign.getComponent<TextRenderer>()->text, "Опасность!\r\nДержись подальше!");

  shop.setEnabled(false);
  Localization::InitTranslations("en");
  EXPECT_EQ(uiText(shop), "МАГАЗИН") << "not live, not touched";
  // Enabling is enough to bring the text up to date, again without a step, although the rebuild
  // happened while the provider was off.
  shop.setEnabled(true);
  EXPECT_EQ(uiText(shop), "SHOP") << "caught up when enabled";

  // The step lets the destruction take effect before the rebuild. If the provider stayed
  // registered, the rebuild would call into an object that no longer exists.
  world.destroy(&sign);
  world.step();
  Localization::InitTranslations("ru");  // a destroyed provider is not called
  EXPECT_EQ(uiText(shop), "МАГАЗИН");
}

TEST_F(LocalizationComponents, AMissingKeyShowsNothingAndLogs) {
  // The table's key is "SHOP", so the lower-case key finds nothing. The authored text gives way to
  // an empty one instead of staying on screen.
  LocalizationProvider& p = withText<LocalizationProvider>("Label", "shop", "authored");
  world.step();
  EXPECT_EQ(uiText(p), "");
  EXPECT_TRUE(log::contains(log::Level::Error, "NO TRANSLATIONS FOUND WITH \"shop\""));
}

TEST_F(LocalizationComponents, PartReplaceReplacesEveryPlaceholderAgainAfterEachRebuild) {
  auto& level = withText<LocalizationProviderPartReplace>("LevelLabel", "Level", "{L} 5 / {L}");
  // Set after the component is added but before the first step, which is when the first
  // replacement is expected.
  level.partToReplace = "{L}";
  world.step();
  EXPECT_EQ(uiText(level), "Level 5 / Level");
  Localization::InitTranslations("ru");
  EXPECT_EQ(uiText(level), "Уровень 5 / Уровень") << "from the authored text, not the English result";

  // Text that differs from the component's last result counts as new authored text. The next
  // rebuild therefore works from "{L} 7" and gives "Level 7", not the older "{L} 5 / {L}" pattern.
  level.gameObject().getComponent<UiText>()->text = "{L} 7";  // rewritten by someone else
  Localization::InitTranslations("en");
  EXPECT_EQ(uiText(level), "Level 7");

  // partToReplace keeps its default here and "{L}" doesn't match it, so the text stays as authored
  // and a warning is logged.
  auto& none = withText<LocalizationProviderPartReplace>("NoPlaceholder", "Level", "{L} 1");
  world.step();
  EXPECT_EQ(uiText(none), "{L} 1");
  EXPECT_TRUE(log::contains(log::Level::Warning, "no placeholder"));
}

TEST(PartReplace, ReplaceAllCases) {
  struct Case {
    const char* text;
    const char* part;
    const char* with;
    const char* want;
  };
  // Matches are taken from left to right without overlap: in "aaa" the first "aa" becomes "b" and
  // the single "a" left over stays, giving "ba". An empty part matches nothing, so the text comes
  // back unchanged.
  const Case cases[] = {
      {"a{x}b{x}", "{x}", "1", "a1b1"},
      {"{x}", "{x}", "{x}{x}", "{x}{x}"},  // a replacement holding the placeholder ends
      {"{x}{x}", "{x}", "", ""},
      {"abc", "", "z", "abc"},
      {"", "{x}", "z", ""},
      {"aaa", "aa", "b", "ba"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalizationProviderPartReplace::ReplaceAll(c.text, c.part, c.with), c.want) << c.text;
}

TEST_F(LocalizationComponents, LanguageObjectsFollowTheTable) {
  GameObject& holder = world.createObject("Banner");
  GameObject& ru = world.createObject("BannerRu", &holder);
  // Created inactive while the Russian object starts active, so the first English step has to flip
  // both and can't pass by leaving them alone.
  GameObject& en = world.createObject("BannerEn", &holder, false);
  GameObject& extra = world.createObject("RussianOnly");
  {
    World::ActivationBatch batch(world);
    auto& pair = holder.addComponent<LocalizationSetActiveObjects>();
    pair.ruObject = &ru;
    pair.enObject = &en;
    holder.addComponent<LanguageBasedObjectToggle>().objectToToggle = &extra;
  }
  world.step();
  EXPECT_TRUE(en.activeSelf());
  EXPECT_FALSE(ru.activeSelf());
  EXPECT_FALSE(extra.activeSelf());

  // The order makes each entry a real change from the one before. German has no objects of its own
  // and takes the English side.
  for (const char* lang : {"ru", "de", "ru", "en"}) {
    GameBridge::EnvironmentData.language = lang;
    // Called without a language so that it reads the bridge value set just above. The objects are
    // checked right away, with no step between.
    Localization::InitTranslations();
    const bool russian = std::string_view(lang) == "ru";
    EXPECT_EQ(ru.activeSelf(), russian) << lang;
    EXPECT_EQ(en.activeSelf(), !russian) << lang;
    EXPECT_EQ(extra.activeSelf(), russian) << lang;
  }
}

// The wording comes from the component's own fields instead of a table key, but a table rebuild
// still tells it which language to show.
TEST_F(LocalizationComponents, LanguageTextShowsItsOwnWordingForTheLanguage) {
  GameObject& o = world.createObject("Credits");
  LanguageText* lt;
  {
    World::ActivationBatch batch(world);
    o.addComponent<UiText>();
    lt = &o.addComponent<LanguageText>();
    lt->en = "Thanks for playing";
    lt->ru = "Спасибо за игру";
    lt->de = "Danke";
  }
  world.step();
  EXPECT_EQ(o.getComponent<UiText>()->text, "Thanks for playing");
  Localization::InitTranslations("ru");
  EXPECT_EQ(o.getComponent<UiText>()->text, "Спасибо за игру");
  EXPECT_EQ(lt->GetLocalizedText(), "Спасибо за игру");
}

TEST_F(LocalizationComponents, InitiateRebuildsForTheBridgesLanguageBeforeTheSceneShowsTexts) {
  // SetUp has already built the English table, so Russian can appear below only if
  // LocalizationInitiate rebuilds it from the bridge.
  GameBridge::EnvironmentData.language = "ru";
  GameObject& o = world.createObject("Scene");
  LocalizationProvider* p;
  {
    World::ActivationBatch batch(world);
    o.addComponent<LocalizationInitiate>();
    o.addComponent<UiText>();
    p = &o.addComponent<LocalizationProvider>();
    p->keyLang = "CAMPAIGN";
  }
  // Checked before the first step: the rebuild runs when the batch closes and the components
  // activate, ahead of the provider putting its text on screen.
  EXPECT_EQ(Localization::CurrentLanguage(), "ru");
  world.step();
  EXPECT_EQ(uiText(*p), "КАМПАНИЯ");
}

}  // namespace
}  // namespace fq
