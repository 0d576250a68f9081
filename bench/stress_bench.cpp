// Stress level: a level-sized world (a 600-unit floor with walls, three tiers of platforms with
// gaps) holding the game manager, the shipped hero, 1000 shipped soldiers patrolling (a third each
// rifle, melee and grenade) and 300 pooled enemy shots in flight, topped up from the pool as they
// end. Stepped headless through the real frame. Prints ms per frame (mean, p50, p95, max), frames
// per second and heap allocations per frame in steady state, first with the hero out of every
// soldier's sight, then with the hero standing in a crowd of soldiers that see it and attack.
// A rough split comes from clocks around the physics subsystem's hooks: the Box2D step with its
// trigger pass, the collider sync before the late step, and the rest (game code and its queries).
// `stress_bench SOLDIERS SHOTS` runs those counts (default 1000 and 300); without arguments it ends
// with the scaling table: the steady phase at 100, 300, 1000 and 3000 soldiers with 300 shots, whose
// cost per soldier should not grow with the count. FQ_BENCH_QUICK=1 runs fewer frames and a short
// table (100 and 300).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_report.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/core/spawn_system_helper.h"
#include "game/enemies/enemy_grounded.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"
#include "game/projectiles/simple_projectile.h"

using namespace fq;

namespace {

using Clock = std::chrono::steady_clock;

double nowMs() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

// Two of these bracket the physics subsystem in the world's subsystem list (hooks run in the order
// the subsystems were added): the opening one stamps, the closing one adds the time since.
struct StageClocks {
  double stamp = 0;
  double physicsMs = 0;  // Box2D step, trigger pass and trigger callbacks
  double syncMs = 0;     // colliders moved in update caught up before the late step
  double lateMs = 0;     // the physics subsystem's after-late-update work
};

class StageClock : public Subsystem {
 public:
  StageClock(StageClocks& c, bool opening) : c_(c), opening_(opening) {}
  void physicsStep(World&, float) override { mark(c_.physicsMs); }
  void afterUpdate(World&) override { mark(c_.syncMs); }
  void afterLateUpdate(World&) override { mark(c_.lateMs); }

 private:
  void mark(double& into) {
    if (opening_)
      c_.stamp = nowMs();
    else
      into += nowMs() - c_.stamp;
  }
  StageClocks& c_;
  bool opening_;
};

struct Lcg {
  uint32_t s = 20261222;
  float next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

constexpr float kWidth = 600;
constexpr float kTierGap = 4;
constexpr int kTiers = 3;
// The crowd the hero walks into: soldiers packed on the floor around this x, within their sight.
constexpr float kCrowdX = 300;
constexpr int kMaxCrowd = 120;
const char* const kKinds[] = {"Soldier", "SoldierMelee", "SoldierGrenade"};

struct Stress {
  const int soldierCount, shotCount;
  const int poolSize;  // a little more than in flight, so a handed-out copy is rarely busy
  const int crowd;
  World world{7};
  StageClocks clocks;
  PhysicsWorld* physics = nullptr;
  Player* hero = nullptr;
  GameObject* gun = nullptr;  // the shots' owner, as a turret would be
  std::vector<EnemyGrounded*> soldiers;
  Lcg rng;
  long launches = 0;
  bool shotsOn = true;

  Stress(int soldiers_, int shots_)
      : soldierCount(soldiers_),
        shotCount(shots_),
        poolSize(shots_ + shots_ / 5 + 1),
        crowd(std::min(kMaxCrowd, soldiers_)) {
    world.addSubsystem(std::make_unique<InputSubsystem>());
    world.addSubsystem(std::make_unique<StageClock>(clocks, true));
    physics = &PhysicsWorld::install(world);
    world.addSubsystem(std::make_unique<StageClock>(clocks, false));
    AudioSubsystem::installNull(world);
    std::vector<std::string> errors;
    if (!world.templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors)) {
      for (const auto& e : errors) std::fprintf(stderr, "stress_bench: %s\n", e.c_str());
      std::exit(1);
    }
    buildLevel();

    SpawnParams at;
    at.position = Vec3{-20, 30.8f, 0};  // on its own ledge, out of every soldier's sight
    GameObject* h = world.instantiate("Player", at);
    world.instantiate("GameManager", {});
    world.instantiate("SoundManager", {});
    if (!h) std::exit(1);
    hero = h->getComponent<Player>();
    hero->GodMode = true;  // shots and blows land but the run goes on

