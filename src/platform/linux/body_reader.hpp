#pragma once
// Reads a command request's body from the web view's stream into the bytes a
// command receives, on the main context, without holding it up.
#include <gio/gio.h>

#include <cstddef>
#include <functional>

#include "lib/command.hpp"
#include "lib/result.hpp"

namespace tl::platform {

// The failure text of a body longer than the limit.
inline constexpr char kBodyTooLarge[] = "the request body is too large";

// Reads `stream` to its end, at most `limit` bytes, and calls `done` once on
// the thread-default main context. `expected` is the length the sender stated
// (0 when none): the bytes go straight into one buffer of that size; a wrong
// figure costs a resize, never the result. Each step reads at most a few MiB,
// so other work runs between steps of a large body. The stream is held until
// `done` is called.
void read_body_async(GInputStream* stream, std::size_t expected, std::size_t limit,
                     std::function<void(Result<Bytes>)> done);

}  // namespace tl::platform
