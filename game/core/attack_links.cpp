/*
 * Registers the two abstract attack component types, without fields of their own.
 */
#include "game/core/attack_links.h"

namespace fq {

FQ_REGISTER(Shot) {}
FQ_REGISTER(ContactDamage) {}

}  // namespace fq
