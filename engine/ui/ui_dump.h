#pragma once
// What the screen canvases drew as text in the last frame: each text, the box its glyphs covered
// (window pixels, top-left origin) and its colour. Written next to screenshots so a test can check
// that the words it expects are on screen, and where, without reading pixels as letters.
#include <string>

#include "engine/core/world.h"

namespace fq {

// [{"text":..., "object":..., "x":..,"y":..,"w":..,"h":.., "color":[r,g,b,a]}, ...] for every
// UiText drawn on a screen canvas in the world's current frame.
Json drawnTextsJson(const World& world);

}  // namespace fq
