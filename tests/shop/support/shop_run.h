#pragma once
// A run of the shipped game for the shop tests: the real scenes, templates and texts, with the
// preference store and save file in a folder of the test's. A new ShopRun on the same folder is
// the next start of the program.
#include <filesystem>
#include <memory>
#include <string>

#include "common/game_run.h"
#include "engine/core/game_object.h"
#include "engine/scene/runner.h"

namespace fq::test {

class ShopRun : public GameRun {
 public:
  // `scene` empty: the game's own start (Bootstrap, then the main menu).
  // `ads`: the local advert network's mode ("ok", "off", ...); its videos load at once.
  explicit ShopRun(const std::filesystem::path& data, std::string scene = "MainMenu", std::string ads = "off");

  // Loads a scene now and runs its first frame.
  void load(const std::string& scene);
  // Loads a level and steps until its start screen has handed play over.
  void startLevel(const std::string& level);

  // An object by its path from a root object ("ShopPopup/Board/Items/Lives").
  GameObject* find(const std::string& path);
  template <class T>
  T* get(const std::string& path) {
    GameObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  // Clicks a button as a pointer would (the button's own click).
  void click(const std::string& path);
  // The shop opened from the main menu's SHOP button.
  void openShopFromMenu();
};

}  // namespace fq::test
