#pragma once
// DialogueZone and TalkingGuySimple: talks of a few lines in a speech box beside the speaker, one
// line per press, the hero frozen meanwhile. A DialogueZone says its own strings; a
// TalkingGuySimple says text-table keys in the current language and may step aside once the hero
// has walked past it after the talk.
//
// Promises:
// - GameManager::isInDialogue is raised only when a talk really starts (never by a press the zone
//   refuses: a used single-use zone, one not activable, one inside its lock-out) and lowered when
//   it ends, when the level is lost or the hero respawns (the talk is dropped with its box, back to
//   idle), and when the zone goes away mid-talk. A refused press leaves input working.
// - After the last line a single-use zone turns itself and its parent off, unless manualDisableObj;
//   a repeatable one is locked for InactiveTime and then shows its prompt again.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/dialogue/button_activated.h"

namespace fq {

class DialogueBox;

class DialogueZone : public ButtonActivated {
  FQ_COMPONENT(DialogueZone, ButtonActivated)
 public:
  std::vector<std::string> Dialogue;
  Color TextBackgroundColor = Color{0, 0, 0, 1};
  Color TextColor = Color::white();
  float FadeDuration = 0.2f;
  float TransitionTime = 0.2f;
  Vec2 dialogueLocalPosition{0, 1.5f};
  bool ButtonHandled = true;
  bool ActivableMoreThanOnce = true;
  float InactiveTime = 3;
  Handle<DialogueBox> dialogueBox;
  bool activated = false;
  bool playing = false;
  int currentIndex = 0;
  bool activable = true;
  bool readyToTalk = true;
  bool isFinishedTalking = false;
  bool manualDisableObj = false;

  bool CanShowPrompt() override;
  void TriggerButtonAction() override;
  bool IsTalking() const override { return talking_; }
  virtual void StartDialogue();
  virtual void PlayNextDialogue();
  virtual void Reactivate();

  void onEnable() override;
  void onDisable() override;
  void IGameOver() override { dropTalk(); }
  void IOnRespawn() override { dropTalk(); }

 protected:
  virtual size_t lineCount() const { return Dialogue.size(); }
  // The text of line i, or false when the box cannot show it (that line is skipped).
  virtual bool lineText(size_t i, std::string& out);

 private:
  Sequence NextLineCo();
  Sequence ReactivateCo();
  void endTalk();
  void dropTalk();
  void setInDialogue(bool on);
  void letHeroMove(bool allow);
  bool talking_ = false;  // between the talk's start and its end: owns GameManager::isInDialogue
};

class TalkingGuySimple : public DialogueZone {
  FQ_COMPONENT(TalkingGuySimple, DialogueZone)
 public:
  TalkingGuySimple() { dialogueLocalPosition = Vec2{0, 2}; }
  std::vector<std::string> localizationKeys;
  bool finishTalk = false;
  float moveWhenTalkDone = 10;

  bool facingRight() const;
  void Flip();

  void start() override;
  void update() override;

 protected:
  size_t lineCount() const override { return localizationKeys.size(); }
  bool lineText(size_t i, std::string& out) override;
};

}  // namespace fq
