/*
 * Gives level objects null-tolerant access to the GameManager singleton, to effect templates and
 * to animator parameters. The manager is looked up afresh on every call, so no pointer to it is
 * kept here, and a missing one leads to a default, a null or no action.
 */
#include "game/level_objects/kit_common.h"

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "game/flow/game_manager.h"
#include "game/player/player.h"

namespace fq::kit {

GameState state() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->State : GameState::Playing;
}

bool playing() { return state() == GameState::Playing; }

Player* hero() {
  GameManager* gm = GameManager::Instance.get();
  return gm ? gm->Player.get() : nullptr;
}

GameObject* heroObject() {
  Player* p = hero();
  return p ? &p->gameObject() : nullptr;
}

Player* heroOf(const Collider2D& other) { return other.gameObject().getComponent<Player>(); }

GameObject* spawn(World& w, const TemplateRef& effect, Vec3 at, float rotation) {
  if (effect.empty()) return nullptr;
  SpawnParams sp;
  sp.position = at;
  sp.rotation = rotation;
  return w.instantiate(effect.name, sp);
}

namespace {
// Needs an animator, a controller on it and a parameter of that name; index 0 is a valid
// parameter, so only negative results count as missing.
bool has(Animator* a, std::string_view name) {
  return a && a->controller() && a->controller()->parameterIndex(name) >= 0;
}
}  // namespace

void animTrigger(Animator* a, std::string_view name) {
  if (has(a, name)) a->setTrigger(name);
}

void animBool(Animator* a, std::string_view name, bool v) {
  if (has(a, name)) a->setBool(name, v);
}

void addListener(IListener* l) {
  if (GameManager* gm = GameManager::Instance.get()) gm->AddListener(l);
}

void removeListener(IListener* l) {
  if (GameManager* gm = GameManager::Instance.get()) gm->RemoveListener(l);
}

}  // namespace fq::kit
