// Packing is for the build tool and the tests; the program only unpacks, so
// it does not load the encoder library at start.
#include <brotli/encode.h>

#include "lib/assets.hpp"

namespace tl {

std::vector<std::uint8_t> brotli_encode(const std::uint8_t* data, std::size_t size, int quality) {
    std::size_t cap = BrotliEncoderMaxCompressedSize(size);
    if (cap == 0) cap = size + 1024;
    std::vector<std::uint8_t> out(cap);
    std::size_t out_size = cap;
    if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, size, data, &out_size,
                               out.data()))
        return {};
    out.resize(out_size);
    return out;
}

}  // namespace tl
