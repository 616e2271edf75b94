#pragma once
// Z85 text for binary data, and the per-launch key that every command request
// must carry. The Z85 alphabet has no quote or backslash, so the key is safe
// in a script literal and in a header.
#include <cstdint>
#include <span>
#include <string>

#include "result.hpp"

namespace tl {

// Each 4 bytes, read big-endian, become 5 characters. The length must be a
// multiple of 4.
Result<std::string> z85_encode(std::span<const std::uint8_t> bytes);

// 16 bytes from the kernel's random source as 20 Z85 characters.
Result<std::string> draw_invoke_key();

// The same, with the random source given (tests inject a failing one).
using RandomSource = Result<void> (*)(std::span<std::uint8_t> out);
Result<std::string> draw_invoke_key(RandomSource source);
Result<void> system_random(std::span<std::uint8_t> out);

}  // namespace tl
