/*
 * Encodes bytes as Z85 text and makes a random key with it. Drawing a key fills a fixed 16-byte
 * array from the given random source and passes it to the encoder. An error from the source is
 * handed back, so the zero-filled array is never encoded in its place.
 */
#include "z85.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tl {

namespace {
constexpr char kAlphabet[] =
    "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
}

Result<std::string> z85_encode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() % 4 != 0) return fail("z85 input length must be a multiple of 4");
    std::string out;
    out.reserve(bytes.size() / 4 * 5);
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        std::uint32_t v = (std::uint32_t{bytes[i]} << 24) | (std::uint32_t{bytes[i + 1]} << 16) |
                          (std::uint32_t{bytes[i + 2]} << 8) | std::uint32_t{bytes[i + 3]};
        char group[5];
        // The remainders come out lowest digit first, so the group fills from its end: bytes 0, 0,
        // 0, 86 give v = 86 and the text 00011.
        for (int k = 4; k >= 0; --k) {
            group[k] = kAlphabet[v % 85];
            v /= 85;
        }
        out.append(group, 5);
    }
    return out;
}

Result<void> system_random(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("the random source failed: ") + std::strerror(errno));
        }
        // getrandom may deliver fewer bytes than asked for, so the loop continues after those
        // already filled.
        done += static_cast<std::size_t>(n);
    }
    return {};
}

Result<std::string> draw_invoke_key(RandomSource source) {
    std::array<std::uint8_t, 16> raw{};
    if (auto r = source(raw); !r) return fail(r.error());
    return z85_encode(raw);
}

Result<std::string> draw_invoke_key() { return draw_invoke_key(&system_random); }

}  // namespace tl
