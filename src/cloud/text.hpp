#pragma once
// Unicode helpers the cloud rules need: UTF-8 checks, code-point counts,
// full lower case and white space.
#include <cstddef>
#include <string>
#include <string_view>

namespace tl::cloud {

// Strict UTF-8 (no overlongs, no surrogates, at most U+10FFFF); NUL is valid.
bool utf8_valid(std::string_view s);
// Code points of a valid UTF-8 text.
std::size_t code_point_count(std::string_view s);
// Invalid sequences replaced by U+FFFD.
std::string lossy_utf8(std::string_view s);
// Full Unicode lower case (root locale) of a valid UTF-8 text.
std::string lower_full(std::string_view s);
// Drops trailing Unicode White_Space code points.
std::string trim_trailing_white_space(std::string_view s);

}  // namespace tl::cloud
