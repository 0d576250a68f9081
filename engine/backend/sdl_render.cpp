/*
 * Draws a frame's draw lists through an SDL renderer. The world list comes first, into an
 * offscreen target when an internal height is set, and that target is then stretched to the
 * window; the screen list follows at output resolution, then an optional overlay and present.
 * Pictures are uploaded from the ImageStore on first use and again when their version changes, and
 * the screen pass also caches copies scaled to size. These textures belong to the SDL renderer, so
 * the device has to go before the renderer does. SoftwareCanvas runs the same device over a plain
 * surface, for screenshots and pixel reads without a window.
 */
#include "engine/backend/sdl_render.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/sdl_distortion.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"

namespace fq {

namespace {

// Side of the square mask in texels. It is stretched to each light's size, so this sets how smooth
// the rim looks, not how large a light is.
constexpr int kLightMaskSize = 128;
constexpr float kLightEdge = 0.85f;  // fraction of the radius that is fully lit

// Rounds to nearest instead of truncating: 0.5 becomes 127.5 and so 128.
Uint8 byte(float v) { return Uint8(std::lround(clamp01(v) * 255.0f)); }

SDL_Color sdlColor(Color c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

// Rotates an offset (pixels, y down) by a world angle (counter-clockwise on screen).
double msSince(std::chrono::steady_clock::time_point& t) {
  // Also restarts the clock it is given, so consecutive calls in renderFrame measure back-to-back
  // stretches with no gap or overlap.
  auto now = std::chrono::steady_clock::now();
  double ms = std::chrono::duration<double, std::milli>(now - t).count();
  t = now;
  return ms;
}

Vec2 rotatePx(Vec2 v, float degrees) {
  // The angle is negated because y points down here. Turning (1, 0) by 90 degrees gives (0, -1),
  // which is up on screen.
  float r = -degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, ImageStore& store) : renderer_(renderer), store_(store) {
  // Room for the vertices of typical triangle items, so drawTriangles seldom has to reallocate.
  scratch_.reserve(1024);
}

// Frees the textures but not the renderer, which the device doesn't own. It must run while the
// renderer still exists, as SDL frees a renderer's textures along with it.
SdlRenderDevice::~SdlRenderDevice() {
  for (Tex& t : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (Scaled& c : scaled_)
    if (c.texture) SDL_DestroyTexture(c.texture);
  if (target_) SDL_DestroyTexture(target_);
  if (lightMask_) SDL_DestroyTexture(lightMask_);
}

// A height of 0 turns the offscreen target off and the world is drawn straight to the output.
// Negative values count as 0.
void SdlRenderDevice::setInternalResolution(int width, int height) {
  internalW_ = std::max(0, width);
  internalH_ = std::max(0, height);
}

int SdlRenderDevice::outputWidth() const {
  // If the query fails these stay 0, and the callers test for 0 before dividing by the size.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

int SdlRenderDevice::targetWidth() const {
  int ow = outputWidth(), oh = outputHeight();
  // The width follows the output's aspect ratio: an internal height of 360 on a 1920x1080 output
  // gives 640. This is the nominal size; renderFrame may use another one for a zoomed camera.
  return internalH_ > 0 && oh > 0 ? std::max(1, int(std::lround(double(internalH_) * ow / oh))) : ow;
}
int SdlRenderDevice::targetHeight() const { return internalH_ > 0 && outputHeight() > 0 ? internalH_ : outputHeight(); }

size_t SdlRenderDevice::uploadedTextures() const {
  return size_t(std::count_if(textures_.begin(), textures_.end(), [](const Tex& t) { return t.texture; }));
}

// Makes sure the target holds at least w by h. Each side grows on its own: with 640x360 in place,
// a request for 600x400 makes 640x400. Remaking loses the old contents, which is fine because
// renderFrame repaints its region afterwards.
bool SdlRenderDevice::ensureTarget(int w, int h) {
  if (target_ && w <= targetW_ && h <= targetH_) return true;
  // Grown, never shrunk: a zoom that eases in and out must not remake the texture every frame.
  int cw = std::max(w, target_ ? targetW_ : 0), ch = std::max(h, target_ ? targetH_ : 0);
  if (target_) SDL_DestroyTexture(target_);
  target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, cw, ch);
  if (!target_) {
    log::error("Internal render target {}x{} could not be made ({}); drawing at window size", cw, ch, SDL_GetError());
    // Stops later frames from trying again, until setInternalResolution sets a height anew. The
    // caller falls back to drawing at window size for this frame.
    internalH_ = 0;
    return false;
  }
  targetW_ = cw;
  targetH_ = ch;
  return true;
}

// Returns the uploaded picture, or null if there is none. The pointer holds until the picture's
// version changes, so callers fetch it for each draw rather than keep it.
SDL_Texture* SdlRenderDevice::texture(ImageId id) {
  uint32_t version = store_.version(id);
  if (!version) return nullptr;
  // Ids count from 1, so picture id sits at index id - 1. The resize may move the entries, which
  // is why the reference is taken after it.
  if (id > textures_.size()) textures_.resize(id);
  Tex& t = textures_[id - 1];
  if (t.texture && t.version == version) return t.texture;
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = SDL_CreateTextureFromSurface(renderer_, store_.surface(id));
  // Stored even if the upload failed; the null texture still makes the next call try again.
  t.version = version;
  if (!t.texture) {
    log::error("Picture could not be uploaded: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  return t.texture;
}

// Returns a copy of one source rectangle already scaled to w by h, cached by picture, version,
// rectangle and size. A changed picture misses the cache because of its version, and its old
// copies age out in dropUnusedScaled. Null means no copy could be made, and drawQuad then scales
// while drawing.
SDL_Texture* SdlRenderDevice::scaledTexture(ImageId id, int sx, int sy, int sw, int sh, int w, int h) {
  const uint32_t version = store_.version(id);
  for (Scaled& c : scaled_)
    if (c.image == id && c.version == version && c.w == w && c.h == h && c.sx == sx && c.sy == sy && c.sw == sw &&
        c.sh == sh) {
      c.lastUsed = frameNumber_;
      return c.texture;
    }
  SDL_Surface* from = store_.surface(id);
  if (!from || w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!to) return nullptr;
  // Nearest texel, as drawing it scaled would have sampled.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetSurfaceBlendMode(from, &mode);
  // With blending on, the blit would mix the pixels into the empty surface and spoil their alpha,
  // so they are copied raw. The surface belongs to the store, so its mode is put back afterwards,
  // whether or not the blit worked.
  SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_Rect s{sx, sy, sw, sh};
  int rc = SDL_BlitScaled(from, &s, to, nullptr);
  SDL_SetSurfaceBlendMode(from, mode);
  SDL_Texture* t = rc == 0 ? SDL_CreateTextureFromSurface(renderer_, to) : nullptr;
  SDL_FreeSurface(to);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  scaled_.push_back({id, version, sx, sy, sw, sh, w, h, t, frameNumber_});
  return t;
}

void SdlRenderDevice::dropUnusedScaled() {
  for (size_t i = 0; i < scaled_.size();) {
    // Runs after the screen pass, when entries just used carry the current frame number. At frame
    // 10 an entry last used in 9 is kept and one last used in 8 is destroyed, so a copy survives
    // one frame without use.
    if (scaled_[i].lastUsed + 1 < frameNumber_) {
      SDL_DestroyTexture(scaled_[i].texture);
      // The last entry takes the freed place and i stays put, so that the moved entry is checked
      // too. Order in the cache carries no meaning.
      scaled_[i] = scaled_.back();
      scaled_.pop_back();
    } else {
      ++i;
    }
  }
}

// Built on first use and kept. Alpha stands for darkness: 0 in the lit middle, rising from
// kLightEdge to the rim and opaque in the corners. The texels are white so that the colour mod in
// drawDarkRoom can tint them to the room's colour.
SDL_Texture* SdlRenderDevice::lightMask() {
  if (lightMask_) return lightMask_;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kLightMaskSize, kLightMaskSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  float half = kLightMaskSize * 0.5f;
  for (int y = 0; y < kLightMaskSize; ++y) {
    // Rows are stepped by pitch, in bytes, as SDL may pad them beyond the width.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kLightMaskSize; ++x) {
      // Measured from the texel's centre, hence the 0.5, so the mask is symmetric. At x 0, y 64
      // the distance is about 0.99 of the radius, nearly full dark.
      float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
      float a = d <= kLightEdge ? 0.0f : smoothStep(0.0f, 1.0f, (d - kLightEdge) / (1.0f - kLightEdge));
      row[x] = (Uint32(byte(a)) << 24) | 0x00ffffffu;
    }
  }
  SDL_UnlockSurface(s);
  lightMask_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (lightMask_) SDL_SetTextureBlendMode(lightMask_, SDL_BLENDMODE_BLEND);
  return lightMask_;
}

void SdlRenderDevice::renderFrame(const FrameDesc& frame) {
  auto clock = std::chrono::steady_clock::now();
  culled_ = 0;
  exact_ = false;
  int ow = outputWidth(), oh = outputHeight();
  // The part of the target the world fills this frame, and its density.
  int rw = ow, rh = oh;
  float ppu = 0;
  // Keeps the divisions by the view height below from hitting zero; orthographicSize is half that
  // height in world units.
  const float size = std::max(frame.camera.orthographicSize, 1e-4f);
  const bool internal = internalH_ > 0 && ow > 0 && oh > 0;
  if (internal) {
    rh = internalH_;
    if (frame.world && frame.worldPixelsPerUnit > 0) {
      // 1:1 at the raster density, unless the camera is zoomed out so far that the region would
      // outgrow both the window and twice the internal height: then it is drawn scaled.
      float need = 2 * size * frame.worldPixelsPerUnit;
      // With an internal height of 360 the cap is 720 in a 1080 window, 500 in a 500 window and
      // 360 in a 300 one. At 32 pixels per unit, size 5 needs 320 rows and is drawn 1:1; size 20
      // needs 1280, so it gets 720 rows at 18 pixels per unit.
      float cap = float(std::max(internalH_, std::min(2 * internalH_, oh)));
      exact_ = need <= cap;
      rh = std::max(1, int(std::lround(std::min(need, cap))));
      ppu = exact_ ? frame.worldPixelsPerUnit : float(rh) / (2 * size);
    }
    // Same aspect ratio as the output, so the stretch to the window doesn't distort: 720 rows for
    // 1920x1080 means 1280 columns.
    rw = std::max(1, int(std::lround(double(rh) * ow / oh)));
  }
  bool useTarget = internal && ensureTarget(rw, rh);
  SDL_SetRenderTarget(renderer_, useTarget ? target_ : nullptr);
  SDL_Color clear = sdlColor(frame.clearColor);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  if (useTarget) {
    // Only the region: the rest of a grown target is never shown.
    SDL_Rect region{0, 0, rw, rh};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &region);
    // Fills in the lists pass a null rectangle, meaning the whole target; the clip holds them to
    // this frame's region.
    SDL_RenderSetClipRect(renderer_, &region);
    // Still 0 when there is no world list or no raster density was given: the camera's full height
    // is then fitted to the region.
    if (ppu <= 0) ppu = float(rh) / (2 * size);
  } else {
    // Also undoes the sizes worked out above, in case the target was wanted but could not be made.
    exact_ = false;
    rw = ow;
    rh = oh;
    ppu = float(rh) / (2 * size);
    SDL_RenderClear(renderer_);
  }

  if (frame.world) {
    const Vec2 pos = frame.camera.position;
    // Puts the camera position at the region's centre and turns world y up into pixel y down. With
    // the camera at (10, 5), 32 pixels per unit and a 640x360 region, the offsets are 0 and 340,
    // and the point (10, 5) lands on (320, 180).
    Xform xf{rw * 0.5f - pos.x * ppu, rh * 0.5f + pos.y * ppu, ppu, -ppu};
    drawList(*frame.world, xf, rw, rh);
  }
  // The snapping to whole texels in drawQuad is for the world at raster density, so it is off for
  // the screen list.
  exact_ = false;
  // Batched renderers draw when flushed: flush at each mark, or the times land in the wrong part.
  SDL_RenderFlush(renderer_);
  times_.world = msSince(clock);
  if (useTarget) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_Rect src{0, 0, rw, rh};
    if (frame.distortion && frame.distortion->active())
      drawDistorted(renderer_, target_, rw, rh, *frame.distortion);
    else
      SDL_RenderCopy(renderer_, target_, &src, nullptr);
    SDL_RenderFlush(renderer_);
  }
  times_.stretch = msSince(clock);
  // Raised before the screen pass, so scaled copies used in it are stamped with the number that
  // dropUnusedScaled compares against.
  ++frameNumber_;
  screenPass_ = true;
  if (frame.screen) drawList(*frame.screen, Xform{}, ow, oh);
  screenPass_ = false;
  dropUnusedScaled();
  if (overlay_) overlay_(renderer_);
  SDL_RenderFlush(renderer_);
  times_.screen = msSince(clock);
  // With presenting off, as in SoftwareCanvas, the frame stays in the render target for reading.
  if (present_) SDL_RenderPresent(renderer_);
  times_.present = msSince(clock);
}

// Items are painted in list order, later ones over earlier ones; nothing is sorted here.
void SdlRenderDevice::drawList(const DrawList& list, const Xform& xf, int w, int h) {
  for (const DrawItem& it : list.items()) {
    switch (it.kind) {
      case DrawKind::Quad:
        drawQuad(it, xf, w, h);
        break;
      case DrawKind::Triangles:
        drawTriangles(list, it, xf);
        break;
      case DrawKind::Tiles:
        drawTiles(it, xf, w, h);
        break;
      case DrawKind::FillScreen: {
        SDL_Color c = sdlColor(it.color);
        if (c.a == 0) break;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, nullptr);
        break;
      }
      case DrawKind::DarkRoom:
        drawDarkRoom(it, xf, w, h);
        break;
    }
  }
}

void SdlRenderDevice::drawQuad(const DrawItem& it, const Xform& xf, int w, int h) {
  SDL_Color c = sdlColor(it.color);
  if (c.a == 0) return;
  // The vertical scale is negative in the world pass, so sizes take its absolute value.
  float pw = it.size.x * std::fabs(xf.sx), ph = it.size.y * std::fabs(xf.sy);
  if (pw <= 0 || ph <= 0) return;
  Vec2 pivotPx{xf.px(it.position.x), xf.py(it.position.y)};
  // Cull by a circle around the pivot that holds the quad at any rotation (pivots may lie
  // outside the sprite).
  float spread = std::max(
      {1.0f, std::fabs(it.pivot.x), std::fabs(1 - it.pivot.x), std::fabs(it.pivot.y), std::fabs(1 - it.pivot.y)});
  // No corner lies further from the pivot than this: a 40x30 quad with a central pivot gets 70,
  // while its corners are 25 away. A generous bound draws a few quads too many but never drops a
  // visible one.
  float reach = (pw + ph) * spread;
  if (pivotPx.x + reach < 0 || pivotPx.y + reach < 0 || pivotPx.x - reach > w || pivotPx.y - reach > h) {
    ++culled_;
    return;
  }
  // Where the pivot sits inside the (already mirrored) rectangle, in pixels from its top-left.
  float cx = (it.flipX ? 1 - it.pivot.x : it.pivot.x) * pw;
  // The pivot's y is measured from the bottom and pixels from the top. With pivot y 0 and a height
  // of 32 the rectangle ends at the pivot; flipped, it starts there, so the mirror is about the
  // pivot itself.
  float cy = (it.flipY ? it.pivot.y : 1 - it.pivot.y) * ph;
  SDL_FRect dst{pivotPx.x - cx, pivotPx.y - cy, pw, ph};

  if (!it.image) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (it.rotation == 0) {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
      return;
    }
    // SDL's rectangle fill can't rotate, so a turned plain quad goes out as two triangles sharing
    // a diagonal.
    SDL_Vertex v[4];
    Vec2 corners[4] = {{-cx, -cy}, {pw - cx, -cy}, {pw - cx, ph - cy}, {-cx, ph - cy}};
    for (int i = 0; i < 4; ++i) {
      Vec2 p = pivotPx + rotatePx(corners[i], it.rotation);
      v[i] = {{p.x, p.y}, c, {0, 0}};
    }
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
    return;
  }
  SDL_Texture* tex = texture(it.image);
  if (!tex) return;
  // The tint is state on a texture shared by many items, so it is set before each draw.
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  SDL_Rect src{int(std::lround(it.texRect.x)), int(std::lround(it.texRect.y)), int(std::lround(it.texRect.w)),
               int(std::lround(it.texRect.h))};
  if (exact_ && it.rotation == 0) {
    // Drawn at the raster density a sprite is its picture's size, give or take float error or the
    // texel repeated layers overlap by (at 1:1 they meet exactly); the renderer truncates, and one
    // pixel off would turn a plain copy into a scaled one.
    if (std::fabs(dst.w - float(src.w)) <= 1.01f) dst.w = float(src.w);
    if (std::fabs(dst.h - float(src.h)) <= 1.01f) dst.h = float(src.h);
    // Whole-pixel positions are the other half of a plain copy: a fractional one would be
    // truncated and could shift the sprite by a pixel.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  if (screenPass_ && it.rotation == 0 && !it.flipX && !it.flipY) {
    SDL_Rect to{int(std::lround(dst.x)), int(std::lround(dst.y)), int(std::lround(dst.w)), int(std::lround(dst.h))};
    // A picture shown at its own size needs no scaled copy. If scaledTexture gives nothing,
    // control falls through to the general draw below.
    if ((to.w != src.w || to.h != src.h) && to.w > 0 && to.h > 0) {
      if (SDL_Texture* scaled = scaledTexture(it.image, src.x, src.y, src.w, src.h, to.w, to.h)) {
        SDL_SetTextureColorMod(scaled, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(scaled, c.a);
        SDL_RenderCopy(renderer_, scaled, nullptr, &to);
        return;
      }
    }
  }
  int flip = (it.flipX ? SDL_FLIP_HORIZONTAL : 0) | (it.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_FPoint center{cx, cy};
  // SDL turns clockwise and the item's rotation is counter-clockwise, hence the minus. SDL mirrors
  // the picture but not the centre, which is why cx and cy were mirrored by hand.
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, -it.rotation, &center, SDL_RendererFlip(flip));
}

// The vertices are taken in threes without an index list, so vertexCount should be a multiple of
// 3. If the picture is missing, the triangles are still drawn in their plain vertex colours.
void SdlRenderDevice::drawTriangles(const DrawList& list, const DrawItem& it, const Xform& xf) {
  scratch_.clear();
  const auto& verts = list.vertices();
  for (uint32_t i = 0; i < it.vertexCount; ++i) {
    const DrawVertex& dv = verts[it.firstVertex + i];
    scratch_.push_back({{xf.px(dv.position.x), xf.py(dv.position.y)}, sdlColor(dv.color), {dv.uv.x, dv.uv.y}});
  }
  SDL_Texture* tex = it.image ? texture(it.image) : nullptr;
  if (tex) {
    // Clears a tint that drawQuad or drawTiles may have left on the shared texture, so that the
    // vertex colours alone decide.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
  }
  if (!scratch_.empty()) SDL_RenderGeometry(renderer_, tex, scratch_.data(), int(scratch_.size()), nullptr, 0);
}

void SdlRenderDevice::drawTiles(const DrawItem& it, const Xform& xf, int w, int h) {
  const TileLayerData* t = it.tiles;
  if (!t || t->width <= 0 || t->height <= 0 || t->columns <= 0 || t->cellSize.x <= 0 || t->cellSize.y <= 0) return;
  // Ids are stored row by row, and a short array would be read past its end in the loop below.
  if (t->ids.size() < size_t(t->width) * size_t(t->height)) return;
  SDL_Color c = sdlColor(it.color);
  if (c.a == 0) return;
  SDL_Texture* tex = texture(it.image);
  if (!tex) return;
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);

