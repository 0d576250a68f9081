#pragma once
// AutoSpawn: puts copies of enemy templates into the level at its own position, one after another
// at random intervals, up to maxItemsSpawned. It starts by itself (autoSpawn) or when the hero
// walks into its AutoSpawnTrigger.
//
// Promises:
// - maxItemsSpawned is the number of spawns, whether the spawner started itself or was started by
//   its trigger (the counter is set before the first spawn, never after it).
// - An empty template list spawns nothing: a warning and the chain ends.
// - A chain whose interval ends while the level is not Playing (game over, a dialogue, a boss
//   introduction) waits until it is Playing again instead of dying for the rest of the scene.
// - Two chains (its own start and its trigger) share the one counter.
// - Disabling stops the chains and stores the counter under the root object's name.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"

namespace fq {

class AutoSpawn : public Component {
  FQ_COMPONENT(AutoSpawn, Component)
 public:
  bool spawnOrder = true;  // list order; false: a random template each time
  std::vector<TemplateRef> SpawnObjects;
  int maxItemsSpawned = 7;
  int counter = 0;
  bool autoSpawn = false;
  float TimeMin = 0;
  float TimeMax = 0;
  AudioClipRef spawnSound;
  float spawnSoundVolume = 0.5f;
  std::string objectID;  // runtime: the root object's name, the key of the stored counter

  // Starts a chain whose first interval is a random value in [TimeMin, TimeMax].
  void Play();

  void start() override;
  void onDisable() override;

 private:
  Sequence chain(float interval);
  bool spawnOne();
  bool created_ = false;
};

class AutoSpawnTrigger : public Component {
  FQ_COMPONENT(AutoSpawnTrigger, Component)
 public:
  Handle<AutoSpawn> autoSpawnOwner;
  bool isWorked = false;  // runtime: fired (once per scene)

  void onTriggerEnter(Collider2D& other) override;
};

}  // namespace fq