    for (int i = 0; i < soldierCount; ++i) {
      SpawnParams sp;
      if (i < crowd) {
        sp.position = Vec3{kCrowdX - 6 + 12.0f * i / crowd, 0.75f, 0};
      } else {
        const int tier = i % (kTiers + 1);  // 0 the floor, 1..3 the platforms
        const float x = 4 + rng.next() * (kWidth - 8);
        sp.position = Vec3{tier == 0 && std::fabs(x - kCrowdX) < 10 ? x + 20 : x, tier * kTierGap + 0.75f, 0};
      }
      std::string error;
      GameObject* o = world.instantiate(kKinds[i % 3], sp, &error);
      if (!o) {
        std::fprintf(stderr, "stress_bench: soldier %d (%s) could not be made: %s\n", i, kKinds[i % 3], error.c_str());
        std::exit(1);
      }
      auto* s = o->getComponent<EnemyGrounded>();
      s->patrolLimitLeft = 1 + rng.next() * 2;
      s->patrolLimitRight = 1 + rng.next() * 2;
      soldiers.push_back(s);
    }

    gun = &world.createObject("Gun");
    GameObject& poolObj = world.createObject("SpawnSystem", nullptr, false);
    auto& pool = poolObj.addComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {{"EnemyShot"}};
    pool.objectsToPreloadTimes = {poolSize};
    poolObj.setActive(true);

    world.step();
    world.step();
    GameManager::Instance->StartGame();
    world.step();
  }

  // Floor with a wall every 50 units; three tiers of 30-unit platforms with 4-unit gaps (ledge
  // turns); the hero's ledge far above the left end.
  void buildLevel() {
    std::vector<Rect> boxes;
    boxes.push_back({0, -1, kWidth, 1});
    for (float x = 50; x < kWidth; x += 50)
      if (std::fabs(x - kCrowdX) > 10) boxes.push_back({x, 0, 1, 2});
    for (int t = 1; t <= kTiers; ++t)
      for (float x = (t % 2) * 17.0f; x < kWidth; x += 34) boxes.push_back({x, t * kTierGap - 0.5f, 30, 0.5f});
    boxes.push_back({-30, 29.5f, 20, 0.5f});
    boxes.push_back({-1, 0, 1, 40});
    boxes.push_back({kWidth, 0, 1, 40});
    physics->createStaticBoxes("Ground", "Untagged", boxes, "Level");
  }

  int flying() const {
    int n = 0;
    const auto it = SpawnSystemHelper::instance->instantiatedObjects.find("EnemyShot");
    for (const auto& h : it->second)
      if (const GameObject* o = h.get(); o && o->activeSelf()) ++n;
    return n;
  }

  // Every shot back in the pool, none sent out again: the soldiers' share of the frame.
  void stopShots() {
    shotsOn = false;
    for (const auto& h : SpawnSystemHelper::instance->instantiatedObjects.find("EnemyShot")->second)
      if (GameObject* o = h.get()) o->setActive(false);
  }

  // Shots that ended go out again from the pool, from a random point in a random direction.
  void topUp() {
    if (!shotsOn) return;
    int missing = shotCount - flying();
    for (int tries = 0; missing > 0 && tries < poolSize; ++tries) {
      GameObject* o = SpawnSystemHelper::GetNextObject({"EnemyShot"}, false);
      if (!o || o->activeSelf()) continue;  // the pool's turn came to a copy still flying
      const float a = rng.next() * 6.2831853f;
      o->transform().setPosition(Vec2{2 + rng.next() * (kWidth - 4), 0.3f + rng.next() * (kTiers * kTierGap + 2)});
      o->setActive(true);
      o->getComponent<SimpleProjectile>()->Initialize(gun, Vec2{std::cos(a), std::sin(a)}, Vec2{}, false, false, 0.0f);
      ++launches;
      --missing;
    }
  }

