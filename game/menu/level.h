#pragma once
// Level: one numbered button of the level select. Its level number is its object's name. It is
// open when the previous level has been reached (or when `isUnlock` is set), highlighted when it
// is the next level to play, shows the level's collected scrolls as three stars, and starts
// "Level " + number through the main menu's loading screen.
//
// The lock state is worked out once, when the button is created; the reward paths reload the
// scene to refresh it. A name that is not a number leaves the button locked, with a warning. A
// level whose scene is not in this build (or whose map is not on disk) is shown locked too, and
// logged, so a build with fewer levels never offers a button that cannot be played.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class GameObject;
class UiText;
class World;

// The highest level number (1..SaveRecord::kLevels) whose scene this build can load; 0 when none.
int LastLevelInBuild(World& world);
// The furthest-level-reached value after one "unlock the next level" reward: just enough for the
// next level this build can load to open (a gap in the build is stepped over), never opening one
// past the last level of the build or of the game. `levelPass` itself when nothing is left.
int LevelPassAfterUnlock(World& world, int levelPass);

class Level final : public Component {
  FQ_COMPONENT(Level, Component)
 public:
  bool isUnlock = false;
  Handle<UiText> numberTxt;
  Handle<GameObject> imageLocked;
  bool disableStarGroup = false;
  Handle<GameObject> starGroup;
  Handle<GameObject> star1;
  Handle<GameObject> star2;
  Handle<GameObject> star3;
  Handle<GameObject> shiningFX;
  Handle<GameObject> Openning;

  void Play();
  // The argument is ignored: the button always plays its own level.
  void Play(const std::string& levelSceneName);
  // The world number is ignored.
  void CheckStars(int worldNumber, int levelNumber);

  // The level number from the object's name; 0 when the name is not a positive decimal number.
  int LevelNumber() const;
  bool IsOpen() const { return open_; }
  bool IsHighlighted() const { return highlighted_; }

  void awake() override;

 private:
  bool open_ = false;
  bool highlighted_ = false;
};

}  // namespace fq
