/*
 * Spawns templates from a looping sequence: start or the trigger calls Play, Play launches chain,
 * and chain alternates spawnOne with a random wait. The chains share counter, so the limit holds
 * for all of them together. AutoSpawnTrigger passes the hero's first entry on to its owner's Play
 * and then ignores later ones.
 */
#include "game/enemies/auto_spawn.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/flow/sound_manager.h"
#include "game/persistence/global_value.h"
#include "game/player/player.h"

namespace fq {

FQ_REGISTER(AutoSpawn) {
  b.field("spawnOrder", &AutoSpawn::spawnOrder);
  b.field("SpawnObjects", &AutoSpawn::SpawnObjects);
  b.field("maxItemsSpawned", &AutoSpawn::maxItemsSpawned);
  b.field("autoSpawn", &AutoSpawn::autoSpawn);
  b.field("TimeMin", &AutoSpawn::TimeMin);
  b.field("TimeMax", &AutoSpawn::TimeMax);
  b.field("spawnSound", &AutoSpawn::spawnSound);
  b.field("spawnSoundVolume", &AutoSpawn::spawnSoundVolume);
  b.method("Play", &AutoSpawn::Play);
}

FQ_REGISTER(AutoSpawnTrigger) { b.field("autoSpawnOwner", &AutoSpawnTrigger::autoSpawnOwner); }

void AutoSpawn::start() {
  objectID = gameObject().root()->name();
  counter = 0;
  created_ = true;
  if (autoSpawn) Play();
}

void AutoSpawn::Play() {
  if (!gameObject().activeInHierarchy()) return;
  // Each call adds another chain and leaves the running ones alone.
  startSequence(chain(world().random().range(TimeMin, TimeMax)));
}

bool AutoSpawn::spawnOne() {
  if (SpawnObjects.empty()) {
    log::warning("AutoSpawn \"{}\": nothing to spawn, the list of templates is empty", name());
    return false;
  }
  const size_t n = SpawnObjects.size();
  // In list order the index wraps round: with 3 templates, a counter of 4 picks 4 % 3 = 1, the
  // second one.
  const size_t pick = spawnOrder ? size_t(counter) % n : size_t(world().random().range(0, int(n)));
  SpawnParams sp;
  sp.position = transform().position();
  sp.rotation = 0;
  std::string err;
  if (!world().instantiate(SpawnObjects[pick].name, sp, &err))
    log::warning("AutoSpawn \"{}\": cannot spawn {}: {}", name(), SpawnObjects[pick].name, err);
  // Counted even when instantiate failed, so a template that cannot be spawned uses up its turn
  // and the chain still reaches its limit.
  counter += 1;
  SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
  return true;
}

Sequence AutoSpawn::chain(float interval) {
  for (;;) {
    // Tested before the spawn too: a limit of 0 or less spawns nothing, and another chain may have
    // reached the limit during the wait for Playing.
    if (counter >= maxItemsSpawned) co_return;
    if (!spawnOne()) co_return;
    // A zero interval spawns once a frame, never several in one.
    if (interval > 0)
      co_await seconds(interval);
    else
      co_await nextFrame();
    // Ends a finished chain before the wait for Playing, which it no longer needs.
    if (maxItemsSpawned <= 0 || counter >= maxItemsSpawned) co_return;
    co_await until([] {
      const GameManager* gm = GameManager::Instance.get();
      return !gm || gm->State == GameState::Playing;
    });
    interval = world().random().range(TimeMin, TimeMax);
  }
}

void AutoSpawn::onDisable() {
  stopAllSequences();
  // objectID is filled in by start, so a spawner disabled before that passes an empty name.
  GlobalValue::AutoSpawnStore(created_ ? objectID : std::string_view{}, counter);
}

void AutoSpawnTrigger::onTriggerEnter(Collider2D& other) {
  if (isWorked) return;
  const GameManager* gm = GameManager::Instance.get();
  const Player* hero = gm ? gm->Player.get() : nullptr;
  // The hero's own object only: a child collider of the hero (its feet, a shield) does not count.
  if (!hero || &other.gameObject() != &hero->gameObject()) return;
  AutoSpawn* owner = autoSpawnOwner.get();
  if (!owner) return;
  owner->Play();
  // Set after the checks, so another collider or an unset owner does not use up the trigger.
  isWorked = true;
}

}  // namespace fq
