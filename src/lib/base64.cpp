/*
 * Turns Base64 text into bytes and tells whether bytes are valid UTF-8. Both public decoders strip
 * padding first and then share decode_bits, which refuses a remaining "=" like any other character
 * outside the alphabet. They differ in strictness: the padded one insists on whole groups of four,
 * while the lenient one trims its input and then puts the decoded bytes through utf8_error.
 * Nothing is kept between calls.
 */
#include "lib/base64.hpp"

#include <cstdint>

namespace tl {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int b64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Alphabet characters only, no padding; leftover bits are dropped.
std::optional<std::string> decode_bits(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    // At most 12 bits are pending at once; older ones shift out of the top, which is well defined
    // for an unsigned type. "TWE" has the values 19, 22 and 4, giving 0x4D, 0x61 and two dropped
    // bits.
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = b64_value(c);
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> decode_base64_padded(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    for (int k = 0; k < 2 && !text.empty() && text.back() == '='; ++k) text.remove_suffix(1);
    return decode_bits(text);
}

std::string utf8_error(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        std::size_t len;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        } else {
            return "invalid utf-8 sequence at byte " + std::to_string(i);
        }
        // Tested before the continuation bytes are read, so p[i + k] stays inside the text.
        if (i + len > n) return "incomplete utf-8 byte sequence at byte " + std::to_string(i);
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return "invalid utf-8 sequence at byte " + std::to_string(i);
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past the Unicode range: ED A0 80 passes
        // the lead and continuation tests but decodes to 0xD800.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return "invalid utf-8 sequence at byte " + std::to_string(i);
        i += len;
    }
    return {};
}

Result<std::string> decode_base64_lenient(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    auto out = decode_bits(text);
    if (!out) return fail("bad base64");
    if (auto e = utf8_error(*out); !e.empty()) return fail(e);
    return std::move(*out);
}

}  // namespace tl
