/*
 * Presents a finished run through two paths that onEnable() starts: StarsCo() reveals the big
 * stars on its own timing, while update() counts the points up frame by frame. onEnable() hides
 * the stars, zeroes the counter and fixes the step first, since both paths build on that. The
 * points target is read again each frame and is 0 without a game manager.
 */
#include "game/menu/main_menu_game_success.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(MainMenu_GameSuccess) {
  b.field("Star1", &MainMenu_GameSuccess::Star1);
  b.field("Star2", &MainMenu_GameSuccess::Star2);
  b.field("Star3", &MainMenu_GameSuccess::Star3);
  b.field("score", &MainMenu_GameSuccess::score);
  b.field("collectedCoins", &MainMenu_GameSuccess::collectedCoins);
  b.field("totalCoin", &MainMenu_GameSuccess::totalCoin);
  b.field("timeCounter", &MainMenu_GameSuccess::timeCounter);
  b.field("counter", &MainMenu_GameSuccess::counter);
  b.field("star", &MainMenu_GameSuccess::star);
  b.field("scoreRunning", &MainMenu_GameSuccess::scoreRunning);
  b.field("NextBut", &MainMenu_GameSuccess::NextBut);
  b.field("soundCounting", &MainMenu_GameSuccess::soundCounting);
  b.field("soundStar1", &MainMenu_GameSuccess::soundStar1);
  b.field("soundStar2", &MainMenu_GameSuccess::soundStar2);
  b.field("soundStar3", &MainMenu_GameSuccess::soundStar3);
}

// For 1003 points over 2 seconds the step is 1003 / 120 = 8.36, cut to 8. For 50 points the
// quotient is below 1 and is raised to 1, otherwise the count would never move.
int MainMenu_GameSuccess::StepFor(int points, float seconds) {
  // Negated so that NaN takes this branch too.
  if (!(seconds > 0)) return std::max(points, 1);
  const double step = static_cast<double>(points) / (static_cast<double>(seconds) * 60.0);
  // A tiny positive time can give a quotient too large for int, and converting it would be
  // undefined.
  if (!(step < static_cast<double>(std::numeric_limits<int>::max()))) return std::max(points, 1);
  return std::max(1, static_cast<int>(step));
}

int MainMenu_GameSuccess::points() const {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? std::max(gm->Point, 0) : 0;
}

void MainMenu_GameSuccess::onEnable() {
  for (auto* s : {&Star1, &Star2, &Star3})
    if (GameObject* o = s->get()) o->setActive(false);
  counter = 0;
  scoreRunning = StepFor(points(), timeCounter);
  // The Tutorial is never picked in the level select, yet its "next" (back to the menu) is the
  // way on a new player is meant to take.
  const bool tutorial = world().activeScene().name == "Tutorial";
  if (GameObject* n = NextBut.get()) n->setActive(GlobalValue::levelPlaying != -1 || tutorial);
  startSequence(StarsCo());
}

Sequence MainMenu_GameSuccess::StarsCo() {
  co_await seconds(0.5);
  const bool flags[3] = {GlobalValue::bigStar1, GlobalValue::bigStar2, GlobalValue::bigStar3};
  Handle<GameObject>* stars[3] = {&Star1, &Star2, &Star3};
  const AudioClipRef* sounds[3] = {&soundStar1, &soundStar2, &soundStar3};
  // The pause follows a star that was shown, so a missing one leaves no gap: with only stars 1 and
  // 3 they appear at 0.5 and 1.5 seconds.
  for (int i = 0; i < 3; ++i) {
    if (!flags[i]) continue;
    if (GameObject* o = stars[i]->get()) o->setActive(true);
    SoundManager::PlaySfx(*sounds[i]);
    co_await seconds(1);
  }
}

void MainMenu_GameSuccess::update() {
  const int total = points();
  // Added in 64 bits so the sum cannot overflow, then clamped: at 1000 of 1003 with a step of 8,
  // 1008 becomes 1003.
  const long long next = static_cast<long long>(counter) + scoreRunning;
  counter = static_cast<int>(std::clamp<long long>(next, 0, total));
  SoundManager::PlaySfx(soundCounting);
  if (UiText* t = score.get()) t->setText(std::to_string(counter));
  if (UiText* t = totalCoin.get())
    t->setText(Localization::GetText("TotalCoins") + std::to_string(GlobalValue::SavedCoins()));
  if (UiText* t = collectedCoins.get()) {
    const GameManager* gm = GameManager::Instance.get();
    t->setText(Localization::GetText("CollectedCoins") + std::to_string(gm ? gm->Coin : 0));
  }
  // Comes last, so the final values are already in the texts when the updates stop.
  if (counter == total) setEnabled(false);
}

}  // namespace fq
