/*
 * Runs a talk as a chain of button presses. TriggerButtonAction filters the press, StartDialogue
 * freezes the hero and spawns the box if no talk is playing, and NextLineCo shows one line and
 * advances currentIndex. The press after the last line finds nothing left to say and reaches
 * endTalk, which ends the talk and, for a repeatable zone, asks Reactivate for the lock-out.
 * talking_ marks a running talk: dropTalk clears it to cancel from outside, and NextLineCo checks
 * it after its waits. TalkingGuySimple takes its lines from the text table and adds the step aside
 * in update.
 */
#include "game/dialogue/dialogue_zone.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/text_renderer.h"
#include "game/dialogue/dialogue_box.h"
#include "game/flow/game_manager.h"
#include "game/localization/localization.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(DialogueZone) {
  b.field("Dialogue", &DialogueZone::Dialogue);
  b.field("TextBackgroundColor", &DialogueZone::TextBackgroundColor);
  b.field("TextColor", &DialogueZone::TextColor);
  b.field("FadeDuration", &DialogueZone::FadeDuration);
  b.field("TransitionTime", &DialogueZone::TransitionTime);
  b.field("dialogueLocalPosition", &DialogueZone::dialogueLocalPosition);
  b.field("ButtonHandled", &DialogueZone::ButtonHandled);
  b.field("ActivableMoreThanOnce", &DialogueZone::ActivableMoreThanOnce);
  b.field("InactiveTime", &DialogueZone::InactiveTime);
  b.field("activated", &DialogueZone::activated);
  b.field("activable", &DialogueZone::activable);
  b.field("readyToTalk", &DialogueZone::readyToTalk);
  b.field("manualDisableObj", &DialogueZone::manualDisableObj);
}

FQ_REGISTER(TalkingGuySimple) {
  b.field("localizationKeys", &TalkingGuySimple::localizationKeys);
  b.field("finishTalk", &TalkingGuySimple::finishTalk);
  b.field("moveWhenTalkDone", &TalkingGuySimple::moveWhenTalkDone);
}

// ---- DialogueZone ----

void DialogueZone::onEnable() {
  ButtonActivated::onEnable();
  currentIndex = 0;
}

void DialogueZone::onDisable() {
  // A speaker switched off mid-talk must not leave the hero frozen and the controls refused.
  dropTalk();
  ButtonActivated::onDisable();
}

bool DialogueZone::CanShowPrompt() { return !chatIcon && activable && !playing; }

void DialogueZone::setInDialogue(bool on) {
  if (GameManager* gm = GameManager::Instance.get()) gm->isInDialogue = on;
}

void DialogueZone::letHeroMove(bool allow) {
  GameManager* gm = GameManager::Instance.get();
  if (fq::Player* p = gm ? gm->Player.get() : nullptr) {
    p->allowMoving = allow;
    if (!allow) p->StopMove();
  }
}

void DialogueZone::TriggerButtonAction() {
  if (!readyToTalk) return;
  // With ButtonHandled off, a press during a running talk is ignored here, so the button starts
  // the talk but does not advance it.
  if (playing && !ButtonHandled) return;
  StartDialogue();
}

void DialogueZone::StartDialogue() {
  if (GameObject* icon = chatIcon.get()) icon->setActive(false);
  // Refused presses leave before the hero is frozen or isInDialogue is raised, so there is nothing
  // to undo for them.
  if ((activated && !ActivableMoreThanOnce) || !activable) return;
  letHeroMove(false);
  // Later presses find playing set, keep the box they have and go straight on to the next line.
  if (!playing) {
    const Vec3 at = transform().position();
    SpawnParams sp;
    sp.position = Vec3{at.x + dialogueLocalPosition.x, at.y + dialogueLocalPosition.y, at.z};
    GameObject* o = world().instantiate(DialogueBox::kTemplate, sp);
    // The handle stays null if the template cannot be spawned. The talk still runs to its end,
    // because each use of the box checks it first.
    dialogueBox = o ? o->getComponent<DialogueBox>() : nullptr;
    if (DialogueBox* box = dialogueBox.get()) box->ChangeColor(TextBackgroundColor, TextColor);
    playing = true;
  }
  // Must be set before PlayNextDialogue, because NextLineCo gives up when talking_ is clear.
  talking_ = true;
  setInDialogue(true);
  PlayNextDialogue();
  isFinishedTalking = false;
}

void DialogueZone::PlayNextDialogue() { startSequence(NextLineCo()); }

bool DialogueZone::lineText(size_t i, std::string& out) {
  out = Dialogue[i];
  return true;
}

