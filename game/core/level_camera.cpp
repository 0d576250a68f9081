#include "game/core/level_camera.h"

namespace fq {

FQ_REGISTER(LevelCamera) {}

}  // namespace fq
