/*
 * Lays out canvases, routes pointers and navigation to their widgets, and draws them. Each layout
 * rebuilds nodes_, a flat list with parents before children, and canvasNodes_, which gives each
 * canvas its slice of that list. Drawing walks a slice forwards and hit tests walk it backwards,
 * so what is drawn last is hit first. frameBegin() lays out before input is handled;
 * collectWorld() lays out again before drawing, and collectScreen() reuses that result. Node
 * pointers and indices hold only until the next layout or canvas removal.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_widgets.h"

namespace fq {

FQ_REGISTER(UiRect) {
  b.field("anchorMin", &UiRect::anchorMin);
  b.field("anchorMax", &UiRect::anchorMax);
  b.field("pivot", &UiRect::pivot);
  b.field("offsetMin", &UiRect::offsetMin);
  b.field("offsetMax", &UiRect::offsetMax);
}

FQ_REGISTER(UiCanvasGroup) {
  b.field("alpha", &UiCanvasGroup::alpha);
  b.field("interactable", &UiCanvasGroup::interactable);
  b.field("blocksRaycasts", &UiCanvasGroup::blocksRaycasts);
  b.field("ignoreParentGroups", &UiCanvasGroup::ignoreParentGroups);
}

FQ_REGISTER(Canvas) {
  b.field("renderMode", &Canvas::renderMode);
  b.field("referenceResolution", &Canvas::referenceResolution);
  b.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  b.field("sortOrder", &Canvas::sortOrder);
  b.field("worldSize", &Canvas::worldSize);
  b.field("worldUnitsPerCanvasUnit", &Canvas::worldUnitsPerCanvasUnit);
  b.field("sortingLayer", &Canvas::sortingLayer);
  b.field("orderInLayer", &Canvas::orderInLayer);
}

UiSystem* uiSystemOf(const World& world) { return world.subsystem<UiSystem>(); }

// ---- UiRect ------------------------------------------------------------------------------------

Vec2 UiRect::anchoredPosition() const {
  // The pivot's offset from the reference point that the anchors and pivot define.
  Vec2 size = sizeDelta();
  // With offsetMin (10, 20), size (100, 40) and pivot (0.5, 0.5) this gives (60, 40).
  return offsetMin + Vec2{size.x * pivot.x, size.y * pivot.y};
}

// Moves both offsets together, so the size stays as it was.
void UiRect::setAnchoredPosition(Vec2 p) {
  Vec2 size = sizeDelta();
  offsetMin = p - Vec2{size.x * pivot.x, size.y * pivot.y};
  offsetMax = offsetMin + size;
}

void UiRect::setSizeDelta(Vec2 size) {
  // Read before the offsets change, so the rectangle resizes around its pivot. At x = 60 with
  // pivot 0.5, widening from 100 to 200 gives offsets -40 and 160.
  Vec2 p = anchoredPosition();
  offsetMin = p - Vec2{size.x * pivot.x, size.y * pivot.y};
  offsetMax = offsetMin + size;
}

// Anchors are fractions of the parent and offsets are added in canvas units. In a parent 200 wide
// at x = 0, anchors 0 and 1 with offsets 10 and -10 give x = 10 and width 180.
Rect UiRect::layoutIn(const Rect& parent) const {
  Vec2 lo{parent.x + parent.w * anchorMin.x + offsetMin.x, parent.y + parent.h * anchorMin.y + offsetMin.y};
  Vec2 hi{parent.x + parent.w * anchorMax.x + offsetMax.x, parent.y + parent.h * anchorMax.y + offsetMax.y};
  // Offsets that cross over make an empty rectangle rather than a negative one.
  return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

// ---- Canvas ------------------------------------------------------------------------------------

float Canvas::scaleFactorFor(Vec2 screen) const {
  // Keeps the division and the logarithm defined, for example for a window of zero size.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // Blend in log space so that matching halfway between width and height is fair to both.
  float m = clamp01(matchWidthOrHeight);
  // A screen twice as wide and half as high as the reference gives 1 and -1; halfway between them
  // is 0, so the scale is 1, where averaging 2 and 0.5 would give 1.25.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * m);
}

void Canvas::onEnable() {
  UiSystem* ui = uiSystemOf(world());
  if (!ui) return;
  // Numbered on the first enable only, so a canvas that is switched off and on keeps its place
  // among those with equal sortOrder. Zero means not numbered yet.
  if (sequence_ == 0) sequence_ = ++ui->canvasSequence_;
  ui->registerCanvas(*this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = uiSystemOf(world())) ui->unregisterCanvas(*this);
}

// ---- UiSystem: registration and layout ----------------------------------------------------------

UiSystem::~UiSystem() = default;

void UiSystem::attachToRenderer(RenderSystem& rs) { rs.addScreenLayer(this); }

void UiSystem::registerCanvas(Canvas& c) {
  // Registering twice has no effect, so a canvas is never laid out or drawn twice in one pass.
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiSystem::unregisterCanvas(Canvas& c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end());
  // Nodes hold raw pointers to the canvas and its objects. Until the next layout, hit tests find
  // nothing and drawCanvas() returns early for the canvases that remain.
  nodes_.clear();
  canvasNodes_.clear();
}

// Takes the override first, then the renderer's output size, then a fixed size for running without
// a render device.
Vec2 UiSystem::screenSize(const World& world) const {
  if (screenOverride_) return *screenOverride_;
  if (RenderSystem* rs = renderSystemOf(world); rs && rs->device())
    return {float(rs->outputWidth()), float(rs->outputHeight())};
  return {1280, 720};
}

void UiSystem::sortCanvases() {
  std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    // std::sort does not keep the order of equal elements, so the sequence number decides ties and
    // canvases do not swap places between frames.
    return a->sequence_ < b->sequence_;
  });
}

// Rebuilds the whole node list. Tinting waits until every canvas is laid out, when each selectable
// in the list has its group state from layoutTree().
void UiSystem::layout(World& world) {
  nodes_.clear();
  canvasNodes_.clear();
  sortCanvases();
  Vec2 screen = screenSize(world);
  for (Canvas* c : canvases_) layoutCanvas(*c, screen);
  // Selectables tint their target graphic by state.
  for (const Node& n : nodes_)
    if (n.selectable)
      if (UiGraphic* g = n.selectable->targetGraphic.get()) g->tint_ = n.selectable->stateColor();
}

void UiSystem::layoutCanvas(Canvas& c, Vec2 screen) {
  int begin = int(nodes_.size());
  float scale, screenH;
  Rect root;
  if (c.renderMode == CanvasRenderMode::ScreenSpace) {
    scale = c.scaleFactorFor(screen);
    // Kept for drawCanvas(), which has to use the same scale as this layout.
    c.scale_ = scale;
    screenH = screen.y;
    // The root is the screen in canvas units: 1920 pixels at scale 1.5 make it 1280 wide.
    root = {0, 0, screen.x / scale, screen.y / scale};
  } else {
    scale = 1;
    // World canvases have no place on the screen; their screen rectangles are only nominal, and
    // raycastNode() and findNeighbour() skip them.
    screenH = 0;
    root = {0, 0, c.worldSize.x, c.worldSize.y};
  }
  Node n;
  n.object = &c.gameObject();
  n.canvas = &c;
  n.canvasRect = root;
  // Canvas y grows up and screen y grows down, so the top edge is measured from the screen height.
  // At height 720 and scale 2, a box with y = 10 and h = 20 starts at 720 - 30 * 2 = 660.
  n.screen = {root.x * scale, screenH - (root.y + root.h) * scale, root.w * scale, root.h * scale};
  float alpha = 1;
  bool interactable = true, blocks = true;
  if (auto* g = c.getComponent<UiCanvasGroup>()) {
    alpha = g->alpha;
    interactable = g->interactable;
    blocks = g->blocksRaycasts;
  }
  n.alpha = alpha;
  n.interactable = interactable;
  n.blocksRaycasts = blocks;
  // The root node comes first in its slice and gives the children their parent rectangle. Its
  // graphic and selectable are not filled in, so it is neither drawn nor hit.
  nodes_.push_back(n);
  for (Transform* ch : c.gameObject().transform().children())
    layoutTree(ch->gameObject(), begin, alpha, interactable, blocks, c, scale, screenH);
  // The slice is half-open: the second index is one past the canvas's last node.
  canvasNodes_.push_back({&c, {begin, int(nodes_.size())}});
}

// Adds the object, then its children in order, so children are drawn over their parent and later
// siblings over earlier ones. Opacity and the two group flags are passed down as already combined
// values.
void UiSystem::layoutTree(GameObject& o, int parentNode, float parentAlpha, bool parentInteractable, bool parentBlocks,
                          Canvas& canvas, float scale, float screenH) {
  // An inactive object takes its whole subtree out of layout, hit tests and drawing.
  if (!o.activeSelf()) return;
  Node n;
  n.object = &o;
  n.canvas = &canvas;
  n.parent = parentNode;
  float alpha = parentAlpha;
  bool interactable = parentInteractable, blocks = parentBlocks;
  for (const auto& comp : o.components()) {
    Component* c = comp.get();
    // A disabled component counts as absent; with its UiRect disabled, an object simply fills its
    // parent's rectangle.
    if (!c->enabled()) continue;
    const ComponentType& t = c->type();
    if (t.isA(UiRect::staticType()))
      n.rect = static_cast<UiRect*>(c);
    else if (t.isA(UiGraphic::staticType()) && !n.graphic)
      n.graphic = static_cast<UiGraphic*>(c);
    else if (t.isA(UiSelectable::staticType()) && !n.selectable)
      n.selectable = static_cast<UiSelectable*>(c);
    else if (t.isA(UiCanvasGroup::staticType())) {
      auto* g = static_cast<UiCanvasGroup*>(c);
      // Ignoring the parents restarts from this group's own values. Otherwise alphas multiply, so
      // 0.5 inside 0.5 gives 0.25, and a flag that is off above stays off below.
      if (g->ignoreParentGroups) {
        alpha = g->alpha;
        interactable = g->interactable;
        blocks = g->blocksRaycasts;
      } else {
        alpha *= g->alpha;
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
      }
    } else if (t.isA(Canvas::staticType())) {
      // Nothing has been added for this object yet, so leaving here keeps it and its children out
      // of the outer canvas's slice.
      return;  // a nested canvas lays itself out
    }
  }
  // This reference points into nodes_, which may reallocate on push_back, so it must not be used
  // after the node is added below. Children get an index for the same reason.
  const Rect& parentRect = nodes_[size_t(parentNode)].canvasRect;
  n.canvasRect = n.rect ? n.rect->layoutIn(parentRect) : parentRect;
  const Rect& r = n.canvasRect;
  n.screen = {r.x * scale, screenH - (r.y + r.h) * scale, r.w * scale, r.h * scale};
  n.alpha = alpha;
  n.interactable = interactable;
  n.blocksRaycasts = blocks;
  if (n.rect) {
    // Copies the result into the component, so the rectangle can be read without access to the
    // node list.
    n.rect->canvasRect_ = r;
    n.rect->screenRect_ = n.screen;
  }
  if (n.selectable) n.selectable->groupInteractable_ = interactable;
  int index = int(nodes_.size());
  nodes_.push_back(n);
  for (Transform* ch : o.transform().children())
    layoutTree(ch->gameObject(), index, alpha, interactable, blocks, canvas, scale, screenH);
}

// ---- pointers ------------------------------------------------------------------------------------

int UiSystem::raycastNode(Vec2 p) const {
  // Goes from the top canvas down, and within each from the last node drawn to the first, so the
  // first match is the topmost. Returns a node index, or -1 for no hit.
  for (auto it = canvasNodes_.rbegin(); it != canvasNodes_.rend(); ++it) {
    if (it->first->renderMode != CanvasRenderMode::ScreenSpace) continue;
    for (int i = it->second.second - 1; i >= it->second.first; --i) {
      const Node& n = nodes_[size_t(i)];
      if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts) continue;
      if (n.screen.w <= 0 || n.screen.h <= 0) continue;
      // The right and bottom edges are excluded, so a point on the border of two touching boxes
      // hits just one of them.
      if (p.x >= n.screen.x && p.x < n.screen.x + n.screen.w && p.y >= n.screen.y && p.y < n.screen.y + n.screen.h)
        return i;
    }
  }
  return -1;
}

UiRect* UiSystem::raycast(Vec2 p) const {
  int i = raycastNode(p);
  // Also null when the hit object has no enabled UiRect.
  return i >= 0 ? nodes_[size_t(i)].rect : nullptr;
}

UiSelectable* UiSystem::selectableAt(int node) const {
  // Climbs towards the root, so a hit on a label inside a button finds the button. A node of -1
  // skips the loop.
  for (int i = node; i >= 0; i = nodes_[size_t(i)].parent)
    if (nodes_[size_t(i)].selectable) return nodes_[size_t(i)].selectable;
  return nullptr;
}

// Finds the state kept for this pointer id between frames, or adds an empty one.
UiSystem::PointerState& UiSystem::stateFor(int64_t id) {
  for (PointerState& s : pointers_)
    if (s.id == id) return s;
  PointerState& s = pointers_.emplace_back();
  s.id = id;
  return s;
}

void UiSystem::sendPointer(GameObject* o, void (Component::*hook)(const PointerEvent&), const PointerEvent& e) {
  if (!o) return;
  // By index: a handler may add components.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    // Checked when each component's turn comes, so an earlier handler can switch off a later one.
    if (c->isActiveAndEnabled()) (c->*hook)(e);
  }
}

void UiSystem::routePointers(World& world) {
  (void)world;
  // Each pointer the input still reports sets its flag again below; those left false have vanished
  // and are released at the end.
  for (PointerState& s : pointers_) s.live = false;
  if (input_) {
    for (const Pointer& p : input_->pointers()) {
      PointerState& st = stateFor(p.id);
      st.live = true;
      int hit = raycastNode(p.position);
      UiSelectable* sel = selectableAt(hit);
      // The nearest selectable takes the event in place of the graphic that was hit; without one,
      // the graphic's own object gets it.
      GameObject* target = sel ? &sel->gameObject() : (hit >= 0 ? nodes_[size_t(hit)].object : nullptr);
      // Carries the press position from earlier frames; a new press overwrites it below.
      PointerEvent e{p.id, p.position, st.pressPosition, p.isMouse()};

      if (st.hovered.get() != sel) {
        if (UiSelectable* old = st.hovered.get()) old->hovered_ = false;
        st.hovered = sel;
        if (sel) sel->hovered_ = true;
      }
      switch (p.phase) {
        case PointerPhase::Began:
          // Pressing anywhere but the field being edited ends the edit.
          if (UiInputField* f = focused_.get(); f && target != &f->gameObject()) focus(nullptr);
          st.pressPosition = p.position;
          e.pressPosition = p.position;
          // Cleared before the check for a disabled control, so that a swallowed press leaves
          // nothing for the later release to act on.
          st.pressed = nullptr;
          st.pressedObject = nullptr;
          if (sel && !sel->isInteractable()) break;  // a disabled button swallows the press
          st.pressedObject = target;
          if (sel) {
            st.pressed = sel;
            // A count rather than a flag, since two fingers may hold one control; it stays pressed
            // until both let go.
            ++sel->pressCount_;
            sel->pointerDown(e);
          }
          sendPointer(target, &Component::onPointerDown, e);
          break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
          // Drags go to the control that was pressed, even after the pointer has left it.
          if (UiSelectable* pr = st.pressed.get()) pr->pointerDrag(e);
          break;
        case PointerPhase::Ended:
        case PointerPhase::Cancelled: {
          bool ended = p.phase == PointerPhase::Ended;
          GameObject* pressedObject = st.pressedObject.get();
          if (UiSelectable* pr = st.pressed.get()) {
            pr->pressCount_ = std::max(0, pr->pressCount_ - 1);
            // The flag is true only for a normal release over the same control; a cancelled
            // pointer or one that slid off passes false.
            pr->pointerUp(e, ended && pr == sel);
          }
          if (pressedObject) {
            sendPointer(pressedObject, &Component::onPointerUp, e);
            // A click needs the press and the release on the same object, while onPointerUp above
            // is sent wherever the release happens.
            if (ended && pressedObject == target) sendPointer(pressedObject, &Component::onPointerClick, e);
          }
          st.pressed = nullptr;
          st.pressedObject = nullptr;
          if (UiSelectable* h = st.hovered.get()) h->hovered_ = false;
          st.hovered = nullptr;
          break;
        }
      }
    }
  }
  // A free mouse (no button held, so not a pointer) still highlights what it is over.
  UiSelectable* mouseOver = nullptr;
  // While the mouse is reported as a pointer, the loop above handles its highlight.
  if (input_ && !input_->touchMode() && !input_->pointer(kMousePointerId))
    mouseOver = selectableAt(raycastNode(input_->mousePosition()));
  if (mouseHover_.get() != mouseOver) {
    if (UiSelectable* old = mouseHover_.get()) old->hovered_ = false;
    mouseHover_ = mouseOver;
  }
  // Set again every frame, because a pointer that left or ended above may have cleared the flag on
  // the same control.
  if (mouseOver) mouseOver->hovered_ = true;

  // A pointer that vanished without ending (the input was reset) releases what it held.
  for (PointerState& s : pointers_) {
    if (s.live) continue;
    if (UiSelectable* pr = s.pressed.get()) {
      pr->pressCount_ = std::max(0, pr->pressCount_ - 1);
      // No current position exists, so the press position stands in for it, and the false keeps
      // this from counting as a click.
      pr->pointerUp(PointerEvent{s.id, s.pressPosition, s.pressPosition, false}, false);
    }
    if (UiSelectable* h = s.hovered.get()) h->hovered_ = false;
    s.pressed = nullptr;
    s.hovered = nullptr;
    s.pressedObject = nullptr;
  }
  // A pointer that ended normally was still live this frame, so its state is removed on the next
  // one.
  std::erase_if(pointers_, [](const PointerState& s) { return !s.live && !s.pressed && !s.hovered; });
}

// ---- navigation and text -------------------------------------------------------------------------

void UiSystem::select(UiSelectable* s) { selected_ = s; }

// The new focus is stored before onEndEdit runs, so a handler sees the current field and may move
// the focus itself. Focusing the same field again raises no event.
void UiSystem::focus(UiInputField* field) {
  UiInputField* old = focused_.get();
  focused_ = field;
  if (old && old != field) old->onEndEdit.invoke(old->text);
}

void UiSystem::insertText(std::string_view utf8) {
  if (UiInputField* f = focused_.get()) f->insertText(utf8);
}

// Prefers the neighbour set by hand for this direction; if that one is unset, disabled or not
// navigable, it searches the laid-out nodes by position. dir uses screen axes, so negative y is
// up.
UiSelectable* UiSystem::findNeighbour(UiSelectable& from, Vec2 dir) const {
  const Handle<UiSelectable>* explicitNav = dir.y < 0   ? &from.navUp
                                            : dir.y > 0 ? &from.navDown
                                            : dir.x < 0 ? &from.navLeft
                                                        : &from.navRight;
  if (UiSelectable* n = explicitNav->get(); n && n->isInteractable() && n->navigable) return n;
  const Node* self = nullptr;
  for (const Node& n : nodes_)
    if (n.selectable == &from) self = &n;
  // A control outside the current layout has no position to search from.
  if (!self) return nullptr;
  Vec2 c0 = self->screen.center();
  UiSelectable* best = nullptr;
  float bestScore = 0;
  for (const Node& n : nodes_) {
    if (!n.selectable || n.selectable == &from || !n.selectable->isInteractable() || !n.selectable->navigable) continue;
    if (n.canvas->renderMode != CanvasRenderMode::ScreenSpace) continue;
    Vec2 v = n.screen.center() - c0;
    float d = dot(dir, v);
    // Drops whatever lies behind or exactly sideways, and a control with the same centre, which
    // would make the division below 0 / 0.
    if (d <= 0) continue;
    // Nearest in the direction, favouring those straight ahead.
    float score = d / v.sqrLength();
    // The score falls with both distance and angle: going down, a control at (0, 100) scores 100 /
    // 10000 = 0.01 and one at (100, 100) scores 100 / 20000 = 0.005. On a tie the earlier node
    // stays.
    if (score > bestScore) {
      bestScore = score;
      best = n.selectable;
    }
  }
  return best;
}

void UiSystem::navigate(World&) {
  if (!input_) return;
  const Input& in = *input_;
  if (UiInputField* f = focused_.get()) {
    if (!f->isActiveAndEnabled()) {
      // Cleared directly rather than through focus(), so onEndEdit is not raised here, and
      // navigation goes on in the same frame.
      focused_ = nullptr;
    } else {
      if (in.pressed(Key::Backspace)) f->deleteBackward();
      if (in.pressed(Key::Return) || in.pressed(Key::KeypadEnter)) f->endEdit();
      return;  // typing keys are not navigation
    }
  }
  Vec2 dir{};
  // Screen directions (y down). The stick counts once per push past the dead zone.
  if (in.pressed(Key::Up) || in.pressed(GamepadButton::DPadUp))
    dir = {0, -1};
  else if (in.pressed(Key::Down) || in.pressed(GamepadButton::DPadDown))
    dir = {0, 1};
  else if (in.pressed(Key::Left) || in.pressed(GamepadButton::DPadLeft))
    dir = {-1, 0};
  else if (in.pressed(Key::Right) || in.pressed(GamepadButton::DPadRight))
    dir = {1, 0};
  float sx = in.analogAxis(Axis::Horizontal), sy = in.analogAxis(Axis::Vertical);
  // Past 0.5 an axis becomes -1 or 1, otherwise 0. A push to 0.7 moves once; holding it matches
  // the latch and does nothing, and falling back to 0.3 stores 0, which allows the next move.
  float latched[2] = {std::fabs(sx) > 0.5f ? sign(sx) : 0.0f, std::fabs(sy) > 0.5f ? sign(sy) : 0.0f};
  // Keys and the D-pad win over the stick, but the latch below is updated either way, so a push
  // made during a key press is used up.
  if (dir == Vec2{}) {
    if (latched[0] != 0 && latched[0] != stickLatch_[0])
      dir = {latched[0], 0};
    else if (latched[1] != 0 && latched[1] != stickLatch_[1])
      dir = {0, -latched[1]};
  }
  stickLatch_[0] = latched[0];
  stickLatch_[1] = latched[1];

  UiSelectable* cur = selected_.get();
  // Only the local pointer is dropped; selected_ keeps the control, which counts again once it is
  // usable.
  if (cur && (!cur->isInteractable() || !cur->navigable)) cur = nullptr;
  if (dir != Vec2{}) {
    if (!cur) {
      // With no usable selection, the first direction press only picks the first usable control in
      // layout order, whatever the direction.
      for (const Node& n : nodes_)
        if (n.selectable && n.selectable->isInteractable() && n.selectable->navigable &&
            n.canvas->renderMode == CanvasRenderMode::ScreenSpace) {
          selected_ = n.selectable;
          break;
        }
    } else if (!cur->navigateWithin(dir)) {
      // Reached only when the control did not use the direction itself; with no neighbour the
      // selection stays.
      if (UiSelectable* next = findNeighbour(*cur, dir)) selected_ = next;
    }
  }
  // Acts on the control selected when this step began, so a direction and a submit in the same
  // frame do not trigger the newly selected one.
  if (cur && (in.pressed(Key::Return) || in.pressed(Key::Space) || in.pressed(GamepadButton::A))) cur->submit();
}

void UiSystem::frameBegin(World& world) {
  // Must come first: pointers and navigation both search the node list that this builds.
  layout(world);
  routePointers(world);
  navigate(world);
}

// ---- drawing -------------------------------------------------------------------------------------

void UiSystem::drawCanvas(Canvas& c, DrawList& list, RenderSystem& rs) {
  auto range = std::find_if(canvasNodes_.begin(), canvasNodes_.end(), [&](const auto& e) { return e.first == &c; });
  // A canvas that has not been laid out since the list was last cleared is skipped.
  if (range == canvasNodes_.end()) return;
  bool world = c.renderMode == CanvasRenderMode::WorldSpace;
  // World canvases sort by sorting layer and then order within it, screen canvases by sortOrder.
  // The sequence number settles ties in both, as in sortCanvases().
  SortKey key;
  if (world)
    key = {rs.sortingLayers().index(c.sortingLayer), c.orderInLayer, c.sequence_};
  else
    key = {c.sortOrder, 0, c.sequence_};
  Vec2 origin;
  if (world) {
    Vec2 p = c.gameObject().transform().position2();
    // The transform marks the centre of the canvas, and this steps back half its size to the
    // lower-left corner. At (5, 3), a 200 by 100 canvas with 0.01 world units per canvas unit
    // starts at (4, 2.5).
    origin = p - c.worldSize * (0.5f * c.worldUnitsPerCanvasUnit);
  }
  Vec2 screen = screenSize(c.world());
  for (int i = range->second.first; i < range->second.second; ++i) {
    const Node& n = nodes_[size_t(i)];
    // A fully transparent node is skipped alone; its children have their own nodes, and one whose
    // group ignores its parents may still be visible.
    if (!n.graphic || n.alpha <= 0) continue;
    UiDrawArgs args{list, rs, n.canvasRect, 1, key, world, 1, 1, 0, {}};
    args.rect = n.canvasRect;
    args.alpha = n.alpha;
    args.key = key;
    args.world = world;
    if (world) {
      args.scale = c.worldUnitsPerCanvasUnit;
      args.worldOrigin = origin;
      float ppu = rs.sprites().rasterPixelsPerUnit();
      // Falls back to 36 when the sprites report no positive density, so the value does not drop
      // to zero for that reason.
      args.pixelsPerCanvasUnit = c.worldUnitsPerCanvasUnit * (ppu > 0 ? ppu : 36);
    } else {
      args.scale = c.scale_;
      args.screenHeight = screen.y;
      args.pixelsPerCanvasUnit = c.scale_;
    }
    n.graphic->drawUi(args);
  }
}

// Does no layout of its own and draws from the nodes that collectWorld() left.
void UiSystem::collectScreen(DrawList& list, RenderSystem& rs) {
  for (Canvas* c : canvases_)
    if (c->renderMode == CanvasRenderMode::ScreenSpace) drawCanvas(*c, list, rs);
}

void UiSystem::collectWorld(DrawList& list, RenderSystem& rs) {
  // The draw step runs before collectScreen: lay out again so that what moved during the
  // frame's updates is drawn where it is now.
  if (!canvases_.empty()) layout(canvases_.front()->world());
  for (Canvas* c : canvases_)
    if (c->renderMode == CanvasRenderMode::WorldSpace) drawCanvas(*c, list, rs);
}

}  // namespace fq
