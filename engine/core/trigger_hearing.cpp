#include "engine/core/trigger_hearing.h"

#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace fq {

namespace {

struct Hearing {
  std::vector<std::string> names;
  uint32_t layers = ~0u;  // until resolved, a type with names hears everything
};

// Filled during static initialisation from many files: built on first use.
std::unordered_map<const ComponentType*, Hearing>& table() {
  static std::unordered_map<const ComponentType*, Hearing> t;
  return t;
}

// Bumped whenever the table changes, so answers kept on objects are worked out again.
uint32_t tableGeneration = 0;

}  // namespace

bool declareTriggerHearing(const ComponentType& type, std::initializer_list<std::string_view> layers) {
  Hearing h;
  for (std::string_view n : layers) h.names.emplace_back(n);
  if (h.names.empty()) h.layers = 0;
  table()[&type] = std::move(h);
  ++tableGeneration;
  return true;
}

void resolveTriggerHearing(std::span<const std::string> layerNames) {
  for (auto& [type, h] : table()) {
    if (h.names.empty()) continue;
    uint32_t bits = 0;
    for (const std::string& n : h.names) {
      size_t i = 0;
      while (i < layerNames.size() && layerNames[i] != n) ++i;
      if (i < layerNames.size() && i < 32) {
        bits |= 1u << i;
      } else {
        // Hearing less than meant would silence real hooks: a name that does not resolve keeps
        // the type hearing everything.
        log::error("{} hears triggers from layer \"{}\", which the layer table does not name; it hears every layer",
                   type->name, n);
        bits = ~0u;
        break;
      }
    }
    h.layers = bits;
  }
  ++tableGeneration;
}

uint32_t triggerHearing(const GameObject& object) {
  // Asked for every simulated collider on every step: the answer only changes with the object's
  // component list or the table.
  const uint64_t key = (uint64_t{tableGeneration} << 32) | object.componentsVersion();
  if (object.hearingKey_ == key) return object.hearing_;
  const auto& known = table();
  uint32_t bits = 0;
  for (const auto& c : object.components()) {
    auto it = known.find(&c->type());
    if (it == known.end()) {
      bits = ~0u;
      break;
    }
    bits |= it->second.layers;
  }
  object.hearingKey_ = key;
  object.hearing_ = bits;
  return bits;
}

}  // namespace fq
