/*
 * Builds and steps the world that the advert tests share. The constructor puts the subsystems, the
 * advert network, a one-object scene and the bridge together, then subscribes counters to the
 * bridge's events. Time passes only through frames, which seconds and press also use, so a test
 * decides exactly how many frames run.
 */
#include "ads/support/ad_world.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/app_events.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"

namespace fq::test {

AdWorld::AdWorld(LocalAdSettings settings) {
  log::setEcho(false);
  // Tests search the recent log for messages; one left by an earlier world would let them pass
  // wrongly.
  log::clearRecent();
  appEvents().reset();
  world = std::make_unique<World>(1);
  World& w = *world;
  auto& in = w.addSubsystem(std::make_unique<InputSubsystem>());
  w.addSubsystem(std::make_unique<UiSystem>()).setInput(&in.input);
  AudioSubsystem::installNull(w);
  std::string err;
  EXPECT_TRUE(w.templates().loadFile(FQ_CONTENT_DIR "/templates/AdCard.json", err)) << err;
  net = &LocalAdNetwork::Install(w, settings);
  SceneDef def;
  def.name = "Level";
  def.build = [](World& world, const std::shared_ptr<void>&, std::string&) {
    world.createObject("Ground");
    return true;
  };
  w.scenes().add(def);
  EXPECT_TRUE(w.loadSceneNow("Level", &err)) << err;
  GameObject& o = w.createObject("GameBridge");
  o.addComponent<GameBridge>();
  bridge = &o.addComponent<GameBridgeAds>();
  GameBridgeAds::AdOpened.subscribe(&o, [this] { ++opened; });
  GameBridgeAds::AdClosed.subscribe(&o, [this] { ++closed; });
  GameBridgeAds::RewardVideoEvent.subscribe(&o, [this](int id) { rewards.push_back(id); });
  GameBridgeAds::RewardGranted.subscribe(&o, [this](const RewardGrant& g) { grants.push_back(g); });
  GameBridgeAds::RewardedReadyChanged.subscribe(&o, [this](bool ready) { readiness.push_back(ready); });
  // The first frame comes after the subscriptions, so the counters miss nothing that the bridge
  // reports from then on.
  frames(1);
}

AdWorld::~AdWorld() {
  // The world goes first, while the counters its subscriptions write to still exist and before the
  // application events are reset.
  world.reset();
  appEvents().reset();
}

void AdWorld::frames(int n) {
  for (int i = 0; i < n; ++i) world->step();
}

Input& AdWorld::input() { return world->subsystem<InputSubsystem>()->input; }

}  // namespace fq::test

namespace fq::test {
// One frame with the key down and one with it up, so a following press of the same key counts as
// new.
void AdWorld::press(Key k) {
  input().setKey(k, true);
  frames(1);
  input().setKey(k, false);
  frames(1);
}
}  // namespace fq::test
