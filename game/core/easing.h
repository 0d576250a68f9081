#pragma once
// The ease-in-out every fade and the idle camera zoom share: 0 at 0, 1 at 1, flat at both ends.
#include <algorithm>

namespace fq {

inline float smoothstep01(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  return s * s * (3 - 2 * s);
}

}  // namespace fq
