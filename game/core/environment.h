#pragma once
// Where this run plays: the interface language and the page's domain. Set when the save is loaded
// (GameBridge::LoadEditor) and read by the text tables, so both reach it from here.
#include <string>

namespace fq {

struct BridgeEnvironmentData {
  std::string language = "en";  // "en" or "ru", set at load
  std::string domain;
};

inline BridgeEnvironmentData runEnvironment;

}  // namespace fq
