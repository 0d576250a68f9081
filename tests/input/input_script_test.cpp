/*
 * Checks the text scripts that stand in for a player's input, from parsing through playback to
 * recording. Parsing turns lines into events sorted by frame and collects errors without giving up
 * on the good lines. A player hands the events to an Input, and for every frame apply() has to
 * come before beginFrame(), which makes them visible. A recorder attached to an Input goes the
 * other way, and its saved text must replay to the same states.
 */
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace fq {
namespace {

using T = InputEvent::Type;

TEST(InputScriptParse, GoodFile) {
  auto r = InputScript::load(FQ_TEST_DIR "/input/fixtures/walk_and_jump.txt");
  ASSERT_TRUE(r.ok()) << r.errorText();
  const auto& ev = r.script.events();
  // An ASSERT, because the checks below index up to ev[16] and must not run on a shorter list.
  ASSERT_EQ(ev.size(), 17u);
  EXPECT_EQ(ev[0].frame, 0);
  EXPECT_EQ(ev[0].key, Key::Right);
  EXPECT_TRUE(ev[0].down);
  EXPECT_EQ(ev[1].key, Key::LeftShift);
  EXPECT_EQ(ev[2].key, Key::Space);
  EXPECT_TRUE(ev[2].down);
  EXPECT_FALSE(ev[3].down);
  // Same frame keeps file order.
  EXPECT_EQ(ev[4].key, Key::LeftShift);
  EXPECT_EQ(ev[5].key, Key::Right);
  EXPECT_EQ(ev[6].type, T::Button);
  EXPECT_EQ(ev[6].button, GamepadButton::B);
  EXPECT_EQ(ev[7].type, T::Axis);
  EXPECT_EQ(ev[7].value, -0.5f);
  EXPECT_EQ(ev[8].type, T::Touch);
  EXPECT_EQ(ev[8].touchId, 1);
  EXPECT_EQ(ev[8].touchAction, TouchAction::Down);
  EXPECT_EQ(ev[8].position, Vec2(0.25f, 0.8f));
  EXPECT_EQ(ev[11].type, T::Mouse);
  EXPECT_EQ(ev[12].key, Key::Mouse1);
  EXPECT_EQ(ev[14].button, GamepadButton::B);
  EXPECT_FALSE(ev[14].down);
  EXPECT_EQ(ev[16].touchAction, TouchAction::Cancel);
  EXPECT_EQ(r.script.lastFrame(), 15);
}

TEST(InputScriptParse, OutOfOrderLinesAreSortedByFrame) {
  // The frames come as 5, 1, 5, 1. Sorting gives B and D, then A and C, so lines of the same frame
  // must keep their order in the text.
  auto r = InputScript::parse("5 A down\n1 B down\n5 C down\n1 D down\n");
  ASSERT_TRUE(r.ok());
  std::string order;
  for (const auto& e : r.script.events()) order += keyName(e.key);
  EXPECT_EQ(order, "BDAC");
}

TEST(InputScriptParse, BadLinesNameTheirLineAndAreSkipped) {
  struct Case {
    const char* line;
    const char* message;
  };
  // Messages are matched as substrings, so a row may give just the part that matters. The third
  // frame number is all digits but too large for a 32-bit int, and "nan" and "inf" must be refused
  // even though number parsers commonly accept them.
  const Case cases[] = {
      {"x Space down", "bad frame number \"x\""},
      {"-1 Space down", "bad frame number \"-1\""},
      {"99999999999 Space down", "bad frame number"},
      {"3", "expected \"FRAME KEY down|up\""},
      {"3 Space", "expected \"FRAME KEY down|up\""},
      {"3 Space pressed", "expected \"down\" or \"up\" at the end, found \"pressed\""},
      {"3 Left Shfit down", "unknown key \"Left Shfit\""},
      {"3 button C down", "unknown gamepad button \"C\""},
      {"3 button A", "expected \"FRAME button BUTTON down|up\""},
      {"3 axis Horizontal", "expected \"FRAME axis AXIS VALUE\""},
      {"3 axis Sideways 0.5", "unknown axis \"Sideways\""},
      {"3 axis Horizontal 1.5", "axis value \"1.5\" is not a number in -1..1"},
      {"3 axis Horizontal nan", "is not a number in -1..1"},
      {"3 touch one down 0.1 0.1", "bad finger id \"one\""},
      {"3 touch 1 poke 0.1 0.1", "unknown touch action \"poke\""},
      {"3 touch 1 down 0.1", "touch down needs a position X Y"},
      {"3 touch 1 down 0.1 inf", "bad position"},
      {"3 touch 1 cancel 0.1 0.1", "\"cancel\" takes no position"},
      {"3 mouse 0.5", "expected \"FRAME mouse X Y\""},
  };
  for (const auto& c : cases) {
    std::string text = std::string("# header\n\n0 A down\n") + c.line + "\n1 A up\n";
    auto r = InputScript::parse(text);
    ASSERT_EQ(r.errors.size(), 1u) << c.line;
    EXPECT_EQ(r.errors[0].line, 4) << c.line;
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << c.line << " -> " << r.errors[0].message;
    EXPECT_EQ(r.script.events().size(), 2u) << c.line;
    EXPECT_NE(r.errorText().find("line 4: "), std::string::npos);
  }
}

TEST(InputScriptParse, WindowsLineEndsCommentsAndNoFinalNewline) {
  // Mixes CRLF ends, an indented comment, a line with only a tab, and a last line that has a
  // trailing comment but no newline.
  auto r = InputScript::parse("0 A down\r\n  # indented comment\r\n\t\r\n1 A up # trailing");
  ASSERT_TRUE(r.ok()) << r.errorText();
  ASSERT_EQ(r.script.events().size(), 2u);
  EXPECT_EQ(r.script.events()[1].frame, 1);
}

TEST(InputScriptParse, MissingFileIsAnErrorNotACrash) {
  auto r = InputScript::load(FQ_TEST_DIR "/input/fixtures/no_such_file.txt");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].line, 0);
  EXPECT_TRUE(r.script.events().empty());
}

