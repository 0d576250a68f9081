#pragma once
// Scene changes as the menus make them: by name, never to a scene that is not there, never while
// another change is on its way, and with the loading bar's progress.
//
// What it promises:
// - SceneExists: the name is in the build list (or registered by path) and its file, if it has one,
//   is on disk. A missing scene is logged as an error by the loaders below, and nothing changes.
// - StartSceneLoad / LoadSceneAtOnce: ignored (false) while a scene change is already pending, so a
//   double tap on "next" loads one scene, once.
// - LoadingProgress: the engine's 0..0.9 load progress shown as 0..1 (0.9 is "100%").
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace fq {

class World;
class AsyncSceneLoad;
class UiSlider;
class UiText;

bool SceneExists(World& world, std::string_view name);

// Starts an asynchronous load; null when the scene is missing or a change is already pending.
std::shared_ptr<AsyncSceneLoad> StartSceneLoad(World& world, std::string_view name);
// The deferred (end of frame) load, with the same checks. True when it was accepted.
bool LoadSceneAtOnce(World& world, std::string_view name);

// p = engine progress / 0.9 clamped to [0, 1].
float LoadingProgress(float engineProgress);
// The percentage text: p × 100 in the shortest float form, then "%" ("0%", "50%", "100%").
std::string ProgressText(float p);
// Writes p into the slider's value and the text, either of which may be absent.
void ShowLoadingProgress(float p, UiSlider* slider, UiText* text);

// Each frame until the load is done: progress into the slider and the text (checked first right
// after the call). Await it from a component's sequence; it returns at once for a null load.
Sequence FollowSceneLoad(std::shared_ptr<AsyncSceneLoad> op, Handle<UiSlider> slider, Handle<UiText> text);

}  // namespace fq
