#include "game/flow/game_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/level_build.h"
#include "game/core/level_camera.h"
#include "game/flow/floating_text.h"
#include "game/flow/level_manager.h"
#include "game/flow/sound_manager.h"
#include "game/localization/localization.h"
#include "game/persistence/global_value.h"

namespace fq {

FQ_REGISTER(GameManager) {
  b.order(-1000);
  b.field("showAdGameOverCounter", &GameManager::showAdGameOverCounter);
  b.field("counter_gameOver", &GameManager::counter_gameOver);
  b.field("Trigger_InterstitialADShow", &GameManager::Trigger_InterstitialADShow);
  b.field("isStopTimerActivating", &GameManager::isStopTimerActivating);
  b.field("isUsingShield", &GameManager::isUsingShield);
  b.field("FloatingText", &GameManager::FloatingText);
  b.field("isInDialogue", &GameManager::isInDialogue);
  b.field("isHasKey", &GameManager::isHasKey);
  b.method("StartGame", &GameManager::StartGame);
  b.method("Gamepause", &GameManager::Gamepause);
  b.method("UnPause", &GameManager::UnPause);
  b.method("GameFinish", &GameManager::GameFinish);
  b.method("GameOver", &GameManager::GameOver);
  b.method("Continues", &GameManager::Continues);
  b.method("ActiveStopTimer", &GameManager::ActiveStopTimer);
  b.method("ResetValue", &GameManager::ResetValue);
}

void GameManager::awake() {
  isSpecialBullet = false;
  Instance = this;
  // A new level run: the big stars and scrolls taken in the last one are not this run's.
  GlobalValue::ResetBigStars();
  State = GameState::Menu;
  setPlayer(findScenePlayer());
  listeners.clear();
  InitPlayer();
  if (HeroBase* p = Player.hero()) {
    currentPlayerPos = p->transform().position();
    // The hidden copy is made inactive, so its awake never runs: the hero's run-time parts (sound
    // sources, the parameter log) are built once per hero that actually plays, never for the copy.
    SpawnParams sp;
    sp.inactive = true;
    clonePlayer = world().clone(p->gameObject(), sp);
  } else {
    log::warning("GameManager: the scene has no Player");
  }
  registerTrace();
}

void GameManager::start() { startSequence(StartSequence()); }

void GameManager::onDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

HeroBase* GameManager::findScenePlayer() const { return world().findObjectOfType<HeroBase>(); }

void GameManager::setPlayer(HeroBase* p) { Player = p; }

void GameManager::InitPlayer() {
  HeroBase* scenePlayer = Player.hero();
  if (!scenePlayer) return;
  ICharacterHolder* holder = world().findObjectOfType<ICharacterHolder>();
  if (!holder || holder->PickedCharacter().empty()) return;
  SpawnParams sp;
  sp.position = scenePlayer->transform().position();
  sp.rotation = scenePlayer->transform().rotation();
  // What the level's map set on its hero (a level whose hero slides down walls) is the level's,
  // not the placed character's: the chosen one gets it too, or a level reached through the menus
  // would play differently from the same level opened on its own.
  std::vector<FieldOverride> levelSettings;
  FieldContext levelRefs;
  if (const LevelMap* map = world().findObjectOfType<LevelMap>()) {
    std::string error;
    if (!map->settingsOf(scenePlayer->gameObject(), levelSettings, error)) {
      log::error("GameManager: the level's hero settings: {}; the level's own hero plays", error);
      return;
    }
    levelRefs = map->context();
    sp.overrides = &levelSettings;
    sp.context = &levelRefs;
  }
  std::string error;
  GameObject* chosen = world().instantiate(holder->PickedCharacter().name, sp, &error);
  HeroBase* np = chosen ? chosen->getComponent<HeroBase>() : nullptr;
  if (!np) {
    // Keep the scene hero rather than start a level without one.
    if (chosen)
      log::error("GameManager: the chosen character \"{}\" has no Player", holder->PickedCharacter().name);
    else
      log::error("GameManager: the chosen character \"{}\" could not be spawned: {}", holder->PickedCharacter().name,
                 error);
    if (chosen) world().destroyImmediate(chosen);
    return;
  }
  const PlayerState noted = scenePlayer->heroMedium();
  // At once, not at the frame's end: the scene hero must not be found, started or listed again.
  world().destroyImmediate(&scenePlayer->gameObject());
  setPlayer(np);
  if (noted == PlayerState::Water) np->enterMedium(PlayerState::Water);
  isInDialogue = false;
}

Sequence GameManager::StartSequence() {
  co_await endOfFrame();
  menuManager = world().findObjectOfType<IInLevelMenu>();
  soundManager = SoundManager::Instance.get() ? SoundManager::Instance.get() : world().findObjectOfType<SoundManager>();
  State = GameState::Playing;
  if (!menuManager) {
    // A level without an in-level menu (a test level, a level opened in the editor's run) starts
    // play itself after the time the menu's start screen would take: three half-second steps.
    log::info("GameManager: no in-level menu; play starts in 1.5 s");
    co_await seconds(1.5);
    if (State == GameState::Playing && !menuManager && !playStarted_) StartGame();
  }
}

void GameManager::StartGame() {
  playStarted_ = true;
  State = GameState::Playing;
  if (LevelManager* lm = LevelManager::Instance.get())
    lm->StartGame();
  else
    log::error("GameManager: the level has no LevelManager");
  if (HeroBase* p = Player.hero()) p->setHeroPlaying(true);
  std::vector<IListener*> found;
  world().findObjectsOfType<IListener>(found);
  for (IListener* l : found) AddListener(l);
  broadcast(&IListener::IPlay);
}

void GameManager::AddListener(IListener* obj) {
  if (!obj) return;
  for (const auto& h : listeners)
    if (h.get() == obj) return;
  Handle<IListener> h(obj);
  if (h) listeners.push_back(h);
}

void GameManager::RemoveListener(IListener* obj) {
  if (!obj) return;
  for (auto& h : listeners)
    if (h.get() == obj) {
      h = nullptr;  // a hole while a broadcast walks the list; compacted below or after it
      break;
    }
  if (broadcastDepth_ == 0) std::erase_if(listeners, [](const Handle<IListener>& h) { return !h && !h.expired(); });
}

void GameManager::broadcast(void (IListener::*event)()) {
  ++broadcastDepth_;
  // Index loop over the count taken up front: handlers may append (reallocating the list) and the
  // newcomers wait for the next broadcast. A listener destroyed earlier in this frame still reads
  // as present (objects live until the frame ends) and is called; one gone before is skipped.
  const size_t n = listeners.size();
  for (size_t i = 0; i < n && i < listeners.size(); ++i) {
    IListener* l = listeners[i].get();
    if (l) (l->*event)();
  }
  if (--broadcastDepth_ == 0) std::erase_if(listeners, [](const Handle<IListener>& h) { return !h && !h.expired(); });
}

void GameManager::Gamepause() {
  State = GameState::Pause;
  broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
  State = GameState::Playing;
  broadcast(&IListener::IUnPause);
}

void GameManager::ActiveStopTimer(bool active) { isStopTimerActivating = active; }

void GameManager::AddPoint(int addpoint, Transform& position) {
  Point += addpoint;
  ShowFloatingText(fmt::format("+{}", addpoint), position.position(), kPointColor);
}

void GameManager::AddCoin(int addcoin, Transform& position) {
  Coin += addcoin;
  // The text goes 0.7 to the right of the coin; the coin is put back exactly where it was.
  const Vec3 was = position.position();
  position.setPosition(Vec3{was.x + 0.7f, was.y, was.z});
  ShowFloatingText(fmt::format("+{}", addcoin), position.position(), kCoinColor);
  position.setPosition(was);
}

void GameManager::AddNormalBullet(int addbullet, Transform& position) {
  // Saturating: a designer's huge box must not wrap the persisted count negative.
  const int64_t total = int64_t(GlobalValue::normalBullet()) + addbullet;
  GlobalValue::normalBullet(int(std::clamp<int64_t>(total, 0, std::numeric_limits<int>::max())));
  // "Bullet+" with the amount: a box of 5 and a box of 30 must not read the same.
  ShowFloatingText(Localization::GetText("Bullet") + std::to_string(addbullet), position.position(), kBulletColor);
}

void GameManager::ShowFloatingText(const std::string& text, Vec3 positon, Color color) {
  if (State != GameState::Playing || FloatingText.empty()) return;
  // Floating texts are drawn in the world (a world-space text), so the object goes where the
  // score happened rather than to a screen point under the menu.
  SpawnParams sp;
  sp.position = positon;
  GameObject* o = world().instantiate(FloatingText.name, sp);
  if (!o) return;
  if (auto* ft = o->getComponentInChildren<fq::FloatingText>()) ft->SetText(text, color);
}

bool GameManager::isPlayerStandOnElevator() {
  if (!actionButtonElevatorUI) actionButtonElevatorUI = world().findObjectOfType<IElevatorButton>();
  IElevatorButton* b = actionButtonElevatorUI.get();
  return b && b->HasCurrentElevator();
}

void GameManager::GameFinish() {
  // A second finish would add the run's coins again; a finish during a death would win a lost run.
  if (finished_ || State == GameState::GameOver) return;
  finished_ = true;
  State = GameState::Success;
  if (GlobalValue::bigStar1) GlobalValue::SetScrollLevelAte(1);
  if (GlobalValue::bigStar2) GlobalValue::SetScrollLevelAte(2);
  if (GlobalValue::bigStar3) GlobalValue::SetScrollLevelAte(3);
  broadcast(&IListener::ISuccess);
  startSequence(FinishSequence());
}

Sequence GameManager::FinishSequence() {
  co_await seconds(1);
  if (IInLevelMenu* m = menuManager.get()) m->Gamefinish();
  if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundGamefinish, 0.5f);
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() + Coin);
  const std::string& scene = world().activeScene().name;
  GlobalValue::UnlockLevel(scene);
  if (GlobalValue::LevelPass() < GlobalValue::levelPlaying) GlobalValue::LevelPass(GlobalValue::levelPlaying);
  const LevelManager* lm = LevelManager::Instance.get();
  const int stars = lm ? lm->StarsFor(Point) : 1;
  // Keeps the better of this and an earlier result: a worse replay must not take stars away.
  GlobalValue::LevelStar(scene, stars);
}

