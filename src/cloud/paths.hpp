#pragma once
// The chosen cloud folder, the grammar of relative cloud paths, the name
// rule, resolution below the folder, and request-header decoding.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/fs.hpp"
#include "cloud/oserr.hpp"
#include "lib/command.hpp"

namespace tl::cloud {

// The folder chosen by the last successful cloud_root; empty until then.
// The lock is held only to copy or replace the path.
class Cloud {
public:
    void set_root(std::filesystem::path p);
    std::optional<std::filesystem::path> root_copy() const;

private:
    mutable std::mutex mu_;
    std::optional<std::filesystem::path> root_;
};

inline constexpr const char* kSideFolder = ".tallora";

// The root, or "no root".
FsResult<std::filesystem::path> cloud_root_path(const Cloud& c);

// Components of a relative cloud path; nullopt when the path is invalid.
std::optional<std::vector<std::string>> split_relative_path(std::string_view text);
bool is_side_folder_path(std::string_view text);
bool is_valid_file_name(std::string_view name);
bool is_reserved_device_name(std::string_view name);

// Checks text against the grammar, then walks it below root refusing links
// ("link") and mount points; "bad path", "outside" or an OS error otherwise.
// The answer is a Place relative to an open descriptor of root.
FsResult<Place> resolve_in_root(const std::filesystem::path& root, std::string_view text);

// A decoded header value: printable ASCII or tab, percent escapes, UTF-8.
std::optional<std::string> request_header_text(const Request& req, std::string_view name);
std::optional<std::string> decode_header_value(std::string_view raw);

// Absolute path text for the page (invalid UTF-8 replaced).
std::string path_text(const std::filesystem::path& p);

}  // namespace tl::cloud
