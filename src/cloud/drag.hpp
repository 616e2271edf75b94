#pragma once
// Staging copies of documents for a drag out of the window, and the drag.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cloud/oserr.hpp"
#include "cloud/paths.hpp"
#include "lib/platform.hpp"

namespace tl::cloud {

inline constexpr const char* kDragStagingName = "tallora-drag";
inline constexpr std::size_t kMaxDragPaths = 1000;

std::uint64_t fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t h = 0xcbf29ce484222325ULL);
// The staging hash of a file's bytes under a name, as 16 lower-case hex digits.
std::string staging_hash(std::span<const std::uint8_t> bytes, std::string_view name);

// temp / "tallora-drag"; fails when the user has no temporary folder.
FsResult<std::filesystem::path> drag_staging_folder(const KnownFolders& known);

// Writes (or reuses) the staged copy; answers its absolute path.
FsResult<std::string> stage_file(const KnownFolders& known, std::span<const std::uint8_t> bytes,
                                 const std::string& name);

// Removes the staging folder with everything in it; every failure ignored.
void clear_drag_staging(const KnownFolders& known);

// The paths that may be dragged: each a file strictly below one of bases,
// reached without links. All or nothing: nullopt when any path fails.
std::optional<std::vector<std::string>> filter_drag_paths(const std::vector<std::string>& paths,
                                                          const std::vector<std::filesystem::path>& bases);

// Runs the drag on the main thread and waits for its end (blocking).
Result<void> drag_out_wait_blocking(MainThread& main, DragSource& drag, std::vector<std::string> paths);

}  // namespace tl::cloud
