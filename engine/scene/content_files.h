#pragma once
// Reading of the two content files that are lists: the build list (content/build.json) and a
// scene file (a list of template instances). Text in, plain data out, nothing built: the runner
// registers and instantiates what these return.
//
// Promise: any text ends in either the complete list or one error that names the file and, where
// it can, the entry. A build entry names a file inside the content folder (no absolute path, no
// "../" out of it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/templates.h"

namespace fq {

struct BuildEntry {
  std::string name;
  std::string file;  // relative to the content folder
  bool inBuild = true;
};

// `where` names the file in errors.
bool parseBuildList(std::string_view text, const std::string& where, std::vector<BuildEntry>& out, std::string& error);
// {"name": "...", "objects": [ <template def>, ... ]}
bool parseSceneFile(std::string_view text, const std::string& path, std::vector<TemplateDef>& out, std::string& error);

}  // namespace fq
