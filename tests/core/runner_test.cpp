// The headless runner: build list, scene files, scripted input, traces, recording and replay.
#include "engine/scene/runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/temp_folder.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/prefs_subsystem.h"
#include "engine/render/render_system.h"

namespace fq {
namespace {

// Walks by the arrow keys and jitters by the run's random generator; shows itself in the trace.
class Wanderer : public Component {
  FQ_COMPONENT(Wanderer, Component)
 public:
  // Units per second. The fixture's start.json sets 6, and the position expected in the trace test
  // is worked out from that 6, not from this default.
  float speed = 3;
  void awake() override {
    // The callback runs later, once for each traced frame, so it captures a Handle and not `this`.
    // If the component has gone by then, the handle tests false and the field is written as null.
    Handle<Wanderer> self(this);
    world().addTraceField("wanderer", [self]() -> Json {
      if (!self) return nullptr;
      Vec3 p = self->transform().position();
      return Json{{"x", p.x}, {"y", p.y}};
    });
  }
  void update() override {
    Input& in = world().subsystem<InputSubsystem>()->input;
    // Holding both arrows gives 1 - 1 = 0, so opposite keys cancel.
    float dx = (in.held(Key::Right) ? 1.f : 0.f) - (in.held(Key::Left) ? 1.f : 0.f);
    // Input and frame time alone decide x, and the seeded generator alone moves y. At speed 6 one
    // frame of 1/60 s moves x by 0.1. Drawing from any other random source would break the tests
    // that compare traces by seed.
    transform().translate(Vec2{dx * speed * time().deltaTime, world().random().range(-0.01f, 0.01f)});
  }
};
FQ_REGISTER(Wanderer) { b.field("speed", &Wanderer::speed); }

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty string
// and no error, so a caller comparing two results must also check that they are not empty.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct RunnerTest : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    log::setEcho(false);
    // The test's name is part of the folder name, so two tests of this fixture never share files,
    // even when they run at the same time in separate processes.
    dir = std::filesystem::temp_directory_path() /
          ("fq-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run left behind, since TearDown does not run after a crash.
    std::filesystem::remove_all(dir);
    // Must come before the writes below: an ofstream does not create missing folders.
    std::filesystem::create_directories(dir / "content" / "scenes");
    // Start is the scene the trace reports when the options name none. Sandbox is listed outside
    // the build, and no scene file is written for it.
    std::ofstream(dir / "content" / "build.json") << R"({"scenes": [
      {"name": "Start", "file": "scenes/start.json"},
      {"name": "Sandbox", "file": "scenes/sandbox.json", "inBuild": false}]})";
    std::ofstream(dir / "content" / "scenes" / "start.json")
        << R"({"objects": [{"name": "walker", "components": [{"type": "Wanderer", "speed": 6}]}]})";
    // Each line is a frame number, a key and a direction. Right is held from frame 10 up to 40,
    // which is 30 frames, and Left from 45 up to 70, which is 25.
    std::ofstream(dir / "input.txt")
        << "# walk right, then left\n10 Right down\n40 Right up\n45 Left down\n70 Left up\n";
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    // A run points every loader at its content folder; the next test starts from the default.
    setContentRoot(FQ_CONTENT_DIR);
  }

  // Each run in a test passes its own trace name so that one does not overwrite another. The
  // content and data folders are the same for every call within a test, so saved data carries over
  // from run to run.
  RunOptions options(uint64_t seed, const std::string& trace) {
    RunOptions o;
    o.headless = true;
    o.seed = seed;
    // 120 frames of 1/60 s make 2 seconds of game time.
    o.frames = 120;
    o.contentDir = (dir / "content").string();
    o.traceFile = (dir / trace).string();
    o.dataDir = (dir / "data").string();
    return o;
  }
  // Uses EXPECT because ASSERT returns without a value, which a function returning a string cannot
  // do. The trace is read while the runner still lives, so it has to be complete when runHeadless
  // returns and not only after the destructor.
  std::string run(RunOptions o) {
    Runner r(o);
    std::string err;
    EXPECT_TRUE(r.setup(err)) << err;
    EXPECT_EQ(r.runHeadless(), 0);
    return readAll(o.traceFile);
  }
};

