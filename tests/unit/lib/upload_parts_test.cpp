/*
 * Exercises the joining of a large request body that arrives in numbered parts. A part is first
 * admitted, which opens or checks its upload and reserves room, and then its bytes are put; the
 * put that fills the last gap hands back the whole body. A failed upload is dropped, but its
 * reason is remembered for parts that come later. Time is passed in as an argument, so the idle
 * limit is tested without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/upload_parts.hpp"

namespace {

using tl::Bytes;
using tl::Request;
using tl::UploadPart;
using tl::UploadParts;
using Clock = UploadParts::Clock;
using namespace std::chrono_literals;

// Small enough to hit each limit on its own: two uploads at 100 bytes stay far below 1000, while
// 600 and 401 exceed it with only two uploads.
const UploadParts::Limits kLimits{/*uploads=*/2, /*bytes=*/1000, /*body=*/600, /*idle=*/30s};

// 131 is odd, so the values repeat only after 256 bytes. Parts joined in the wrong order therefore
// give different bytes.
Bytes pattern(std::size_t n, int seed = 0) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 131 + seed) & 0xff);
    return b;
}

// Cuts by the part's own offset and size, so sender and receiver share one rule for the split.
Bytes slice(const Bytes& whole, const UploadPart& p) {
    return Bytes(whole.begin() + static_cast<long>(p.offset()),
                 whole.begin() + static_cast<long>(p.offset() + p.size()));
}

// One step of a case: a part is admitted, then its bytes are put.
struct Step {
    // Not explicit, so that a case can write {1, "error"} or just {0} for a step.
    Step(std::size_t i, std::string e = {}, std::size_t w = 0) : index(i), expect_error(std::move(e)), wrong_length(w) {}
    std::size_t index;
    std::string expect_error;  // empty: accepted
    std::size_t wrong_length;  // put this many bytes instead of the part's own
};

struct Case {
    const char* what;
    std::size_t total, count;
    std::vector<Step> steps;
    bool whole;  // the last step completes the body
};

TEST(UploadParts, PutsPartsTogetherOrRefusesThem) {
    // 601 is one byte over the body limit of 600 and is refused at its first part. In the
    // wrong-length case part 1 should hold 4 bytes, as 10 in 3 parts rounds up to 4, but 5 are
    // put.
    const Case cases[] = {
        {"in order", 10, 3, {{0}, {1}, {2}}, true},
        {"out of order", 10, 3, {{2}, {0}, {1}}, true},
        {"uneven last part", 9, 4, {{3}, {1}, {0}, {2}}, true},
        {"duplicate part", 10, 3, {{1}, {1, "the upload's part 1 came twice"}}, false},
        {"a late part of a failed upload", 10, 3,
         {{1}, {1, "the upload's part 1 came twice"}, {0, "the upload's part 1 came twice"}}, false},
        {"part with the wrong length", 10, 3, {{0}, {1, "the upload's part 1 has the wrong length", 5}}, false},
        {"oversize", 601, 3, {{0, "the request body is too large"}}, false},
        {"missing part", 10, 3, {{0}, {2}}, false},
        {"a part again after the whole body", 10, 2, {{0}, {1}, {1, "the upload was already complete"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UploadParts parts(kLimits);
        const Bytes whole = pattern(c.total);
        auto now = Clock::time_point{} + 1h;
        // Lives across all steps: a body completed in an earlier step stays here when a later step
        // is refused.
        std::optional<Bytes> got;
        for (const auto& s : c.steps) {
            UploadPart p{"u1", s.index, c.count, c.total};
            // An expected error may come from admit or from put. The case does not say which; only
            // the text is compared, and a refused admit skips the put.
            auto admitted = parts.admit("cloud_write", p, now);
            if (!admitted) {
                EXPECT_EQ(admitted.error(), s.expect_error);
                continue;
            }
            Bytes bytes = s.wrong_length ? pattern(s.wrong_length) : slice(whole, p);
            auto r = parts.put(p, std::move(bytes), now);
            if (!r) {
                EXPECT_EQ(r.error(), s.expect_error);
                continue;
            }
            EXPECT_TRUE(s.expect_error.empty()) << "accepted, expected: " << s.expect_error;
            // Success has two forms: an empty optional while parts are still missing, and the
            // joined body once none is.
            if (*r) got = std::move(**r);
        }
        // The missing-part case ends with no body and no error. Its upload is still open, so the
        // check for nothing held does not apply to it.
        EXPECT_EQ(got.has_value(), c.whole);
        if (c.whole) {
            EXPECT_EQ(*got, whole);
        }
        // Nothing is held once an upload completed or failed.
        if (c.whole || !c.steps.back().expect_error.empty()) {
            EXPECT_EQ(parts.incomplete(), 0u);
            EXPECT_EQ(parts.held_bytes(), 0u);
        }
    }
}

TEST(UploadParts, RefusesPartsThatDisagreeWithTheirUpload) {
    struct Disagree {
        const char* what;
        std::string command;
        std::size_t count, total;
    } cases[] = {
        {"another command", "drag_temp", 3, 10},
        {"count mismatch", "cloud_write", 4, 10},
        {"length mismatch", "cloud_write", 3, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UploadParts parts(kLimits);
        auto now = Clock::time_point{} + 1h;
        // The first part fixes the command, count and total that later parts must repeat. Each
        // case below changes just one of them.
        ASSERT_TRUE(parts.admit("cloud_write", {"u1", 0, 3, 10}, now));
        auto r = parts.admit(c.command, {"u1", 1, c.count, c.total}, now);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), "the upload's parts disagree");
        // The disagreement ends the whole upload, not only the part that caused it.
        EXPECT_EQ(parts.incomplete(), 0u);
        // The part already read finds its upload gone.
        auto late = parts.put({"u1", 0, 3, 10}, pattern(4), now);
        ASSERT_FALSE(late);
        EXPECT_EQ(late.error(), "the upload's parts disagree");
    }
}

TEST(UploadParts, BoundsHowManyUploadsAndBytesAreHeld) {
    UploadParts parts(kLimits);
    auto now = Clock::time_point{} + 1h;
    // The two uploads reserve 200 bytes together, so the third can only fail on the number of
    // uploads.
    ASSERT_TRUE(parts.admit("cloud_write", {"a", 0, 2, 100}, now));
    ASSERT_TRUE(parts.admit("cloud_write", {"b", 0, 2, 100}, now));
    auto third = parts.admit("cloud_write", {"c", 0, 2, 100}, now);
    ASSERT_FALSE(third);
    EXPECT_EQ(third.error(), "too many large requests at once");
    EXPECT_EQ(parts.incomplete(), 2u);

    UploadParts by_bytes(kLimits);
    // Admission reserves the full stated length before any byte arrives. 600 + 401 = 1001 is
    // refused and 600 + 400 = 1000 just fits, which also shows that the refused upload left
    // nothing reserved.
    ASSERT_TRUE(by_bytes.admit("cloud_write", {"a", 0, 2, 600}, now));
    auto over = by_bytes.admit("cloud_write", {"b", 0, 2, 401}, now);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), "too many large requests at once");
    EXPECT_TRUE(by_bytes.admit("cloud_write", {"c", 0, 2, 400}, now));
    EXPECT_EQ(by_bytes.held_bytes(), 1000u);
}

