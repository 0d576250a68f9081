#pragma once
// Drawing in the world's frame: the render subsystem and the base of every renderer component.
//
// The subsystem owns the pictures (image store, sprite library, text cache) and the sorting-layer
// order, and in the world's draw step asks every live renderer (enabled, on an object active in
// the hierarchy) to add its items, sorts them, adds the screen layers (UI) and hands both lists to
// the device. Without a device (headless simulation) it still builds the lists, so what would be
// drawn can be asserted. Renderers register when they become live and leave when they stop, so
// the draw step touches only what is visible and does no lookups by type.
//
// Draw order is sorting layer, then order in layer, then the renderer's draw sequence: the order
// in which renderers first became live, which is creation order for objects that start active.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_store.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_distortion.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"

namespace fq {

class RenderSystem;
class Camera;

class Renderer2D : public Component {
  FQ_COMPONENT(Renderer2D, Component)
 public:
  const std::string& sortingLayer() const { return sortingLayerName; }
  void setSortingLayer(std::string name) { sortingLayerName = std::move(name); }
  int orderInLayer() const { return sortingOrder; }
  void setOrderInLayer(int order) { sortingOrder = order; }
  uint32_t drawSequence() const { return drawSequence_; }

  // Adds this renderer's items for the frame.
  virtual void collect(DrawList& list, RenderSystem& rs) = 0;

  void onEnable() override;
  void onDisable() override;

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  SortKey sortKey(RenderSystem& rs);
  RenderSystem* renderSystem() const;

 private:
  friend class RenderSystem;
  std::string resolvedLayer_;
  const SortingLayers* resolvedIn_ = nullptr;
  int layerIndex_ = 0;
  uint32_t drawSequence_ = 0;
  size_t registryIndex_ = SIZE_MAX;
};

// Something that draws in screen pixels after the world (the UI canvas, developer overlays).
class ScreenLayer {
 public:
  // Leaves the render subsystem it was added to, whichever of the two goes first.
  virtual ~ScreenLayer();
  virtual void collectScreen(DrawList& list, RenderSystem& rs) = 0;
  // Items that belong in the world (world-space canvases), added before the world list is sorted.
  virtual void collectWorld(DrawList& /*list*/, RenderSystem& /*rs*/) {}

 private:
  friend class RenderSystem;
  RenderSystem* attachedTo_ = nullptr;
};

class RenderSystem final : public Subsystem {
 public:
  explicit RenderSystem(RenderDevice* device = nullptr);
  ~RenderSystem() override;

  // Also sets the SVG raster density to the device's target at orthographic size 5, so sprites
  // are drawn 1:1 on the internal target at the default zoom.
  void setDevice(RenderDevice* device);
  RenderDevice* device() const { return device_; }

  ImageStore& images() { return images_; }
  SpriteLibrary& sprites() { return sprites_; }
  TextCache& text() { return text_; }
  SortingLayers& sortingLayers() { return layers_; }

  void draw(World& world) override;
  // Whether the coming frames' draw steps build and draw anything. A window that steps several
  // frames to catch up shows only the last: it switches drawing off for the others. The world's
  // logic never reads what was drawn, so the frames run the same either way.
  void setDrawing(bool on) { drawing_ = on; }
  bool drawing() const { return drawing_; }
  // The draw step without the device: fills and sorts the lists.
  void buildFrame(World& world);
  // Draws the lists last built into another device (a screenshot canvas), with this frame's view.
  void renderTo(RenderDevice& device) const;
  const DrawList& worldList() const { return worldList_; }
  const DrawList& screenList() const { return screenList_; }

  // The main camera: the first live camera tagged "MainCamera", else the first live camera.
  Camera* mainCamera() const;
  // The view drawn this frame, at the target's pixel size.
  CameraView currentView() const;
  Color clearColor = Color::black();
  // The earthquake post-pass: waves added during a frame are drawn with it.
  ScreenDistortion distortion;

  int targetWidth() const { return device_ ? device_->targetWidth() : 640; }
  int targetHeight() const { return device_ ? device_->targetHeight() : 360; }
  int outputWidth() const { return device_ ? device_->outputWidth() : 640; }
  int outputHeight() const { return device_ ? device_->outputHeight() : 360; }

  void addScreenLayer(ScreenLayer* layer);
  void removeScreenLayer(ScreenLayer* layer);

  // Registration (used by Renderer2D and Camera as they become live or stop).
  void registerRenderer(Renderer2D& r);
  void unregisterRenderer(Renderer2D& r);
  void registerCamera(Camera& c);
  void unregisterCamera(Camera& c);
  size_t liveRenderers() const { return renderers_.size(); }
  uint32_t nextSequence() { return ++sequence_; }

 private:
  RenderDevice* device_;
  ImageStore images_;
  SpriteLibrary sprites_{images_};
  TextCache text_{images_};
  SortingLayers layers_;
  std::vector<Renderer2D*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<ScreenLayer*> screenLayers_;
  DrawList worldList_, screenList_;
  uint32_t sequence_ = 0;
  bool drawing_ = true;
};

// The world's render subsystem, or null when the world draws nothing.
RenderSystem* renderSystemOf(const World& world);

}  // namespace fq
