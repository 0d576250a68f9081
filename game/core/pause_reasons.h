#pragma once
// The one place that freezes the game or silences it for a reason: the level's pause menu, the
// shop, an advert on screen, the advert countdown, the application in the background. Each reason
// holds any of time (time scale 0), volume (master volume 0) and sound (every source and the music
// stand still) until it is released; what the game runs at is what the remaining reasons leave, so
// releasing one reason never undoes another's hold and never overwrites a volume or a time scale
// with a remembered copy.
//
// Holding a held reason again only changes what it holds; releasing a reason that is not held does
// nothing. Holds made with `acrossScenes` (focus, an advert) survive a scene load; the others end
// with their scene.
#include <string_view>

namespace fq {

class World;

namespace pause {

enum Part : unsigned { Time = 1u, Volume = 2u, Sound = 4u, All = Time | Volume | Sound };

// Reason names used by the game.
inline constexpr std::string_view kFocus = "focus";
inline constexpr std::string_view kAdvert = "advert";
inline constexpr std::string_view kAdCountdown = "advert-countdown";
inline constexpr std::string_view kShop = "shop";

void Hold(World& world, std::string_view reason, unsigned parts = All, bool acrossScenes = false);
void Release(World& world, std::string_view reason);
// True while the reason holds anything.
bool Held(World& world, std::string_view reason);
// True while any reason freezes time.
bool TimeHeld(World& world);

}  // namespace pause
}  // namespace fq
