// The shipped speech box in a shipped level, drawn with the real fonts: a long line grows the
// panel upwards around its text, a short one leaves it as drawn, and the tail stays over the
// speaker either way.
#include <gtest/gtest.h>

#include <string>

#include "common/game_run.h"
#include "common/temp_folder.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "game/dialogue/dialogue_box.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq {
namespace {

struct Fit {
  float scale;         // the panel's height against the picture's
  float bottom;        // the panel's lower edge, relative to the speaker
  Rect text;           // the typed text's box
  float body0, body1;  // the panel's body (inside the border, tail left out), bottom and top
};

class SpeechBoxFit : public ::testing::Test {
 protected:
  test::TempFolder data;
  test::GameRun run{[this] {
    RunOptions o;
    o.scene = "Level 4";
    o.dataDir = data.path().string();
    o.lang = "en";
    return o;
  }()};

  Player& hero() { return *GameManager::Instance->Player.get(); }
  // Walks right until the hero is this close before `x`, and stops.
  void walkTo(float x) {
    run.input().setKey(Key::Right, true);
    for (int i = 0; i < 900 && hero().transform().position2().x < x - 0.3f; ++i) run.step();
    run.input().setKey(Key::Right, false);
    run.step(20);
  }
  // Presses up beside the speaker at `x` and lets the line be typed out.
  Fit talkTo(float x) {
    walkTo(x);
    run.tap(Key::Up);
    run.step(360);
    DialogueBox* box = run.world().findObjectOfType<DialogueBox>();
    EXPECT_NE(box, nullptr) << "no talk at " << x;
    if (!box) return {};
    const SpriteRenderer* panel = box->TextPanel.get();
    const TextRenderer* text = box->DialogueText.get();
    const float k = panel->transform().lossyScale().y;
    const float centre = panel->transform().position2().y;
    const float h = box->panelHeight * k, body = box->panelBody * k;
    const float bottom = centre - h / 2;
    // The picture's border is as thick above as the tail is tall below, less the border there.
    const float tail = (h - body) * 0.78f;
    return {k, bottom - box->transform().position2().y, text->drawnWorldRect(), bottom + tail, bottom + tail + body};
  }
};

TEST_F(SpeechBoxFit, ALongLineGrowsThePanelUpwardsAroundItsTextAndAShortOneLeavesItAsDrawn) {
  run.step(150);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->Player);
  const Fit shortLine = talkTo(9.5f);  // the townsperson's first line, one or two rows
  EXPECT_FLOAT_EQ(shortLine.scale, 1.0f);
  for (int i = 0; i < 4; ++i) run.tap(Key::Up);  // through the rest of the talk
  run.step(60);

  const Fit longLine = talkTo(15.5f);  // the friend's seven rows about the shark
  EXPECT_GT(longLine.scale, 1.5f);
  EXPECT_NEAR(longLine.bottom, shortLine.bottom, 1e-3f) << "the tail stays where it points at the speaker";
  EXPECT_GE(longLine.text.y, longLine.body0) << "the last row sits inside the panel";
  EXPECT_LE(longLine.text.y + longLine.text.h, longLine.body1) << "the first row sits inside the panel";
}

}  // namespace
}  // namespace fq
