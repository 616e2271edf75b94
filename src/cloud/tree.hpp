#pragma once
// The whole listing of the cloud folder in one answer.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cloud/paths.hpp"
#include "lib/platform.hpp"

namespace tl::cloud {

struct CloudEntry {
    std::string path;
    bool dir = false;
    double size = 0;
    std::optional<double> mtime;
    bool cloud_only = false;
};

struct TreeLimits {
    int max_depth = 64;
    std::size_t max_entries = 500000;
    int threads = 4;  // folders walked at once, when the attribute reader allows it
};

// Milliseconds since 1970 of a file time; nullopt before 1970.
std::optional<double> unix_ms_from_stat(long long sec, long nsec);

// Walks dirfd on this thread alone; false when the listing must be aborted.
bool walk_cloud_folder(int dirfd, const std::string& prefix, int depth, const TreeLimits& limits, FileAttrs& attrs,
                       dev_t root_dev, std::vector<CloudEntry>& out);

// The listing of root, or nullopt (root missing or not a folder, or an abort).
std::optional<std::vector<CloudEntry>> list_cloud_tree(const std::filesystem::path& root, FileAttrs& attrs,
                                                       const TreeLimits& limits = {});

std::string write_entries_json(const std::vector<CloudEntry>& entries);

}  // namespace tl::cloud
