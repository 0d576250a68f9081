#pragma once
// UI elements on UiRect objects: images (sprite or colour, with horizontal and radial fill),
// texts, and the selectables (button, slider, input field) with their tints and events.
#include <string>

#include "engine/core/events.h"
#include "engine/render/sprite_field.h"
#include "engine/render/text.h"
#include "engine/ui/ui_system.h"

namespace fq {

// How a graphic draws itself, whatever the canvas: rectangles and points are in canvas units
// (y up) and `map` takes them to the list's space (window pixels or world units).
struct UiDrawArgs {
  DrawList& list;
  RenderSystem& rs;
  Rect rect;        // the element, canvas units
  float alpha = 1;  // canvas groups' product
  SortKey key;
  bool world = false;
  float pixelsPerCanvasUnit = 1;  // for text rasterisation
  // screen: px = (u.x * s, screenH - u.y * s); world: w = origin + u * s
  float scale = 1;
  float screenHeight = 0;
  Vec2 worldOrigin;

  Vec2 map(Vec2 u) const {
    return world ? Vec2{worldOrigin.x + u.x * scale, worldOrigin.y + u.y * scale}
                 : Vec2{u.x * scale, screenHeight - u.y * scale};
  }
  void addRect(Rect canvasRect, ImageId image, Rect texRect, Color color) const;
};

class UiGraphic : public Component {
  FQ_COMPONENT(UiGraphic, Component)
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  virtual void drawUi(const UiDrawArgs& args) = 0;
  // The selectable's state colour, multiplied in when drawn.
  Color tint() const { return tint_; }

 private:
  friend class UiSystem;
  Color tint_ = Color::white();
};

enum class FillMethod : uint8_t { None, Horizontal, Radial360 };

class UiImage final : public UiGraphic {
  FQ_COMPONENT(UiImage, UiGraphic)
 public:
  SpriteDesc sprite;  // empty: a plain colour rectangle
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;        // 0..1
  bool fillFromRight = false;  // horizontal: fill from the right edge
  bool clockwise = true;       // radial: from 12 o'clock

  void drawUi(const UiDrawArgs& args) override;

 private:
  Sprite loaded_;
  SpriteDesc loadedDesc_;
  bool haveLoaded_ = false;
};

class UiText final : public UiGraphic {
  FQ_COMPONENT(UiText, UiGraphic)
 public:
  std::string text;
  float fontSize = 32;  // canvas units
  bool bold = false;
  TextAlign alignment = TextAlign::Left;
  bool wrap = false;  // break lines at the rectangle's width

  UiText() { raycastTarget = false; }
  void setText(std::string t) { text = std::move(t); }
  void drawUi(const UiDrawArgs& args) override;

  // Where the glyphs went the last time a screen canvas drew this text (window pixels, top-left,
  // y down) and in which frame: what tests compare screenshots against.
  Rect drawnScreenRect() const { return drawnRect_; }
  int64_t drawnFrame() const { return drawnFrame_; }

 private:
  Rect drawnRect_{};
  int64_t drawnFrame_ = -1;
};

enum class SelectableState : uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

class UiSelectable : public Component {
  FQ_COMPONENT(UiSelectable, Component)
 public:
  bool interactable = true;
  // False: pointers still press it, but arrows, the D-pad and the stick never select it (in-play
  // buttons that Space or gamepad A must not click behind the hero's back).
  bool navigable = true;
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  Handle<UiGraphic> targetGraphic;  // its own graphic when unset
  Handle<UiSelectable> navUp, navDown, navLeft, navRight;

  // Its own flag, its object live, and every canvas group above it interactable.
  bool isInteractable() const;
  SelectableState state() const;
  Color stateColor() const;
  bool isPressed() const { return pressCount_ > 0; }

  void awake() override;
  void onDisable() override;

  // Called by the UI system.
  virtual void pointerDown(const PointerEvent&) {}
  // `inside`: released over this selectable (a click, if it is still interactable).
  virtual void pointerUp(const PointerEvent&, bool /*inside*/) {}
  virtual void pointerDrag(const PointerEvent&) {}
  virtual void submit() {}
  // A navigation move while selected; true if the selectable used it (a slider's left/right).
  virtual bool navigateWithin(Vec2 /*dir*/) { return false; }

 private:
  friend class UiSystem;
  int pressCount_ = 0;
  bool hovered_ = false;
  bool groupInteractable_ = true;
};

class UiButton final : public UiSelectable {
  FQ_COMPONENT(UiButton, UiSelectable)
 public:
  Event<> onClick;
  Event<> onPress;        // a pointer went down on it (hold buttons)
  Event<> onRelease;      // that pointer let go, wherever it is
  SceneEvent clickCalls;  // handlers named in level or template data ("onClick"), called with onClick

  // Presses it as a click would (scripts, submit).
  void click();
  bool isHeld() const { return isPressed(); }

  void pointerDown(const PointerEvent&) override;
  void pointerUp(const PointerEvent&, bool inside) override;
  void submit() override { click(); }

 private:
  void fireClick();
};

class UiSlider final : public UiSelectable {
  FQ_COMPONENT(UiSlider, UiSelectable)
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Handle<UiImage> fillImage;  // its fill amount follows the value
  Event<float> onValueChanged;

  void setValue(float v);
  float normalizedValue() const;

  void pointerDown(const PointerEvent& e) override { setFromPointer(e); }
  void pointerDrag(const PointerEvent& e) override { setFromPointer(e); }
  bool navigateWithin(Vec2 dir) override;

 private:
  void setFromPointer(const PointerEvent& e);
};

class UiInputField final : public UiSelectable {
  FQ_COMPONENT(UiInputField, UiSelectable)
 public:
  std::string text;
  std::string placeholder;
  int characterLimit = 0;        // characters (not bytes); 0 = no limit
  Handle<UiText> textComponent;  // shows the text, or the placeholder while empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  bool isFocused() const;
  void insertText(std::string_view utf8);
  void deleteBackward();
  void endEdit();

  void pointerUp(const PointerEvent&, bool inside) override;
  void submit() override;
  void lateUpdate() override;

  static size_t characterCount(std::string_view utf8);
};

}  // namespace fq
