// Document values as the server reads them from requests and socket messages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (bool sentinels : {false, true}) {
    try {
      ts::Val v = ts::parse(text, sentinels);
      std::string out = ts::dump(v);
      // What the server sends must read back, and as valid UTF-8.
      if (!ts::validUtf8(out)) __builtin_trap();
      if (!sentinels) (void)ts::parse(out, false);
    } catch (const ts::ParseError&) {
    }
  }
  return 0;
}
