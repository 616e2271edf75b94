// Deep links and addresses from the command line or a second launch.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/links.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto n = tl::normalize_url(text);
  // A normalised address is stable.
  if (n && tl::normalize_url(*n) != n) __builtin_trap();
  (void)tl::url_scheme(text);
  (void)tl::is_accepted_link(text);
  (void)tl::accept_links({std::string(text)});
  return 0;
}
