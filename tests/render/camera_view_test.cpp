// The orthographic view's conversions between world units and pixels.
#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

namespace fq {
namespace {

struct ViewCase {
  Vec2 position;
  float orthoSize;
  int w, h;
};

TEST(CameraView, WorldToScreenAndBackIsTheIdentity) {
  const ViewCase views[] = {{{0, 0}, 5, 640, 360}, {{-12.5f, 3}, 2.25f, 1280, 720}, {{100, -40}, 9, 801, 333}};
  const Vec2 points[] = {{0, 0}, {1.5f, -2}, {-37, 12.25f}, {1e3f, 1e3f}};
  for (const ViewCase& v : views) {
    CameraView view{v.position, v.orthoSize, v.w, v.h};
    for (Vec2 p : points) {
      Vec2 back = view.screenToWorld(view.worldToScreen(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.0f, std::fabs(p.x)));
      EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.0f, std::fabs(p.y)));
    }
  }
}

TEST(CameraView, KnownPointsLandWhereExpected) {
  CameraView view{{10, 2}, 5, 640, 360};  // 36 px a unit, 17.78 x 10 units visible
  EXPECT_EQ(view.worldToScreen({10, 2}), Vec2(320, 180)) << "the camera is the centre";
  EXPECT_EQ(view.worldToScreen({11, 3}), Vec2(356, 144)) << "world up is screen up";
  Rect b = view.worldBounds();
  EXPECT_NEAR(b.h, 10, 1e-4f);
  EXPECT_NEAR(b.w, 10 * 640.0f / 360.0f, 1e-4f);
  Vec2 topLeft = view.screenToWorld({0, 0});
  EXPECT_NEAR(topLeft.x, b.x, 1e-4f);
  EXPECT_NEAR(topLeft.y, b.y + b.h, 1e-4f);
  // The window shows the same view at another size: the same world point at twice the pixels.
  EXPECT_EQ(view.withPixelSize(1280, 720).worldToScreen({11, 3}), Vec2(712, 288));
}

TEST(CameraView, DegenerateSizeGivesFiniteResults) {
  CameraView view{{0, 0}, 0, 640, 360};
  Vec2 s = view.worldToScreen({1, 1});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
  Vec2 w = view.screenToWorld({10, 10});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
}

}  // namespace
}  // namespace fq
