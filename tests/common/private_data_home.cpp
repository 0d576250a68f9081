// Every test process keeps its saves and preferences in a folder of its own. A test that builds a
// run without naming a data folder would otherwise read and write the machine's real one, shared
// by every test running beside it: one run's eaten scrolls and spent bullets then show up in
// another's level, and the result depends on which tests happen to run at the same time.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct PrivateDataHome {
  std::string dir;
  PrivateDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fq-test-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;  // the machine's folder it is, then: no worse than before
    dir = pattern;
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
  }
  ~PrivateDataHome() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

const PrivateDataHome kHome;

}  // namespace
