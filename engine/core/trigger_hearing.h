#pragma once
// Which layers a component type wants trigger reports from. Physics pairs two colliders for
// trigger enter, stay and exit only when one side's object has a component that hears the other
// side's layer, so a crowd whose members ignore each other costs no pairs and no callbacks.
//
// A type that declares nothing hears every layer, as every trigger hook did before; a declaration
// belongs to that exact type, not to types derived from it (a subclass that adds trigger hooks
// hears everything until it says otherwise). Declare only what the hooks really ignore: a pair
// that is never made never reports, whatever the hooks would have done with it.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace fq {

struct ComponentType;
class GameObject;

// Once per type, from its .cpp: `layers` are layer names, resolved against the project's layer
// table when a physics world starts. An empty list declares a type without trigger hooks.
bool declareTriggerHearing(const ComponentType& type, std::initializer_list<std::string_view> layers);
// Resolves every declared name against `layerNames` (index = layer); unknown names are logged.
void resolveTriggerHearing(std::span<const std::string> layerNames);
// The layers the object's components hear, as bits: every bit while any component is undeclared.
uint32_t triggerHearing(const GameObject& object);

}  // namespace fq