TEST(InputScriptPlayer, AppliesEachFrameBeforeItBegins) {
  auto r = InputScript::parse("0 Right down\n2 Space down\n3 Space up\n5 Right up\n");
  ASSERT_TRUE(r.ok());
  InputScriptPlayer player(r.script);
  Input in;
  std::string trace;
  for (int f = 0; f < 7; ++f) {
    player.apply(f, in);
    in.beginFrame();
    // Two characters per frame: R while Right is held, then J for the frame Space goes down, j for
    // the frame it comes up, and a dot otherwise.
    trace += in.held(Key::Right) ? 'R' : '-';
    trace += in.pressed(Key::Space) ? 'J' : (in.released(Key::Space) ? 'j' : '.');
    trace += ' ';
  }
  // Space goes down in frame 2 and up in frame 3, and Right is gone from frame 5 on. The loop runs
  // one frame past the last event to show that nothing more happens.
  EXPECT_EQ(trace, "R. R. RJ Rj R. -. -. ");
  EXPECT_TRUE(player.finished());
}

TEST(InputScriptPlayer, SkippedFramesAreCaughtUpNotLost) {
  auto r = InputScript::parse("1 Space down\n2 Space up\n");
  InputScriptPlayer player(r.script);
  Input in;
  player.apply(0, in);
  in.beginFrame();
  // Both the press of frame 1 and the release of frame 2 arrive in this one call. Input shows one
  // change of a key per frame, so the tap spreads over this frame and the next instead of
  // vanishing.
  player.apply(5, in);  // frames 1..4 never asked for
  in.beginFrame();
  EXPECT_TRUE(in.pressed(Key::Space));
  in.beginFrame();
  EXPECT_TRUE(in.released(Key::Space));
}

TEST(InputScriptPlayer, ScriptedPadDrivesButtonsAndAxes) {
  auto r = InputScript::parse(
      "0 button B down\n0 axis Horizontal 0.5\n1 button B up\n1 axis Horizontal 0\n"
      "1 axis RightTrigger 1\n");
  ASSERT_TRUE(r.ok());
  // No gamepad is connected to this Input, so scripted pad events have to work without one.
  InputScriptPlayer player(r.script);
  Input in;
  player.apply(0, in);
  in.beginFrame();
  EXPECT_TRUE(in.pressed(GamepadButton::B));
  // The value is used as written. A second pass through the dead zone would turn 0.5 into (0.5 -
  // 0.2) / 0.8 = 0.375.
  EXPECT_EQ(in.axis(Axis::Horizontal), 0.5f);  // already past the dead zone
  EXPECT_EQ(in.axisRaw(Axis::Horizontal), 1.0f);
  player.apply(1, in);
  in.beginFrame();
  EXPECT_TRUE(in.released(GamepadButton::B));
  EXPECT_EQ(in.axis(Axis::Horizontal), 0.0f);
  EXPECT_EQ(in.axis(Axis::RightTrigger), 1.0f);
}

// Everything a frame shows, to compare a live run with its replay.
std::string snapshot(const Input& in) {
  std::string s;
  // Starts at 1 to leave out Key::None. Keys with nothing to show are skipped, which keeps a
  // failed comparison readable.
  for (int k = 1; k < kKeyCount; ++k) {
    auto key = static_cast<Key>(k);
    if (in.held(key) || in.pressed(key) || in.released(key))
      s += fmt::format("{}:{}{}{} ", keyName(key), in.held(key), in.pressed(key), in.released(key));
  }
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    auto btn = static_cast<GamepadButton>(b);
    if (in.held(btn) || in.pressed(btn) || in.released(btn))
      s += fmt::format("{}:{}{}{} ", gamepadButtonName(btn), in.held(btn), in.pressed(btn), in.released(btn));
  }
  for (int a = 0; a < kAxisCount; ++a) s += fmt::format("{} ", in.axis(static_cast<Axis>(a)));
  for (const auto& p : in.pointers())
    s += fmt::format("p{}:{}@{:.4f},{:.4f} ", p.id, static_cast<int>(p.phase), p.normalized.x, p.normalized.y);
  return s;
}