void GameManager::GameOver() {
  // Success is final: a kill zone or the lower bound reached after the finish changes nothing.
  if (State == GameState::GameOver || State == GameState::Success) return;
  State = GameState::GameOver;
  if (GlobalValue::levelPlaying != -1) GlobalValue::SavedLives(GlobalValue::SavedLives() - 1);
  const int lives = GlobalValue::SavedLives();
  if (lives > 0 && ++counter_gameOver >= showAdGameOverCounter) {
    Trigger_InterstitialADShow.invoke();
    counter_gameOver = 0;
  }
  broadcast(&IListener::IGameOver);
  if (lives <= 0) {
    if (IInLevelMenu* m = menuManager.get()) m->GameOver();
    if (SoundManager* sm = SoundManager::Instance.get()) SoundManager::PlaySfx(sm->soundGameover, 0.5f);
    isNoLives = true;
  } else {
    startRespawn(1.5f);
  }
}

void GameManager::Continues(bool /*resetGame*/) {
  // A double continue would run two respawns and spawn two heroes.
  if (State != GameState::GameOver || respawnPending_) return;
  startRespawn(0.5f);
  if (IInLevelMenu* m = menuManager.get()) m->Continues();
}

void GameManager::startRespawn(float time) {
  respawnPending_ = true;
  startSequence(GotoCheckPointCo(time));
}

