#include "content/support/level_routes.h"

namespace fq::contenttest {

// Where a player stands on the way up: the centre of each plank or ledge and its height. Steps
// that are three tiles high, and ledges four tiles apart, are marked for the double jump.
std::vector<Waypoint> level02Route() {
  return {
      {19, 8, false, 1.5f},
      {24, 10, false, 3.0f},
      {19, 12, false, 3.5f},
      {24, 14, false, 3.5f},  // first tower
      {31, 16, false, 4.5f},  // first cliff
      {50, 17, true},
      {59.5f, 19, true},
      {69, 21, true},  // ledges
      {79, 24, true},
      {83, 27, true},  // steps of three
      {90, 29, false, 4.0f},
      {95, 31, false, 3.5f},
      {90, 33, false, 3.5f},
      {95, 35, false, 3.5f},   // second tower
      {102, 37, false, 4.5f},  // the balcony
      {115.5f, 37},
      {121.5f, 38},
      {127.5f, 39},
      {133.5f, 40},  // over the drop
      {140, 41},
      {148, kLevel02SummitTop},
  };
}

}  // namespace fq::contenttest
