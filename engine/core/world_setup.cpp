/*
 * Keeps two process-wide values: a non-owning view of the default setup list, whose array must
 * outlive it, and the teardown hook.
 */
#include "engine/core/world_setup.h"

namespace fq {

namespace {
std::span<const WorldSetup> gDefault;
}

void setDefaultWorldSetups(std::span<const WorldSetup> setups) { gDefault = setups; }

std::span<const WorldSetup> defaultWorldSetups() { return gDefault; }

namespace {
void (*gTeardown)() = nullptr;
}  // namespace

void setWorldTeardown(void (*afterWorld)()) { gTeardown = afterWorld; }
void runWorldTeardown() {
  if (gTeardown) gTeardown();
}

}  // namespace fq
