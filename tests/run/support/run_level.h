#pragma once
// A small level run for the run suite: a world with physics, input and a preference store in its
// own folder, a scene of a given name holding ground, a hero, the game manager, the level manager,
// a fake in-level menu that notes what the game manager asks of it, and an advert counter bound to
// the interstitial event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_level.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/player/player.h"

namespace fq::runtest {

class FakeMenu : public Component, public IInLevelMenu {
  FQ_COMPONENT(FakeMenu, Component)
 public:
  std::vector<std::string> calls;
  void HideController() override { calls.push_back("HideController"); }
  void ShowController() override { calls.push_back("ShowController"); }
  void GameOver() override { calls.push_back("GameOver"); }
  void Gamefinish() override { calls.push_back("Gamefinish"); }
  void Continues() override { calls.push_back("Continues"); }
  void Pause() override { calls.push_back("Pause"); }
  int count(std::string_view c) const { return static_cast<int>(std::count(calls.begin(), calls.end(), c)); }
};

class AdCounter : public Component {
  FQ_COMPONENT(AdCounter, Component)
 public:
  int shown = 0;
  void AdShow() { ++shown; }
};

struct RunOptions {
  std::string scene = "Level 1";
  int levelPlaying = 1;  // as the level select leaves it; -1 for a scene not chosen there
  int lives = 10;
  bool useTimer = false;
  float groundHalfWidth = 20;
};

class RunLevel {
 public:
  explicit RunLevel(const RunOptions& o = {});
  ~RunLevel();

  World& world() { return level_.world(); }
  GameManager& gm() { return *GameManager::Instance; }
  LevelManager& lm() { return *LevelManager::Instance; }
  Player* hero() { return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr; }
  FakeMenu& menu() { return *menu_; }
  int adsShown() const { return ads_->shown; }
  // Plays of a sound (by its path, e.g. "sounds/time_less.sfx.json") since the run began.
  size_t plays(const std::string& clip) const { return level_.plays(clip); }
  // Loads the level scene again (a restart or a replay of the same level), same preference store.
  void reload() { level_.load(scene_); }

  // The first frames, then the menu's start screen closing.
  void start();
  void frames(int n) { level_.frames(n); }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

 private:
  test::TestLevel level_;
  std::string scene_;
  FakeMenu* menu_ = nullptr;
  AdCounter* ads_ = nullptr;
};

// An object standing at `x` to hit the hero from that side.
GameObject& makeInstigator(World& w, float x);

}  // namespace fq::runtest
