// Time and memory of reading level maps: a shipped-size map (400 x 60 tiles, three tile layers,
// 300 placed objects, 40 slopes) and a large one (4000 x 200), each parsed from JSON text into
// level data with merged colliders. Also the rectangle merge alone on a noisy 4000 x 200 grid.
// Level loading is part of start-up (budget: first interactive frame under 0.5 s), so the
// shipped-size load should stay under 60 ms. A time depends on the machine: it is a figure, said
// when over that mark, never a failure.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "engine/core/log.h"
#include "engine/scene/tiled_loader.h"
#include "engine/scene/tiled_merge.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr double kShippedTargetMs = 60;

// Steps a linear congruential generator whose unsigned arithmetic wraps at 32 bits, and drops the
// low 8 bits because with such a modulus they repeat in short cycles. The caller holds the state,
// so a fixed seed gives the same map and the same grid on every run.
uint32_t nextRandom(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}

// Terrain with hills, platforms and a decoration layer, the way hand-built levels look.
std::string makeMap(int w, int h, int objects, int slopes) {
  // The draws below share this one state, so adding, removing or reordering any of them changes
  // the generated map and makes its times incomparable with earlier runs.
  uint32_t seed = 7;
  json ground = json::array(), platforms = json::array(), decor = json::array();
  std::vector<int> height(w);
  int level = h / 4;
  for (int x = 0; x < w; ++x) {
    // About one column in eight moves the ground by -2 to +2 tiles, held between 2 and half the
    // map. The clamp needs h of at least 4, or its lower bound would pass its upper one.
    if (nextRandom(seed) % 8 == 0) level = std::clamp(level + int(nextRandom(seed) % 5) - 2, 2, h / 2);
    height[x] = level;
  }
  // Tile data is row by row from the top, so y must be the outer loop.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Heights count up from the bottom edge while y grows downwards: with h 60 and height 15,
      // rows 45 to 59 are solid.
      bool solid = y >= h - height[x];
      ground.push_back(solid ? 1 : 0);
      // Every ninth row has platforms 6 tiles long with gaps of 12, at x 0 to 5, 18 to 23 and so
      // on, except where the ground already fills the cell.
      platforms.push_back(!solid && y % 9 == 0 && (x / 6) % 3 == 0 ? 2 : 0);
      decor.push_back(!solid && nextRandom(seed) % 11 == 0 ? 2 : 0);
    }
  // Takes the cell array by value so that callers can move it in rather than copy it. A null
  // physics leaves the physicsLayer property out.
  auto layer = [&](int id, const char* name, json data, const char* physics) {
    json l = {{"id", id},   {"name", name}, {"type", "tilelayer"}, {"x", 0},          {"y", 0},
              {"width", w}, {"height", h},  {"opacity", 1},        {"visible", true}, {"data", std::move(data)}};
    if (physics) l["properties"] = json::array({{{"name", "physicsLayer"}, {"type", "string"}, {"value", physics}}});
    return l;
  };
  json objs = json::array();
  int id = 1;
  // Positions are in pixels and wrap at the map's edge: at width 400, object 173 lands at x 6401 %
  // 6400 = 1. The id runs on through the slopes, so ids stay unique and its final value serves as
  // nextobjectid (341 for 300 objects and 40 slopes).
  for (int i = 0; i < objects; ++i, ++id)
    objs.push_back({{"id", id},
                    {"type", "Coin"},
                    {"x", (i * 37) % (w * 16)},
                    {"y", (i * 13) % (h * 16)},
                    {"width", 16},
                    {"height", 16},
                    {"rotation", 0},
                    {"visible", true},
                    {"properties", json::array({{{"name", "Coin.value"}, {"type", "int"}, {"value", 5}}})}});
  // Each slope is a triangle three tiles long that rises one tile to the right; its top is at y
  // -16 because y points down.
  for (int i = 0; i < slopes; ++i, ++id)
    objs.push_back(
        {{"id", id},
         {"type", ""},
         {"x", i * 64},
         {"y", h * 8},
         {"rotation", 0},
         {"visible", true},
         {"polygon", json::array({{{"x", 0}, {"y", 0}}, {{"x", 48}, {"y", 0}}, {{"x", 48}, {"y", -16}}})},
         {"properties", json::array({{{"name", "physicsLayer"}, {"type", "string"}, {"value", "Ground"}}})}});
  json map = {{"type", "map"},
              {"orientation", "orthogonal"},
              {"width", w},
              {"height", h},
              {"tilewidth", 16},
              {"tileheight", 16},
              {"infinite", false},
              {"nextlayerid", 5},
              {"nextobjectid", id},
              {"tilesets", json::array({{{"firstgid", 1},
                                         {"name", "t"},
                                         {"tilewidth", 16},
                                         {"tileheight", 16},
                                         {"tilecount", 2},
                                         {"columns", 2}}})},
              {"layers", json::array({layer(1, "Ground", std::move(ground), "Ground"),
                                      layer(2, "Platforms", std::move(platforms), "Platform"),
                                      layer(3, "Decor", std::move(decor), nullptr),
                                      {{"id", 4}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objs}}})}};
  return map.dump();
}

