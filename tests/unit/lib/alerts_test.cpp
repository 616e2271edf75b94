/*
 * Tests the reminder code at three levels: one pass over a list at a given time, the loop that
 * repeats the pass after each sleep, and the detached thread that runs the loop. Time and display
 * come in through the Clock and Notifier interfaces, so the loop tests run at once on the calling
 * thread with a clock that jumps. A Shared object carries the reminder list from the test to the
 * pass, and the ids already shown stay with it, which is why a later pass or a second loop over
 * the same object shows nothing twice. The last tests check the wall clock and the escaping of
 * notification text.
 */
#include "lib/alerts.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <chrono>
#include <atomic>
#include <functional>
#include <future>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct RecordingNotifier : tl::Notifier {
    // Guards shown in both show and titles. The mutex is not recursive, so titles must not be
    // called from inside show; it returns a copy, which a test can compare after the lock is
    // released.
    std::mutex mu;
    std::vector<std::pair<std::string, std::string>> shown;
    void show(const std::string& title, const std::string& body) override {
        std::lock_guard lock(mu);
        shown.emplace_back(title, body);
    }
    std::vector<std::string> titles() {
        std::lock_guard lock(mu);
        std::vector<std::string> t;
        for (auto& s : shown) t.push_back(s.first);
        return t;
    }
};

// Each sleep moves the clock on by the slept time; a hook may change the
// world between passes. The loop ends after `passes` sleeps.
struct FakeClock : tl::Clock {
    std::int64_t now = 0;
    int passes = 0;
    int slept = 0;
    std::vector<std::chrono::milliseconds> sleeps;
    // Runs inside sleep, after now has moved and before the pass that follows, so that pass sees
    // what the hook changed. It receives the clock itself and may set now as well.
    std::function<void(FakeClock&)> before_pass;
    std::int64_t now_ms() override { return now; }
    bool sleep(std::chrono::milliseconds d) override {
        // The refused sleep is not recorded and does not move the time, so a finished loop leaves
        // exactly `passes` items in sleeps.
        if (slept == passes) return false;
        ++slept;
        sleeps.push_back(d);
        now += d.count();
        if (before_pass) before_pass(*this);
        return true;
    }
};

// A fixed present in milliseconds. Due times are written as offsets from it, so results do not
// depend on when the tests run.
constexpr std::int64_t kNow = 1'800'000'000'000;

