#pragma once
// GameMode: the persistent object of the start-up scene that asks for the frame rate and the
// resolution and holds the number of levels. It lives once across scene changes; a later copy
// destroys itself.
//
// Requests go through the platform's application hub (target frame rate, resolution request);
// the window backend decides what it can apply.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace fq {

class GameMode final : public Component {
  FQ_COMPONENT(GameMode, Component)
 public:
  static inline Handle<GameMode> Instance;

  bool showInfor = true;  // information overlay (frame time and resolution)
  int setFPS = 60;
  bool setScreenResolution = true;
  Vec2 screenResolution{1280, 720};
  float deltaTime = 0;  // overlay smoothing (the overlay is drawn by the developer tools)
  int totalLevel = 18;

  // The full-screen resolution asked for: screen width × ⌊height⌋ / screen height, ⌊height⌋,
  // which keeps the screen's aspect at `screenResolution.y` lines. {0, 0} for a degenerate screen.
  struct Resolution {
    int width = 0;
    int height = 0;
  };
  static Resolution RequestedResolution(int screenWidth, int screenHeight, Vec2 screenResolution);

  void OpenFacebook() {}
  void OpenStoreLink() {}
  void OpenGooglePlayLink() {}

  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace fq
