// A talk on a touch screen, in a shipped level: while it runs the arrows and the action buttons
// fade out, and the "next" button is the one thing to press; a finger on it shows the next line,
// and after the last the talk ends and the button goes again.
#include <gtest/gtest.h>

#include "common/game_run.h"
#include "common/temp_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/dialogue/dialogue_zone.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {
namespace {

TEST(TouchTalk, TheNextButtonShowsDuringATalkAndAFingerOnItAdvancesIt) {
  test::TempFolder data;
  RunOptions o;
  o.scene = "Level 4";
  o.dataDir = data.path().string();
  o.lang = "en";
  o.touch = true;
  test::GameRun run(o);
  run.step(150);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->Player);
  GameObject* next = test::GameRun::below(run.world().find("TouchControls"), "Buttons/DialogueNext");
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->activeSelf()) << "no talk yet";

  // Up to the townsperson (four lines) and a press of up, as the arrows would give it.
  Player& hero = *GameManager::Instance->Player.get();
  run.input().setKey(Key::Right, true);
  for (int i = 0; i < 600 && hero.transform().position2().x < 9.2f; ++i) run.step();
  run.input().setKey(Key::Right, false);
  run.step(20);
  run.tap(Key::Up);
  run.step(30);
  TalkingGuySimple* guy = run.world().findObjectOfType<TalkingGuySimple>();
  ASSERT_TRUE(guy && GameManager::Instance->isInDialogue);
  ASSERT_TRUE(next->activeSelf());
  const int first = guy->currentIndex;

  const Rect r = next->getComponent<UiRect>()->screenRect();
  const Vec2 size = run.input().windowSize();
  const Vec2 at{(r.x + r.w / 2) / size.x, (r.y + r.h / 2) / size.y};
  auto finger = [&] {
    run.input().touch(7, TouchAction::Down, at);
    run.step();
    run.input().touch(7, TouchAction::Up, at);
    run.step(40);
  };
  finger();
  EXPECT_EQ(guy->currentIndex, first + 1) << "one line on";
  for (int i = 0; i < 6 && GameManager::Instance->isInDialogue; ++i) finger();
  EXPECT_FALSE(GameManager::Instance->isInDialogue) << "the last line's tap ends the talk";
  run.step(2);
  EXPECT_FALSE(next->activeSelf());
}

}  // namespace
}  // namespace fq
