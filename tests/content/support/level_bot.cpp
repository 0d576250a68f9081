#include "content/support/level_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_ai.h"
#include "game/enemies/enemy_grounded.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_manager.h"
#include "game/level_objects/scroll_item.h"
#include "game/persistence/global_value.h"
#include "game/player/controller2d.h"
#include "game/player/player.h"
#include "game/player/player_check_ladder_zone.h"
#include "game/projectiles/projectile.h"

namespace fq::contenttest {

namespace {
constexpr float kHalfHeight = 0.7f;  // the hero's collider is 1.4 tall, its centre is its position
constexpr int kJumpHoldFrames = 18;  // long enough for the full jump: the cut comes after the apex speed drops
constexpr float kSightRange = 9.0f;  // about half a screen: what a player sees ahead and reacts to
constexpr float kShootRange = 6.5f;  // stops and shoots a soldier from here (it sees the hero at 6)
constexpr float kStrikeRange = 1.3f;
constexpr int kAttackEveryFrames = 18;
constexpr float kStompAirFrames = 42.0f;

bool alive(const GameObject& o) {
  if (!o.activeInHierarchy()) return false;
  if (const EnemyAI* a = o.getComponent<EnemyAI>()) return !a->isDead;
  if (const EnemyGrounded* g = o.getComponent<EnemyGrounded>()) return !g->isDead;
  return true;
}

// The nearest living enemy ahead of the hero, roughly at its height, that it can see.
struct Foe {
  const GameObject* object = nullptr;
  float dx = 0;  // along the way the hero faces
  float dy = 0;
  bool stompable = false;
  float halfWidth = 0;  // of its body, for how close the hero can come
};

Foe foeAhead(const World& w, const PhysicsWorld& physics, Vec2 p, float facing, LayerMask solid,
             std::vector<ThisIsALivingEnemy*>& scratch) {
  scratch.clear();
  w.findObjectsOfType(scratch);
  Foe best;
  for (ThisIsALivingEnemy* e : scratch) {
    const GameObject& o = e->gameObject();
    if (!alive(o)) continue;
    // Looked at in the middle of its body: a crawler's origin is at its feet, on the ground line.
    const BoxCollider2D* box = o.getComponent<BoxCollider2D>();
    const Vec2 q = box ? box->bounds().center() : o.transform().position().xy();
    const float dx = (q.x - p.x) * facing, dy = q.y - p.y;
    if (dx < -0.3f || dx > kSightRange || std::fabs(dy) > 1.6f) continue;
    if (best.object && dx >= best.dx) continue;
    const Vec2 to = q - p;
    const float dist = std::sqrt(to.x * to.x + to.y * to.y);
    if (dist > 0.3f) {
      const RayHit wall = physics.raycast(p, {to.x / dist, to.y / dist}, dist, solid);
      if (wall.hit) continue;
    }
    best = {&o, dx, dy, o.getComponent<CanBeJumpOn>() != nullptr, box ? box->bounds().size().x / 2 : 0.0f};
  }
  return best;
}

// A crawler under a hero in the air: the one to steer the fall onto.
const GameObject* stompTarget(const World& w, Vec2 p, std::vector<ThisIsALivingEnemy*>& scratch) {
  scratch.clear();
  w.findObjectsOfType(scratch);
  const GameObject* best = nullptr;
  float bestDx = 2.5f;
  for (ThisIsALivingEnemy* e : scratch) {
    const GameObject& o = e->gameObject();
    if (!alive(o) || !o.getComponent<CanBeJumpOn>()) continue;
    const Vec2 q = o.transform().position().xy();
    if (q.y > p.y - 0.2f || q.y < p.y - 4.0f || std::fabs(q.x - p.x) >= bestDx) continue;
    bestDx = std::fabs(q.x - p.x);
    best = &o;
  }
  return best;
}

bool deadEnemy(const GameObject* o) {
  if (!o) return false;
  if (const EnemyAI* a = o->getComponent<EnemyAI>()) return a->isDead;
  if (const EnemyGrounded* g = o->getComponent<EnemyGrounded>()) return g->isDead;
  return false;
}

// Shots that are new this frame (not seen last frame) and whose shooter is already dead. A shot
// that was in flight when its shooter died flies on; that one is fine.
int newShotsFromTheDead(const World& w, std::vector<Projectile*>& shots, std::vector<const void*>& seen) {
  shots.clear();
  w.findObjectsOfType(shots);
  int n = 0;
  std::vector<const void*> now;
  now.reserve(shots.size());
  for (const Projectile* s : shots) {
    now.push_back(s);
    if (std::find(seen.begin(), seen.end(), s) == seen.end() && deadEnemy(s->Owner())) ++n;
  }
  seen.swap(now);
  return n;
}

int countAlive(const World& w, std::vector<ThisIsALivingEnemy*>& scratch) {
  scratch.clear();
  w.findObjectsOfType(scratch);
  return static_cast<int>(
      std::count_if(scratch.begin(), scratch.end(), [](ThisIsALivingEnemy* e) { return alive(e->gameObject()); }));
}
}  // namespace

BotResult LevelBot::play(Runner& runner) {
  BotResult r;
  InputRecorder recorder;
  if (plan_.record) recorder.attach(runner.input().input);
  // Without an in-level menu the level starts play itself after 1.5 s.
  for (int waited = 0; waited < 200; ++waited) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->Player && gm->Player->isPlaying) {
      r.started = true;
      break;
    }
    runner.stepFrame();
  }
  World& w = runner.world();
  PhysicsWorld* physics = PhysicsWorld::of(w);
  if (!r.started || !physics) return r;

  const LayerMask solid = LayerMask::getMask({"Ground", "Platform"});
  Input& in = runner.input().input;
  std::vector<ThisIsALivingEnemy*> enemies;
  std::vector<Projectile*> shots;
  std::vector<const void*> shotsSeen;
  r.enemiesAtStart = countAlive(w, enemies);
  r.lowestHealth = INT32_MAX;
  size_t next = 0;
  const int maxFrames = 60 * plan_.maxSeconds;
  // FQ_BOT_TRACE=1 prints every frame's decision, for laying out a route.
  const bool trace = std::getenv("FQ_BOT_TRACE") != nullptr;
  for (int frame = 0; frame < maxFrames; ++frame) {
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Success) {
      r.won = true;
      break;
    }
    const bool spend = gm && gm->State == GameState::GameOver && r.deaths < plan_.livesToSpend;
    if (gm && gm->State == GameState::GameOver && (slipping_ || spend)) {
      // The planned slip, or a life spent in a fight: hands off the keys until the hero stands at
      // its checkpoint again.
      if (slipping_)
        ++r.slips;
      else
        ++r.deaths;
      slipping_ = false;
      in.setKey(Key::Right, false);
      in.setKey(Key::Left, false);
      in.setKey(Key::Space, false);
      jumpHeld_ = 0;
      keyWasDown_ = false;
      jumpsInAir_ = 0;
      for (int wait = 0; wait < 300; ++wait) {
        runner.stepFrame();
        const GameManager* now = GameManager::Instance.get();
        if (now && now->State == GameState::Playing && now->Player && now->Player->isPlaying) break;
      }
      continue;
    }
    if (gm && gm->State == GameState::GameOver) {
      r.died = true;
      break;
    }
    GameObject* hero = w.findWithTag("Player");
    if (!hero) break;
    const Vec2 p = hero->transform().position().xy();
    const float feet = p.y - kHalfHeight;
    const Player* player = hero->getComponent<Player>();
    if (player) r.lowestHealth = std::min(r.lowestHealth, player->Health());
    r.furthestX = std::max(r.furthestX, p.x);
    r.highestFeet = std::max(r.highestFeet, feet);
    if (p.y < plan_.deathY && !slipping_) {
      r.died = true;
      break;
    }
    if (next >= plan_.route.size() && plan_.finishX > 0 && p.x >= plan_.finishX) break;
    ++r.playFrames;

    const Waypoint* wp = next < plan_.route.size() ? &plan_.route[next] : nullptr;
    // Standing is what the hero's own mover says: rays just under the feet also see the ground a
    // frame before a fast fall lands, and a jump pressed then is an air jump.
    const Controller2D* mover = hero->getComponent<Controller2D>();
    const bool grounded = mover ? mover->collisions.below : false;
    if (wp && grounded && std::fabs(wp->x - p.x) < 0.4f && std::fabs(feet - wp->top) < 0.3f) {
      ++next;
      r.waypointsReached = next;
      wp = next < plan_.route.size() ? &plan_.route[next] : nullptr;
    }
    float dir = 1;
    if (wp) {
      const float dx = wp->x - p.x;
      dir = std::fabs(dx) < 0.15f ? 0.0f : (dx > 0 ? 1.0f : -1.0f);
    }
    // A crawler left alive just behind (thrown past it, or it walked under the jump) is turned
    // back for, as a player would, rather than left to bite from behind.
    if (grounded && !wp) {
      const Foe behind = foeAhead(w, *physics, p, static_cast<float>(-lastDir_), solid, enemies);
      if (behind.object && behind.stompable && behind.dx > 0.3f && behind.dx < 3.5f)
        dir = static_cast<float>(-lastDir_);
    }
    // In a fight, nothing ahead but a foe close behind: turn round to it.
    if (plan_.livesToSpend > 0 && !wp) {
      const Foe ahead = foeAhead(w, *physics, p, static_cast<float>(lastDir_), solid, enemies);
      const Foe behind = foeAhead(w, *physics, p, static_cast<float>(-lastDir_), solid, enemies);
      if (!ahead.object && behind.object && behind.dx > 0.3f) dir = static_cast<float>(-lastDir_);
    }
    if (dir != 0) lastDir_ = dir > 0 ? 1 : -1;

    // Fighting. A crawler is stomped: jumped at from a little way off so the fall lands on it.
    // A soldier is shot from where the hero stands, or struck once it is close.
    const Foe foe = foeAhead(w, *physics, p, static_cast<float>(lastDir_), solid, enemies);
    bool stompJump = false, shoot = false, strike = false;
    if (attackWait_ > 0) --attackWait_;
    // How fast the gap to the foe closes, as a player judges it by eye over a few frames.
    if (foe.object && foe.object == lastFoe_ && grounded)
      closing_ = 0.7f * closing_ + 0.3f * (lastFoeDx_ - foe.dx);
    else if (foe.object != lastFoe_)
      closing_ = 0.067f;
    lastFoe_ = foe.object;
    lastFoeDx_ = foe.dx;
    if (foe.object && foe.stompable) {
      // A full jump is in the air about 44 frames before its fall reaches a crawler's back.
      const float lead = std::max(0.0f, closing_) * kStompAirFrames;
      stompJump = grounded && foe.dx > 0.5f && foe.dx < lead + 0.35f;
    } else if (foe.object) {
      const int bullets = plan_.useGun ? GlobalValue::normalBullet() : 0;
      // A broad foe stops the hero before its centre is in reach: struck once the bodies are close.
      if (foe.dx < kStrikeRange || foe.dx - foe.halfWidth < kStrikeRange - 0.5f) {
        strike = attackWait_ == 0;
        dir = 0;
      } else if (bullets > 0 && foe.dx < kShootRange) {
        shoot = attackWait_ == 0;
        dir = 0;
      }
    }
    bool steering = false;
    if (!grounded && !wp) {
      if (const GameObject* under = stompTarget(w, p, enemies)) {
        steering = true;
        const float dx = under->transform().position().x - p.x;
        dir = std::fabs(dx) < 0.1f ? 0.0f : (dx > 0 ? 1.0f : -1.0f);
      }
    }
    if (shoot || strike) attackWait_ = kAttackEveryFrames;
    r.shots += shoot;
    r.strikes += strike;
    const float ahead = dir == 0 ? 0 : dir;
    // Looked for just behind the centre: the bot leaves an edge as late as a player would, with
    // its back foot on the last of the ground.
    const bool groundAhead = dir == 0 || physics->raycast({p.x - 0.2f * ahead, p.y}, {0, -1}, 3.0f, solid).hit;
    bool wallAhead = false;
    if (dir != 0) {
      RayHit wall = physics->raycast({p.x + 0.35f * ahead, feet + 0.3f}, {ahead, 0}, 0.9f, solid);
      wallAhead = wall.hit && std::fabs(wall.normal.x) > 0.9f;
    }
    // Somewhere to come down on within the next couple of tiles: a player saves the air jump (which
    // carries the hero a long way) when the fall already ends on ground a little further on.
    // Standing still over the waypoint, the ground under the hero is what it comes down on.
    bool landingBelow = steering;
    for (float reachAhead : {0.5f, 1.0f, 1.5f, 2.0f}) {
      if (landingBelow) break;
      landingBelow = physics->raycast({p.x + reachAhead * ahead, p.y}, {0, -1}, 4.0f, solid).hit;
    }
    const bool targetAbove = wp && wp->top > feet + 0.5f && std::fabs(wp->x - p.x) < wp->reach;

    if (grounded && jumpHeld_ == 0) jumpsInAir_ = 0;
    const bool canPress = jumpHeld_ == 0 && !keyWasDown_;
    bool press = false;
    // A ladder before a rise no double jump clears: up it, hands on the rungs, until it ends.
    bool climbUp = false;
    if (plan_.climb && player) {
      const PlayerCheckLadderZone* ladder = hero->getComponentInChildren<PlayerCheckLadderZone>();
      const bool inZone = ladder && ladder->isInLadderZone;
      if (inZone && !onLadder_ && dir > 0) onLadder_ = physics->raycast({p.x, feet + 5.5f}, {1, 0}, 4.0f, solid).hit;
      if (!inZone) onLadder_ = false;
      climbUp = onLadder_;
      if (climbUp) dir = 0;
      // Sliding down a wall: off it again with a fresh jump, up the shaft.
      if (player->wallSliding() && canPress) press = true;
      // Swimming: a stroke every few frames keeps the head up and carries the hero over the floor.
      if (player->PlayerState == ::fq::PlayerState::Water) {
        if (strokeWait_ > 0) --strokeWait_;
        if (strokeWait_ == 0 && !keyWasDown_) {
          jumpHeld_ = 4;
          strokeWait_ = 18;
        }
      }
      // A wall higher than the double jump: up it on the jetpack, then over its top.
      const bool highWall = dir > 0 && physics->raycast({p.x, feet + 5.5f}, {1, 0}, 1.5f, solid).hit &&
                            physics->raycast({p.x, feet + 0.3f}, {1, 0}, 1.0f, solid).hit;
      if (flying_ == 0 && grounded && highWall && player->motion.jetpackEnegry > 0) flying_ = -1;
      if (flying_ == -1 && !physics->raycast({p.x, feet + 0.1f}, {1, 0}, 1.0f, solid).hit) flying_ = 20;
      if (flying_ > 0) --flying_;
      if (flying_ == -1) dir = 0;
      if (flying_ != 0) press = false;
    }
    if (grounded && canPress && !climbUp && (!groundAhead || wallAhead || targetAbove)) press = true;
    if (plan_.slipAtX > 0 && r.slips == 0 && !slipping_ && p.x >= plan_.slipAtX && grounded && !groundAhead) {
      slipping_ = true;
      slipFrame_ = frame;
    }
    // Landed somewhere a while after the slip instead of dying: a slip that was no slip.
    if (slipping_ && grounded && frame - slipFrame_ > 30) slipping_ = false;
    if (slipping_) press = false;
    if (grounded && canPress && stompJump) {
      press = true;
      ++r.stomps;
    }
    // Second jump: in the air after the first, with nothing to land on ahead, or near the top of
    // the jump when the waypoint is out of a single jump's reach.
    const float vy = player ? player->velocity.y : 0;
    if (!grounded && canPress && jumpsInAir_ == 1) {
      if (wp && wp->doubleJump ? vy < 1.5f : !landingBelow) press = true;
    }
    // Still nothing below at the top of the second jump: the dash carries the rest of the way.
    bool dash = false;
    if (plan_.climb && player && !grounded && jumpsInAir_ >= 2 && jumpHeld_ == 0 && vy < 0.5f && !landingBelow &&
        player->PlayerState != ::fq::PlayerState::Water && player->canDoggle() && !dashed_) {
      dash = true;
      dashed_ = true;
    }
    if (grounded) dashed_ = false;
    if (press) {
      jumpHeld_ = kJumpHoldFrames;
      ++jumpsInAir_;
    }
    if (trace)
      std::fprintf(stderr, "bot %d x %.2f feet %.2f vy %.2f wp %zu %s%s%s%s%s foe %.2f alive %d hp %d\n", frame, p.x,
                   feet, vy, next, grounded ? "G" : "-", press ? " jump" : "", jumpsInAir_ > 1 ? " (2nd)" : "",
                   shoot ? " shoot" : "", strike ? " strike" : "", foe.object ? foe.dx : -1.0f, countAlive(w, enemies),
                   player ? player->Health() : 0);
    // A low ceiling ahead (a tunnel's mouth): the hero runs at it and slides under, the second
    // press of the run key turning the run into a slide.
    bool tapRun = false;
    if (dir != 0 && grounded && player && !player->isSliding()) {
      const RayHit head = physics->raycast({p.x, feet + 1.25f}, {ahead, 0}, 2.5f, solid);
      const RayHit foot = physics->raycast({p.x, feet + 0.3f}, {ahead, 0}, 2.5f, solid);
      if (head.hit && !foot.hit && !runWasDown_) {
        if (!player->isRunning)
          tapRun = true;
        else if (head.distance < 1.1f)
          tapRun = true;
      }
    }
    runWasDown_ = tapRun;
    in.setKey(Key::LeftShift, tapRun);
    in.setKey(Key::Up, climbUp);
    in.setKey(Key::N, flying_ != 0);
    in.setKey(Key::Mouse2, dash);
    in.setKey(Key::Right, dir > 0);
    in.setKey(Key::Left, dir < 0);
    in.setKey(Key::Space, jumpHeld_ > 0);
    in.setKey(Key::F, shoot);
    in.setKey(Key::Mouse1, strike);
    keyWasDown_ = jumpHeld_ > 0;
    if (jumpHeld_ > 0) --jumpHeld_;
    runner.stepFrame();
    r.shotsFromTheDead += newShotsFromTheDead(w, shots, shotsSeen);
    if (plan_.onFrame) plan_.onFrame(w);
  }
  in.setKey(Key::Up, false);
  in.setKey(Key::N, false);
  in.setKey(Key::Mouse2, false);
  in.setKey(Key::Right, false);
  in.setKey(Key::Left, false);
  in.setKey(Key::Space, false);
  in.setKey(Key::F, false);
  in.setKey(Key::Mouse1, false);
  in.setKey(Key::LeftShift, false);
  // A second more: the finish runs its listeners, and a replay ends on a settled frame.
  for (int i = 0; i < 60; ++i) {
    runner.stepFrame();
    const GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Success) r.won = true;
    if (gm && gm->State == GameState::GameOver) r.died = true;
  }
  r.frames = static_cast<int>(w.time().frameCount);
  if (const GameManager* gm = GameManager::Instance.get()) {
    r.points = gm->Point;
    r.coins = gm->Coin;
  }
  std::vector<ScrollItem*> scrolls;
  w.findObjectsOfType(scrolls);
  r.scrollsLeft = static_cast<int>(scrolls.size());
  r.enemiesLeft = countAlive(w, enemies);
  if (plan_.record) r.script = recorder.script().toText();
  return r;
}

