#pragma once
// Helpers the level maker's kit shares: the level's state and hero as the objects see them, spawning
// an optional effect, and the "is this the hero" test of trigger contacts.
//
// Without a game manager (a bare test scene) the state counts as Playing and there is no hero.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/templates.h"
#include "game/core/game_types.h"

namespace fq {

class Animator;
class Collider2D;
class Component;
class GameObject;
class Player;
class World;

namespace kit {

GameState state();
bool playing();
Player* hero();
GameObject* heroObject();
// The hero when the collider belongs to the hero's own object (not a child such as a sword).
Player* heroOf(const Collider2D& other);
// Spawns `effect` (if set) at `at` with the rotation given; null when unset or broken.
GameObject* spawn(World& w, const TemplateRef& effect, Vec3 at, float rotation = 0);
// Animation parameters that the controller lacks are skipped silently (art without that clip).
void animTrigger(Animator* a, std::string_view name);
void animBool(Animator* a, std::string_view name, bool v);
void addListener(IListener* l);
void removeListener(IListener* l);

}  // namespace kit
}  // namespace fq
