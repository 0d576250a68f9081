#pragma once
// GameManager: the level's state machine, the broadcast of the course of the level to every
// listener, the hero in play (with the hidden copy used for every respawn), the run's points and
// coins, and the entry points for game over and the finish.
//
// What it promises:
// - State reads Menu during the first frame and Playing from the end of it; no listener hears
//   IPlay before StartGame.
// - A broadcast goes to the listeners in list order. A handler may add listeners or spawn objects
//   while it runs: newcomers do not get the event in flight. A listener destroyed earlier in the
//   frame still gets it (its object lives until the frame ends); one destroyed in an earlier frame
//   is skipped.
// - Respawned heroes are copies of a hidden copy taken at level start that never ran its awake, so
//   each new hero builds its run-time parts (sound sources, logs) exactly once, and its start (which
//   adds it to the listeners) runs after the respawn broadcast of its own frame.
// - GameOver acts once per death and never after the finish (Success is final for the scene).
//   Lives are taken only in a level chosen in the level select (levelPlaying != -1).
// - GameFinish acts once per run and never during GameOver; its results (coins, unlock, level
//   reached, stars) are written once, a second after it.
// - Continues acts only in GameOver with no respawn already on its way.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"
#include "game/core/hero_base.h"
#include "game/core/input_links.h"

namespace fq {

class SoundManager;
class GameObject;

class GameManager final : public Component {
  FQ_COMPONENT(GameManager, Component)
 public:
  // Authored fields, in declaration order.
  int showAdGameOverCounter = 2;
  int counter_gameOver = 0;
  static inline Handle<GameManager> Instance;
  SceneEvent Trigger_InterstitialADShow;
  GameState State = GameState::Menu;
  bool isStopTimerActivating = false;
  bool isUsingShield = false;
  TemplateRef FloatingText;
  Handle<IInLevelMenu> menuManager;                // found at start
  Handle<IElevatorButton> actionButtonElevatorUI;  // found on first use
  HeroRef Player;                                  // reads as Handle<Player> where the hero class is known
  Handle<SoundManager> soundManager;
  Handle<IMoveInput> controllerInput;
  Handle<GameObject> currentCheckpoint;
  Vec3 currentPlayerPos;
  bool isNoLives = false;
  bool isSpecialBullet = false;
  bool isInDialogue = false;
  bool isHasKey = false;
  std::vector<Handle<IListener>> listeners;
  Handle<GameObject> clonePlayer;
  int Point = 0;
  int Coin = 0;

  // ---- operations ----
  void StartGame();
  void AddListener(IListener* obj);  // no duplicates
  void RemoveListener(IListener* obj);
  void Gamepause();
  void UnPause();
  void ActiveStopTimer(bool active);
  void AddPoint(int addpoint, Transform& position);
  void AddCoin(int addcoin, Transform& position);
  void AddNormalBullet(int addbullet, Transform& position);
  void ShowFloatingText(const std::string& text, Vec3 positon, Color color);
  bool isPlayerStandOnElevator();
  void GameFinish();
  void GameOver();
  void Continues(bool resetGame);
  void ResetValue();
  bool isRespawnPending() const { return respawnPending_; }

  // The respawn sequence (wait, then a fresh hero at the last checkpoint).
  Sequence GotoCheckPointCo(float time);

  // Calls one IListener event on every listener, in list order, with the rules above.
  void broadcast(void (IListener::*event)());

  static constexpr Color kPointColor{0, 1, 0, 1};
  static constexpr Color kCoinColor{1, 0.92156863f, 0.015686275f, 1};
  static constexpr Color kBulletColor{1, 1, 1, 1};

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  bool playStarted_ = false;  // StartGame ran in this scene
  bool finished_ = false;     // GameFinish ran in this scene
  bool respawnPending_ = false;
  void startRespawn(float time);
  Sequence StartSequence();
  void InitPlayer();
  void registerTrace();
  Sequence FinishSequence();
  HeroBase* findScenePlayer() const;
  void setPlayer(HeroBase* p);

  int broadcastDepth_ = 0;  // >0 while a broadcast runs: removals leave a hole, compacted after
};

}  // namespace fq
