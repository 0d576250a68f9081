#pragma once
// A bot that plays a shipped level through the real input, hero, mover and map, the way a careful
// player would: it walks (right, or towards the next waypoint), jumps where the ground ends or a
// wall stands ahead, jumps up to a waypoint above it, and double-jumps at the top of a jump when
// there is nothing to land on or the waypoint asks for it. Its run is recorded, so a passing run
// can be written out as a replay (FQ_WRITE_REPLAY=path).
//
// The bot only looks at what the hero could see (the ground around it, and the living enemies
// ahead of it within a screen's reach, told apart by their components); it knows nothing of the
// map's layout beyond the waypoints a level's test hands it, so a map edit that makes a jump too
// far or a step too high for the hero, or an enemy placed where it cannot be beaten, fails the run.
//
// Under a low ceiling (a tunnel too low to walk into) it runs and slides, as a player does. Asked
// to climb, it goes up a ladder that stands before a wall too high to jump, and up a shaft by
// jumping off each wall it slides down.
//
// It fights as a player does with what the hero has: a crawler (an enemy that can be jumped on)
// is stomped by a jump timed to land on it; a soldier in the line of sight is shot from where the
// hero stands while it has bullets, and struck with the hammer once it is within reach.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/runner.h"

namespace fq::contenttest {

struct Waypoint {
  float x = 0;              // where to stand (the hero's centre)
  float top = 0;            // the height of the ground there (the hero's feet)
  bool doubleJump = false;  // on the way here, jump again near the top of the jump
  float reach = 1.5f;       // jump up towards a higher waypoint once this close sideways
};

struct BotPlan {
  std::string scene;
  std::vector<Waypoint> route;  // followed first, in order; then the bot walks right
  float finishX = 0;            // the run is over here, or as soon as the level is won
  float deathY = 3;             // the bottom of the camera bounds
  int maxSeconds = 120;
  std::function<void(World&)> onFrame;  // called after every frame of play, to watch the level
  bool record = true;                   // false: the caller records the input (a longer run)
  bool useGun = true;                   // false: fights with the hammer alone, as some players do
  // A player's slip: from here on the first gap is walked into instead of jumped, once. The bot
  // then waits for the hero to come back at the checkpoint and plays on. 0: never.
  float slipAtX = 0;
  // Climbing: a ladder is climbed where the way ahead rises higher than a jump reaches, and a
  // hero sliding down a wall jumps off it again (up a shaft from wall to wall). In water the hero
  // swims with strokes; a wall no jump clears is flown up with the jetpack while it has fuel; a
  // gap the double jump falls short of is crossed with a dash at the top of the second jump. Off:
  // the walk and its jumps only, as the bot's older runs were made.
  bool climb = false;
  // A fight that may cost lives (a boss): a death is not the end of the run while lives are
  // left to spend; the hero comes back at its checkpoint and fights on, turning to a foe behind.
  int livesToSpend = 0;
};

struct BotResult {
  bool started = false;  // play began (the hero took input)
  bool died = false;     // fell below deathY, or the game went to GameOver other than by the slip
  int slips = 0;         // lives lost to the planned slip (and come back from)
  int deaths = 0;        // lives spent in a fight (livesToSpend)
  bool won = false;      // the game reached Success
  float furthestX = 0;
  float highestFeet = 0;
  size_t waypointsReached = 0;
  int playFrames = 0;  // frames from the start of play to the finish or the end of the run
  int frames = 0;      // every frame of the run, for a replay header
  int points = 0;      // the level's points and coins when the run is over
  int coins = 0;
  int scrollsLeft = 0;  // scrolls still lying in the level at the end
  int enemiesLeft = 0;  // living enemies still in the level at the end
  int enemiesAtStart = 0;
  int lowestHealth = 0;                    // the hero's lowest health during play
  int shots = 0, strikes = 0, stomps = 0;  // what the bot pressed to fight
  int shotsFromTheDead = 0;                // enemy shots that appeared after their shooter had died
  std::string script;                      // the recorded input, as replay text
};

// A run along the route (no detours) earns the level's two stars but not three, and leaves all
// three scrolls where they lie: they are for players who explore. Checked against the level's
// LevelManager, which must still exist (call right after play()).
void expectTheRouteEarnsTwoStarsAndNoScroll(const BotResult& r);
// The replay lines that hold a recording of `r` to what it collected.
std::vector<std::string> collectedExpects(const BotResult& r);

class LevelBot {
 public:
  explicit LevelBot(BotPlan plan) : plan_(std::move(plan)) {}
  // Plays the whole run; `runner` is a fresh headless runner of plan.scene, set up.
  BotResult play(Runner& runner);
  // Writes the replay of `result` when FQ_WRITE_REPLAY names a file: header, `notes` and
  // `expects` (each a full "# ..." line), then the input.
  static void writeReplayIfAsked(const RunOptions& options, const BotResult& result,
                                 const std::vector<std::string>& lines);

 private:
  BotPlan plan_;
  int jumpHeld_ = 0;               // frames left to hold the jump key
  bool keyWasDown_ = false;        // a new jump needs the key up for a frame first
  int jumpsInAir_ = 0;             // jumps pressed since the hero last stood
  int attackWait_ = 0;             // frames before the next shot or strike may be pressed
  int lastDir_ = 1;                // the way the hero faces when the bot stands still
  const void* lastFoe_ = nullptr;  // the foe seen last frame, only compared, never followed
  float lastFoeDx_ = 0;
  float closing_ = 0;      // how far the gap to that foe shrank per frame
  bool slipping_ = false;  // walking into the planned gap
  int slipFrame_ = 0;
  bool runWasDown_ = false;  // the run key was pressed last frame (a press needs it up first)
  bool onLadder_ = false;    // holding Up on a ladder
  int flying_ = 0;           // frames of jetpack flight left once the wall's top is cleared (-1: still below it)
  int strokeWait_ = 0;       // frames to the next stroke in water
  bool dashed_ = false;      // the dash of this jump is spent
};

}  // namespace fq::contenttest