// No frame is run: setup alone must move the content root.
TEST_F(RunnerTest, EveryLoaderReadsTheRunsContentFolder) {
  Runner r(options(1, "trace.jsonl"));
  std::string err;
  ASSERT_TRUE(r.setup(err)) << err;
  EXPECT_EQ(contentRoot(), std::filesystem::path(dir / "content"));
}

TEST(ContentRoot, AnInstalledGameFindsTheContentBesideItsBinaryBeforeTheBuildFolder) {
  test::TempFolder t;
  std::filesystem::create_directories(t / "usr" / "games");
  std::filesystem::create_directories(t / "usr" / "share" / "games" / "flintquake");
  // An empty scene list is enough, because the lookup goes by the presence of build.json and not
  // by what it lists.
  test::spill(t / "usr" / "share" / "games" / "flintquake" / "build.json", R"({"scenes": []})");
  EXPECT_EQ(findInstalledContent(t / "usr" / "games"),
            (t / "usr" / "share" / "games" / "flintquake").lexically_normal());
  // A path with a trailing slash has an empty last part, so its parent is the same folder again.
  // Both spellings must still lead from usr/games to usr/share/games/flintquake.
  EXPECT_EQ(findInstalledContent((t / "usr" / "games").string() + "/"),
            (t / "usr" / "share" / "games" / "flintquake").lexically_normal());
  // A folder of that name without a build list is not the game's content; nor is nothing at all.
  std::filesystem::create_directories(t / "opt" / "games");
  std::filesystem::create_directories(t / "opt" / "share" / "games" / "flintquake");
  EXPECT_EQ(findInstalledContent(t / "opt" / "games"), std::filesystem::path(FQ_CONTENT_DIR));
  EXPECT_EQ(findInstalledContent(""), std::filesystem::path(FQ_CONTENT_DIR));
}

TEST_F(RunnerTest, TraceHasOneLinePerFrameWithTheBasics) {
  auto o = options(7, "t.jsonl");
  o.inputFile = (dir / "input.txt").string();
  std::string trace = run(o);
  std::istringstream lines(trace);
  std::string line;
  int n = 0;
  // Holds the last parsed line after the loop. Frames are numbered from 1, so the line count and
  // the last frame number are both 120.
  Json last;
  while (std::getline(lines, line)) {
    last = Json::parse(line);
    ++n;
  }
  EXPECT_EQ(n, 120);
  EXPECT_EQ(last["frame"], 120);
  EXPECT_EQ(last["scene"], "Start");
  EXPECT_EQ(last["timeScale"], 1.0);
  // 120 / 60 = 2 seconds, with a tolerance for the rounding of many small additions.
  EXPECT_NEAR(last["time"].get<double>(), 2.0, 1e-4);
  // 30 frames right, 25 frames left at 6 units a second.
  EXPECT_NEAR(last["wanderer"]["x"].get<double>(), 6.0 * 5 / 60, 0.02);
}

TEST_F(RunnerTest, SameSeedAndInputGiveIdenticalTracesAndAnotherSeedDoesNot) {
  // a and b differ only in the trace file's name, c also in its seed.
  auto a = options(42, "a.jsonl"), b = options(42, "b.jsonl"), c = options(43, "c.jsonl");
  a.inputFile = b.inputFile = c.inputFile = (dir / "input.txt").string();
  std::string ta = run(a), tb = run(b), tc = run(c);
  // Two missing traces would compare equal, so the equality below counts only once this holds.
  EXPECT_FALSE(ta.empty());
  EXPECT_EQ(ta, tb);
  EXPECT_NE(ta, tc);
}

