/*
 * Builds the static shapes, plain bodies and hero that the mover and player tests run on. Moving
 * objects are assembled while inactive and activated once their components are set. Transforms are
 * then synced, so a test can cast rays or call Move without stepping the world first.
 */
#include "hero_scene.h"

namespace fq::test {

GameObject& HeroScene::box(Rect r, const char* layer, const char* tag) {
  Rect rects[] = {r};
  GameObject& o = physics.createStaticBoxes(layer, tag, rects, "Box");
  physics.syncTransforms();
  return o;
}

GameObject& HeroScene::polygon(std::initializer_list<Vec2> points, const char* layer) {
  std::vector<Vec2> pts(points);
  GameObject& o = physics.createStaticPolygon(layer, "Untagged", pts, "Polygon");
  physics.syncTransforms();
  return o;
}

Controller2D& HeroScene::body(Vec2 feet, Vec2 size, LayerMask mask, const char* layer, bool activate) {
  GameObject& o = world.createObject("Body", nullptr, false);
  o.setLayer(LayerMask::nameToLayer(layer));
  o.transform().setPosition(Vec2{feet.x, feet.y + size.y / 2});
  o.addComponent<BoxCollider2D>().size = size;
  Controller2D& c = o.addComponent<Controller2D>();
  c.collisionMask = mask;
  // An inactive body is returned without a transform sync; the caller adds its companions and then
  // activates it.
  if (!activate) return c;
  o.setActive(true);
  physics.syncTransforms();
  return c;
}

Player& HeroScene::hero(Vec2 feet) {
  GameObject& o = world.createObject("Hero", nullptr, false);
  o.setLayer(LayerMask::nameToLayer("Player"));
  // The hero's box is fixed at height 1, so its centre lies 0.5 above the feet.
  o.transform().setPosition(Vec2{feet.x, feet.y + 0.5f});
  o.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  o.addComponent<BoxCollider2D>().size = {0.6f, 1.0f};
  o.addComponent<Controller2D>().collisionMask = groundMask();
  Player& p = o.addComponent<Player>();
  o.setActive(true);
  p.isPlaying = true;
  physics.syncTransforms();
  return p;
}

// Read from the collider rather than the transform, so it holds for any box height.
float bottomOf(const Controller2D& c) { return c.colliderBounds().y; }
float leftOf(const Controller2D& c) { return c.colliderBounds().x; }

}  // namespace fq::test
