#pragma once
// A small world with the local advert network, the advert card's template and a bridge, stepped
// at 60 frames a second; counters of what the bridge told the game.
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"
#include "game/persistence/game_bridge.h"

namespace fq::test {

struct AdWorld {
  explicit AdWorld(LocalAdSettings settings = {.loadDelay = 0.5f, .countdownSeconds = 2.0f});
  ~AdWorld();

  void frames(int n);
  void seconds(double s) { frames(int(s * 60 + 0.5)); }
  Input& input();
  void press(Key k);

  std::unique_ptr<World> world;
  LocalAdNetwork* net = nullptr;
  GameBridgeAds* bridge = nullptr;  // the bridge's advert half

  int opened = 0, closed = 0;
  std::vector<int> rewards;         // RewardVideoEvent ids
  std::vector<RewardGrant> grants;  // RewardGranted
  std::vector<bool> readiness;      // RewardedReadyChanged
};

}  // namespace fq::test
