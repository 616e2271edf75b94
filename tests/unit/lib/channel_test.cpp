/*
 * Exercises the command channel from name lookup to reply: match_command resolves a name, the
 * dispatcher answers inline or hands the request to a body on the pool, and the reply arrives
 * through a callback. The fixture plays the main loop by queueing posted work and running it on
 * the test's own thread. Dispatcher::handle puts a key and origin check in front of dispatch, and
 * a request refused there gets no callback. A test that starts a task has to pump the queue before
 * it looks at the reply.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include "lib/channel.hpp"

namespace {

using tl::Reply;
using tl::Request;

// Collects posted work; the test plays the main loop.
struct QueueMain final : tl::MainThread {
    std::mutex mu;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    void post(std::function<void()> fn) override {
        // Pool threads post while the test thread waits in pump_until, so the queue is touched
        // only under the lock.
        std::lock_guard lk(mu);
        jobs.push_back(std::move(fn));
        cv.notify_all();
    }
    // Runs posted jobs until `done` holds or the time is up.
    bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            std::unique_lock lk(mu);
            // False comes back only when the deadline passes with the queue still empty; jobs
            // already queued are run even after it.
            if (!cv.wait_until(lk, end, [&] { return !jobs.empty(); })) return done();
            auto job = std::move(jobs.front());
            jobs.pop_front();
            // The job runs unlocked because it may post again, and post takes this same
            // non-recursive mutex; keeping it held would deadlock.
            lk.unlock();
            job();
        }
        return true;
    }
};

// The default is an empty object, so a command that needs a key sees that key as missing.
Request json_request(std::string name, const char* json = "{}") {
    Request r;
    r.name = std::move(name);
    r.args.Parse(json);
    return r;
}

struct Fixture : ::testing::Test {
    tl::Shared shared;
    QueueMain main;
    tl::BlockingPool pool{8};
    // Built from the three members above, so it must stay last. Destruction runs in reverse: the
    // dispatcher goes first, then the pool, while the queue they post to still exists.
    tl::Dispatcher d{shared, main, pool};

    // Dispatches and returns the reply, pumping the main queue for tasks.
    std::optional<Reply> call(Request req) {
        std::optional<Reply> got;
        bool known = d.dispatch(std::move(req), [&](Reply r) { got = std::move(r); });
        if (!known) return std::nullopt;
        main.pump_until([&] { return got.has_value(); });
        return got;
    }
};

TEST(CommandNames, AllTwentyMatchAndNothingElse) {
    const char* names[] = {"ota_ready",   "take_links",      "set_alerts",       "check_update",
                           "install_update", "cloud_root",   "cloud_tree",       "cloud_mkdir",
                           "cloud_write", "cloud_read",      "cloud_read_text",  "cloud_write_text",
                           "cloud_move",  "cloud_trash_remove", "cloud_file_path", "drag_temp",
                           "drag_clear",  "drag_out",        "dropped_files",    "dropped_read"};
    for (const char* n : names) {
        auto* c = tl::match_command(n);
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(c, nullptr) << n;
        EXPECT_EQ(c->name, n);
    }
    EXPECT_EQ(tl::match_command("cloud_write")->raw_body, true);
    EXPECT_EQ(tl::match_command("drag_temp")->raw_body, true);
    EXPECT_EQ(tl::match_command("take_links")->mode, tl::CommandMode::Inline);
    EXPECT_EQ(tl::match_command("drag_out")->mode, tl::CommandMode::Task);
}

TEST(CommandNames, LengthsCaseAndNearMissesAreUnknown) {
    using namespace std::string_view_literals;
    // Several entries cut or extend a real name, so a match on length or prefix alone would let
    // them in. The sv suffix on the entry with a NUL keeps all 12 bytes; built from a plain
    // literal, the view would stop at the NUL and hold the valid name take_links.
    const std::string_view unknown[] = {
        "drag_ou",              // 7 bytes
        "cloud_trash_remove_",  // 19 bytes
        "cloud_write_t",        // 13 bytes
        "cloud_write_texts",    // 17 bytes
        "Take_links",  "TAKE_LINKS", "take_Links",  // case differs
        "take_linkz", "", "plugin:window|close", "take_links\0x"sv, "take_links "sv,
    };
    for (auto n : unknown) EXPECT_EQ(tl::match_command(n), nullptr) << n;
    EXPECT_EQ(tl::unknown_command_text("no_such_cmd"), "Command no_such_cmd not found");
    EXPECT_EQ(tl::unknown_command_text("plugin:window|close"), "Command plugin:window|close not found");
}

TEST_F(Fixture, UnknownNamesAreDeclinedAndHandleAnswersTheText) {
    // dispatch itself gives no reply for an unknown name, it just returns false; the error text
    // comes from handle.
    EXPECT_FALSE(call(json_request("TAKE_LINKS")).has_value());
    Request r = json_request("nope_nope_nope");
    r.headers = {{"x-invoke-key", "k"}, {"origin", "app://localhost"}};
    std::optional<Reply> got;
    // True here means the request passed the gate and was answered, not that the command
    // succeeded.
    EXPECT_TRUE(d.handle(std::move(r), "k", [&](Reply rep) { got = rep; }));
    // Nothing is pumped in between, so the callback must have run before handle returned.
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->payload, "Command nope_nope_nope not found");
}

TEST_F(Fixture, TakeLinksHandsOverOnceAndIgnoresExtraArguments) {
    shared.append_links({"tallora://a", "tallora://b"});
    auto r = call(json_request("take_links", R"({"extra": 1})"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->payload, R"(["tallora://a","tallora://b"])");
    // The first call emptied the list, so the second finds an empty array, not the same links
    // again.
    EXPECT_EQ(call(json_request("take_links"))->payload, "[]");
}

// One stored alert serves as the witness: a handler that cleared or refilled the list before
// finding the error would change the later counts.
TEST_F(Fixture, SetAlertsErrorsLeaveTheListAlone) {
    ASSERT_TRUE(call(json_request("set_alerts", R"({"items":[["a",1,"t","b"]]})"))->ok);
    ASSERT_EQ(shared.copy_alerts().size(), 1u);

    // A null `text` marks a case where only the start of the message is fixed, because the rest
    // describes the element's own error.
    struct Case {
        const char* name;
        bool raw;
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {"missing items", false, "{}",
         "invalid args `items` for command `set_alerts`: command set_alerts missing required key items"},
        {"bytes payload", true, "{}",
         "invalid args `items` for command `set_alerts`: command set_alerts expected a value for key items but "
         "the IPC call used a bytes payload"},
        {"object instead of a list", false, R"({"items":{"id":"a"}})",
         "invalid args `items` for command `set_alerts`: expected a list, found an object"},
        {"element without body", false, R"({"items":[{"id":"a","at":1,"title":"t"}]})", nullptr},
    };
    for (const auto& c : cases) {
        Request r = json_request("set_alerts", c.json);
        // The raw case also carries `{}`, which lacks `items`. The bytes message is still
        // expected, so the payload kind is judged before the key.
        r.raw = c.raw;
        auto rep = call(std::move(r));
        ASSERT_TRUE(rep) << c.name;
        EXPECT_FALSE(rep->ok) << c.name;
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // payload begins with the prefix.
        if (c.text) EXPECT_EQ(rep->payload, c.text) << c.name;
        else EXPECT_EQ(rep->payload.rfind("invalid args `items` for command `set_alerts`: element 0: ", 0), 0u)
            << rep->payload;
        EXPECT_EQ(shared.copy_alerts().size(), 1u) << c.name;
    }
    // An empty list is valid input and clears the stored alerts, unlike a missing `items`, which
    // is an error.
    auto empty = call(json_request("set_alerts", R"({"items":[]})"));
    EXPECT_TRUE(empty->ok);
    EXPECT_EQ(empty->payload, "null");
    EXPECT_TRUE(shared.copy_alerts().empty());
}

TEST_F(Fixture, OtaReadyAnswersNullAndRunsTheHookWhenSet) {
    EXPECT_EQ(call(json_request("ota_ready"))->payload, "null");
    int ran = 0;
    d.set_ota_ready([&] { ++ran; });
    EXPECT_EQ(call(json_request("ota_ready"))->payload, "null");
    // This hook replaces the counting one, which is why `ran` stays at 1. Its exception must not
    // reach the page: the reply is still ok.
    d.set_ota_ready([&] { throw std::runtime_error("disk gone"); });
    auto r = call(json_request("ota_ready"));
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(ran, 1);
}

// These names are known, so dispatch accepts them and an error reply arrives, where an unknown
// name would give no reply at all.
TEST_F(Fixture, TaskWithoutABodyIsNotAvailable) {
    for (const char* n : {"check_update", "cloud_write", "drag_out"}) {
        auto r = call(json_request(n));
        ASSERT_TRUE(r) << n;
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->payload, "not available");
    }
}

// The first body blocks on the gate until the second has answered, which fixes the order without
// sleeps. If tasks ran one at a time, the first pump would time out.
TEST_F(Fixture, TasksRunOffTheMainThreadAndMayAnswerOutOfOrder) {
    std::promise<void> release;
    auto gate = release.get_future().share();
    std::thread::id main_id = std::this_thread::get_id();
    std::vector<std::thread::id> body_threads;
    // Guards body_threads, which pool threads write. `order` needs no lock because its callbacks
    // run on this thread inside pump_until.
    std::mutex mu;
    d.add_handlers({
        {"cloud_tree", [&](const Request&) {
             { std::lock_guard lk(mu); body_threads.push_back(std::this_thread::get_id()); }
             gate.wait();
             return Reply::text("slow");
         }},
        {"cloud_root", [&](const Request&) {
             { std::lock_guard lk(mu); body_threads.push_back(std::this_thread::get_id()); }
             return Reply::text("fast");
         }},
        {"cloud_mkdir", [](const Request&) -> Reply { throw std::runtime_error("boom"); }},
    });
    std::vector<std::string> order;
    ASSERT_TRUE(d.dispatch(json_request("cloud_tree"), [&](Reply r) { order.push_back(r.payload); }));
    ASSERT_TRUE(d.dispatch(json_request("cloud_root"), [&](Reply r) { order.push_back(r.payload); }));
    ASSERT_TRUE(main.pump_until([&] { return order.size() == 1; }));
    release.set_value();
    ASSERT_TRUE(main.pump_until([&] { return order.size() == 2; }));
    // Reply::text encodes its value as a JSON string, so the quotes belong to the payload.
    EXPECT_EQ(order, (std::vector<std::string>{"\"fast\"", "\"slow\""}));
    // Read without the lock: both replies have arrived, so both bodies are past their writes.
    for (auto id : body_threads) EXPECT_NE(id, main_id);

    // An exception thrown by a body becomes an error reply carrying its message, here without JSON
    // quotes.
    auto failed = call(json_request("cloud_mkdir"));
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->payload, "boom");
}

TEST_F(Fixture, ARegisteredBodyGetsTheRequestAsSent) {
    d.add_handlers({{"cloud_write", [](const Request& r) {
                         // header gives a null pointer when the name is absent, which the body
                         // reports as "-".
                         const std::string* p = r.header("x-path");
                         return Reply::text(std::string(r.raw ? "raw " : "json ") + std::to_string(r.body.size()) +
                                            " " + (p ? *p : "-"));
                     }}});
    Request r;
    r.name = "cloud_write";
    r.raw = true;
    // Ten bytes of value 7, not seven of value 10; the reply's "10" depends on it. The header's
    // %2F must also arrive undecoded.
    r.body.assign(10, 7);
    r.headers = {{"x-path", "a%2Fb.pdf"}};
    EXPECT_EQ(call(std::move(r))->payload, "\"raw 10 a%2Fb.pdf\"");
}

TEST(Gate, NeedsTheKeyAndOurOrigin) {
    const std::string key = "abcdefghij0123456789";
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> headers;
        bool pass;
    };
    // The wrong key has the right length, 20, and differs only in its last character, so the whole
    // key has to be compared. Origins must match exactly: a trailing slash is enough to fail.
    // Browsers send the origin "null" for a sandboxed frame.
    const Case cases[] = {
        {"key and origin", {{"x-invoke-key", key}, {"origin", "app://localhost"}}, true},
        {"no key", {{"origin", "app://localhost"}}, false},
        {"wrong key", {{"x-invoke-key", "abcdefghij012345678X"}, {"origin", "app://localhost"}}, false},
        {"short key", {{"x-invoke-key", "abc"}, {"origin", "app://localhost"}}, false},
        {"empty key", {{"x-invoke-key", ""}, {"origin", "app://localhost"}}, false},
        {"sandboxed frame", {{"x-invoke-key", key}, {"origin", "null"}}, false},
        {"no origin", {{"x-invoke-key", key}}, false},
        {"other origin", {{"x-invoke-key", key}, {"origin", "http://localhost"}}, false},
        {"origin with a path", {{"x-invoke-key", key}, {"origin", "app://localhost/"}}, false},
    };
    for (const auto& c : cases) {
        Request r;
        r.name = "take_links";
        r.headers = c.headers;
        EXPECT_EQ(tl::gate(r, key), c.pass) << c.name;
    }
    // Header and launch key are equal here, so a plain comparison would pass; the empty key has to
    // be rejected separately.
    Request r;
    r.headers = {{"x-invoke-key", ""}, {"origin", "app://localhost"}};
    EXPECT_FALSE(tl::gate(r, "")) << "an empty launch key never opens the gate";
}

TEST_F(Fixture, RefusedRequestsGetNoReplyAndNoEffect) {
    shared.append_links({"tallora://a"});
    Request r = json_request("take_links");
    r.headers = {{"x-invoke-key", "SENT-KEY-42"}, {"origin", "app://localhost"}};
    bool replied = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(d.handle(std::move(r), "abcdefghij0123456789", [&](Reply) { replied = true; }));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(replied);
    // take_links would have drained the list, so the link still being there shows that the command
    // never ran.
    EXPECT_EQ(shared.take_links().size(), 1u);
    // One newline means exactly one line was logged for the refusal.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(err.find("SENT-KEY-42"), std::string::npos) << "the key sent is never echoed";
}

// Page text placed in the log must not start a second line or send the terminal a control
// sequence.
TEST(RefusalLine, KeepsPageTextPrintable) {
    std::string line = tl::refusal_line("a\nb\x1b[2J");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

}  // namespace
