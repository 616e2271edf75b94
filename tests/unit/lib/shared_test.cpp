/*
 * Covers the decoding of alert lists from JSON and the state that threads share: the current
 * alerts, the ids already shown and the pending links. Decoder cases run from text through a
 * parsed document to a result that holds either the alerts or one exact error text. The state
 * tests call the shared object directly, the last of them from two threads at once.
 */
#include "lib/shared.hpp"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

// A syntax error fails the test at this point but does not stop it. The explicit length makes the
// parser read the whole string.
rapidjson::Document parse(const std::string& text) {
    rapidjson::Document d;
    d.Parse(text.c_str(), text.size());
    EXPECT_FALSE(d.HasParseError()) << text;
    return d;
}

// The document dies when this returns, so the alerts in the result must own their text.
tl::Result<std::vector<tl::Alert>> decode(const std::string& items) {
    auto d = parse(items);
    return tl::decode_alerts(d);
}

struct Accepted {
    const char* items;
    tl::Alert first;
};

TEST(AlertDecoding, AcceptsBothFormsAndTheIntegerRange) {
    // The array form is positional: id, at, title, body. The two long numbers are the ends of the
    // signed 64-bit range. The title with a NUL needs the explicit length 3, because a plain
    // literal would end at "a".
    const Accepted cases[] = {
        {R"([{"id":"a","at":5,"title":"T","body":"B"}])", {"a", 5, "T", "B"}},
        // any order, extra keys ignored
        {R"([{"body":"B","extra":[1,2],"title":"T","at":7,"id":"x","more":null}])", {"x", 7, "T", "B"}},
        {R"([["a",5,"T","B"]])", {"a", 5, "T", "B"}},
        {R"([["a",-1,"",""]])", {"a", -1, "", ""}},
        {R"([["a",9223372036854775807,"t","b"]])", {"a", std::numeric_limits<std::int64_t>::max(), "t", "b"}},
        {R"([["a",-9223372036854775808,"t","b"]])", {"a", std::numeric_limits<std::int64_t>::min(), "t", "b"}},
        {R"([{"id":"<b>\u00e9</b>","at":0,"title":"a\u0000b","body":"\n"}])",
         {"<b>\xc3\xa9</b>", 0, std::string("a\0b", 3), "\n"}},
    };
    for (const auto& c : cases) {
        auto r = decode(c.items);
        ASSERT_TRUE(r.ok()) << c.items << " -> " << r.error();
        ASSERT_EQ(r->size(), 1u) << c.items;
        EXPECT_EQ((*r)[0], c.first) << c.items;
    }
}

TEST(AlertDecoding, MixedFormsInOneListKeepTheirOrder) {
    // The first two elements are good, yet the empty third one fails the whole list; no partial
    // result comes back.
    auto r = decode(R"([["a",1,"t1","b1"],{"id":"b","at":2,"title":"t2","body":"b2"},[]])");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "element 2: expected a list of 4 elements, found 0");

    r = decode(R"([["a",1,"t1","b1"],{"id":"b","at":2,"title":"t2","body":"b2"}])");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->size(), 2u);
    EXPECT_EQ((*r)[0].id, "a");
    EXPECT_EQ((*r)[1].id, "b");
}

struct Refused {
    const char* items;
    const char* reason;
};

TEST(AlertDecoding, RefusesWithTheReasonOfTheFirstProblem) {
    // Element numbers count from zero. An empty object lacks all four fields, but only `id` is
    // reported. 1.0 and 1e3 are whole in value and still refused, since the spelling of the number
    // decides. 9223372036854775808 is one above the signed 64-bit maximum.
    const Refused cases[] = {
        {R"({"id":"a"})", "expected a list, found an object"},
        {R"("x")", "expected a list, found a text"},
        {R"([{"id":"a","at":1,"title":"t"}])", "element 0: missing field `body`"},
        {R"([{}])", "element 0: missing field `id`"},
        {R"([{"id":"a","id":"b","at":1,"title":"t","body":"b"}])", "element 0: duplicate field `id`"},
        {R"([{"id":"a","at":1,"title":"t","body":"b","body":"c"}])", "element 0: duplicate field `body`"},
        {R"([["a",1,"t"]])", "element 0: expected a list of 4 elements, found 3"},
        {R"([["a",1,"t","b","c"]])", "element 0: expected a list of 4 elements, found 5"},
        {R"([["a",1.5,"t","b"]])", "element 0: field `at`: expected an integer, found a number with a fraction or exponent"},
        {R"([["a",1.0,"t","b"]])", "element 0: field `at`: expected an integer, found a number with a fraction or exponent"},
        {R"([["a",1e3,"t","b"]])", "element 0: field `at`: expected an integer, found a number with a fraction or exponent"},
        {R"([["a","5","t","b"]])", "element 0: field `at`: expected an integer, found a text"},
        {R"([["a",9223372036854775808,"t","b"]])", "element 0: field `at`: integer 9223372036854775808 out of range for i64"},
        {R"([["a",null,"t","b"]])", "element 0: field `at`: expected an integer, found null"},
        {R"([[1,1,"t","b"]])", "element 0: field `id`: expected a text, found an integer"},
        {R"([{"id":"a","at":1,"title":true,"body":"b"}])", "element 0: field `title`: expected a text, found a boolean"},
        {R"([["a",1,"t",["b"]]])", "element 0: field `body`: expected a text, found a list"},
        {R"([["a",1,"t","b"],"x"])", "element 1: expected an object or a list of 4 elements, found a text"},
        {R"([["a",1,"t","b"],["a",2,"t","b"],{"id":"c","at":3,"title":"t"}])", "element 2: missing field `body`"},
    };
    for (const auto& c : cases) {
        auto r = decode(c.items);
        ASSERT_FALSE(r.ok()) << c.items;
        EXPECT_EQ(r.error(), c.reason) << c.items;
    }
}

