// The slot table behind body, collider and joint ids: stale ids never reach a reused slot.
#include "engine/physics/id_pool.h"

#include <gtest/gtest.h>

namespace fq {
namespace {

struct Rec {
  uint32_t generation = 1;
  bool alive = false;
  int payload = 0;
};

TEST(IdPool, AReleasedSlotIsReusedLastFirstAndItsOldIdNoLongerFindsIt) {
  IdPool<Rec> pool;
  uint32_t a = pool.acquire(), b = pool.acquire(), c = pool.acquire();
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, 1u);
  EXPECT_EQ(c, 2u);
  uint32_t genA = pool[a].generation, genB = pool[b].generation;
  pool[b].payload = 7;
  pool.release(a);
  pool.release(b);
  EXPECT_EQ(pool.find(a, genA), nullptr);
  EXPECT_EQ(pool.find(b, genB), nullptr);

  uint32_t again = pool.acquire();
  EXPECT_EQ(again, b);                // last released first
  EXPECT_EQ(pool[again].payload, 7);  // the record is left as it was for the caller to reuse
  EXPECT_EQ(pool.find(b, genB), nullptr);
  EXPECT_EQ(pool.find(b, genB + 1), &pool[b]);
  EXPECT_EQ(pool.acquire(), a);
  EXPECT_EQ(pool.acquire(), 3u);  // nothing free: the table grows
  EXPECT_EQ(pool.size(), 4u);
}

TEST(IdPool, FindRefusesTheNullGenerationAndIndicesPastTheEnd) {
  IdPool<Rec> pool;
  uint32_t a = pool.acquire();
  struct Case {
    uint32_t index, generation;
    bool found;
  };
  for (Case k : {Case{a, 1, true}, Case{a, 0, false}, Case{a, 2, false}, Case{5, 1, false}}) {
    EXPECT_EQ(pool.find(k.index, k.generation) != nullptr, k.found) << k.index << "/" << k.generation;
  }
}

}  // namespace
}  // namespace fq
