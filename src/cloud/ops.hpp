#pragma once
// Folders, moves and trash deletion in the cloud folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/oserr.hpp"

namespace tl::cloud {

// The page's trash folder names in its languages (compared in lower case).
const std::vector<std::string>& trash_names();

FsStatus cloud_mkdir(const std::filesystem::path& root, std::string_view rel);
FsStatus cloud_move(const std::filesystem::path& root, std::string_view from, std::string_view to);
FsStatus cloud_trash_remove(const std::filesystem::path& root, std::string_view dir, std::string_view name);

}  // namespace tl::cloud
