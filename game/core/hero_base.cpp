#include "game/core/hero_base.h"

namespace fq {

FQ_REGISTER(HeroBase) {}

}  // namespace fq
