// The reminder list the page hands the host.
#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/json_depth.hpp"
#include "lib/shared.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Checked before parsing, because the parser recurses with each level of nesting and could
  // exhaust the stack.
  if (tl::json_too_deep(text)) return 0;
  rapidjson::Document d;
  d.Parse(text.data(), text.size());
  if (d.HasParseError()) return 0;
  auto alerts = tl::decode_alerts(d);
  // A decoded list holds at most 200 alerts; 201 stops the run.
  if (alerts && alerts->size() > 200) __builtin_trap();
  return 0;
}