Sequence DialogueZone::NextLineCo() {
  if (!dialogueBox) co_await nextFrame();
  // The first line has no earlier line to fade out, so it appears without the transition wait.
  if (currentIndex > 0) {
    if (DialogueBox* box = dialogueBox.get()) box->FadeOut(FadeDuration);
    co_await seconds(TransitionTime);
  }
  if (!talking_) co_return;  // dropped meanwhile (game over, respawn)
  if (currentIndex >= 0 && static_cast<size_t>(currentIndex) < lineCount()) {
    std::string line;
    const bool ok = lineText(static_cast<size_t>(currentIndex), line);
    if (ok) {
      if (DialogueBox* box = dialogueBox.get()) {
        box->FadeIn(FadeDuration);
        box->ChangeText(line);
      }
    }
    // Counts up even when lineText refused the line, so a line that cannot be shown uses up one
    // press and does not stall the talk.
    ++currentIndex;
    co_return;
  }
  endTalk();
}

void DialogueZone::endTalk() {
  isFinishedTalking = true;
  currentIndex = 0;
  if (DialogueBox* box = dialogueBox.get()) world().destroy(&box->gameObject());
  dialogueBox = nullptr;
  activated = true;
  // Cleared before the setActive calls below: if they disable this component, onDisable calls
  // dropTalk, which must find no talk left to undo.
  talking_ = false;
  letHeroMove(true);
  setInDialogue(false);
  if (!manualDisableObj)
    if (Transform* parent = transform().parent()) parent->gameObject().setActive(false);
  if (ActivableMoreThanOnce) {
    activable = false;
    playing = false;
    Reactivate();
  } else if (!manualDisableObj) {
    gameObject().setActive(false);
  }
}

void DialogueZone::Reactivate() {
  if (gameObject().activeInHierarchy()) startSequence(ReactivateCo());
}

Sequence DialogueZone::ReactivateCo() {
  // The lock-out refuses presses twice: readyToTalk stops them in TriggerButtonAction, and
  // activable, cleared by endTalk, stops a direct StartDialogue.
  readyToTalk = false;
  co_await seconds(InactiveTime);
  playing = false;
  currentIndex = 0;
  // CanShowPrompt answers false while activable is off or playing is on, so both are reset before
  // ShowPrompt.
  activable = true;
  ShowPrompt();
  readyToTalk = true;
}

void DialogueZone::dropTalk() {
  // Without a talk of its own the zone touches nothing, so it cannot release a hero or lower a
  // flag that another zone's talk is holding.
  if (!talking_) return;
  talking_ = false;
  // Ends a NextLineCo that is still waiting between two lines. activated is left as it was, so a
  // single-use zone whose first talk was dropped can be used again.
  stopAllSequences();
  if (DialogueBox* box = dialogueBox.get()) world().destroy(&box->gameObject());
  dialogueBox = nullptr;
  playing = false;
  currentIndex = 0;
  activable = true;
  readyToTalk = true;
  letHeroMove(true);
  setInDialogue(false);
  if (gameObject().activeInHierarchy()) ShowPrompt();
}

// ---- TalkingGuySimple ----

void TalkingGuySimple::start() { manualDisableObj = true; }

bool TalkingGuySimple::facingRight() const { return transform().localScale().x >= 0; }

// Mirrors the object by the sign of its x scale, the same sign that facingRight reads.
void TalkingGuySimple::Flip() {
  Vec3 s = transform().localScale();
  s.x = -s.x;
  transform().setLocalScale(s);
}

bool TalkingGuySimple::lineText(size_t i, std::string& out) {
  const DialogueBox* box = dialogueBox.get();
  if (!box || !box->DialogueText) {
    log::error("DialogueBox or DialogueText is null");
    return false;
  }
  // The index is in range because NextLineCo checks it against lineCount, which this class takes
  // from localizationKeys and not from Dialogue.
  out = Localization::GetText(localizationKeys[i]);
  return true;
}

void TalkingGuySimple::update() {
  DialogueZone::update();
  // start sets manualDisableObj, so endTalk leaves this object on and the check can run after the
  // talk. Setting finishTalk keeps the speaker standing.
  if (!isFinishedTalking || finishTalk) return;
  GameManager* gm = GameManager::Instance.get();
  const fq::Player* p = gm ? gm->Player.get() : nullptr;
  if (!p) return;
  const float hx = p->transform().position().x, x = transform().position().x;
  // Facing right at x = 10, a hero at 9 changes nothing, while one at 10 or beyond switches the
  // speaker off.
  const bool inFront = facingRight() ? hx >= x : hx <= x;
  if (inFront) gameObject().setActive(false);
}

}  // namespace fq
