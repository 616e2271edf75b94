#pragma once
// Base64 (standard alphabet) decoding for signing keys and signatures.
#include <optional>
#include <string>
#include <string_view>

#include "lib/result.hpp"

namespace tl {

// Canonical padded Base64: a multiple of four characters, "=" only as the
// last one or two; nullopt otherwise.
std::optional<std::string> decode_base64_padded(std::string_view text);

// Trims white space, drops trailing "=", refuses any character outside the
// standard alphabet ("bad base64"), drops leftover bits, then requires the
// decoded bytes to be UTF-8 text.
Result<std::string> decode_base64_lenient(std::string_view text);

// The text decoder's message for invalid UTF-8, or empty when valid.
std::string utf8_error(std::string_view bytes);
inline bool is_utf8(std::string_view bytes) { return utf8_error(bytes).empty(); }

}  // namespace tl
