/*
 * Draws the UI's images and texts, and turns pointer, navigation and text input into clicks,
 * slider values and edited strings. Graphics compute their rectangles in canvas units and hand
 * them to UiDrawArgs, which maps them to window pixels or into the world. Selectables derive one
 * state from their press count, hover flag and interactability, and that state picks a colour.
 * Selection and text focus are held by UiSystem, so widgets ask it instead of keeping their own
 * copy. Slider dragging reads the pixel rectangle of the last layout, so a layout must have run
 * first.
 */
#include "engine/ui/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace fq {

FQ_REGISTER(UiGraphic) {
  b.field("color", &UiGraphic::color);
  b.field("raycastTarget", &UiGraphic::raycastTarget);
}
FQ_REGISTER(UiImage) {
  b.field("sprite", &UiImage::sprite);
  b.field("fillMethod", &UiImage::fillMethod);
  b.field("fillAmount", &UiImage::fillAmount);
  b.field("fillFromRight", &UiImage::fillFromRight);
  b.field("clockwise", &UiImage::clockwise);
}
FQ_REGISTER(UiText) {
  b.field("text", &UiText::text);
  b.field("fontSize", &UiText::fontSize);
  b.field("bold", &UiText::bold);
  b.field("alignment", &UiText::alignment);
  b.field("wrap", &UiText::wrap);
}
FQ_REGISTER(UiSelectable) {
  b.field("interactable", &UiSelectable::interactable);
  b.field("navigable", &UiSelectable::navigable);
  b.field("normalColor", &UiSelectable::normalColor);
  b.field("highlightedColor", &UiSelectable::highlightedColor);
  b.field("pressedColor", &UiSelectable::pressedColor);
  b.field("selectedColor", &UiSelectable::selectedColor);
  b.field("disabledColor", &UiSelectable::disabledColor);
  b.field("targetGraphic", &UiSelectable::targetGraphic);
  b.field("navUp", &UiSelectable::navUp);
  b.field("navDown", &UiSelectable::navDown);
  b.field("navLeft", &UiSelectable::navLeft);
  b.field("navRight", &UiSelectable::navRight);
}
FQ_REGISTER(UiButton) {
  // The registered name onClick is bound to clickCalls, not to the onClick member; fireClick
  // invokes both.
  b.field("onClick", &UiButton::clickCalls);
  b.method("Click", &UiButton::click);
}
FQ_REGISTER(UiSlider) {
  b.field("minValue", &UiSlider::minValue);
  b.field("maxValue", &UiSlider::maxValue);
  b.field("value", &UiSlider::value);
  b.field("wholeNumbers", &UiSlider::wholeNumbers);
  b.field("fillImage", &UiSlider::fillImage);
  b.method("SetValue", &UiSlider::setValue);
}
FQ_REGISTER(UiInputField) {
  b.field("text", &UiInputField::text);
  b.field("placeholder", &UiInputField::placeholder);
  b.field("characterLimit", &UiInputField::characterLimit);
  b.field("textComponent", &UiInputField::textComponent);
}