TEST_F(RunnerTest, RecordingReplaysToTheSameTrace) {
  auto rec = options(5, "rec.jsonl");
  rec.inputFile = (dir / "input.txt").string();
  rec.recordFile = (dir / "run.replay").string();
  std::string original = run(rec);
  std::string replayText = readAll(dir / "run.replay");
  EXPECT_NE(replayText.find("# seed 5"), std::string::npos);
  EXPECT_NE(replayText.find("# frames 120"), std::string::npos);

  // Built from scratch and not by options(): seed, frame count and input script are left unset, so
  // they have to come from the recording. With another seed the y jitter would differ and the
  // traces would not match.
  RunOptions rep;
  rep.headless = true;
  rep.contentDir = (dir / "content").string();
  rep.replayFile = (dir / "run.replay").string();
  rep.dataDir = (dir / "data").string();
  rep.traceFile = (dir / "rep.jsonl").string();
  EXPECT_EQ(run(rep), original);
}

TEST_F(RunnerTest, SetupFailsWithAMessageForBadInputAndUnknownScenes) {
  // The first line is valid and the second starts with a word where a frame number belongs, so the
  // message must count lines from 1.
  std::ofstream(dir / "bad.txt") << "10 Right down\nten Left up\n";
  auto o = options(1, "x.jsonl");
  o.inputFile = (dir / "bad.txt").string();
  Runner r(o);
  std::string err;
  EXPECT_FALSE(r.setup(err));
  EXPECT_NE(err.find("line 2"), std::string::npos) << err;

  // No input file this time, so the scene name is the only thing wrong. `err` still holds the
  // first message, which is why the check looks for the scene's name.
  auto o2 = options(1, "y.jsonl");
  o2.scene = "Nowhere";
  Runner r2(o2);
  EXPECT_FALSE(r2.setup(err));
  EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;
}

TEST_F(RunnerTest, EveryRunGetsTheEngineSubsystemsAndKeepsPreferences) {
  auto o = options(1, "p.jsonl");
  o.frames = 3;
  {
    // The block destroys the first runner before the second opens the same data folder.
    Runner r(o);
    std::string err;
    ASSERT_TRUE(r.setup(err)) << err;
    ASSERT_NE(PrefsSubsystem::of(r.world()), nullptr);
    EXPECT_NE(r.world().subsystem<PhysicsWorld>(), nullptr);
    EXPECT_NE(renderSystemOf(r.world()), nullptr);
    // An entry the save record does not mirror: a mirrored one is set from the record at each start.
    PrefsSubsystem::of(r.world())->setInt("Points", 120);
    // The value is set after setup and before these frames, so it reaches the disk through a
    // frame's flush.
    r.runHeadless();
  }
  Runner again(o);
  std::string err;
  ASSERT_TRUE(again.setup(err)) << err;
  // The fallback is 0, so 120 can only have come from the store.
  EXPECT_EQ(PrefsSubsystem::of(again.world())->getInt("Points", 0), 120) << "the frame's flush wrote the store";
}

TEST(ReplayHeader, ParsesTheLeadingCommentBlockOnly) {
  // The scene name runs to the end of its line, space included. The input line ends the header, so
  // the later seed 5 is ignored and 99 stands.
  auto h = parseReplayHeader("# flintquake replay\n# seed 99\n# scene Level 1\n# frames 300\n0 Right down\n# seed 5\n");
  EXPECT_EQ(h.seed, 99u);
  EXPECT_EQ(h.scene, "Level 1");
  EXPECT_EQ(h.frames, 300);
  // A value that is no number, or a negative frame count, leaves its field unset.
  auto bad = parseReplayHeader("# seed x\n# frames -4\n");
  EXPECT_FALSE(bad.seed);
  EXPECT_FALSE(bad.frames);

  // Only the app's named keys are kept; a description line that happens to start with one of
  // them is a key only when it is the first word.
  auto withAds = parseReplayHeader(
      "# ads fail-show\n# Walks the level\n# expect state == Success\n# ads2 x\n0 Right down\n", {"ads"});
  // "ads2" does not count as "ads": the whole first word has to match a named key.
  EXPECT_EQ(withAds.options, (decltype(withAds.options){{"ads", "fail-show"}}));
  EXPECT_NE(formatReplayHeader(withAds).find("# ads fail-show\n"), std::string::npos);
  EXPECT_TRUE(parseReplayHeader("# ads ok\n").options.empty()) << "no keys named, none kept";
}

}  // namespace
}  // namespace fq
