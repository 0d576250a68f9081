// What the shipped levels make people and signs say: every text key a level places on a speaker
// or a sign is in both text tables, so no player ever reads a bare key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/localization/localization.h"

namespace fq {
namespace {

namespace fs = std::filesystem;

struct PlacedKey {
  std::string map, object, key;
};

// The keys an object's properties name: a sign's hint keys, a speaker's key list (a JSON array
// in a string, as the map editor stores it).
void collect(const std::string& map, const Json& o, std::vector<PlacedKey>& out) {
  const Json props = o.value("properties", Json::array());
  for (const Json& p : props) {
    const std::string name = p.value("name", "");
    const Json v = p.value("value", Json());
    if (!v.is_string()) continue;  // numbers and switches of other components
    const std::string value = v.get<std::string>();
    if (name == "SignHint.keyLang" || name == "SignHint.keyboardKey" || name == "SignHint.touchKeyAfter") {
      out.push_back({map, o.value("name", ""), value});
    } else if (name == "TalkingGuySimple.localizationKeys") {
      const Json keys = Json::parse(value, nullptr, false);
      if (!keys.is_array()) {
        out.push_back({map, o.value("name", ""), "<not a list: " + value + ">"});
        continue;
      }
      for (const Json& k : keys) out.push_back({map, o.value("name", ""), k.is_string() ? k.get<std::string>() : "?"});
    }
  }
}

TEST(PlacedTalk, EveryKeyALevelGivesASpeakerOrASignIsInBothTextTables) {
  const fs::path content(FQ_CONTENT_DIR);
  const TextTableLoad en = Localization::LoadTable(content / "text" / "en.json");
  const TextTableLoad ru = Localization::LoadTable(content / "text" / "ru.json");
  ASSERT_TRUE(en.ok && ru.ok);
  std::vector<PlacedKey> placed;
  for (const auto& entry : fs::directory_iterator(content / "levels")) {
    if (entry.path().extension() != ".tmj") continue;
    std::ifstream f(entry.path());
    const Json m = Json::parse(f, nullptr, false);
    ASSERT_TRUE(m.is_object()) << entry.path();
    for (const Json& layer : m.value("layers", Json::array()))
      for (const Json& o : layer.value("objects", Json::array())) collect(entry.path().filename().string(), o, placed);
  }
  // The Tutorial's signs and the level speakers are all in the maps: far more than a handful.
  ASSERT_GT(placed.size(), 40u);
  for (const PlacedKey& p : placed) {
    EXPECT_TRUE(en.table.contains(p.key)) << p.map << ", " << p.object << ": \"" << p.key << "\" has no English text";
    EXPECT_TRUE(ru.table.contains(p.key)) << p.map << ", " << p.object << ": \"" << p.key << "\" has no Russian text";
  }
}

}  // namespace
}  // namespace fq
