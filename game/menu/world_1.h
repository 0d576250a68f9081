#pragma once
// World_1: the level select's pages as one strip that slides sideways, one page per `step`
// interface units, behind a short fade of the black screen. Next on the last page wraps to the
// first and Pre on the first wraps to the last; presses while the strip is sliding are ignored.
//
// Only the page in view takes arrows and the D-pad: the strip's other pages (children of
// `BlockLevel` with a canvas group) are made non-interactable, and when the page changes the
// first open level button of the new page is selected.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fq {

class UiRect;
class UiText;

class World_1 final : public Component {
  FQ_COMPONENT(World_1, Component)
 public:
  Handle<UiRect> BlockLevel;
  int howManyBlocks = 3;
  float step = 720;
  bool sliding = false;
  float smooth = 10;
  float newPosX = 0;
  AudioClipRef music;
  Handle<UiText> pageText;  // "2 / 3" (optional)

  void Next();
  void Pre();
  void Show();
  void UnlockAllLevels();

  // 0-based page that newPosX aims at.
  int CurrentPage() const;

  void onEnable() override;
  void update() override;

 private:
  void BeginSlide();
  void ApplyPageFocus();
};

}  // namespace fq
