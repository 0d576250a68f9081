// Mixed crowd: a level-sized world (a 600-unit floor under a roof 6 above it, walls every 50 units)
// holding the game manager, the shipped hero and a thousand shipped enemies of every kind: soldiers,
// snails, skeletons, birds, bats, spiders, search-light eyes, leaping fish waiting in their pools,
// hanging monsters, swinging axes and flame nozzles, plus spawners that keep putting crawlers and
// snails into the level. Stepped headless through the real frame. Prints ms per frame (mean, p50,
// p95, max) and heap allocations per frame, with the hero out of the way and then walking through
// the crowd (god mode, so contact damage and shots land but the run goes on).
// FQ_BENCH_QUICK=1 runs fewer frames; FQ_BENCH_KIND=Snail (a template name) places only that kind.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/runner.h"
#include "game/enemies/auto_spawn.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

using namespace fq;

namespace {

using Clock = std::chrono::steady_clock;
double nowMs() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

constexpr float kWidth = 600;
constexpr float kRoof = 6;

struct Kind {
  const char* name;
  int count;
  float y;  // where it is placed
};
// Floor top at 0; the roof's underside at kRoof.
const Kind kKinds[] = {
    {"Soldier", 120, 0.75f},   {"SoldierMelee", 80, 0.75f},   {"Snail", 120, 0.05f},
    {"Skeleton", 100, 0.05f},  {"EnemyCrawler", 80, 0.05f},   {"Bird", 80, 1.5f},
    {"Bat", 120, 3.5f},        {"Spider", 80, 5.2f},          {"SearchLightEye", 40, 4.6f},
    {"FishJumper", 60, -0.3f}, {"HangingMonster", 40, kRoof}, {"SwingingAxe", 40, 4.2f},
    {"FlameNozzle", 40, 0.0f},
};
constexpr int kSpawners = 20;
constexpr int kSpawnsEach = 10;

struct Crowd {
  World world{11};
  PhysicsWorld* physics = nullptr;
  Player* hero = nullptr;
  std::vector<AutoSpawn*> spawners;
  int placed = 0;

  Crowd() {
    world.addSubsystem(std::make_unique<InputSubsystem>());
    physics = &PhysicsWorld::install(world);
    AudioSubsystem::installNull(world);
    std::vector<std::string> errors;
    if (!world.templates().loadFolder(std::string(FQ_CONTENT_DIR) + "/templates", errors)) {
      for (const auto& e : errors) std::fprintf(stderr, "mixed_crowd_bench: %s\n", e.c_str());
      std::exit(1);
    }
    std::vector<Rect> boxes{{0, -1, kWidth, 1}, {0, kRoof, kWidth, 1}, {-1, 0, 1, kRoof}, {kWidth, 0, 1, kRoof}};
    for (float x = 50; x < kWidth; x += 50) boxes.push_back({x, 0, 1, 1});
    physics->createStaticBoxes("Ground", "Untagged", boxes, "Level");

    SpawnParams at;
    at.position = Vec3{-40, 20, 0};  // far from everything, on nothing: it falls for ever out of sight
    GameObject* h = world.instantiate("Player", at);
    world.instantiate("GameManager", {});
    world.instantiate("SoundManager", {});
    if (!h) std::exit(1);
    hero = h->getComponent<Player>();
    hero->GodMode = true;

    // FQ_BENCH_KIND=Name keeps only that kind (and no spawners): which kind costs what.
    const char* only = std::getenv("FQ_BENCH_KIND");
    int i = 0;
    for (const Kind& k : kKinds)
      for (int n = 0; n < k.count && (!only || std::string(only) == k.name); ++n, ++i) {
        SpawnParams sp;
        sp.position = Vec3{3 + (kWidth - 6) * float((i * 37) % 1000) / 1000.0f, k.y, 0};
        if (!world.instantiate(k.name, sp)) {
          std::fprintf(stderr, "mixed_crowd_bench: cannot spawn %s\n", k.name);
          std::exit(1);
        }
        ++placed;
      }
    for (int s = 0; s < (only ? 0 : kSpawners); ++s) {
      SpawnParams sp;
      sp.position = Vec3{15 + s * (kWidth - 30) / kSpawners, 0, 0};
      GameObject* o = world.instantiate("MonsterHatch", sp);
      if (!o) std::exit(1);
      AutoSpawn* a = o->getComponent<AutoSpawn>();
      a->maxItemsSpawned = kSpawnsEach;
      a->TimeMin = 0.5f;
      a->TimeMax = 1.5f;
      spawners.push_back(a);
    }
    world.step();
    world.step();
    GameManager::Instance->StartGame();
    world.step();
    for (AutoSpawn* a : spawners) a->Play();
  }

  int spawned() const {
    int n = 0;
    for (const AutoSpawn* a : spawners) n += a->counter;
    return n;
  }
};

struct Figures {
  std::vector<double> ms;
  long allocations = 0;
};

template <class Drive>
Figures measure(Crowd& c, int frames, Drive drive) {
  Figures f;
  f.ms.reserve(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    drive(i);
    const long a0 = gAllocations.load();
    const double t0 = nowMs();
    c.world.step();
    f.ms.push_back(nowMs() - t0);
    f.allocations += gAllocations.load() - a0;
  }
  return f;
}

void print(const char* what, Figures f) {
  const double n = double(f.ms.size());
  double total = 0;
  for (double v : f.ms) total += v;
  std::sort(f.ms.begin(), f.ms.end());
  auto pct = [&](double p) { return f.ms[std::min(f.ms.size() - 1, size_t(p * (n - 1) + 0.5))]; };
  std::printf("mixed crowd: %s, %zu frames\n", what, f.ms.size());
  std::printf("  ms per frame: mean %.3f  p50 %.3f  p95 %.3f  max %.3f   (%.0f frames per second)\n", total / n,
              pct(0.5), pct(0.95), f.ms.back(), 1000.0 * n / total);
  std::printf("  heap allocations per frame: %.2f (%ld in all)\n", double(f.allocations) / n, f.allocations);
}

}  // namespace

int main() {
  log::setEcho(false);
  const bool quick = std::getenv("FQ_BENCH_QUICK") != nullptr;
  const int spawnPhase = quick ? 240 : 1200;
  const int frames = quick ? 180 : 2400;

  Crowd c;
  std::printf("mixed crowd: %d enemies of %zu kinds placed, %d spawners of %d each\n", c.placed,
              sizeof(kKinds) / sizeof(kKinds[0]), kSpawners, kSpawnsEach);
  auto idle = [](int) {};
  print("spawners at work, hero out of the way", measure(c, spawnPhase, idle));
  std::printf("  spawned so far: %d\n", c.spawned());
  print("steady state, hero out of the way", measure(c, frames, idle));
  // The hero walks the floor through the crowd, a unit every 6 frames.
  auto walk = [&](int i) {
    c.hero->transform().setPosition(Vec2{5 + float(i % 3000) / 6.0f, 0.75f});
    c.hero->velocity = Vec3{};
  };
  print("hero walking through the crowd", measure(c, frames, walk));
  std::printf("  spawned in all: %d; the hero %s\n", c.spawned(), c.hero->isPlaying ? "playing" : "not playing");
  return 0;
}