  // Visible cells: invert the pixel transform at the target's corners.
  float wx0 = (0 - xf.ox) / xf.sx, wx1 = (float(w) - xf.ox) / xf.sx;
  float wy0 = (0 - xf.oy) / xf.sy, wy1 = (float(h) - xf.oy) / xf.sy;
  if (wx0 > wx1) std::swap(wx0, wx1);
  if (wy0 > wy1) std::swap(wy0, wy1);
  int c0 = std::max(0, int(std::floor((wx0 - t->origin.x) / t->cellSize.x)));
  int c1 = std::min(t->width - 1, int(std::floor((wx1 - t->origin.x) / t->cellSize.x)));
  // Row 0 is at the top and rows go down as world y falls, so the view's upper edge wy1 gives the
  // first row. With origin y 10, cells of 1 and a view from 2.5 to 7.5, rows 2 to 7 are drawn. A
  // layer wholly out of view ends up with an empty range.
  int r0 = std::max(0, int(std::floor((t->origin.y - wy1) / t->cellSize.y)));
  int r1 = std::min(t->height - 1, int(std::floor((t->origin.y - wy0) / t->cellSize.y)));
  // For tile layers the item's size is a scale from tile sheet units to the picture's texels, 1 if
  // not positive. At scale 2 a 16 wide tile reads 32 texels.
  float rsx = it.size.x > 0 ? it.size.x : 1, rsy = it.size.y > 0 ? it.size.y : 1;
  int tileW = int(std::lround(t->tileWidth * rsx)), tileH = int(std::lround(t->tileHeight * rsy));

