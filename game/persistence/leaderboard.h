#pragma once
// Leaderboard: the scores board the web platform would have. There is none here; every call only
// says so in the log, so callers need no platform check.
namespace fq {

struct Leaderboard {
  static void NewScore(int level, int score);
  static void UpdateLB();
};

}  // namespace fq
