// The content loaders outside the level and template path (animation clips and controllers, the
// layer table, sorting layers, sound files) read through the same capped reader: a FIFO, a folder
// or an oversized file at a content path is refused at once with the path named, never waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/temp_folder.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/clip_cache.h"
#include "engine/physics/layers.h"
#include "engine/platform/files.h"
#include "engine/render/sorting_layers.h"

namespace fq {
namespace {

namespace fs = std::filesystem;

// Each loader, reduced to "did it load, and what did it say".
struct Loader {
  const char* name;
  const char* file;
  std::function<bool(const fs::path&, std::string&)> load;
};

const Loader kLoaders[] = {
    {"clip", "a.clip.json",
     [](const fs::path& p, std::string& e) { return AnimationClip::load(p.string(), e).has_value(); }},
    {"controller", "a.controller.json",
     [](const fs::path& p, std::string& e) { return AnimatorController::load(p.string(), e) != nullptr; }},
    {"layers", "project.json",
     [](const fs::path& p, std::string& e) {
       ProjectTable t;
       return t.loadFile(p.string(), e);
     }},
    {"sound", "a.sfx.json",
     [](const fs::path& p, std::string& e) {
       ClipLoad c = loadAudioClip(p, "a");
       e = c.error;
       return c.clip != nullptr;
     }},
};

TEST(ContentReads, HostileFilesAreRefusedUnreadWithTheirPath) {
  for (const Loader& l : kLoaders) {
    SCOPED_TRACE(l.name);
    test::TempFolder dir;
    const fs::path fifo = dir / "fifo" / l.file;
    const fs::path folder = dir / "folder" / l.file;
    const fs::path big = dir / "big" / l.file;
    fs::create_directories(fifo.parent_path());
    fs::create_directories(folder);
    fs::create_directories(big.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(big) << "{\"pad\": \"" << std::string(files::limits::kOtherBytes, ' ') << "\"}";

    for (const fs::path& p : {fifo, folder, big}) {
      std::string error;
      EXPECT_FALSE(l.load(p, error)) << p;  // returns at all: a blocking open would hang here
      EXPECT_NE(error.find(p.string()), std::string::npos) << error;
    }
  }
}

TEST(ContentReads, SortingLayersRefuseAFifo) {
  test::TempFolder dir;
  const fs::path fifo = dir / "project.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  SortingLayers layers;
  EXPECT_FALSE(layers.loadProject(fifo.string()));
}

}  // namespace
}  // namespace fq
