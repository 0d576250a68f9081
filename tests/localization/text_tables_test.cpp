// The shipped text tables: exactly the game's keys in both languages, the texts whose spaces and
// line breaks are easy to lose in an edit, each column in its own script, and a glyph in the
// shipped fonts for every character.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/text.h"
#include "game/localization/localization.h"

namespace fq {
namespace {

// In the order the game adds them.
const std::vector<std::string> kKeys = {
    "CAMPAIGN", "SHOP", "GiftVideoAD", "LOADING", "UnlockLevel", "WATCHVIDEO", "LOCKED", "Picked", "Choose",
    "Lev1Dialog1", "Lev1Dialog2", "Lev1Dialog3", "Lev1Dialog4", "Lev1Dialog5", "RangeAttack", "MeleeAttack",
    "PressUpToChat", "GrenadeThrow", "TapToContinue", "RUNSLIDE", "Jump", "Dash", "JetPack", "Pause", "INFO",
    "CharShop", "Level", "EXITTOMENU", "3FREELIVES", "SaveMe", "MAX", "current", "SCORE", "DoubleJump", "JUMPJUMP",
    "JumpDown", "ClimbLadder", "RUNADV", "RUNTWISE", "Lev1SignhDialog1", "SCOREPLUS", "TotalCoins", "CollectedCoins",
    "PressJUMP", "Lev2Dialog1", "Lev2Dialog2", "Lev2Dialog3", "Lev2Dialog4", "UseAttack", "GRAB", "UseLeftRight",
    "Lev3Dialog1", "Lev3Dialog2", "Lev3Dialog3", "JetSigh", "Lev4Dialog1", "Lev4Dialog2", "Lev4Dialog3", "Lev4Dialog4",
    "Lev5Dialog1", "Lev5Dialog2", "Lev5Dialog3", "ELEVATOR", "Lev6Dialog1", "Lev6Dialog2", "Lev6Dialog3", "Lev7Dialog1",
    "Lev7Dialog2", "Lev7Dialog3", "Lev7Dialog4", "Lev7Dialog5", "Lev7Dialog6", "Lev7Dialog7", "OpenSharkPlease",
    "Lev8Dialog1", "Lev8Dialog2", "Lev8Dialog3", "Lev9Dialog1", "Lev9Dialog2", "Lev9Dialog3", "IfYouSee", "StayOut",
    "Lev10Dialog1", "Lev10Dialog2", "Lev10Dialog3", "Lev11Dialog1", "Lev11Dialog2", "Lev11Dialog3", "Lev11Dialog4",
    "Lev11Dialog5", "Bullet",
    // The in-level menu's panels.
    "PAUSED", "GAMEOVER", "LEVELCOMPLETE", "RESTART", "HOME", "NEXT", "RESUME", "VIDEONOTAVAILABLE",
    // The shop's tabs and cards.
    "ShopItems", "ShopCharacters", "ShopCoins", "ShopLives", "ShopBullets", "ShopGrenades", "FREE",
    // The advert card of the local advert network.
    "ADCARD_TITLE", "ADCARD_BADGE", "ADCARD_REWARD_IN", "ADCARD_CLOSE_IN", "ADCARD_REWARDED", "ADCARD_CAN_CLOSE",
    "QUITASK", "YES", "NO", "TIMEUP",
    // The countdown before a full-screen advert.
    "ADCOUNTDOWN", "ADCONTINUE",
    // The Tutorial's talk and the keyboard hints of its signs.
    "TutWalkKeys", "TutTalk1", "TutTalk2", "TutJumpKeys", "TutDoubleJumpKeys", "TutPlankUp", "TutPlankUpKeys",
    "TutJumpDownKeys", "TutStomp", "TutShootKeys", "TutHammerKeys", "TutGrenadeKeys", "TutLadderKeys", "TutWall",
    "TutWallKeys", "TutSwim", "TutSwimKeys", "TutJetpackKeys", "TutDashKeys", "TutSlideKeys", "TutRopeKeys",
    "TutBoxKeys",
    // The options panel and the HUD's assist mark.
    "OPTIONS", "OPTMUSIC", "OPTEFFECTS", "OPTLANGUAGE", "OPTFULLSCREEN", "OPTWINDOW", "OPTPICTURE", "OPTASSISTS",
    "OPTSPEED", "OPTINVINCIBLE", "OPTJETPACK", "OPTON", "OPTOFF", "OPTNATIVE", "ASSISTMARK",
    // The controls screen.
    "OPTCONTROLS", "OPTCHANGE", "CONTROLS", "BINDKEYBOARD", "BINDGAMEPAD", "BINDRESET", "BINDLEFT", "BINDRIGHT",
    "BINDUP", "BINDDOWN", "BINDJUMP", "BINDSHOOT", "BINDMELEE", "BINDTHROW", "BINDJETPACK", "BINDRUN", "BINDDASH",
    "BINDPUSHPULL", "BINDPAUSE", "BINDPRESSKEY", "BINDPRESSPAD", "BINDMOVED", "BINDSTICK",
    // The keyboard hints of the signs by the lever and the lift in the brass works.
    "LeverKeys", "ElevatorKeys"};

// The song quotes read the same in both tables.
const std::set<std::string> kEnglishInBoth = {"Lev7Dialog1", "Lev7Dialog2", "Lev7Dialog3"};

// One loaded table for each language, English and Russian.
struct Tables {
  TextTable en, ru;
};

// The files are read once, on the first call, and the tests share the result. The expectations
// inside therefore report in whichever test calls first.
const Tables& shipped() {
  static const Tables t = [] {
    Tables out;
    // Each code is paired with a pointer to the table it fills, so both files go through the same
    // load and checks.
    for (auto [code, table] : {std::pair{"en", &out.en}, std::pair{"ru", &out.ru}}) {
      TextTableLoad load =
          Localization::LoadTable(std::filesystem::path(FQ_CONTENT_DIR) / "text" / (std::string(code) + ".json"));
      EXPECT_TRUE(load.ok) << load.error;
      // A load can succeed and still carry a message about entries it left out, so ok alone is not
      // enough.
      EXPECT_EQ(load.error, "") << "no entry skipped";
      *table = std::move(load.table);
    }
    return out;
  }();
  return t;
}

// Decodes UTF-8; false on a malformed or overlong sequence.
bool decodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // n is the number of bytes that follow the lead byte, read from its top bits: 0x41 gives 0,
    // 0xD0 gives 1, 0xE2 gives 2 and 0xF0 gives 3. A stray following byte such as 0x9F matches
    // none of them and gives -1.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Refuses a sequence cut off by the end of the text, so the loop below cannot read past it. A
    // lone 0xD0 has i = 0, n = 1 and size 1, and 0 + 1 >= 1.
    if (n < 0 || (n > 0 && i + static_cast<size_t>(n) >= s.size())) return false;
    // The shift keeps just the lead byte's payload: mask 0x1f for n = 1, 0x0f for 2 and 0x07 for
    // 3. For the bytes D0 9F this gives 0x10, and the loop then makes (0x10 << 6) | 0x1f = 0x41F,
    // the letter П.
    uint32_t cp = n == 0 ? c : c & (0x3f >> n);
    for (int k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      // Every following byte must have the top bits 10.
      if ((cc >> 6) != 2) return false;
      cp = (cp << 6) | (cc & 0x3fu);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, which is below 0x80, so
    // it is refused as overlong. Surrogates and values above 0x10FFFF are refused on the same
    // line.
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return true;
}

// Looks for one letter in the range U+0400 to U+04FF. The decoder's result is ignored, so for
// malformed text only the part before the fault is searched; the script test checks the encoding
// itself first.
bool hasCyrillic(const std::string& s) {
  std::vector<uint32_t> cps;
  decodeUtf8(s, cps);
  for (uint32_t c : cps)
    if (c >= 0x0400 && c <= 0x04ff) return true;
  return false;
}

TEST(TextTables, BothLanguagesHoldExactlyTheGamesKeysAndNoEmptyText) {
  const Tables& t = shipped();
  const std::set<std::string> expected(kKeys.begin(), kKeys.end());
  // A set drops repeats, so a key listed twice makes it smaller than the list.
  ASSERT_EQ(expected.size(), kKeys.size()) << "the key list above has a duplicate";
  for (auto [code, table] : {std::pair{"en", &t.en}, std::pair{"ru", &t.ru}}) {
    std::set<std::string> have;
    for (auto& [k, text] : *table) {
      have.insert(k);
      EXPECT_FALSE(text.empty()) << code << " " << k;
    }
    // The two loops compare the sets in both directions and name each key, so a missing and an
    // extra key show up separately, even when the totals happen to match.
    for (auto& k : expected) EXPECT_TRUE(have.count(k)) << code << " lacks " << k;
    for (auto& k : have) EXPECT_TRUE(expected.count(k)) << code << " has an unknown key " << k;
  }
}

TEST(TextTables, SpacesAndLineBreaksThatAreEasyToLoseStayExact) {
  struct Case {
    const char* key;
    const char* en;
    const char* ru;
  };
  // These texts hold leading or trailing spaces, blank first lines and breaks that are part of the
  // layout. The two languages need not agree on them: RUNADV ends in a space in English but not in
  // Russian.
  const Case cases[] = {
      {"GiftVideoAD", "+100 Coins\r\nfor watching", "+100 Монет\r\nза просмотр"},
      {"3FREELIVES", " Free lives", " ДОПОЛНИТЕЛЬНЫЕ ЖИЗНИ"},
      {"current", "current: ", "в наличии: "},
      {"RUNADV", "RUN, then press ", "БЕГИ, ЗАТЕМ НАЖМИ"},
      {"JUMPJUMP", "\r\nJUMP + JUMP", "\r\nПРЫЖОК + ПРЫЖОК"},
      {"TotalCoins", "Total coins = ", "Всего монет = "},
      {"CollectedCoins", "Collected coins +", "Собранные монеты +"},
      {"ELEVATOR", "PRESS BUTTON\r\nTO ACTIVE ELEVATOR", "НАЖМИ КНОПКУ\r\n АКТИВИРУЙ ЛИФТ"},
      {"Lev1Dialog1", "Evil Co. LTD flooding this town!", "ООО \"Зло\" наводнили этот город!"},
      {"Lev1SignhDialog1",
       "Looks like it won't be easy!\r\nBy the way, you can thank me for\r\n the clue signs. \r\nBut don't ask me how "
       "I got\r\n to the exit before you...",
       "Похоже, это будет нелегко.\r\nКстати, можешь поблагодарить\r\n меня за знаки-подсказки.\r\nИ не спрашивай, как "
       "я добрался\r\n до выхода раньше тебя..."},
      {"StayOut", "Danger, stay out!", "Опасность!\r\nДержись подальше!"},
      {"Bullet", "Bullet+", "Пуля+"},
  };
  const Tables& t = shipped();
  for (const Case& c : cases) {
    // The comparison is between a std::string and a literal, so it goes by content, and every
    // space and \r counts.
    EXPECT_EQ(t.en.at(c.key), c.en) << c.key;
    EXPECT_EQ(t.ru.at(c.key), c.ru) << c.key;
  }
}

TEST(TextTables, EveryLineBreakIsCrLfAndTheStoryLinesHaveTheirLines) {
  const Tables& t = shipped();
  for (auto* table : {&t.en, &t.ru})
    for (auto& [k, text] : *table)
      for (size_t i = 0; i < text.size(); ++i) {
        // The two checks go both ways: an LF needs a CR before it and a CR needs an LF after it.
        // The index tests come first, so a break at either end of the text is reported without
        // reading outside it.
        if (text[i] == '\n') {
          EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << k << ": a bare LF";
        }
        if (text[i] == '\r') {
          EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << k << ": a bare CR";
        }
      }
  // Counts the breaks and adds one, so "a\r\nb" gives 2 and a text without a break gives 1. The
  // search goes on two characters further, just past the pair it found.
  auto lines = [](const std::string& s) {
    size_t n = 1;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
    return n;
  };
  EXPECT_EQ(lines(t.en.at("OpenSharkPlease")), 4u);
  EXPECT_EQ(lines(t.ru.at("OpenSharkPlease")), 4u);
  EXPECT_EQ(lines(t.en.at("IfYouSee")), 3u);
  // The Russian text takes one line more than the English one, so the numbers are fixed per
  // language and not compared with each other.
  EXPECT_EQ(lines(t.ru.at("IfYouSee")), 4u);
}

TEST(TextTables, EachColumnIsInItsOwnScriptAndTheSongQuotesAreEnglishInBoth) {
  const Tables& t = shipped();
  for (const std::string& k : kKeys) {
    // Only the decoder's true or false matters here, so both languages may append to the same
    // vector.
    std::vector<uint32_t> cps;
    EXPECT_TRUE(decodeUtf8(t.en.at(k), cps)) << "en " << k << ": not UTF-8";
    EXPECT_TRUE(decodeUtf8(t.ru.at(k), cps)) << "ru " << k << ": not UTF-8";
    EXPECT_FALSE(hasCyrillic(t.en.at(k))) << "en " << k;
    // A song quote must be the same text in both tables. Any other Russian entry needs at least
    // one Cyrillic letter, which catches a text left in English but still allows Latin names or
    // digits beside it.
    if (kEnglishInBoth.count(k)) {
      EXPECT_EQ(t.ru.at(k), t.en.at(k)) << k;
    } else {
      EXPECT_TRUE(hasCyrillic(t.ru.at(k))) << "ru " << k << " is not Russian";
    }
  }
}

TEST(TextTables, TheShippedFontsHaveAGlyphForEveryCharacterUsed) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  // Gathers each code point once over both tables, so a font is asked about it a single time. CR
  // and LF are left out because they break lines and need no glyph.
  std::set<uint32_t> used;
  const Tables& t = shipped();
  for (auto* table : {&t.en, &t.ru})
    for (auto& [k, text] : *table) {
      std::vector<uint32_t> cps;
      ASSERT_TRUE(decodeUtf8(text, cps)) << k;
      for (uint32_t c : cps)
        if (c != '\r' && c != '\n') used.insert(c);
    }
  // Both fonts are tested against the whole set, since a text may be drawn in either. The message
  // gives the code point in hex, in the usual U+ form.
  for (const std::string& path : {regularFontFile(), boldFontFile()}) {
    TTF_Font* f = TTF_OpenFont(path.c_str(), 20);
    ASSERT_NE(f, nullptr) << path << ": " << TTF_GetError();
    for (uint32_t c : used) EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << path << " lacks U+" << std::hex << c;
    // Each font is closed before TTF_Quit, which shuts down the library the font belongs to.
    TTF_CloseFont(f);
  }
  TTF_Quit();
}

}  // namespace
}  // namespace fq
