#pragma once
// Backdrops that move their pictures rather than themselves, through an image layer's texture
// offset (engine/render/image_layer_renderer.h).
//
// - BackGroundController / BackGroundControllerX: up to three layers whose pictures scroll by a
//   fraction of the camera's travel since the start (x only; each layer keeps its y offset).
//   The X kind can step in the physics step instead of every frame.
// - WaterScrollingEffect: the picture of its own layer drifts sideways with game time (water).
//   On a template's layer with no box of its own, the layer fills its object's trigger box, so a
//   pool drawn as a rectangle in the level editor drifts over exactly that rectangle.
// - Scroller: a picture that scrolls endlessly by (x, y) per second (a sky's clouds, a menu's
//   backdrop).
// - BlurBackgroundX: a blurred overlay that replaces the backdrop on request, behind the play or
//   over it.
//
// Level data cannot point an object at an image layer, so layers are named: "Background": "Sky"
// is the map's image layer "Sky" (a template's own child path works too). A name that matches
// nothing is reported once and that slot does nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/game_types.h"

namespace fq {

class ImageLayerRenderer;
class SpriteRenderer;

// The image layer called `name`: a scene object of that name with an image layer renderer, or
// else a child of `near` at that path. Null (and one warning naming `who`) when there is none.
ImageLayerRenderer* findImageLayer(World& world, GameObject& near, const std::string& name, const char* who);

class BackGroundController : public Component {
  FQ_COMPONENT(BackGroundController, Component)
 public:
  std::string Background, Midground, Forceground;  // layer names; each optional
  float speedBG = 0, speedMG = 0, speedFG = 0;     // picture widths per unit of camera travel
  Handle<GameObject> target;                       // the main camera when left empty
  float startPosX = 0;

  void start() override;
  void update() override { step(); }

 protected:
  void takeLayers(const char* who);
  void step();
  Handle<ImageLayerRenderer> layers_[3];
};

class BackGroundControllerX : public BackGroundController {
  FQ_COMPONENT(BackGroundControllerX, BackGroundController)
 public:
  enum class Follow { FixedUpdate = 0, Update = 1 };
  Follow timeBase = Follow::FixedUpdate;

  void start() override;
  void update() override;
  void fixedUpdate() override;
};

class WaterScrollingEffect : public Component {
  FQ_COMPONENT(WaterScrollingEffect, Component)
 public:
  float speed = 0;  // picture widths per second
  Handle<ImageLayerRenderer> water;

  void start() override;
  void update() override;

 private:
  double startTime_ = 0;
};

class Scroller : public Component {
  FQ_COMPONENT(Scroller, Component)
 public:
  std::string img;  // the layer; its own when empty
  float x = 0, y = 0;

  void start() override;
  void update() override;

 private:
  Handle<ImageLayerRenderer> layer_;
};

class BlurBackgroundX : public Component, public IListener {
  FQ_COMPONENT(BlurBackgroundX, Component)
 public:
  Handle<SpriteRenderer> sprite;  // the blur overlay
  // Where the overlay draws while it is turned on over the play (the view of a second camera
  // drawn over the main one); otherwise it keeps its own place behind the play.
  std::string frontSortingLayer = "Front";
  int frontOrder = 500;
  std::string backgroundName = "Background";  // the backdrop hidden while the overlay shows
  Handle<GameObject> backgroundObj;
  // A hero who dies with the overlay on comes back where it was never turned on: the shipped
  // overlay turns itself off then (the class default keeps it as it was).
  bool turnOffOnRespawn = false;
  void IOnRespawn() override {
    if (turnOffOnRespawn) TurnOff();
  }

  void start() override;
  void TurnOn(bool beforePlayer);
  void TurnOff();
  void ChangeColor(Color color, float speed);
  // For scene events, which carry one argument: the colour's channels are fields.
  Color eventColor = Color::white();
  void ChangeColorOver(float speed) { ChangeColor(eventColor, speed); }
  bool isOn() const { return on_; }

 private:
  Sequence FadeColor(Color to, float duration);
  std::string backLayer_;
  int backOrder_ = 0;
  SequenceId fade_{};
  bool on_ = false;
};

}  // namespace fq
