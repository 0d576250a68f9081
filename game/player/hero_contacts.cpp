/*
 * Registers the three contact component types, none with level-data fields.
 */
#include "game/player/hero_contacts.h"

namespace fq {

FQ_REGISTER(HeroContact) {}
FQ_REGISTER(HeroSurface) {}
FQ_REGISTER(HeroWind) {}

}  // namespace fq