namespace {
Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void UiDrawArgs::addRect(Rect r, ImageId image, Rect texRect, Color c) const {
  // An empty or inverted rectangle adds nothing to the draw list.
  if (r.w <= 0 || r.h <= 0) return;
  Vec2 a = map(r.min()), b = map(r.max());
  if (world) {
    list.addImage(image, texRect, a, b - a, {0, 0}, c, key);
  } else {
    // a is the bottom-left corner: in pixels it has the larger y.
    list.addScreenRect({a.x, b.y, b.x - a.x, a.y - b.y}, image, texRect, c, key);
  }
}

// ---- UiImage -------------------------------------------------------------------------------------

void UiImage::drawUi(const UiDrawArgs& args) {
  Color c = mul(color, tint());
  c.a *= args.alpha;
  // Returning here also skips the sprite load below, so an image faded to zero loads a newly set
  // sprite only once it becomes visible.
  if (c.a <= 0) return;
  if (!sprite.path.empty()) {
    // The sprite is loaded again only when its path or source rectangle differs from the last one
    // loaded, not on each draw.
    if (!haveLoaded_ || loadedDesc_.path != sprite.path || !(loadedDesc_.sourceRect == sprite.sourceRect)) {
      loaded_ = args.rs.sprites().load(sprite);
      loadedDesc_ = sprite;
      haveLoaded_ = true;
    }
  } else {
    // Forgetting the loaded sprite makes a later return to the same path load it again.
    loaded_ = Sprite{};
    haveLoaded_ = false;
  }
  ImageId image = loaded_.image;
  Rect tex = loaded_.texRect;
  Rect r = args.rect;
  float fill = clamp01(fillAmount);
  if (fillMethod == FillMethod::Horizontal) {
    if (fill <= 0) return;
    // The rectangle and its texture area lose the same fraction, so the picture is cropped rather
    // than squeezed. With a width of 200 and a fill of 0.25, cut is 150 and 50 units remain;
    // filling from the right first moves the left edge by those 150.
    float cut = r.w * (1 - fill), texCut = tex.w * (1 - fill);
    if (fillFromRight) {
      r.x += cut;
      tex.x += texCut;
    }
    r.w -= cut;
    tex.w -= texCut;
    args.addRect(r, image, tex, c);
    return;
  }
  // A full radial fill skips the fan and is drawn as a plain rectangle at the end.
  if (fillMethod == FillMethod::Radial360 && fill < 1) {
    if (fill <= 0) return;
    // A fan from the centre, starting at 12 o'clock; up to 32 slices for a full turn.
    constexpr int kSlices = 32;
    DrawVertex verts[kSlices * 3];
    // The slice count grows with the fill: 0.25 gives 8 slices, 0.3 gives ceil(9.6) = 10. It is at
    // most 32 because fill is below 1 here, so verts cannot overflow.
    int slices = std::max(1, int(std::ceil(fill * kSlices)));
    float total = fill * 2 * kPi;
    float iw = args.rs.images().width(image), ih = args.rs.images().height(image);
    auto point = [&](float angle) {
      // Unit square point along the ray (clamped to the rectangle's edge).
      float dx = std::sin(angle), dy = std::cos(angle);
      // Dividing by the larger component pushes the point out to the edge of the square: angle 0
      // gives (0.5, 1), the top centre, and 45 degrees gives the corner (1, 1). Sine and cosine
      // are never both zero, so the divisor is never zero.
      float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
      return Vec2{0.5f + dx * k, 0.5f + dy * k};
    };
    auto vertex = [&](Vec2 unit) {
      DrawVertex v;
      v.position = args.map({r.x + unit.x * r.w, r.y + unit.y * r.h});
      v.color = c;
      // unit.y grows upwards while texture rows grow downwards, hence 1 - unit.y. Without a known
      // image size the uv keeps its default.
      if (image && iw > 0 && ih > 0) v.uv = {(tex.x + unit.x * tex.w) / iw, (tex.y + (1 - unit.y) * tex.h) / ih};
      return v;
    };
    float dir = clockwise ? 1.0f : -1.0f;
    for (int i = 0; i < slices; ++i) {
      float a0 = dir * total * float(i) / float(slices), a1 = dir * total * float(i + 1) / float(slices);
      verts[i * 3 + 0] = vertex({0.5f, 0.5f});
      verts[i * 3 + 1] = vertex(point(a0));
      verts[i * 3 + 2] = vertex(point(a1));
    }
    args.list.addTriangles({verts, size_t(slices) * 3}, args.key, image);
    return;
  }
  args.addRect(r, image, tex, c);
}

// ---- UiText --------------------------------------------------------------------------------------

void UiText::drawUi(const UiDrawArgs& args) {
  if (text.empty()) return;
  Color c = mul(color, tint());
  c.a *= args.alpha;
  if (c.a <= 0) return;
  float ppc = args.pixelsPerCanvasUnit > 0 ? args.pixelsPerCanvasUnit : 1;
  TextStyle style;
  // Text is rendered at its final pixel size and divided back into canvas units below: a font size
  // of 24 at 1.5 pixels per unit renders at 36.
  style.size = std::max(1, int(std::lround(fontSize * ppc)));
  style.color = c;
  style.bold = bold;
  style.align = alignment;
  style.wrapWidth = wrap ? std::max(1, int(args.rect.w * ppc)) : 0;
  TextImage img = args.rs.text().render(text, style);
  if (!img.image) return;
  float w = img.width / ppc, h = img.height / ppc;
  const Rect& r = args.rect;
  float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w - w : r.x + (r.w - w) * 0.5f;
  float y = r.y + (r.h - h) * 0.5f;
  args.addRect({x, y, w, h}, img.image, {0, 0, float(img.width), float(img.height)}, Color{1, 1, 1, c.a});
  if (!args.world) {
    // The mapped top-left corner gives a rectangle in window pixels, stamped with the frame in
    // which it was drawn. World-space text leaves both untouched.
    Vec2 tl = args.map({x, y + h});
    drawnRect_ = {tl.x, tl.y, w * args.scale, h * args.scale};
    drawnFrame_ = world().time().frameCount;
  }
}

// ---- UiSelectable --------------------------------------------------------------------------------

void UiSelectable::awake() {
  if (!targetGraphic) targetGraphic = getComponent<UiGraphic>();
}

void UiSelectable::onDisable() {
  // Clears press and hover so that a widget disabled while held does not come back looking
  // pressed.
  pressCount_ = 0;
  hovered_ = false;
}

bool UiSelectable::isInteractable() const { return interactable && groupInteractable_ && isActiveAndEnabled(); }

// The order of the checks is the priority: disabled beats pressed, pressed beats hovered, and
// selection shows only when none of them applies.
SelectableState UiSelectable::state() const {
  if (!isInteractable()) return SelectableState::Disabled;
  if (pressCount_ > 0) return SelectableState::Pressed;
  if (hovered_) return SelectableState::Highlighted;
  UiSystem* ui = uiSystemOf(world());
  if (ui && ui->selected() == this) return SelectableState::Selected;
  return SelectableState::Normal;
}

Color UiSelectable::stateColor() const {
  switch (state()) {
    case SelectableState::Normal:
      return normalColor;
    case SelectableState::Highlighted:
      return highlightedColor;
    case SelectableState::Pressed:
      return pressedColor;
    case SelectableState::Selected:
      return selectedColor;
    case SelectableState::Disabled:
      return disabledColor;
  }
  return normalColor;
}

// ---- UiButton ------------------------------------------------------------------------------------

void UiButton::fireClick() {
  onClick.invoke();
  clickCalls.invoke();
}

void UiButton::click() {
  if (isInteractable()) fireClick();
}

void UiButton::pointerDown(const PointerEvent&) { onPress.invoke(); }

void UiButton::pointerUp(const PointerEvent&, bool inside) {
  onRelease.invoke();
  // Interactability is checked after onRelease has run, so a release handler that disables the
  // button also prevents the click.
  if (inside && isInteractable()) fireClick();
}

// ---- UiSlider ------------------------------------------------------------------------------------

float UiSlider::normalizedValue() const {
  // An empty or reversed range yields 0 instead of a division by zero.
  return maxValue > minValue ? clamp01((value - minValue) / (maxValue - minValue)) : 0.0f;
}

void UiSlider::setValue(float v) {
  // std::clamp needs its lower bound first, so reversed limits are put in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value;
  value = v;
  // The fill image is refreshed even when the value stays the same, while listeners are called
  // only on a change. The value is stored first, so a listener that sets the same value again does
  // not recurse.
  if (UiImage* fill = fillImage.get()) fill->fillAmount = normalizedValue();
  if (changed) onValueChanged.invoke(value);
}

void UiSlider::setFromPointer(const PointerEvent& e) {
  const UiRect* r = getComponent<UiRect>();
  if (!r) return;
  Rect s = r->screenRect();
  if (s.w <= 0) return;
  // Positions beyond either end clamp to it. With a left edge at 100 and a width of 200, a pointer
  // at 150 gives 0.25, which is 2.5 on a 0 to 10 slider, or 3 with whole numbers.
  float t = clamp01((e.position.x - s.x) / s.w);
  setValue(minValue + (maxValue - minValue) * t);
}

bool UiSlider::navigateWithin(Vec2 dir) {
  // A vertical direction is reported as unused; a horizontal one counts as used even when the
  // slider is already at its end.
  if (dir.x == 0) return false;
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  setValue(value + step * sign(dir.x));
  return true;
}

// ---- UiInputField --------------------------------------------------------------------------------

size_t UiInputField::characterCount(std::string_view s) {
  size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (binary 10xxxxxx), so a two-byte
  // letter such as é counts once.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

bool UiInputField::isFocused() const {
  UiSystem* ui = uiSystemOf(world());
  return ui && ui->focusedInput() == this;
}

void UiInputField::insertText(std::string_view utf8) {
  if (!isInteractable()) return;
  size_t have = characterCount(text);
  bool changed = false;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length, 1 to 4; 0 marks a byte that cannot start a
    // character.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) break;  // broken UTF-8 ends the insertion
    bool valid = true;
    for (size_t k = 1; k < len; ++k) valid = valid && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    if (!valid) break;
    // Control characters (line breaks, tabs) do not belong in a one-line field.
    if (len == 1 && c < 0x20) {
      ++i;
      continue;
    }
    // A limit of zero or less means no limit. Characters accepted before the limit is reached stay
    // in the text.
    if (characterLimit > 0 && have >= size_t(characterLimit)) break;
    text.append(utf8.substr(i, len));
    ++have;
    changed = true;
    i += len;
  }
  // Listeners hear once per insertion, not once per character.
  if (changed) onValueChanged.invoke(text);
}

void UiInputField::deleteBackward() {
  // Also keeps size() - 1 below from wrapping around on an empty string.
  if (text.empty()) return;
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  // i now stands on the lead byte of the last character: for "aé" it moves from 2 to 1, and both
  // bytes of é go.
  text.erase(i);
  onValueChanged.invoke(text);
}

void UiInputField::endEdit() {
  UiSystem* ui = uiSystemOf(world());
  // Focus is released only if this field holds it, so ending one edit cannot take the focus from
  // another field.
  if (ui && ui->focusedInput() == this) ui->focus(nullptr);
}

void UiInputField::pointerUp(const PointerEvent&, bool inside) {
  if (!inside || !isInteractable()) return;
  if (UiSystem* ui = uiSystemOf(world())) ui->focus(this);
}

// Acts as a toggle: submitting a focused field ends the edit, submitting an unfocused one starts
// it.
void UiInputField::submit() {
  UiSystem* ui = uiSystemOf(world());
  if (!ui) return;
  if (isFocused())
    endEdit();
  else
    ui->focus(this);
}

void UiInputField::lateUpdate() {
  // Rewritten on every late update, so text set directly on the component does not last; change
  // the field's own text instead.
  if (UiText* t = textComponent.get()) t->text = text.empty() ? placeholder : text;
}

}  // namespace fq
