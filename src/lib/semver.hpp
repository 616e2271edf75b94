#pragma once
// Semantic versions (major.minor.patch, optional -prerelease and +build).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

struct SemVer {
    std::uint64_t major = 0, minor = 0, patch = 0;
    std::vector<std::string> pre;  // dot-separated prerelease identifiers
    std::string build;             // ignored in comparisons
};

// nullopt unless the whole text is a version; numbers have no leading zeros.
std::optional<SemVer> parse_semver(std::string_view text);

// Precedence order; build metadata does not count.
bool semver_less(const SemVer& a, const SemVer& b);

}  // namespace tl
