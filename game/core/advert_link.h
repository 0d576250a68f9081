#pragma once
// The adverts as the menus reach them, without depending on game/ads (which sits above them): the
// reward ids, the shows' events, whether an advert is on screen, and a rewarded video on request.
// GameBridgeAds is the advert service and raises the events; the advert card is an AdvertCard.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/object.h"

namespace fq {

class World;

// Reward ids shared by every rewarded-video consumer.
namespace RewardId {
constexpr int GiftCoins = 0;
constexpr int NextLevel = 1;
constexpr int FreeLives = 2;
}  // namespace RewardId

// A rewarded video earned: the reward id and the ticket RewVideoShow returned for that show.
struct RewardGrant {
  int id;
  uint64_t show;
};

struct IAdvertService {
  // The service in use (the bridge that set its adverts up); absent without one.
  static inline Handle<IAdvertService> current;

  // Raised with the reward id when a rewarded video has been watched to the end.
  static inline Event<int> RewardVideoEvent;
  // The same moment, raised first, with the ticket of the show that earned it.
  static inline Event<const RewardGrant&> RewardGranted;
  // A rewarded video became ready (true) or stopped being ready (false).
  static inline Event<bool> RewardedReadyChanged;
  // A full-screen advert went on screen / is gone (dismissed or failed to show).
  static inline Event<> AdOpened;
  static inline Event<> AdClosed;

  // Starts the rewarded video for `id` on the current service; returns the show's ticket (never
  // 0), or 0 when nothing can be shown now (no service, not loaded, or an advert on screen).
  static uint64_t RewVideoShow(int id);
  // A full-screen advert of the current service is on screen.
  static bool AdOnScreen();

  virtual ~IAdvertService() = default;
  virtual uint64_t ShowRewardedAd(int id) = 0;
  virtual bool advertShowing() const = 0;
};

// The full-screen advert card (AdCard).
class AdvertCard : public Component {
  FQ_COMPONENT(AdvertCard, Component)
 protected:
  AdvertCard() = default;
};

// True while an advert card or the advert countdown is on screen, and in the frame a card closes:
// the key that closed it is spent and must not also act on the panel below.
bool AdvertOnScreen(World& world);

}  // namespace fq
