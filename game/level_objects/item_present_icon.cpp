/*
 * Registers the icon field so that level data can fill it.
 */
#include "game/level_objects/item_present_icon.h"

namespace fq {

FQ_REGISTER(ItemPresentIcon) { b.field("icon", &ItemPresentIcon::icon); }

}  // namespace fq
