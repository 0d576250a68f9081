#pragma once
// The advert panel of the developer GUI (F8 in a window): switch the local advert network's mode
// and load delay while playing, put an advert on screen, finish or close the one showing, and read
// the bridge's message log. Shows put on screen from here belong to no consumer and pay nobody.
namespace fq {
class World;

enum class AdvertToolAction { None, ShowRewarded, ShowInterstitial, Finish, Close };

// Builds the panel (inside a developer GUI frame) and returns what was pressed; the caller runs it
// with runAdvertTool once the frame is drawn, so nothing on screen changes while it is built.
AdvertToolAction drawAdvertTools(World& world);
void runAdvertTool(World& world, AdvertToolAction action);
}  // namespace fq
