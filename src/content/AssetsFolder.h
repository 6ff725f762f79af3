#pragma once
// Where the game's own files (tuning.toml) are: installed, the folder the install put beside the
// binary (<prefix>/share/goblin-squash for <prefix>/bin/goblin-squash); otherwise the source
// tree's assets/ folder the build came from.
#include <filesystem>

namespace content {

std::filesystem::path assetsFolder();

}  // namespace content