  int seeing() const {
    int n = 0;
    for (const EnemyGrounded* s : soldiers) n += s->isDetectingPlayer ? 1 : 0;
    return n;
  }
};

struct Figures {
  std::vector<double> ms;
  long allocations = 0;
  double physicsMs = 0, syncMs = 0, lateMs = 0;
  double flyingSum = 0, seeingSum = 0, pairsSum = 0;
  long launches = 0;
};

template <class Drive>
Figures measure(Stress& s, int frames, Drive drive) {
  Figures f;
  f.ms.reserve(static_cast<size_t>(frames));
  const StageClocks before = s.clocks;
  const long launches0 = s.launches;
  long allocs = 0;
  for (int i = 0; i < frames; ++i) {
    drive();
    s.topUp();
    const long a0 = gAllocations.load();
    const double t0 = nowMs();
    {
      bench::AllocTrace trace;
      s.world.step();
    }
    const double t1 = nowMs();
    allocs += gAllocations.load() - a0;
    f.ms.push_back(t1 - t0);
    f.flyingSum += s.flying();
    f.seeingSum += s.seeing();
    f.pairsSum += static_cast<double>(s.physics->space().triggerPairCount());
  }
  f.allocations = allocs;
  f.physicsMs = s.clocks.physicsMs - before.physicsMs;
  f.syncMs = s.clocks.syncMs - before.syncMs;
  f.lateMs = s.clocks.lateMs - before.lateMs;
  f.launches = s.launches - launches0;
  return f;
}

void print(const char* what, Figures f) {
  const double n = static_cast<double>(f.ms.size());
  double total = 0;
  for (double v : f.ms) total += v;
  std::sort(f.ms.begin(), f.ms.end());
  auto pct = [&](double p) { return f.ms[std::min(f.ms.size() - 1, static_cast<size_t>(p * (n - 1) + 0.5))]; };
  const double mean = total / n;
  std::printf("stress: %s, %zu frames (world step only; pool top-up outside the clock)\n", what, f.ms.size());
  std::printf("  ms per frame: mean %.3f  p50 %.3f  p95 %.3f  max %.3f   (%.0f frames per second)\n", mean, pct(0.5),
              pct(0.95), f.ms.back(), 1000.0 / mean);
  std::printf("  heap allocations per frame: %.2f (%ld in all)\n", f.allocations / n, f.allocations);
  std::printf(
      "  split per frame: physics step + triggers %.3f ms, collider sync %.3f ms, physics late %.3f ms, "
      "the rest (game code, its rays and casts) %.3f ms\n",
      f.physicsMs / n, f.syncMs / n, f.lateMs / n, (total - f.physicsMs - f.syncMs - f.lateMs) / n);
  std::printf(
      "  on average %.1f shots in flight (%ld relaunched from the pool), %.1f soldiers seeing the hero, %.0f trigger "
      "pairs\n",
      f.flyingSum / n, f.launches, f.seeingSum / n, f.pairsSum / n);
}

int countAlive(World& w, const char* name) {
  int n = 0;
  w.forEachObject([&](GameObject& o) { n += o.name() == name ? 1 : 0; });
  return n;
}

double meanOf(const Figures& f) {
  double t = 0;
  for (double v : f.ms) t += v;
  return f.ms.empty() ? 0 : t / static_cast<double>(f.ms.size());
}

bool parseCount(const char* text, int& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || v < 0 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  int soldierCount = 1000, shotCount = 300;
  if (argc > 3 || (argc > 1 && !parseCount(argv[1], soldierCount)) || (argc > 2 && !parseCount(argv[2], shotCount))) {
    std::fprintf(stderr, "usage: stress_bench [SOLDIERS [SHOTS]]   (0..100000 each; default 1000 300)\n");
    return 2;
  }
  const bool table = argc == 1;
  const int warm = quick ? 60 : 600;
  const int frames = quick ? 180 : 3000;
  const int seenFrames = quick ? 90 : 900;
  const int settle = quick ? 30 : 60;
  bench::Report report("stress");

  if (table) {
    // The steady phase alone at each count, 300 shots: the cost per soldier should stay flat. Each
    // count runs in a child process of its own: the game's single instances belong to one world
    // per process.
    const std::vector<int> counts = quick ? std::vector<int>{100, 300} : std::vector<int>{100, 300, 1000, 3000};
    const int tableWarm = quick ? 30 : 120, tableFrames = quick ? 60 : 600;
    std::printf("stress: scaling, %d shots, hero out of sight\n", 300);
    std::printf("  soldiers   ms/frame      p95   us/soldier   physics ms   allocs/frame\n");
    std::fflush(stdout);
    for (int n : counts) {
      int fds[2];
      if (pipe(fds) != 0) return 1;
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        Stress t(n, 300);
        auto idle = [] {};
        measure(t, tableWarm, idle);
        Figures f = measure(t, tableFrames, idle);
        const double mean = meanOf(f);
        std::vector<double> sorted = f.ms;
        std::sort(sorted.begin(), sorted.end());
        const double p95 =
            sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.95 * double(sorted.size() - 1) + 0.5))];
        std::printf("  %8d %10.3f %8.3f %12.2f %12.3f %14.2f\n", n, mean, p95, 1000.0 * mean / n,
                    f.physicsMs / double(f.ms.size()), f.allocations / double(f.ms.size()));
        std::fflush(stdout);
        if (write(fds[1], &mean, sizeof mean) != static_cast<ssize_t>(sizeof mean)) _exit(1);
        _exit(0);
      }
      close(fds[1]);
      double mean = -1;
      if (read(fds[0], &mean, sizeof mean) != static_cast<ssize_t>(sizeof mean)) mean = -1;
      close(fds[0]);
      int status = 0;
      waitpid(pid, &status, 0);
      if (mean < 0) std::printf("  %8d   (the run failed)\n", n);
      report.figure("scale_" + std::to_string(n) + "_ms", mean);
    }
  }

  {
    Stress s(soldierCount, shotCount);
    int playing = 0;
    for (const EnemyGrounded* e : s.soldiers) playing += e->isPlaying ? 1 : 0;
    std::printf(
        "stress: %d soldiers (%d patrolling at start), %d pooled shots kept in flight, floor %.0f units "
        "with %d platform tiers\n",
        soldierCount, playing, shotCount, kWidth, kTiers);

    auto idle = [] {};
    measure(s, warm, idle);
    const Figures steady = measure(s, frames, idle);
    print("hero out of sight, steady state", steady);

    // The hero steps into the crowd and is held there (knock-back would carry it out).
    const Vec2 spot{kCrowdX, 0.75f};
    auto hold = [&] {
      s.hero->transform().setPosition(spot);
      s.hero->velocity = Vec3{};
    };
    measure(s, settle, hold);
    const Figures seen = measure(s, seenFrames, hold);
    print("hero seen by the crowd, they shoot, strike and throw", seen);
    std::printf("  alive at the end: %d soldier bullets, %d grenades, %d hit sparks; the hero %s\n",
                countAlive(s.world, "SoldierBullet"), countAlive(s.world, "SoldierGrenadeBomb"),
                countAlive(s.world, "EnemyHitSpark"), s.hero->isPlaying ? "playing" : "not playing");

    // The same level with the pool's shots all put away: what the soldiers (and the hero) cost
    // alone, and what the shots add on top.
    s.hero->transform().setPosition(Vec2{-20, 30.8f});
    s.hero->velocity = Vec3{};
    s.stopShots();
    measure(s, 180, idle);  // long enough for every attack begun in the crowd to finish
    const Figures soldiersOnly = measure(s, frames / 2, idle);
    print("soldiers only, hero out of sight, no shots", soldiersOnly);
    std::printf(
        "stress: the %d shots add %.3f ms per frame; %.1f heap allocations per shot that ends "
        "(its end effect and sound)\n",
        shotCount, meanOf(steady) - meanOf(soldiersOnly),
        steady.launches ? static_cast<double>(steady.allocations) / static_cast<double>(steady.launches) : 0.0);

    auto perFrame = [](const Figures& f) { return f.ms.empty() ? 0.0 : f.allocations / double(f.ms.size()); };
    report.figure("steady_ms", meanOf(steady));
    report.figure("seen_ms", meanOf(seen));
    report.figure("soldiers_only_ms", meanOf(soldiersOnly));
    report.figure("steady_physics_ms", steady.physicsMs / double(steady.ms.size()));
    // Shots, grenades and effects come from the pool, but its free lists still grow while the first
    // ones are out and sounds are made on first use: those counts stay figures until they reach 0.
    // The soldiers alone allocate nothing.
    report.figure("steady_allocs_per_frame", perFrame(steady));
    report.figure("seen_allocs_per_frame", perFrame(seen));
    report.budget("soldiers_only_allocs_per_frame", perFrame(soldiersOnly), 0);
  }

  return report.finish();
}