TEST(InputRecorder, RecordingReplaysToTheSameStates) {
  // A live run: keyboard, a real pad with a stick, fingers and the mouse, in uneven bursts.
  Input live;
  // The mouse is set in pixels and compared in normalized form, so the replay below must use the
  // same window size.
  live.setWindowSize(640, 360);
  InputRecorder rec;
  // Attached before the first event and the first frame, so that the recorder's frame numbers line
  // up with f.
  rec.attach(live);
  ASSERT_TRUE(live.connectGamepad(4));
  std::vector<std::string> liveStates;
  for (int f = 0; f < 40; ++f) {
    if (f == 1) live.setKey(Key::Right, true);
    if (f == 3) {
      live.setKey(Key::Space, true);
      live.setKey(Key::Space, false);
    }  // a tap
    if (f == 5) live.setKey(Key::LeftShift, true);
    if (f == 8) {
      live.setKey(Key::Right, false);
      live.setKey(Key::LeftShift, false);
    }
    // The stick goes from -0.1 at frame 10 to -1.0 at frame 19, so the run covers values inside
    // the dead zone and the rescaled ones beyond it.
    if (f >= 10 && f < 20) live.setGamepadAxis(4, GamepadAxis::LeftX, -0.1f * (f - 9));
    if (f == 20) live.setGamepadAxis(4, GamepadAxis::LeftX, 0);
    if (f == 12) live.setGamepadButton(4, GamepadButton::B, true);
    if (f == 13) live.setGamepadButton(4, GamepadButton::B, false);
    if (f == 14) live.setGamepadButton(4, GamepadButton::DPadUp, true);
    if (f == 16) live.setGamepadButton(4, GamepadButton::DPadUp, false);
    if (f == 21) {
      live.touch(7, TouchAction::Down, {0.1f, 0.9f});
      live.touch(8, TouchAction::Down, {0.9f, 0.9f});
    }
    if (f > 21 && f < 26) live.touch(7, TouchAction::Move, {0.1f + 0.01f * f, 0.9f});
    if (f == 26) live.touch(8, TouchAction::Up, {0.9f, 0.9f});
    if (f == 27) live.touch(7, TouchAction::Cancel, {0, 0});
    if (f >= 28 && f < 34) live.setMousePosition({10.0f * f, 100.0f + f});
    if (f == 29) live.setKey(Key::Mouse1, true);
    if (f == 33) live.setKey(Key::Mouse1, false);
    live.beginFrame();
    liveStates.push_back(snapshot(live));
  }
  EXPECT_EQ(rec.frame(), 40);

  std::string path = (std::filesystem::temp_directory_path() / "fq_input_recording_test.txt").string();
  ASSERT_TRUE(rec.save(path));
  // Going through a real file makes the written number format part of the test, as rounding there
  // could change a replayed axis. The file is removed before the next check can end the test.
  auto r = InputScript::load(path);
  std::remove(path.c_str());
  ASSERT_TRUE(r.ok()) << r.errorText();

  InputScriptPlayer player(r.script);
  Input replay;
  replay.setWindowSize(640, 360);
  for (int f = 0; f < 40; ++f) {
    player.apply(f, replay);
    replay.beginFrame();
    // Compared frame by frame, so an event that is replayed one frame early or late fails even if
    // the end state agrees.
    EXPECT_EQ(snapshot(replay), liveStates[f]) << "frame " << f;
  }
  EXPECT_TRUE(player.finished());
}

TEST(InputRecorder, WritesOnlyChanges) {
  Input in;
  InputRecorder rec;
  rec.attach(in);
  in.setKey(Key::A, true);
  in.setKey(Key::A, true);  // repeat
  in.beginFrame();
  in.beginFrame();
  in.setKey(Key::A, false);
  in.beginFrame();
  rec.detach();
  in.setKey(Key::B, true);  // after detaching
  in.beginFrame();
  // The repeated press leaves no line, nor does the quiet frame 1. The release carries frame 2
  // because two frames had begun before it, and B is missing because it came after detach().
  EXPECT_EQ(rec.script().toText(), "# frame event\n0 A down\n2 A up\n");
}

TEST(InputRecorder, UnwritablePathFailsWithALogLine) {
  log::setEcho(false);
  // Older log lines are dropped first, so the message found below must come from this save().
  log::clearRecent();
  InputRecorder rec;
  EXPECT_FALSE(rec.save("/nonexistent-dir/for/sure/rec.txt"));
  EXPECT_TRUE(log::contains(log::Level::Error, "cannot write"));
}

}  // namespace
}  // namespace fq
