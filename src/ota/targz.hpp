#pragma once
// Reads a gzip-compressed tar archive from memory into a map of file keys.
// Nothing is ever written to disk; only the tar format is understood.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/file_source.hpp"
#include "lib/result.hpp"

namespace tl::ota {

using BundleMap = std::unordered_map<std::string, SharedBytes>;

inline constexpr std::size_t kMaxDecompressedBytes = 314'572'800;

// "/" + name, with "\" turned into "/" and leading "./" and "/" removed.
std::string bundle_key(std::string_view name);

// Regular files only; a later entry with the same key replaces the earlier.
// Decompressed data beyond `limit` counts as the end of the stream.
Result<BundleMap> read_bundle_archive(std::span<const std::uint8_t> gz,
                                      std::size_t limit = kMaxDecompressedBytes);

}  // namespace tl::ota
