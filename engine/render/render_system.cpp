/*
 * Gathers one frame's draw items from the registered renderers and screen layers, sorts them and
 * hands them to a device. Renderers enter and leave the registry as they are enabled and disabled.
 * draw runs the sequence: buildFrame fills the world and screen lists, then renderTo passes
 * pointers to them along with the camera's view. Without a device the lists are still built.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace fq {

FQ_REGISTER(Renderer2D) {
  b.field("sortingLayer", &Renderer2D::sortingLayerName);
  b.field("orderInLayer", &Renderer2D::sortingOrder);
}

RenderSystem* renderSystemOf(const World& world) { return world.subsystem<RenderSystem>(); }

RenderSystem* Renderer2D::renderSystem() const { return renderSystemOf(world()); }

void Renderer2D::onEnable() {
  if (RenderSystem* rs = renderSystem()) rs->registerRenderer(*this);
}

void Renderer2D::onDisable() {
  if (RenderSystem* rs = renderSystem()) rs->unregisterRenderer(*this);
}

// The layer name is looked up again only when it changes or another system's layer table is in
// use, which spares a lookup per renderer per frame.
SortKey Renderer2D::sortKey(RenderSystem& rs) {
  const SortingLayers& layers = rs.sortingLayers();
  if (resolvedIn_ != &layers || resolvedLayer_ != sortingLayerName) {
    layerIndex_ = layers.index(sortingLayerName);
    resolvedLayer_ = sortingLayerName;
    resolvedIn_ = &layers;
  }
  return {layerIndex_, sortingOrder, drawSequence_};
}

// ------------------------------------------------------------------------------------------------

RenderSystem::RenderSystem(RenderDevice* device) : device_(device) {
  std::string project = (contentRoot() / "project.json").string();
  std::error_code ec;
  if (std::filesystem::exists(project, ec)) layers_.loadProject(project);
  // 360 pixels over a view 2 * 5 units high gives 36 pixels per unit; setDevice applies the same
  // division by 10 to its device's target height.
  sprites_.setRasterPixelsPerUnit(36);  // the 640x360 target at orthographic size 5
  worldList_.reserve(4096, 4096);
  screenList_.reserve(1024, 1024);
  renderers_.reserve(1024);
}

RenderSystem::~RenderSystem() {
  // Renderers and layers that outlive the system must not call back into it.
  for (Renderer2D* r : renderers_) r->registryIndex_ = SIZE_MAX;
  for (ScreenLayer* l : screenLayers_) l->attachedTo_ = nullptr;
}

ScreenLayer::~ScreenLayer() {
  if (attachedTo_) attachedTo_->removeScreenLayer(this);
}

void RenderSystem::setDevice(RenderDevice* device) {
  device_ = device;
  if (device_ && device_->targetHeight() > 0) sprites_.setRasterPixelsPerUnit(float(device_->targetHeight()) / 10.0f);
}

void RenderSystem::registerRenderer(Renderer2D& r) {
  if (r.registryIndex_ != SIZE_MAX) return;
  // Numbered on first registration only, so disabling and enabling a renderer keeps its place
  // among equal layers and orders.
  if (r.drawSequence_ == 0) r.drawSequence_ = nextSequence();
  r.registryIndex_ = renderers_.size();
  renderers_.push_back(&r);
}

void RenderSystem::unregisterRenderer(Renderer2D& r) {
  size_t i = r.registryIndex_;
  if (i == SIZE_MAX || i >= renderers_.size() || renderers_[i] != &r) return;
  // Swap-remove: the draw order comes from the sort keys, not from this list.
  renderers_[i] = renderers_.back();
  renderers_[i]->registryIndex_ = i;
  renderers_.pop_back();
  // Must come last: when r is itself the final entry, the swap above has just written i back into
  // its index.
  r.registryIndex_ = SIZE_MAX;
}

void RenderSystem::registerCamera(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderSystem::unregisterCamera(Camera& c) {
  // Keeps the remaining cameras in registration order, which mainCamera relies on when it picks
  // the first.
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}

// A layer belongs to one system at a time, so adding it here detaches it from its previous one.
// Ownership stays with the caller; the layer's destructor removes it from the list.
void RenderSystem::addScreenLayer(ScreenLayer* layer) {
  if (!layer || layer->attachedTo_ == this) return;
  if (layer->attachedTo_) layer->attachedTo_->removeScreenLayer(layer);
  layer->attachedTo_ = this;
  screenLayers_.push_back(layer);
}

void RenderSystem::removeScreenLayer(ScreenLayer* layer) {
  if (!layer || layer->attachedTo_ != this) return;
  layer->attachedTo_ = nullptr;
  screenLayers_.erase(std::remove(screenLayers_.begin(), screenLayers_.end(), layer), screenLayers_.end());
}

// The first registered camera tagged MainCamera wins, otherwise the first registered one; null
// when there are none.
Camera* RenderSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return cameras_.empty() ? nullptr : cameras_.front();
}

CameraView RenderSystem::currentView() const {
  if (Camera* c = mainCamera()) return c->view(targetWidth(), targetHeight());
  CameraView v;
  v.pixelWidth = targetWidth();
  v.pixelHeight = targetHeight();
  return v;
}

void RenderSystem::buildFrame(World&) {
  distortion.latch();
  worldList_.clear();
  screenList_.clear();
  // Collecting must not register or unregister renderers, as that would change the vector being
  // walked.
  for (Renderer2D* r : renderers_) r->collect(worldList_, *this);
  for (ScreenLayer* l : screenLayers_) l->collectWorld(worldList_, *this);
  // Sorted only after both renderers and screen layers have added world items, so the two
  // interleave by sort key.
  worldList_.sort();
  for (ScreenLayer* l : screenLayers_) l->collectScreen(screenList_, *this);
  screenList_.sort();
}

void RenderSystem::renderTo(RenderDevice& device) const {
  FrameDesc f;
  Camera* cam = mainCamera();
  // The view is computed for this device's target size, which may differ from that of the system's
  // own device.
  f.camera = cam ? cam->view(device.targetWidth(), device.targetHeight()) : currentView();
  f.clearColor = cam ? cam->backgroundColor : clearColor;
  f.world = &worldList_;
  f.screen = &screenList_;
  f.worldPixelsPerUnit = sprites_.rasterPixelsPerUnit();
  f.distortion = &distortion;
  device.renderFrame(f);
}

void RenderSystem::draw(World& world) {
  if (!drawing_) {
    // An undrawn frame's waves are dropped as a drawn frame's would be, not summed into the next.
    distortion.latch();
    return;
  }
  buildFrame(world);
  if (device_) renderTo(*device_);
  text_.endFrame();
}

}  // namespace fq
