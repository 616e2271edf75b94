/*
 * Reads GIO input streams through read_body_async and checks the bytes, the size limit and the
 * error that come back. read_all drives the main context until the callback fires, which turns the
 * asynchronous read into a plain call for the tests. Bodies come from memory, from a pipe filled
 * by a second thread and from a folder that cannot be read.
 */
#include <gio/gio.h>
#include <gio/gunixinputstream.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/linux/body_reader.hpp"

namespace {

using tl::Bytes;
using tl::Result;
using tl::platform::kBodyTooLarge;
using tl::platform::read_body_async;

Bytes pattern(std::size_t n) {
    Bytes b(n);
    // Multiplying by 131 alone would repeat after 256 bytes; the slow i / 251 term shifts it, so
    // byte 0 is 0 and byte 256 is 1. A lost or swapped piece therefore shows up in the comparison.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + i / 251) & 0xff);
    return b;
}

// Runs the main context until the read calls back.
Result<Bytes> read_all(GInputStream* s, std::size_t expected, std::size_t limit) {
    std::optional<Result<Bytes>> got;
    int calls = 0;
    // The callback writes to locals of this function, so it must have run before the return; the
    // loops below wait for it and then catch a second call.
    read_body_async(s, expected, limit, [&](Result<Bytes> r) {
        ++calls;
        got.emplace(std::move(r));
    });
    while (!got) g_main_context_iteration(nullptr, TRUE);
    // Nothing more may come once it has answered.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_EQ(calls, 1);
    return std::move(*got);
}

Result<Bytes> read_memory(const Bytes& data, std::size_t expected, std::size_t limit) {
    GBytes* b = g_bytes_new(data.data(), data.size());
    GInputStream* s = g_memory_input_stream_new_from_bytes(b);
    // The stream keeps its own reference to the bytes.
    g_bytes_unref(b);
    auto r = read_all(s, expected, limit);
    g_object_unref(s);
    return r;
}

struct Case {
    const char* what;
    // stated is the length announced for the body, with 0 for none. It is a hint: the size that
    // really arrives decides the outcome.
    std::size_t size, stated, limit;
    bool ok;
};

TEST(BodyReader, ReadsWholeBodiesAndRefusesLongerOnes) {
    constexpr std::size_t kLimit = 300u << 10;
    // The limit is inclusive: 307200 bytes pass and 307201 fail. A stated length above the limit
    // is no reason to refuse a body that turns out short.
    const Case cases[] = {
        {"empty, no length", 0, 0, kLimit, true},
        {"empty, stated as longer", 0, 5000, kLimit, true},
        {"small, no length", 1000, 0, kLimit, true},
        {"exact length", 200000, 200000, kLimit, true},
        {"stated length too short", 200000, 1000, kLimit, true},
        {"stated length far too long", 1000, 250000, kLimit, true},
        {"stated length beyond the limit", 1000, kLimit * 4, kLimit, true},
        {"exactly at the limit, no length", kLimit, 0, kLimit, true},
        {"exactly at the limit, length stated", kLimit, kLimit, kLimit, true},
        {"one past the limit, no length", kLimit + 1, 0, kLimit, false},
        {"one past the limit, length stated", kLimit + 1, kLimit + 1, kLimit, false},
        {"one past the limit, stated as within", kLimit + 1, 100, kLimit, false},
        {"larger than one read step", 9u << 20, 9u << 20, 10u << 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = pattern(c.size);
        auto r = read_memory(data, c.stated, c.limit);
        ASSERT_EQ(r.ok(), c.ok) << (r.ok() ? std::string("read") : r.error());
        // For 1000 bytes stated as 250000, the capacity may be at most 2000 + 65536 = 67536.
        if (c.ok) {
            EXPECT_TRUE(*r == data);
            // A wrong stated length leaves no large unused buffer behind.
            EXPECT_LE(r->capacity(), 2 * data.size() + (64u << 10));
        } else {
            EXPECT_EQ(r.error(), kBodyTooLarge);
        }
    }
}

TEST(BodyReader, BodyArrivingInManySmallPieces) {
    // A pipe fed in small writes: reads come back short and sometimes find nothing yet.
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    Bytes data = pattern(700000);
    // Writing needs its own thread, because a pipe holds far less than 700000 bytes and the writer
    // blocks until the reader drains it. Closing the write end is what tells the reader that the
    // body is complete.
    std::thread writer([&] {
        for (std::size_t at = 0; at < data.size();) {
            std::size_t n = std::min<std::size_t>(997, data.size() - at);
            ssize_t w = ::write(fds[1], data.data() + at, n);
            if (w <= 0) break;
            at += static_cast<std::size_t>(w);
            if (at % (97 * 997) == 0) std::this_thread::yield();
        }
        ::close(fds[1]);
    });
    // TRUE hands the read end to the stream, which closes it.
    GInputStream* s = g_unix_input_stream_new(fds[0], TRUE);
    auto r = read_all(s, 0, 1u << 20);
    writer.join();
    g_object_unref(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(*r == data);
}

TEST(BodyReader, ReadFailureIsReportedWithItsReason) {
    // Reading a folder fails in the system call itself.
    int fd = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    GInputStream* s = g_unix_input_stream_new(fd, TRUE);
    auto r = read_all(s, 0, 1u << 20);
    g_object_unref(s);
    ASSERT_FALSE(r.ok());
    // The text of the system error has to reach the caller, not just the fact that the read
    // failed.
    EXPECT_NE(r.error().find("directory"), std::string::npos) << r.error();
}

}  // namespace