  for (int r = r0; r <= r1; ++r) {
    // Edges are rounded per cell so neighbouring tiles meet without seams at any zoom.
    int y0 = int(std::lround(xf.py(t->origin.y - r * t->cellSize.y)));
    int y1 = int(std::lround(xf.py(t->origin.y - (r + 1) * t->cellSize.y)));
    for (int col = c0; col <= c1; ++col) {
      uint32_t raw = t->ids[size_t(r) * size_t(t->width) + size_t(col)];
      uint32_t gid = raw & kTileIdMask;
      // Id 0 is an empty cell. Ids below firstId would wrap round in the unsigned subtraction that
      // follows.
      if (gid < t->firstId || gid == 0) continue;
      uint32_t local = gid - t->firstId;
      // With 5 columns, 16 pixel tiles, margin 1 and spacing 2, local tile 7 is column 2 of row 1
      // and starts at x 37, y 19.
      int tx = t->margin + int(local % uint32_t(t->columns)) * (t->tileWidth + t->spacing);
      int ty = t->margin + int(local / uint32_t(t->columns)) * (t->tileHeight + t->spacing);
      SDL_Rect src{int(std::lround(tx * rsx)), int(std::lround(ty * rsy)), tileW, tileH};
      int x0 = int(std::lround(xf.px(t->origin.x + col * t->cellSize.x)));
      int x1 = int(std::lround(xf.px(t->origin.x + (col + 1) * t->cellSize.x)));
      // The size is the difference of rounded edges: cells 16.5 pixels wide have edges at 0, 17
      // and 33, giving widths of 17 and 16 with no gap.
      SDL_Rect dst{x0, std::min(y0, y1), x1 - x0, std::abs(y1 - y0)};
      bool fh = raw & kTileFlipH, fv = raw & kTileFlipV, d = raw & kTileFlipD;
      if (!fh && !fv && !d) {
        SDL_RenderCopy(renderer_, tex, &src, &dst);
        continue;
      }
      // The editor's diagonal flip is a transpose done before the other flips: as SDL mirrors
      // before it rotates, that is a 90 degree turn with the mirrors swapped.
      int flip = 0;
      double angle = 0;
      if (d) {
        angle = 90;
        // With the diagonal bit alone this is a vertical mirror and a clockwise quarter turn: the
        // top-right corner goes to the bottom right, then to the bottom left, as a transpose
        // demands.
        flip = (fv ? SDL_FLIP_HORIZONTAL : 0) | (!fh ? SDL_FLIP_VERTICAL : 0);
      } else {
        flip = (fh ? SDL_FLIP_HORIZONTAL : 0) | (fv ? SDL_FLIP_VERTICAL : 0);
      }
      SDL_RenderCopyEx(renderer_, tex, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    }
  }
}

// Darkens the target except for a round light at the item's position, with size.x as its radius.
// The mask covers the light's square and four plain rectangles cover the rest. They don't overlap,
// since a translucent colour laid twice would show as a darker strip.
void SdlRenderDevice::drawDarkRoom(const DrawItem& it, const Xform& xf, int w, int h) {
  SDL_Color c = sdlColor(it.color);
  if (c.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  float r = it.size.x * std::fabs(xf.sx);
  SDL_Texture* mask = lightMask();
  // A light under one pixel, or a mask that could not be made, leaves the whole room dark.
  if (r < 1 || !mask) {
    SDL_RenderFillRect(renderer_, nullptr);
    return;
  }
  float cx = xf.px(it.position.x), cy = xf.py(it.position.y);
  SDL_FRect hole{cx - r, cy - r, 2 * r, 2 * r};
  SDL_SetTextureColorMod(mask, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(mask, c.a);
  SDL_RenderCopyF(renderer_, mask, nullptr, &hole);
  // The rest of the target around the light's square: above, below, left, right.
  float W = float(w), H = float(h);
  // Clamping handles a light partly or wholly outside. In a 640x360 target with the square at x
  // 270 to 370 and y -20 to 80, nothing is left above, 280 rows lie below, and the sides are 270
  // wide and 80 high.
  float top = std::clamp(hole.y, 0.0f, H), bottom = std::clamp(hole.y + hole.h, 0.0f, H);
  SDL_FRect rects[4] = {
      {0, 0, W, top},
      {0, bottom, W, H - bottom},
      {0, top, std::clamp(hole.x, 0.0f, W), bottom - top},
      {std::clamp(hole.x + hole.w, 0.0f, W), top, W - std::clamp(hole.x + hole.w, 0.0f, W), bottom - top}};
  for (const SDL_FRect& rc : rects)
    if (rc.w > 0 && rc.h > 0) SDL_RenderFillRectF(renderer_, &rc);
}

// ----------------------------------------------------------------------------------------------

SoftwareCanvas::SoftwareCanvas(int width, int height, ImageStore& store) {
  // Sizes below 1 are raised to 1. The 32-bit ARGB layout is what pixel and color rely on.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    log::error("Software canvas {}x{} could not be made: {}", width, height, SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log::error("Software renderer could not be made: {}", SDL_GetError());
    return;
  }
  device_ = new SdlRenderDevice(renderer_, store);
  // Draws straight at canvas size unless a caller sets an internal resolution later, as
  // saveFrameScreenshot does.
  device_->setInternalResolution(0, 0);
  device_->setPresent(false);
}

SoftwareCanvas::~SoftwareCanvas() {
  // Torn down in reverse order of making: the device's textures need the renderer, and the
  // renderer draws into the surface.
  delete device_;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

int SoftwareCanvas::width() const { return surface_ ? surface_->w : 0; }
int SoftwareCanvas::height() const { return surface_ ? surface_->h : 0; }

// Returns the raw value as 0xAARRGGBB. Positions outside the canvas give 0, the same as a fully
// transparent black pixel.
uint32_t SoftwareCanvas::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
  return row[x];
}

Color SoftwareCanvas::color(int x, int y) const {
  uint32_t p = pixel(x, y);
  // For example, 0xFF804000 gives red 0.502, green 0.251, blue 0 and alpha 1.
  return {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, ((p >> 24) & 255) / 255.0f};
}

bool SoftwareCanvas::savePng(const std::string& path) const { return saveSurfacePng(surface_, path); }

// Logs the reason for a failure itself, so callers can just pass the result on. A null surface is
// accepted and reported as a failure.
bool saveSurfacePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) {
    log::error("Screenshot {} not written: nothing was drawn", path);
    return false;
  }
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    log::error("Screenshot {} not written: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

bool saveFrameScreenshot(RenderSystem& rs, int width, int height, int internalWidth, int internalHeight,
                         const std::string& path) {
  // The frame is drawn afresh into a canvas of its own, so the picture's size doesn't depend on
  // the window's. The canvas has its own device, which uploads the textures it needs again and
  // frees them on return.
  SoftwareCanvas canvas(width, height, rs.images());
  if (!canvas.ok()) return false;
  // Has to come before renderTo, because renderFrame chooses its target from it.
  canvas.device().setInternalResolution(internalWidth, internalHeight);
  rs.renderTo(canvas.device());
  return canvas.savePng(path);
}

}  // namespace fq
