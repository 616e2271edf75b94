#pragma once
// Reading and writing single files of the cloud folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cloud/paths.hpp"

namespace tl::cloud {

inline constexpr std::int64_t kMaxRead = 268435456;
inline constexpr std::int64_t kMaxReadText = 33554432;

// The bytes of a regular file below root (no links), at most limit bytes.
std::optional<std::string> read_cloud_file(const std::filesystem::path& root, std::string_view rel, std::int64_t limit);

std::optional<std::string> cloud_read(const std::filesystem::path& root, std::string_view rel);       // Base64
std::optional<std::string> cloud_read_text(const std::filesystem::path& root, std::string_view rel);  // UTF-8 text

enum class WriteAnswer { ok, full, error };
const char* write_answer_word(WriteAnswer a);
WriteAnswer cloud_write(const std::filesystem::path& root, std::string_view rel, bool create_only,
                        std::span<const std::uint8_t> bytes);
// Creation that never replaces: FsError "exists" when anything is there.
FsStatus create_file(const Place& target, std::span<const std::uint8_t> bytes);

bool cloud_write_text(const std::filesystem::path& root, std::string_view rel, std::string_view text);
std::optional<std::string> cloud_file_path(const std::filesystem::path& root, std::string_view rel);

std::string base64_standard(std::span<const std::uint8_t> bytes);

}  // namespace tl::cloud
