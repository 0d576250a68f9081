/*
 * Draws a developer window for the local advert network and carries out the button pressed in it.
 * Drawing only returns an action; running it is a separate call, so the caller can draw before it
 * steps a frame and act afterwards. The mode and the two delays skip that path: the widgets write
 * them straight into the network's settings.
 */
#include "advert_tools.h"

#include <imgui.h>

#include "engine/core/world.h"
#include "game/ads/game_bridge_ads.h"
#include "game/ads/local_ad_network.h"

namespace fq {

AdvertToolAction drawAdvertTools(World& world) {
  AdvertToolAction action = AdvertToolAction::None;
  ImGui::SetNextWindowPos(ImVec2(16, 16), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(420, 360), ImGuiCond_FirstUseEver);
  // Begin returns false when the window is collapsed or clipped away, yet ImGui still wants the
  // matching End, so each early return below calls it first.
  if (!ImGui::Begin("Adverts (F8)")) {
    ImGui::End();
    return action;
  }
  LocalAdNetwork* net = LocalAdNetwork::Of(world);
  if (!net) {
    ImGui::TextUnformatted("No advertising network in this run.");
    ImGui::End();
    return action;
  }
  // The combo box uses the enum's number as an index here, so the order of these names has to
  // follow the values of LocalAdMode.
  static constexpr const char* kModes[] = {"ok", "off", "fail-load", "fail-show"};
  int mode = static_cast<int>(net->settings.mode);
  if (ImGui::Combo("mode", &mode, kModes, IM_ARRAYSIZE(kModes))) net->settings.mode = static_cast<LocalAdMode>(mode);
  ImGui::SliderFloat("load delay (s)", &net->settings.loadDelay, 0.0f, 30.0f, "%.1f");
  ImGui::SliderFloat("card countdown (s)", &net->settings.countdownSeconds, 0.0f, 30.0f, "%.1f");
  ImGui::Separator();

  GameBridgeAds* bridge = GameBridgeAds::Instance.get();
  if (!bridge) {
    ImGui::TextUnformatted("No bridge in this run (start from Bootstrap for adverts).");
    ImGui::End();
    return action;
  }
  ImGui::Text("rewarded: %s   interstitial: %s   throttle: %.0f s",
              GameBridgeAds::RewVideoReady() ? "ready" : "not ready", bridge->interstitial ? "ready" : "not ready",
              bridge->timerInters);
  const bool onScreen = GameBridgeAds::AdOnScreen();
  // ImGui keeps disabled states on a stack: EndDisabled runs whether or not the condition held,
  // and a missing one would grey out the widgets after it.
  ImGui::BeginDisabled(onScreen || !GameBridgeAds::RewVideoReady());
  if (ImGui::Button("Show rewarded")) action = AdvertToolAction::ShowRewarded;
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(onScreen || !bridge->interstitial);
  if (ImGui::Button("Show interstitial")) action = AdvertToolAction::ShowInterstitial;
  ImGui::EndDisabled();
  ImGui::BeginDisabled(!onScreen);
  if (ImGui::Button("Finish (watched)")) action = AdvertToolAction::Finish;
  ImGui::SameLine();
  if (ImGui::Button("Close early")) action = AdvertToolAction::Close;
  ImGui::EndDisabled();
  ImGui::Separator();
  ImGui::TextUnformatted("Messages, newest first:");
  ImGui::BeginChild("messages", ImVec2(0, 0), true);
  // Printed as it stands, so a percent sign in a message is not read as a format.
  ImGui::TextUnformatted(bridge->message.c_str());
  ImGui::EndChild();
  ImGui::End();
  return action;
}

void runAdvertTool(World& world, AdvertToolAction action) {
  LocalAdNetwork* net = LocalAdNetwork::Of(world);
  GameBridgeAds* bridge = GameBridgeAds::Instance.get();
  if (!net || !bridge) return;
  switch (action) {
    case AdvertToolAction::None:
      break;
    case AdvertToolAction::ShowRewarded:
      // Checked again although the button was disabled in this state: a frame may have been
      // stepped since the button was drawn, and an advert may have come up in it.
      if (!GameBridgeAds::AdOnScreen()) GameBridgeAds::RewVideoShow(RewardId::GiftCoins);
      break;
    case AdvertToolAction::ShowInterstitial:
      if (!GameBridgeAds::AdOnScreen() && bridge->interstitial) {
        bridge->timerInters = 0;  // the throttle is what is being stepped around here
        bridge->ShowInterstitial();
      }
      break;
    case AdvertToolAction::Finish:
      net->FinishAdvert();
      break;
    case AdvertToolAction::Close:
      net->CloseAdvert();
      break;
  }
}

}  // namespace fq
