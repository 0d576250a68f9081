#pragma once
// Shared by every test suite: a fresh folder under the system temp folder, removed with everything
// in it at scope exit, and file access that does not go through the code under test.
#include <filesystem>
#include <string>
#include <string_view>

namespace fq::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Test-side file access that does not go through the code under test.
std::string slurp(const std::filesystem::path& file);
void spill(const std::filesystem::path& file, std::string_view bytes);

}  // namespace fq::test
