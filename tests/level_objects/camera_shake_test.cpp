/*
 * Runs CameraShake on a bare scene object and judges it from outside: by the object's pose for how
 * a shake ends, and by the number of sounds played for the automatic repeats.
 */
#include "game/camera/camera_shake.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "level_objects/support/kit_scene.h"

namespace fq {
namespace {

using test::KitScene;

// However the jolts end, the target is back on the pose it had when the first one began.
TEST(CameraShakes, JoltsAlwaysEndOnThePoseTheyStartedFrom) {
  enum class End { Decays, StopShake, Deactivated };
  for (End how : {End::Decays, End::StopShake, End::Deactivated}) {
    KitScene s;
    GameObject& cam = s.world.createObject("Camera");
    cam.transform().setPosition(Vec3{3, 4, -10});
    cam.transform().setRotation(5);
    auto& shake = cam.addComponent<CameraShake>();
    s.frames(1);
    for (int i = 0; i < 4; ++i) {
      shake.DoShake();  // again and again while it shakes: no new pose is captured
      s.frames(6);
      EXPECT_NE(cam.transform().position(), (Vec3{3, 4, -10})) << "jolted";
    }
    if (how == End::StopShake) shake.StopShake();
    if (how == End::Deactivated) cam.setActive(false);
    // In the Decays case nothing stops the shake, so these frames must be enough for the last jolt
    // to run out.
    s.frames(20);
    EXPECT_EQ(cam.transform().position(), (Vec3{3, 4, -10})) << int(how);
    EXPECT_FLOAT_EQ(cam.transform().rotation(), 5) << int(how);
    EXPECT_FALSE(shake.Shaking);
  }
}

TEST(CameraShakes, AutoRepeatsAfterItsDelayAtItsRate) {
  KitScene s;
  // Created inactive so that the settings are in place before the component starts.
  GameObject& cam = s.world.createObject("Camera", nullptr, false);
  auto& shake = cam.addComponent<CameraShake>();
  shake.autoShake = true;
  shake.timeShake = 0.5f;
  shake.timeRate = 1;
  shake.sound.path = "sounds/explosion.sfx.json";
  cam.setActive(true);
  s.seconds(0.4);
  EXPECT_EQ(s.plays("sounds/explosion.sfx.json"), 0u);
  s.seconds(2.2);
  // Plays fall at about 0.5, 1.5 and 2.5 s, and 2.6 s have passed. The wait below would cover
  // those due at 3.5 and 4.5 s.
  EXPECT_EQ(s.plays("sounds/explosion.sfx.json"), 3u);
  shake.StopShake();
  s.seconds(2);
  EXPECT_EQ(s.plays("sounds/explosion.sfx.json"), 3u);
}

}  // namespace
}  // namespace fq
