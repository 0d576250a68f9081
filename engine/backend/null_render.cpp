/*
 * Draws nothing; counts frames and their items, taking an absent list as zero.
 */
#include "engine/backend/null_render.h"

namespace fq {

void NullRenderDevice::renderFrame(const FrameDesc& frame) {
  ++frames_;
  lastItems_ = (frame.world ? frame.world->items().size() : 0) + (frame.screen ? frame.screen->items().size() : 0);
}

}  // namespace fq
