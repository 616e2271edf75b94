#pragma once
// The start-attempt guard: a bundle whose starts the page never confirms is
// given up after two of them, so a broken bundle cannot lock the user out.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "lib/result.hpp"

namespace tl::ota {

struct Boot {
    std::uint64_t update = 0;
    std::uint32_t fails = 0;
    std::uint64_t bad = 0;
    bool operator==(const Boot&) const = default;
};

// Zeros for a missing, unreadable or invalid "state.json".
Boot read_boot_state(const std::filesystem::path& folder);
Boot parse_boot_state(std::string_view json);
// {"update":N,"fails":F,"bad":B}
std::string boot_state_json(const Boot& b);
Result<void> write_boot_state(const std::filesystem::path& folder, const Boot& b);

// Whether bundle `number` may serve this start; records the attempt.
bool start_rule(const std::filesystem::path& folder, std::uint64_t number);

// The page reported a good start: clear the count. Failures are ignored.
void confirm_start(const std::filesystem::path& folder);

}  // namespace tl::ota
