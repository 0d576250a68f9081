#pragma once
// Helpers shared by the content suite: listing content files and finding the content paths a
// JSON document names.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fq::contenttest {

std::filesystem::path contentDir();
// Every file under content/`folder` whose name ends in `suffix`, sorted.
std::vector<std::filesystem::path> filesEndingIn(const std::string& folder, const std::string& suffix);
nlohmann::json readJson(const std::filesystem::path& p);
// Every string in `j` that names a content file by its path (a folder, a slash and a known
// extension), e.g. "sprites/characters/flint/head.svg" or "sounds/jump.sfx.json".
std::vector<std::string> contentPathsIn(const nlohmann::json& j);

}  // namespace fq::contenttest
