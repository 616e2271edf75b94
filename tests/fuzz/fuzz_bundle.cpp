// Interface bundles from outside: signature and key files, the archive, its manifest.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "ota/bundle.hpp"
#include "ota/minisign.hpp"
#include "ota/targz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::span<const uint8_t> bytes(data + 1, size - 1);
  // The first byte picks the reader and the rest is its input: 5 % 4 = 1 reads a public key. An
  // empty input has no byte to pick with, hence the return above.
  switch (data[0] % 4) {
    case 0: (void)tl::ota::parse_signature(text); break;
    case 1: (void)tl::ota::parse_public_key(text); break;
    case 2: (void)tl::ota::read_bundle_archive(bytes, 8 * 1024 * 1024); break;
    default: (void)tl::ota::parse_bundle_info(text); break;
  }
  return 0;
}
