#include <cmath>

#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/level_build.h"

namespace fq {

namespace {

PhysicsWorld* physicsOf(GameObject& o, std::string& error) {
  PhysicsWorld* pw = PhysicsWorld::of(o.world());
  if (!pw) error = "the world has no physics to hold the level's colliders";
  return pw;
}

}  // namespace

LevelBuildHooks physicsLevelHooks() {
  LevelBuildHooks h;
  h.tileColliders = [](GameObject& holder, const TileColliders& tc, std::string& error) {
    PhysicsWorld* pw = physicsOf(holder, error);
    if (pw) pw->createStaticBoxes(tc.physicsLayer, tc.tag, tc.rects, "Colliders", &holder);
    return pw != nullptr;
  };
  // Loops become closed chains rather than solid polygons: any simple outline works, concave or
  // not, and the movers' rays start outside the ground anyway.
  h.staticShape = [](GameObject& holder, const StaticShape& s, std::string& error) {
    PhysicsWorld* pw = physicsOf(holder, error);
    if (pw)
      pw->createStaticChain(s.physicsLayer, s.tag, s.points, s.kind == StaticShape::Kind::Loop, "Collider", &holder);
    return pw != nullptr;
  };
  // A zone drawn as a rectangle gets the rectangle: only trigger boxes on the template's root are
  // resized, so a solid object keeps the collider its template was made with.
  h.placed = [](GameObject& spawned, const PlacedObject& p, std::string& error) {
    if (p.shape == PlacedObject::Shape::Point || p.size.x <= 0 || p.size.y <= 0) return true;
    auto* box = spawned.getComponent<BoxCollider2D>();
    if (!box || !box->isTrigger) return true;
    Vec3 s = spawned.transform().lossyScale();
    if (std::fabs(s.x) < kEpsilon || std::fabs(s.y) < kEpsilon) {
      error = "cannot size the trigger of an object with zero scale";
      return false;
    }
    box->setSize({p.size.x / std::fabs(s.x), p.size.y / std::fabs(s.y)});
    return true;
  };
  return h;
}

}  // namespace fq
