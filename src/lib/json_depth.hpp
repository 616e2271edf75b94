// Outside JSON is checked for nesting before it is parsed: the parser and
// every walk over its result recurse, so a deep text would end the process.
#pragma once
#include <cstddef>
#include <string_view>

namespace tl {

inline constexpr int kMaxJsonDepth = 128;

// True when arrays and objects nest deeper than `max_depth` (brackets inside
// strings do not count). Malformed text is left to the parser.
inline bool json_too_deep(std::string_view text, int max_depth = kMaxJsonDepth) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            if (++depth > max_depth) return true;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return false;
}

}  // namespace tl
