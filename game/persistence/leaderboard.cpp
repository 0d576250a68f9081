/*
 * Both calls ignore scores and write the same message at info level, keeping no state.
 */
#include "game/persistence/leaderboard.h"

#include "engine/core/log.h"

namespace fq {

namespace {
constexpr const char* kNoLeaderboard = "лидер борд не работает на андроид!";
}

void Leaderboard::NewScore(int, int) { log::info("{}", kNoLeaderboard); }
void Leaderboard::UpdateLB() { log::info("{}", kNoLeaderboard); }

}  // namespace fq
