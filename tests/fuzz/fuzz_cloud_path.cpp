// Relative cloud-folder paths and header values from the page.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cloud/paths.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto parts = tl::cloud::split_relative_path(text)) {
    // Every accepted component is a valid name or the side folder.
    for (size_t i = 0; i < parts->size(); ++i) {
      const auto& c = (*parts)[i];
      if (c.empty() || c == "." || c == ".." || c.find('/') != std::string::npos) __builtin_trap();
    }
  }
  (void)tl::cloud::is_side_folder_path(text);
  (void)tl::cloud::is_valid_file_name(text);
  (void)tl::cloud::is_reserved_device_name(text);
  (void)tl::cloud::decode_header_value(text);
  return 0;
}
