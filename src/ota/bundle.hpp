#pragma once
// The signed interface bundle: its build description, opening, and the
// "update.bin" file that keeps it between runs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/platform.hpp"
#include "lib/result.hpp"
#include "ota/targz.hpp"

namespace tl::ota {

inline constexpr std::uintmax_t kMaxUpdateFileBytes = 125'829'120;  // 0x7800000
inline constexpr std::uint64_t kNoBuiltInNumber = UINT64_MAX;

struct Info {
    std::string version;
    std::uint64_t update = 0;
    std::vector<std::string> files;
};

// Optional "+", then digits, at most u64 max; anything else is none.
std::optional<std::uint64_t> parse_update_number(std::string_view text);
std::optional<Info> parse_bundle_info(std::string_view json);

struct OpenedBundle {
    std::uint64_t number = 0;
    BundleMap map;
};

using BuiltInKeyTest = std::function<bool(const std::string&)>;

Result<OpenedBundle> open_bundle(std::span<const std::uint8_t> bundle, std::string_view signature_text,
                                 std::string_view key_text, std::string_view app_version,
                                 std::uint64_t number_to_beat, const BuiltInKeyTest& built_in);

// local app data / identifier / "quick-update"; none when the base is unknown.
std::optional<std::filesystem::path> ota_folder(const KnownFolders& folders, std::string_view identifier);

// Writes "update.tmp" and renames it over "update.bin".
Result<void> write_update_file(const std::filesystem::path& folder, std::string_view signature_text,
                               std::span<const std::uint8_t> bundle);

struct UpdateFile {
    std::string signature_text;
    std::vector<std::uint8_t> bundle;
};

// The stored file split at its first line feed. The size is checked before
// anything is read.
Result<UpdateFile> read_update_file(const std::filesystem::path& folder);

// Writes bytes to `tmp` in the folder (created with its parents), then
// renames it to `final_name`. Shared by "update.bin" and "state.json".
Result<void> write_via_temp(const std::filesystem::path& folder, const char* tmp, const char* final_name,
                            std::span<const std::uint8_t> bytes);

}  // namespace tl::ota