// A reminder is shown when it is 0 to 599,999 ms late: 599,999 is in, 600,000 is out, and 1 ms
// ahead has to wait. With one id twice in a list, the first entry marks the id and the second is
// skipped in the same pass. The extreme times guard the arithmetic: kNow minus the smallest 64-bit
// value does not fit in 64 bits, yet neither entry may appear.
TEST(AlertPass, ShowsDueRemindersOnceWithinTheLatenessWindow) {
    struct Case {
        const char* name;
        std::vector<tl::Alert> list;
        std::vector<std::string> titles;
    } cases[] = {
        {"empty", {}, {}},
        {"at the edge", {{"a", kNow - 599'999, "edge", "b"}}, {"edge"}},
        {"one ms too late", {{"a", kNow - 600'000, "late", "b"}}, {}},
        {"exactly now", {{"a", kNow, "now", "b"}}, {"now"}},
        {"one ms ahead", {{"a", kNow + 1, "ahead", "b"}}, {}},
        {"same id twice", {{"a", kNow, "first", ""}, {"a", kNow - 5, "second", ""}}, {"first"}},
        {"list order, not time order",
         {{"x", kNow - 10, "x", ""}, {"y", kNow - 500, "y", ""}, {"z", kNow + 10, "z", ""}},
         {"x", "y"}},
        {"extreme times", {{"lo", std::numeric_limits<std::int64_t>::min(), "lo", ""},
                           {"hi", std::numeric_limits<std::int64_t>::max(), "hi", ""}}, {}},
    };
    for (auto& c : cases) {
        // Fresh for each case, because the id "a" recurs and an id shown in an earlier case would
        // be held back here.
        tl::Shared shared;
        RecordingNotifier n;
        shared.replace_alerts(c.list);
        tl::alert_pass(shared, n, kNow);
        EXPECT_EQ(n.titles(), c.titles) << c.name;
        // A second pass at the same time shows nothing more.
        EXPECT_EQ(tl::alert_pass(shared, n, kNow), 0u) << c.name;
        // The thread never changes the list.
        EXPECT_EQ(shared.copy_alerts(), c.list) << c.name;
    }
}

// The notifier gets the raw text, markup characters and line break included; escaping is not the
// pass's work.
TEST(AlertPass, PassesTitleAndBodyAsTheyAre) {
    tl::Shared shared;
    RecordingNotifier n;
    shared.replace_alerts({{"a", kNow, "Call <Ann> & co", "line 1\nline 2 <b>x</b>"}});
    tl::alert_pass(shared, n, kNow);
    ASSERT_EQ(n.shown.size(), 1u);
    EXPECT_EQ(n.shown[0].first, "Call <Ann> & co");
    EXPECT_EQ(n.shown[0].second, "line 1\nline 2 <b>x</b>");
}

// The result pairs the index in the list with the entry, so a caller goes on from index + 1. From
// 0 the search skips "a", 1 ms ahead, and stops at "b", index 1, due exactly now. From 2 it skips
// "c" and finds "d" at index 3. Starting at 4, the list's size, or at 99 gives no result and must
// not read past the end.
TEST(NextDueAlert, FindsTheNextDueEntryFromAPosition) {
    std::vector<tl::Alert> list{{"a", kNow + 1, "", ""}, {"b", kNow, "", ""}, {"c", kNow + 5, "", ""},
                                {"d", kNow - 1, "", ""}};
    auto first = tl::next_due_alert(list, 0, kNow);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, 1u);
    EXPECT_EQ(first->second.id, "b");
    auto second = tl::next_due_alert(list, first->first + 1, kNow);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->second.id, "d");
    EXPECT_FALSE(tl::next_due_alert(list, second->first + 1, kNow));
    EXPECT_FALSE(tl::next_due_alert(list, 99, kNow));
}

TEST(AlertLoop, ChecksEveryFiveSecondsAndNeverEarly) {
    tl::Shared shared;
    RecordingNotifier n;
    FakeClock clock;
    clock.now = kNow;
    clock.passes = 3;
    shared.replace_alerts({{"soon", kNow + 3'000, "soon", ""}});
    std::vector<std::size_t> seen;
    // Counts what was shown before each pass. At +5 s the pass has not run yet, so the count is 0;
    // that pass shows the reminder, and the hooks at +10 s and +15 s see 1.
    clock.before_pass = [&](FakeClock&) { seen.push_back(n.titles().size()); };
    tl::alert_loop(shared, n, clock);
    // The first check is one period after the start, at +5 s: the reminder
    // due at +3 s was never shown before its time.
    ASSERT_EQ(clock.sleeps.size(), 3u);
    for (auto d : clock.sleeps) EXPECT_EQ(d, std::chrono::milliseconds(5000));
    EXPECT_EQ(seen, (std::vector<std::size_t>{0, 1, 1}));
    EXPECT_EQ(n.titles(), std::vector<std::string>{"soon"});
}

TEST(AlertLoop, ShownIdsStayShownAcrossResendsAndClockJumps) {
    tl::Shared shared;
    RecordingNotifier n;
    FakeClock clock;
    clock.now = kNow;
    clock.passes = 5;
    const std::vector<tl::Alert> list{{"r1", kNow + 5'000, "r1", ""}};
    shared.replace_alerts(list);
    // Sleep 1 brings the clock to +5 s, where r1 is due and shown. When the list returns at sleep
    // 3 the clock is at +15 s, so r1 is only 10 s late and still inside the window: only the
    // remembered id holds it back, even though the list was empty for one pass.
    clock.before_pass = [&](FakeClock& c) {
        switch (c.slept) {
            case 2: shared.replace_alerts({}); break;          // the page drops it
            case 3: shared.replace_alerts(list); break;        // and sends it again
            case 4: c.now -= 3'600'000; break;                 // clock set back an hour
        }
    };
    tl::alert_loop(shared, n, clock);
    EXPECT_EQ(n.titles(), std::vector<std::string>{"r1"});

    // The clock set back an hour, with the reminder still due then: not again.
    FakeClock back;
    // The sleep adds 5 s and the hook takes the hour off, so the pass runs at kNow + 10 s with r1
    // 5 s late. This is a new loop with a new clock, so the memory of r1 has to come from shared.
    back.now = kNow + 5'000 + 3'600'000;
    back.passes = 1;
    back.before_pass = [](FakeClock& c) { c.now -= 3'600'000; };
    tl::alert_loop(shared, n, back);
    EXPECT_EQ(n.titles(), std::vector<std::string>{"r1"});
}

TEST(AlertThread, RunsDetachedOnATwoMebibyteStack) {
    std::promise<std::size_t> stack;
    // Stack size and detach state can only be read from inside the running thread, so the body
    // reports them through the promise.
    auto r = tl::spawn_detached(tl::kAlertThreadStack, [&stack] {
        pthread_attr_t attr;
        std::size_t size = 0;
        int detach = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstacksize(&attr, &size);
            pthread_attr_getdetachstate(&attr, &detach);
            pthread_attr_destroy(&attr);
        }
        // One value carries both checks: a thread that is not detached, or whose attributes cannot
        // be read, reports 0 and fails the size test below.
        stack.set_value(detach == PTHREAD_CREATE_DETACHED ? size : 0);
    });
    ASSERT_TRUE(r.ok());
    auto f = stack.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // At least, not exactly, 2 MiB (2 * 1,048,576 bytes), as the system may give more than was
    // asked for.
    EXPECT_GE(f.get(), std::size_t{2'097'152});
}

TEST(AlertThread, ACreateFailureGivesTheFixedText) {
    // No system can map a stack this large.
    auto r = tl::spawn_detached(std::numeric_limits<std::size_t>::max() / 2, [] {});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "failed to spawn thread");
}

TEST(AlertThread, StartedThreadShowsDueReminders) {
    struct Signalling : tl::Notifier {
        std::promise<std::string> got;
        // A promise takes one value and throws on a second, so this notifier relies on the
        // reminder being shown once, however many passes the loop makes.
        void show(const std::string& title, const std::string&) override { got.set_value(title); }
    };
    static Signalling n;       // the thread ends after the test body
    static tl::Shared shared;  // outlives the detached thread
    // Sleeps return at once and the time stands still at kNow, so the loop runs pass after pass
    // until stop is set. The flag is atomic because the test thread writes it while the loop
    // thread reads it.
    struct QuickClock : tl::Clock {
        std::atomic<bool> stop{false};
        std::promise<void> ended;
        std::int64_t now_ms() override { return kNow; }
        bool sleep(std::chrono::milliseconds) override {
            if (!stop.load()) return true;
            // Signals from the last call the loop makes to sleep; the false that follows ends the
            // loop, so the promise is set once.
            ended.set_value();
            return false;
        }
    };
    static QuickClock clock;
    shared.replace_alerts({{"t", kNow, "from the thread", ""}});
    ASSERT_TRUE(tl::start_alert_thread(shared, n, clock).ok());
    auto f = n.got.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(f.get(), "from the thread");
    // Let the loop end, so nothing runs while the process exits.
    clock.stop = true;
    EXPECT_EQ(clock.ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(WallClock, ReadsMillisecondsSince1970) {
    auto expected = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Allows two seconds between the two clock readings. Millisecond counts of this size are far
    // below 2^53, so the conversion to double loses nothing.
    EXPECT_NEAR(static_cast<double>(tl::now_unix_ms()), static_cast<double>(expected), 2000.0);
}

// An "&" is escaped even where it already begins an entity, so "&amp;" becomes "&amp;amp;" and is
// displayed as it was written. The "&" that the escaping itself adds must not be escaped again, or
// "<" would end as "&amp;lt;". Bytes outside ASCII pass through unchanged.
TEST(NotificationBody, MarkupIsEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", "plain text"},
        {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        {"a & b", "a &amp; b"},
        {"&amp;", "&amp;amp;"},
        {"<a href=\"x\">'y'</a>", "&lt;a href=&quot;x&quot;&gt;&apos;y&apos;&lt;/a&gt;"},
        {"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(tl::markup_escape(in), out) << in;
}

}  // namespace
