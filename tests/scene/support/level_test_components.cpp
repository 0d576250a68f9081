/*
 * Registers the fields and the one method of the level tests' components under the names that
 * templates and map properties use, such as LvSpring.count.
 */
#include "level_test_components.h"

namespace fq::leveltest {

FQ_REGISTER(LvSpring) {
  b.field("pushHeight", &LvSpring::pushHeight);
  b.field("count", &LvSpring::count);
  b.field("enabledAtStart", &LvSpring::enabledAtStart);
  b.field("label", &LvSpring::label);
  b.field("tint", &LvSpring::tint);
  b.field("sound", &LvSpring::sound);
  b.field("offset", &LvSpring::offset);
  b.field("target", &LvSpring::target);
  b.field("prefab", &LvSpring::prefab);
  b.method("Bounce", &LvSpring::Bounce);
}
// LvBigSpring lists just its own field; count and the rest are registered on LvSpring.
FQ_REGISTER(LvBigSpring) { b.field("extra", &LvBigSpring::extra); }
FQ_REGISTER(LvManager) {
  b.field("timeLimit", &LvManager::timeLimit);
  b.field("hero", &LvManager::hero);
}
FQ_REGISTER(LvMarker) { b.field("onTouch", &LvMarker::onTouch); }

}  // namespace fq::leveltest
