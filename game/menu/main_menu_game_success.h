#pragma once
// MainMenu_GameSuccess: the level-complete panel's results. When the panel opens the points count
// up from 0 over about `timeCounter` seconds, the big stars the run collected appear one a second
// with their sounds, and the coin lines show the run's and the saved coins.
//
// What it promises: the count never passes the run's points and stops (with its sound) when it
// reaches them; a `timeCounter` of 0 or less shows the final value at once. "Next" is offered only
// for a level started from the level select.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace fq {

class UiText;

class MainMenu_GameSuccess final : public Component {
  FQ_COMPONENT(MainMenu_GameSuccess, Component)
 public:
  Handle<GameObject> Star1, Star2, Star3;
  Handle<UiText> score;
  Handle<UiText> collectedCoins;
  Handle<UiText> totalCoin;
  float timeCounter = 2;
  int counter = 0;
  int star = 0;  // not used
  int scoreRunning = 0;
  Handle<GameObject> NextBut;
  AudioClipRef soundCounting;
  AudioClipRef soundStar1, soundStar2, soundStar3;

  // Points added per frame for `points` over `seconds` at 60 frames a second: at least 1, and all
  // of them at once when the time is 0 or less (or not a number).
  static int StepFor(int points, float seconds);

  void onEnable() override;
  void update() override;

 private:
  Sequence StarsCo();
  int points() const;
};

}  // namespace fq
