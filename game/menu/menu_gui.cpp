/*
 * Mirrors the running game into the in-level display by polling: update() reads the game manager,
 * level manager, hero and saved values each frame and writes only what has changed in most texts
 * and objects. The collected stars are pushed in instead, through ScrollCollectAnim(), and kept as
 * flags so they can be repainted. Each source is checked for null separately, so one that is
 * absent leaves its own part of the display as it was. The timer's warning and time-up message
 * have their own state in updateTimerLook().
 */
#include "game/menu/menu_gui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/runner.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_widgets.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_map_type.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(Menu_GUI) {
  b.order(Menu_GUI::kExecutionOrder);
  b.field("scoreText", &Menu_GUI::scoreText);
  b.field("coinText", &Menu_GUI::coinText);
  b.field("timerText", &Menu_GUI::timerText);
  b.field("liveText", &Menu_GUI::liveText);
  b.field("healthBar", &Menu_GUI::healthBar);
  b.field("TimerUI", &Menu_GUI::TimerUI);
  b.field("Key", &Menu_GUI::Key);
  b.field("Jetpack", &Menu_GUI::Jetpack);
  b.field("playerHead", &Menu_GUI::playerHead);
  b.field("canvasGroup", &Menu_GUI::canvasGroup);
  b.field("starGroup", &Menu_GUI::starGroup);
  b.field("star1", &Menu_GUI::star1);
  b.field("star2", &Menu_GUI::star2);
  b.field("star3", &Menu_GUI::star3);
  b.field("isStar1Collected", &Menu_GUI::isStar1Collected);
  b.field("isStar2Colltected", &Menu_GUI::isStar2Colltected);
  b.field("isStar3Collected", &Menu_GUI::isStar3Collected);
  b.field("firstPlay", &Menu_GUI::firstPlay);
  b.field("bulletText", &Menu_GUI::bulletText);
  b.field("grenadeText", &Menu_GUI::grenadeText);
  b.field("ammoGroup", &Menu_GUI::ammoGroup);
  b.field("timeUp", &Menu_GUI::timeUp);
  b.field("timerWarnColor", &Menu_GUI::timerWarnColor);
  b.field("timeUpSeconds", &Menu_GUI::timeUpSeconds);
  b.method("ScrollCollectAnim", &Menu_GUI::ScrollCollectAnim);
}

namespace {

constexpr Color kStarLit{1, 1, 1, 1};
constexpr Color kStarDark{0, 0, 0, 1};

// Rewrites a text only when it changes: the display runs every frame and must not allocate then.
template <class... A>
void setNumber(UiText* t, fmt::format_string<A...> f, A&&... a) {
  if (!t) return;
  char buf[32];
  // The returned size is the length the full text would have had, which can exceed the buffer, so
  // it is capped before the view is made.
  auto r = fmt::format_to_n(buf, sizeof buf, f, std::forward<A>(a)...);
  std::string_view s(buf, std::min(r.size, sizeof buf));
  if (t->text != s) t->text.assign(s);
}

void setActive(GameObject* o, bool on) {
  // Compared with the object's own flag first, so calling this every frame does not toggle
  // anything needlessly.
  if (o && o->activeSelf() != on) o->setActive(on);
}

void colour(UiImage* img, bool lit) {
  if (img) img->color = lit ? kStarLit : kStarDark;
}

// Falls back to a search because the map may not have registered itself yet when this display
// wakes up. With no map at all the level counts as an ordinary one.
bool bossLevel(const World& world) {
  const LevelMapType* map = LevelMapType::Instance.get();
  if (!map) map = world.findObjectOfType<LevelMapType>();
  return map && map->levelType == LevelMapType::LEVELTYPE::BossFight;
}

}  // namespace

// 30 of 120 gives 0.25; 150 of 100 is held at 1 and negative health at 0. A maximum of 0 or less
// returns 0 and avoids the division.
float Menu_GUI::HealthFraction(int health, int maxHealth) {
  if (maxHealth <= 0) return 0;
  return clamp01(static_cast<float>(health) / static_cast<float>(maxHealth));
}

// Sets the flag along with the colour, because start() and onEnable() repaint from the flags.
// Numbers other than 1 to 3 are ignored.
void Menu_GUI::ScrollCollectAnim(int ID) {
  switch (ID) {
    case 1:
      colour(star1.get(), true);
      isStar1Collected = true;
      break;
    case 2:
      colour(star2.get(), true);
      isStar2Colltected = true;
      break;
    case 3:
      colour(star3.get(), true);
      isStar3Collected = true;
      break;
    default:
      break;
  }
}

void Menu_GUI::awake() {
  Instance = this;
  if (bossLevel(world())) setActive(starGroup.get(), false);
}

void Menu_GUI::start() {
  const LevelManager* lm = LevelManager::Instance.get();
  setActive(TimerUI.get(), lm && lm->useTimer);
  canvasGroup = getComponent<UiCanvasGroup>();
  // A level template spawned after this display woke up still hides the stars of a boss level.
  if (bossLevel(world())) setActive(starGroup.get(), false);
  // Dark unless lit already: a pick-up may have lit its star before the display started.
  colour(star1.get(), isStar1Collected);
  colour(star2.get(), isStar2Colltected);
  colour(star3.get(), isStar3Collected);
  firstPlay = false;
}

void Menu_GUI::onEnable() {
  // start() paints the stars itself and then clears firstPlay, so only later enables need the
  // repaint.
  if (firstPlay) return;
  relightStars();
}