void LevelBot::writeReplayIfAsked(const RunOptions& options, const BotResult& result,
                                  const std::vector<std::string>& lines) {
  const char* path = std::getenv("FQ_WRITE_REPLAY");
  if (!path) return;
  ReplayHeader h;
  h.seed = options.seed;
  h.scene = options.scene;
  h.frames = result.frames;
  // The bot plays without an advert network; the game would otherwise run its advert countdown.
  h.options["ads"] = "off";
  std::ofstream out(path);
  out << formatReplayHeader(h);
  for (const auto& l : lines) out << l << "\n";
  out << result.script;
}

void expectTheRouteEarnsTwoStarsAndNoScroll(const BotResult& r) {
  const LevelManager* lm = LevelManager::Instance.get();
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->StarsFor(r.points), 2) << r.points << " points against " << lm->point2Stars << " / " << lm->point3Stars;
  EXPECT_EQ(r.scrollsLeft, 3) << "a scroll lies on the route";
}

std::vector<std::string> collectedExpects(const BotResult& r) {
  const LevelManager* lm = LevelManager::Instance.get();
  const int twoStars = lm ? lm->point2Stars : r.points;
  return {"# expect points >= " + std::to_string(twoStars), "# expect-ever coins >= " + std::to_string(r.coins)};
}

}  // namespace fq::contenttest
