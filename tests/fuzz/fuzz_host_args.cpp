// A command body as the host reads it: the JSON arguments and the readers of each kind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lib/args.hpp"
#include "lib/command.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tl::Request req;
  req.name = "fuzz";
  if (!tl::parse_args(std::string_view(reinterpret_cast<const char*>(data), size), req.args)) return 0;
  for (const char* key : {"path", "links", "alerts", "paths", "x", "saved", "new"}) {
    (void)tl::args::text(req, key);
    (void)tl::args::optional_text(req, key);
    (void)tl::args::boolean(req, key);
    (void)tl::args::text_list(req, key);
  }
  return 0;
}