// Ids and times rise together: numbered(10, 500) gives id0 at 500 up to id9 at 509.
std::vector<tl::Alert> numbered(int n, std::int64_t at = 0) {
    std::vector<tl::Alert> v;
    for (int i = 0; i < n; ++i) v.push_back({"id" + std::to_string(i), at + i, "t", "b"});
    return v;
}

TEST(SharedState, ReplacingKeepsTheFirst200InOrder) {
    tl::Shared s;
    // Of id0 to id249 the last 50 are dropped, so the list ends at id199.
    s.replace_alerts(numbered(250));
    auto kept = s.copy_alerts();
    ASSERT_EQ(kept.size(), 200u);
    EXPECT_EQ(kept.front().id, "id0");
    EXPECT_EQ(kept.back().id, "id199");

    s.replace_alerts({});
    EXPECT_TRUE(s.copy_alerts().empty());
}

TEST(SharedState, ReplacingNeverForgetsShownIds) {
    tl::Shared s;
    s.replace_alerts(numbered(3));
    // The first mark of an id returns true and a repeat returns false, which lets a caller show an
    // alert once.
    EXPECT_TRUE(s.mark_shown("id1"));
    // Emptying the list in between proves that the shown ids are kept apart from the alerts
    // themselves.
    s.replace_alerts({});
    s.replace_alerts(numbered(3));
    EXPECT_FALSE(s.mark_shown("id1"));
    EXPECT_TRUE(s.mark_shown("id2"));
}

TEST(SharedState, TakeLinksEmptiesThePendingList) {
    tl::Shared s;
    EXPECT_TRUE(s.take_links().empty());
    s.append_links({"tallora://a", "tallora://b"});
    // The second append adds to the first, and taking returns both in the order they came.
    s.append_links({"tallora://c"});
    EXPECT_EQ(s.take_links(), (std::vector<std::string>{"tallora://a", "tallora://b", "tallora://c"}));
    EXPECT_TRUE(s.take_links().empty());
    s.append_links({"tallora://d"});
    EXPECT_EQ(s.take_links(), std::vector<std::string>{"tallora://d"});
}

TEST(SharedState, DueCopyFollowsTheLatenessWindow) {
    const std::int64_t now = 1'800'000'000'000;
    tl::Shared s;
    // An alert is due when its time is not after now and less than 600,000 ms ago. An age of
    // 599,999 is in and 600,000 is out. For "ancient", plain subtraction of its time from now
    // would overflow a signed 64-bit integer, so the window has to be computed without it.
    s.replace_alerts({{"future", now + 1, "", ""},
                      {"edge", now - 599'999, "", ""},
                      {"missed", now - 600'000, "", ""},
                      {"now", now, "", ""},
                      {"ancient", std::numeric_limits<std::int64_t>::min(), "", ""}});
    // Due alerts keep their list order and are not sorted by distance from now.
    auto due = s.copy_due(now);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, "edge");
    EXPECT_EQ(due[1].id, "now");
}

// Run under the tsan build: the alert thread copies while the main thread replaces.
TEST(SharedState, ConcurrentReplaceAndCopySeeWholeLists) {
    tl::Shared s;
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            auto due = s.copy_due(1000);
            // All ten times, 500 to 509, lie in the window for 1000. Any size but 0 or 10 would
            // mean the copy saw a half-replaced list.
            EXPECT_TRUE(due.empty() || due.size() == 10u);
            s.mark_shown("x");
        }
    });
    for (int i = 0; i < 2000; ++i) s.replace_alerts(i % 2 ? numbered(10, 500) : std::vector<tl::Alert>{});
    // The thread uses s by reference, so it has to end before s is destroyed.
    reader.join();
}

}  // namespace