TEST(UploadParts, DropsUploadsWhosePartsStopComingAndOnReload) {
    UploadParts parts(kLimits);
    auto t0 = Clock::time_point{} + 1h;
    ASSERT_TRUE(parts.admit("cloud_write", {"slow", 0, 2, 10}, t0));
    ASSERT_TRUE(parts.put({"slow", 0, 2, 10}, pattern(5), t0));
    ASSERT_TRUE(parts.admit("cloud_write", {"fresh", 0, 2, 10}, t0 + 20s));
    // At this moment "slow" has been idle for 31s, over the limit of 30s, and "fresh" for only
    // 11s.
    EXPECT_TRUE(parts.expire(t0 + 31s));
    EXPECT_EQ(parts.incomplete(), 1u);
    auto late = parts.admit("cloud_write", {"slow", 1, 2, 10}, t0 + 32s);
    ASSERT_FALSE(late);
    EXPECT_EQ(late.error(), "the upload's other parts never came");
    // These are the 10 bytes reserved for "fresh", though none of them has been put yet.
    EXPECT_EQ(parts.held_bytes(), 10u);

    parts.clear();
    EXPECT_EQ(parts.incomplete(), 0u);
    EXPECT_EQ(parts.held_bytes(), 0u);
    // Admitted before the clear, put after it: the upload is unknown now, and the error differs
    // from that of one that timed out.
    auto after = parts.put({"fresh", 0, 2, 10}, pattern(5), t0 + 33s);
    ASSERT_FALSE(after);
    EXPECT_EQ(after.error(), "the upload was dropped before this part came");
    EXPECT_FALSE(parts.expire(t0 + 2h));
}

Request with_headers(std::vector<std::pair<std::string, std::string>> h) {
    Request r;
    r.name = "cloud_write";
    r.headers = std::move(h);
    return r;
}

TEST(UploadParts, ReadsThePartHeaders) {
    // Without the upload headers the outer optional is empty, which marks an ordinary request and
    // is not an error.
    EXPECT_FALSE(tl::upload_part_of(with_headers({{"x-body-length", "5"}})).has_value());
    auto ok = tl::upload_part_of(with_headers(
        {{"x-upload-id", "ab12"}, {"x-upload-part", "3"}, {"x-upload-count", "4"}, {"x-upload-length", "10"}}));
    ASSERT_TRUE(ok && *ok);
    // 10 bytes in 4 parts round up to 3 each, so part 3 starts at 9 and has the single byte left.
    EXPECT_EQ((*ok)->offset(), 9u);
    EXPECT_EQ((*ok)->size(), 1u);
    // Part numbers start at zero and must be below the count; counts of 1 and 65 are refused. For
    // 5 bytes in 4 parts the size rounds up to 2, and three such parts already need 6.
    struct Bad {
        const char* id;
        const char* part;
        const char* count;
        const char* length;
        const char* error;
    } bad[] = {
        {"a/b", "0", "2", "10", "the upload id is not usable"},
        {"", "0", "2", "10", "the upload id is not usable"},
        {"a", "2", "2", "10", "the upload part does not state its place"},
        {"a", "0", "1", "10", "the upload part does not state its place"},
        {"a", "0", "65", "1000", "the upload part does not state its place"},
        {"a", "-1", "2", "10", "the upload part does not state its place"},
        {"a", "0", "2", "", "the upload part does not state its place"},
        {"a", "0", "4", "3", "the upload's parts do not fit its length"},
        {"a", "0", "4", "5", "the upload's parts do not fit its length"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(std::string(b.id) + " " + b.part + "/" + b.count + " of " + b.length);
        auto r = tl::upload_part_of(with_headers(
            {{"x-upload-id", b.id}, {"x-upload-part", b.part}, {"x-upload-count", b.count}, {"x-upload-length", b.length}}));
        // A malformed part gives a value that holds an error, so it cannot be mistaken for a
        // request without parts.
        ASSERT_TRUE(r.has_value());
        ASSERT_FALSE(*r);
        EXPECT_EQ(r->error(), b.error);
    }
}

}  // namespace
