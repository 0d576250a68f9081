// A pick-up that gives points and a coin at once shows both as floating texts; they must read
// apart, not one over the other.
#include "game/flow/floating_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/runner.h"
#include "game/flow/game_manager.h"
#include "game/level_objects/coin.h"
#include "game/player/player.h"

namespace fq {
namespace {

TEST(FloatingTexts, ACoinsPointsAndCoinReadApart) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 1";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  for (int i = 0; i < 200; ++i) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->Player && gm->Player->isPlaying) break;
    runner.stepFrame();
  }
  World& w = runner.world();
  Coin* coin = w.findObjectOfType<Coin>();
  ASSERT_NE(coin, nullptr);
  ASSERT_NE(coin->pointToAdd, 0);
  ASSERT_NE(coin->coinToAdd, 0);
  coin->OnTrigger();
  runner.stepFrame();

  std::vector<FloatingText*> texts;
  w.findObjectsOfType(texts);
  ASSERT_EQ(texts.size(), 2u);
  const Vec3 a = texts[0]->transform().position(), b = texts[1]->transform().position();
  const float line = texts[0]->lineHeight;
  EXPECT_GE(std::fabs(a.y - b.y), line * 0.99f) << "the second text is a line above the first";
  EXPECT_NE(texts[0]->text(), texts[1]->text());

  // A text that comes later, when the first ones have risen away, is not pushed up.
  for (int i = 0; i < 60; ++i) runner.stepFrame();
  Coin* another = nullptr;
  std::vector<Coin*> coins;
  w.findObjectsOfType(coins);
  for (Coin* c : coins)
    if (c != coin) another = c;
  ASSERT_NE(another, nullptr);
  const float y = another->transform().position().y;
  another->OnTrigger();
  runner.stepFrame();
  texts.clear();
  w.findObjectsOfType(texts);
  ASSERT_EQ(texts.size(), 2u);
  float lowest = 1e9f;
  for (const FloatingText* t : texts) lowest = std::min(lowest, t->transform().position().y);
  EXPECT_NEAR(lowest, y, 1e-3f);
}

// A bullet box says how many it gave, in big outlined letters: every copy of the text carries
// the words, only the label itself the colour, and the outline sits behind it.
TEST(FloatingTexts, ABulletBoxSaysItsAmountInAnOutlinedText) {
  log::setEcho(false);
  RunOptions o;
  o.headless = true;
  o.scene = "Level 1";
  Runner runner(o);
  std::string err;
  ASSERT_TRUE(runner.setup(err)) << err;
  for (int i = 0; i < 200; ++i) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->Player && gm->Player->isPlaying) break;
    runner.stepFrame();
  }
  GameManager* gm = GameManager::Instance.get();
  ASSERT_TRUE(gm && gm->Player);
  gm->AddNormalBullet(5, gm->Player->transform());
  runner.stepFrame();
  std::vector<FloatingText*> texts;
  runner.world().findObjectsOfType(texts);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->text(), "Bullet+5");
  std::vector<TextRenderer*> copies;
  texts[0]->gameObject().getComponentsInChildren<TextRenderer>(copies, true);
  ASSERT_GE(copies.size(), 5u) << "the label and its outline";
  int coloured = 0;
  for (const TextRenderer* t : copies) {
    EXPECT_EQ(t->text, "Bullet+5");
    const bool isLabel = t->gameObject().name() == "Label";
    if (isLabel) {
      EXPECT_GT(t->orderInLayer(), copies.back()->orderInLayer());
    }
    coloured +=
        t->color.r == texts[0]->color().r && t->color.g == texts[0]->color().g && t->color.b == texts[0]->color().b;
  }
  EXPECT_EQ(coloured, 1);
}

}  // namespace
}  // namespace fq