void Menu_GUI::relightStars() {
  if (isStar1Collected) colour(star1.get(), true);
  if (isStar2Colltected) colour(star2.get(), true);
  if (isStar3Collected) colour(star3.get(), true);
}

void Menu_GUI::update() {
  const GameManager* gm = GameManager::Instance.get();
  const Player* hero = gm ? gm->Player.get() : nullptr;
  if (gm) {
    // Padded with zeros to a minimum width: 42 shows as "00042", while a longer number is not cut.
    setNumber(scoreText.get(), "{:05d}", gm->Point);
    setNumber(coinText.get(), "{:02d}", gm->Coin);
  }
  if (const LevelManager* lm = LevelManager::Instance.get()) {
    setNumber(timerText.get(), "{:03d}", lm->currentTimer);
    updateTimerLook(lm);
  }
  setNumber(bulletText.get(), "{}", GlobalValue::normalBullet());
  setNumber(grenadeText.get(), "{}", GlobalValue::grenade());
  if (GameObject* ammo = ammoGroup.get()) {
    const InputSubsystem* in = world().subsystem<InputSubsystem>();
    // The ammo display is hidden in touch mode and stays visible when there is no input subsystem.
    setActive(ammo, !(in && in->input.touchMode()));
  }
  if (UiText* lives = liveText.get()) {
    // With no numbered level being played, the lives line shows the localized "MAX" text instead
    // of a count.
    if (GlobalValue::levelPlaying == -1) {
      std::string max = Localization::GetText("MAX");
      if (lives->text != max) lives->text = std::move(max);
    } else {
      setNumber(lives, "{}", GlobalValue::SavedLives());
    }
  }
  if (hero) {
    float f = HealthFraction(hero->Health(), hero->maxHealth);
    if (GameObject* bar = healthBar.get()) {
      bar->transform().setLocalScale(Vec3{f, 1, 1});
      if (UiImage* fill = bar->getComponent<UiImage>()) {
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillFromRight = false;
        fill->fillAmount = f;
      }
    }
  }
  if (gm) setActive(Key.get(), gm->isHasKey);
  if (hero) setActive(Jetpack.get(), hero->motion.isJetPackAvailable);
  // Faded with alpha rather than deactivated: the group sits on this component's own object, which
  // must keep updating to bring the display back after the dialogue.
  if (gm)
    if (UiCanvasGroup* g = canvasGroup.get()) g->alpha = gm->isInDialogue ? 0.0f : 1.0f;
  if (hero) {
    if (UiImage* head = playerHead.get()) {
      const SpriteDesc& face = hero->headImage;
      // The sprite is copied only when its path or scale differs, not on each frame.
      if (head->sprite.path != face.path || head->sprite.pixelsPerUnit != face.pixelsPerUnit) head->sprite = face;
      // An image without a picture draws a plain box: no portrait is better than a blank one.
      setActive(&head->gameObject(), !face.path.empty());
    }
  }
}

void Menu_GUI::updateTimerLook(const LevelManager* lm) {
  UiText* t = timerText.get();
  // The normal colour and size are captured once, before the code below changes them; taken later,
  // the warning look could be remembered as the normal one.
  if (t && !timerLookKnown_) {
    timerLookKnown_ = true;
    timerColor_ = t->color;
    timerFontSize_ = t->fontSize;
  }
  const int left = lm->currentTimer;
  // Holds from alarmTimeLess down to 1. At 0 the pulse stops, but the warning colour stays on.
  warning_ = lm->useTimer && lm->alarmTimeLess > 0 && left <= lm->alarmTimeLess && left > 0;
  if (t) {
    if (warning_) {
      // One beat a second on the real clock (the count itself is game time), in a few sizes only so
      // the text is not laid out anew every frame.
      const double beat = std::fmod(world().time().unscaledTime, 1.0);
      // Falls from 1 to 0 over the first 0.35 seconds of each beat. At 0.07 it is 0.8, times 4 is
      // 3.2, rounded to 3, so the font grows by 6; the largest growth is 8.
      const float pulse = beat < 0.35 ? float(1.0 - beat / 0.35) : 0.0f;
      t->color = timerWarnColor;
      t->fontSize = timerFontSize_ + std::round(pulse * 4) * 2;
    } else {
      t->color = left <= 0 && lm->useTimer ? timerWarnColor : timerColor_;
      t->fontSize = timerFontSize_;
    }
  }
  // Running out: the message goes up as the hero dies, and down again on the respawn.
  const double now = world().time().unscaledTime;
  // Fires on the step from above 0 to 0 or less, not on every frame at 0. With timeUpSeconds at 3,
  // a crossing at 50.0 keeps the message up until 53.0.
  if (lm->useTimer && left <= 0 && lastTimer_ > 0) {
    timeUpUntil_ = now + timeUpSeconds;
    if (GameObject* g = timeUp.get())
      if (UiText* msg = g->getComponent<UiText>()) msg->setText(Localization::GetText("TIMEUP"));
  }
  // A refilled timer takes the message down early, even if its time has not passed.
  if (left > 0) timeUpUntil_ = -1;
  // Stored after the crossing test, which needs the previous frame's value.
  lastTimer_ = left;
  setActive(timeUp.get(), timeUpUntil_ > now);
}

void Menu_GUI::onDestroy() {
  // A newer display that has already taken over the shared handle keeps it.
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace fq
