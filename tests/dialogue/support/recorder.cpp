/*
 * Registers EventRecorder from a single source file, with an empty registration body.
 */
#include "flow/support/level_fixture.h"

namespace fq::testing {
FQ_REGISTER(EventRecorder) {}
}  // namespace fq::testing
