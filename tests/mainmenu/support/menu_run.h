#pragma once
// A run of the real game content for the main menu tests: the build list, the templates and the
// start-up objects, with its preference store and save file in a temporary folder. A new MenuRun
// on the same folder is the next start of the program.
#include <filesystem>
#include <memory>
#include <string>

#include "common/game_run.h"
#include "common/temp_folder.h"
#include "engine/core/game_object.h"
#include "engine/scene/runner.h"

namespace fq::test {

class MenuRun : public GameRun {
 public:
  // `scene` empty: the game's own start (build index 0).
  MenuRun(const std::filesystem::path& data, std::string scene = "MainMenu", std::string lang = "en");

  // Builds the menu again at once (after progress was changed for the buttons to read).
  void reopenMenu();
  // An object of the menu canvas by its path below the canvas ("Levels/Strip/Page1/1").
  GameObject* find(const std::string& path);
  template <class T>
  T* get(const std::string& path) {
    GameObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }
  // Clicks a button of the menu as a pointer would.
  void click(const std::string& path);
};

// The page path of level button n (pages of six).
std::string levelPath(int n);

}  // namespace fq::test
