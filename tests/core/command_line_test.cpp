// Seeds and frame counts from the command line and from replay headers: one decimal number in
// range, or refused; never clamped, wrapped or silently ignored.
#include <gtest/gtest.h>

#include "engine/scene/runner.h"

namespace fq {
namespace {

TEST(CommandLineNumbers, SeedsAndFrameCountsAreInRangeOrRefused) {
  struct Case {
    const char* text;
    std::optional<uint64_t> seed;
    std::optional<int64_t> frames;
  };
  // The rows sit on both sides of each limit: 2147483647 is the largest frame count, and one more
  // is still a seed. UINT64_MAX is the largest seed, and one more is refused as both.
  const Case cases[] = {
      {"0", 0, 0},
      {"42", 42, 42},
      {"2147483647", 2147483647u, 2147483647},
      {"2147483648", 2147483648u, std::nullopt},
      {"18446744073709551615", UINT64_MAX, std::nullopt},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"1e23", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
      {"-5", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"12x", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row parses to 7, so a 7 found afterwards shows that a refused text left the output alone.
    uint64_t seed = 7;
    int64_t frames = 7;
    EXPECT_EQ(parseSeed(c.text, seed), c.seed.has_value());
    if (c.seed) {
      EXPECT_EQ(seed, *c.seed);
    } else {
      EXPECT_EQ(seed, 7u) << "untouched when refused";
    }
    EXPECT_EQ(parseFrameCount(c.text, frames), c.frames.has_value());
    if (c.frames) {
      EXPECT_EQ(frames, *c.frames);
    }
    auto header = parseReplayHeader(std::string("# seed ") + c.text + "\n# frames " + c.text + "\n");
    EXPECT_EQ(header.seed, c.seed);
    EXPECT_EQ(header.frames, c.frames);
    // Each refused value adds one error: "42" gives 0, "2147483648" gives 1 (frames), "abc" gives
    // 2.
    EXPECT_EQ(header.errors.size(), size_t(!c.seed) + size_t(!c.frames)) << "every bad line is reported";
  }
}

}  // namespace
}  // namespace fq