void GameManager::ResetValue() { log::warning("GameManager: ResetValue needs the preference store"); }

Sequence GameManager::GotoCheckPointCo(float time) {
  if (IInLevelMenu* m = menuManager.get()) m->HideController();
  co_await seconds(time);
  respawnPending_ = false;
  State = GameState::Playing;
  bool hadJetpack = false;
  if (HeroBase* dead = Player.hero()) {
    hadJetpack = dead->hasJetpack();
    world().destroy(&dead->gameObject());
  }
  GameObject* tpl = clonePlayer.get();
  if (!tpl) {
    log::error("GameManager: no hero copy to respawn from");
    co_return;
  }
  SpawnParams sp;
  sp.position = currentCheckpoint ? currentCheckpoint->transform().position() : currentPlayerPos;
  GameObject* hero = world().clone(*tpl, sp);
  HeroBase* np = hero ? hero->getComponent<HeroBase>() : nullptr;
  if (!np) {
    log::error("GameManager: the respawned hero has no Player");
    co_return;
  }
  setPlayer(np);
  // Awake runs here; start (which adds the new hero to the listeners) waits for the next step of
  // the frame, so the new hero does not hear the broadcast below.
  hero->setActive(true);
  np->setHeroPlaying(true);
  np->carryJetpack(hadJetpack);
  if (IMoveInput* ci = IMoveInput::current.get()) ci->StopMove(0);
  broadcast(&IListener::IOnRespawn);
  if (IInLevelMenu* m = menuManager.get()) m->ShowController();
}

void GameManager::registerTrace() {
  Handle<GameManager> self(this);
  world().addTraceField("hero", [self]() -> Json {
    GameManager* gm = self.get();
    const HeroBase* p = gm ? gm->Player.hero() : nullptr;
    if (!p) return nullptr;
    const Vec2 pos = p->transform().position2();
    const Vec3 v = p->heroVelocity();
    return Json{{"x", pos.x},
                {"y", pos.y},
                {"vx", v.x},
                {"vy", v.y},
                {"grounded", p->isGrounded()},
                {"facing", p->isFacingRight() ? 1 : -1}};
  });
  world().addTraceField("state", [self]() -> Json {
    GameManager* gm = self.get();
    return gm ? Json(gameStateName(gm->State)) : Json(nullptr);
  });
  world().addTraceField("points", [self]() -> Json { return self ? Json(self->Point) : Json(nullptr); });
  world().addTraceField("lives", []() -> Json { return GlobalValue::SavedLives(); });
  world().addTraceField("health", [self]() -> Json {
    const HeroBase* p = self ? self->Player.hero() : nullptr;
    return p ? Json(p->Health()) : Json(nullptr);
  });
  world().addTraceField("coins", [self]() -> Json { return self ? Json(self->Coin) : Json(nullptr); });
  world().addTraceField("camera", []() -> Json {
    LevelCamera* cam = LevelCamera::current.get();
    if (!cam) return nullptr;
    const Vec2 pos = cam->transform().position2();
    return Json{{"x", pos.x}, {"y", pos.y}};
  });
}

}  // namespace fq
