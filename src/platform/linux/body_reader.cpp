#include "body_reader.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace tl::platform {

namespace {

// Other sources get their turn at least every step of this size.
constexpr std::size_t kStep = 4u << 20;
// Without a stated length the buffer starts here and doubles.
constexpr std::size_t kFirstGuess = 64u << 10;

struct Read {
    GInputStream* stream;  // one reference held
    std::size_t limit;
    std::function<void(Result<Bytes>)> done;
    Bytes body;
    std::size_t filled = 0;
};

void step(Read* r);

void end(Read* r, Result<Bytes> result) {
    g_object_unref(r->stream);
    auto done = std::move(r->done);
    delete r;
    done(std::move(result));
}

void on_read(GObject* src, GAsyncResult* res, gpointer data) {
    auto* r = static_cast<Read*>(data);
    GError* err = nullptr;
    gssize n = g_input_stream_read_finish(G_INPUT_STREAM(src), res, &err);
    if (n < 0) {
        std::string why = err ? err->message : "read failed";
        if (err) g_error_free(err);
        end(r, fail(why));
        return;
    }
    r->filled += static_cast<std::size_t>(n);
    if (r->filled > r->limit) {
        end(r, fail(kBodyTooLarge));
        return;
    }
    if (n > 0) {
        step(r);
        return;
    }
    Bytes body = std::move(r->body);
    // A stated length far above the real one leaves most of the buffer unused.
    bool oversized = body.size() > 2 * r->filled + kFirstGuess;
    body.resize(r->filled);
    if (oversized) body.shrink_to_fit();
    end(r, std::move(body));
}

void step(Read* r) {
    auto& body = r->body;
    // One byte beyond the limit is room enough to see that a body is too long.
    if (r->filled == body.size())
        body.resize(std::min(std::max(body.size() * 2, kFirstGuess), r->limit + 1));
    std::size_t room = std::min(body.size() - r->filled, kStep);
    g_input_stream_read_async(r->stream, body.data() + r->filled, room, G_PRIORITY_DEFAULT, nullptr, on_read, r);
}

}  // namespace

void read_body_async(GInputStream* stream, std::size_t expected, std::size_t limit,
                     std::function<void(Result<Bytes>)> done) {
    auto* r = new Read{G_INPUT_STREAM(g_object_ref(stream)), limit, std::move(done), {}};
    // The extra byte lets an exact length end with one short read, not a resize.
    if (expected > 0 && expected <= limit) r->body.resize(expected + 1);
    step(r);
}

}  // namespace tl::platform
