#pragma once
// The UI: canvases of anchored rectangles with images, texts and selectables (buttons, sliders,
// input fields), routed pointers, and keyboard/gamepad navigation.
//
// What it promises:
// - Layout: a screen-space canvas has a reference resolution (1280x720) scaled to the window by
//   matching its width, its height or a blend (matchWidthOrHeight 0..1). Every UI object carries a
//   UiRect: anchors (0..1 of the parent rectangle, (0,0) bottom-left), a pivot, and offsets of its
//   corners from the anchors, in canvas units. Objects without one fill their parent.
// - Drawing: canvases draw after the world in window pixels (crisp text), in sortOrder, children
//   over parents, later siblings over earlier ones. A world-space canvas draws into the world
//   instead (floating texts), sorted like a sprite.
// - Pointers: each pointer of the input (mouse and fingers, several at once) hits the topmost
//   element that is a raycast target under a group that blocks raycasts; what it hits blocks
//   everything below. A press goes to the selectable at or above the hit; the release goes to the
//   one that was pressed, and a click fires only if the pointer is released over it. Disabled or
//   group-non-interactable selectables take no press. Components on the hit object also receive
//   onPointerDown/Up/Click.
// - Navigation: arrows, the D-pad and the left stick move the selection between interactable
//   selectables (explicit neighbours first, else the nearest in that direction); Return, Space or
//   gamepad A submit the selected one.
// - Text entry: the focused input field takes text through insertText() (the app forwards SDL
//   text input events); Backspace deletes a whole character; Return ends the edit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace fq {

// What pointer handlers receive.
struct PointerEvent {
  int64_t pointerId = 0;
  Vec2 position;       // window pixels, y down
  Vec2 pressPosition;  // where this pointer went down
  bool isMouse = false;
};

class Canvas;
class UiSelectable;
class UiGraphic;
class UiInputField;

class UiRect final : public Component {
  FQ_COMPONENT(UiRect, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offsetMin{-50, -50};
  Vec2 offsetMax{50, 50};

  // Helpers in the familiar form: the pivot's offset from the anchors' reference point, and the
  // size beyond the anchors' span.
  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);
  Vec2 sizeDelta() const { return offsetMax - offsetMin; }
  void setSizeDelta(Vec2 size);
  void stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = offsetMax = {0, 0};
  }

  // The rectangle from the last layout: canvas units (y up) and window pixels (top-left, y down).
  Rect canvasRect() const { return canvasRect_; }
  Rect screenRect() const { return screenRect_; }
  // Places this rectangle inside a parent rectangle (canvas units).
  Rect layoutIn(const Rect& parent) const;

 private:
  friend class UiSystem;
  Rect canvasRect_;
  Rect screenRect_;
};

class UiCanvasGroup final : public Component {
  FQ_COMPONENT(UiCanvasGroup, Component)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

enum class CanvasRenderMode : uint8_t { ScreenSpace, WorldSpace };

class Canvas final : public Component {
  FQ_COMPONENT(Canvas, Component)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;  // 0 matches width, 1 height
  int sortOrder = 0;
  // World space: the canvas's size in canvas units, how big a canvas unit is in the world, and
  // the sorting of its drawing among sprites.
  Vec2 worldSize{200, 100};
  float worldUnitsPerCanvasUnit = 0.01f;
  std::string sortingLayer = "Default";
  int orderInLayer = 0;

  // Canvas units to window pixels for a window of this size (screen space).
  float scaleFactorFor(Vec2 screen) const;
  float scaleFactor() const { return scale_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class UiSystem;
  float scale_ = 1;
  uint32_t sequence_ = 0;
};

class UiSystem final : public Subsystem, public ScreenLayer {
 public:
  UiSystem() = default;
  ~UiSystem() override;

  // Where pointers and keys come from; null reads nothing.
  void setInput(const Input* input) { input_ = input; }
  // The window's pixel size; unset, it follows the render device's output (1280x720 without one).
  void setScreenSize(Vec2 size) { screenOverride_ = size; }
  Vec2 screenSize(const World& world) const;

  // Step 1 of the frame (after the input is sampled): lay out, route pointers, navigate.
  void frameBegin(World& world) override;
  // The same, callable on its own (tests, tools).
  void layout(World& world);
  void routePointers(World& world);
  void navigate(World& world);

  // Text typed into the focused input field (UTF-8), forwarded from the platform's text events.
  void insertText(std::string_view utf8);
  UiInputField* focusedInput() const { return focused_.get(); }
  bool wantsTextInput() const { return focused_.get() != nullptr; }
  void focus(UiInputField* field);

  UiSelectable* selected() const { return selected_.get(); }
  void select(UiSelectable* s);
  // The topmost raycast target under a point (window pixels), or null.
  UiRect* raycast(Vec2 screenPoint) const;

  void collectScreen(DrawList& list, RenderSystem& rs) override;
  void collectWorld(DrawList& list, RenderSystem& rs) override;

  void registerCanvas(Canvas& c);
  void unregisterCanvas(Canvas& c);
  void attachToRenderer(RenderSystem& rs);

  struct Node {
    UiRect* rect = nullptr;  // null for an object without one
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiGraphic* graphic = nullptr;
    UiSelectable* selectable = nullptr;
    Rect canvasRect;  // canvas units (y up)
    Rect screen;      // window pixels (top-left, y down)
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    int parent = -1;  // index of the parent node
  };
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  struct PointerState {
    int64_t id = 0;
    Handle<UiSelectable> pressed;
    Handle<GameObject> pressedObject;
    Handle<UiSelectable> hovered;
    Vec2 pressPosition;
    bool live = false;
  };
  void layoutCanvas(Canvas& c, Vec2 screen);
  void layoutTree(GameObject& o, int parentNode, float parentAlpha, bool interactable, bool blocks, Canvas& canvas,
                  float scale, float screenH);
  int raycastNode(Vec2 screenPoint) const;
  UiSelectable* selectableAt(int node) const;
  void drawCanvas(Canvas& c, DrawList& list, RenderSystem& rs);
  void sortCanvases();
  PointerState& stateFor(int64_t id);
  UiSelectable* findNeighbour(UiSelectable& from, Vec2 dir) const;
  void sendPointer(GameObject* o, void (Component::*hook)(const PointerEvent&), const PointerEvent& e);

  const Input* input_ = nullptr;
  std::optional<Vec2> screenOverride_;
  std::vector<Canvas*> canvases_;
  std::vector<Node> nodes_;
  std::vector<std::pair<Canvas*, std::pair<int, int>>> canvasNodes_;  // node range of each canvas
  std::vector<PointerState> pointers_;
  Handle<UiSelectable> mouseHover_;  // under the mouse while no button is held
  Handle<UiSelectable> selected_;
  Handle<UiInputField> focused_;
  float stickLatch_[2] = {0, 0};
  uint32_t canvasSequence_ = 0;
  friend class Canvas;
};

UiSystem* uiSystemOf(const World& world);

}  // namespace fq