// Resident memory of this process in kB from Linux's /proc, or -1 when it cannot be read; two
// failed readings then give a growth of 0.
long residentKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Figures {
  // Starts high so that the first run always replaces it.
  double bestMs = 1e9, meanMs = 0;
  size_t rects = 0;
  long rssGrowthKb = 0;
};

Figures timeLoad(const std::string& text, int runs) {
  Figures f;
  for (int i = 0; i < runs; ++i) {
    // Both memory readings stay outside the timed span.
    long before = residentKb();
    auto t0 = Clock::now();
    fq::LevelLoadResult r = fq::parseTiledLevel(text, "bench.tmj", ".");
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Read while r is still alive, so the loaded level counts towards the growth. The largest
    // growth is kept because later runs can reuse memory that earlier ones freed.
    f.rssGrowthKb = std::max(f.rssGrowthKb, residentKb() - before);
    if (!r.ok()) {
      std::printf("load failed: %s\n", r.errors.front().c_str());
      std::exit(2);
    }
    // Reset on each run, so the result is the count for one load and not a sum over the runs.
    f.rects = 0;
    for (const auto& c : r.level.colliders) f.rects += c.rects.size();
    f.bestMs = std::min(f.bestMs, ms);
    f.meanMs += ms / runs;
  }
  return f;
}

}  // namespace

int main() {
  fq::log::setEcho(false);

  const std::string shipped = makeMap(400, 60, 300, 40);
  Figures s = timeLoad(shipped, 20);
  std::printf(
      "shipped-size map 400x60, 300 objects: %.1f KB JSON, load best %.2f ms, mean %.2f ms, %zu collider rects, "
      "peak RSS growth %ld KB\n",
      shipped.size() / 1024.0, s.bestMs, s.meanMs, s.rects, s.rssGrowthKb);

  const std::string large = makeMap(4000, 200, 3000, 400);
  Figures l = timeLoad(large, 3);
  std::printf(
      "large map 4000x200, 3000 objects: %.1f MB JSON, load best %.1f ms, mean %.1f ms, %zu collider rects, "
      "peak RSS growth %ld KB\n",
      large.size() / 1048576.0, l.bestMs, l.meanMs, l.rects, l.rssGrowthKb);

  uint32_t seed = 3;
  const int w = 4000, h = 200;
  // Widened before multiplying, so the cell count is not computed in int.
  std::vector<uint8_t> noisy(size_t(w) * h);
  for (auto& c : noisy) c = nextRandom(seed) % 3 != 0;
  auto t0 = Clock::now();
  // The temporary result is destroyed within this statement, so the time includes freeing it.
  size_t rects = fq::mergeSolidCells(w, h, noisy).size();
  double mergeMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  std::printf("merge of a noisy 4000x200 grid (2/3 filled): %.2f ms, %zu rects\n", mergeMs, rects);

  if (s.meanMs > kShippedTargetMs)
    std::printf("note: shipped-size load %.2f ms is over the %.0f ms mark\n", s.meanMs, kShippedTargetMs);
  else
    std::printf("shipped-size load within %.0f ms\n", kShippedTargetMs);

  // No budget is added, so finish() returns 0; a failed load has already exited with 2.
  fq::bench::Report report("level_load");
  report.figure("shipped_mean_ms", s.meanMs);
  report.figure("shipped_best_ms", s.bestMs);
  report.figure("large_mean_ms", l.meanMs);
  report.figure("merge_noisy_ms", mergeMs);
  report.figure("shipped_rss_growth_kb", double(s.rssGrowthKb));
  return report.finish();
}
