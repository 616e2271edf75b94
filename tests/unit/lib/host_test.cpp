/*
 * Tests the host's start-up and its saved window placement. Start-up covers a thread with a chosen
 * stack size, the set of built-in files with its build number, and run_setup, which calls injected
 * steps in a fixed order. The steps here write to a log, so both the order and the stopping point
 * can be read back. The window tests cover the JSON form, the corrections made before restoring,
 * and whether a saved place is still on a monitor.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <map>

#include "lib/host.hpp"
#include "lib/window_state.hpp"
#include "map_files.hpp"

namespace {


TEST(StartUp, ContextThreadHasTheBigStack) {
    std::size_t stack = 0;
    // The attributes are read inside the new thread, so they describe the stack it really got, not
    // the size asked for.
    auto r = tl::run_on_thread(tl::kContextStack, [&] {
        pthread_attr_t a;
        pthread_getattr_np(pthread_self(), &a);
        pthread_attr_getstacksize(&a, &stack);
        pthread_attr_destroy(&a);
    });
    ASSERT_TRUE(r);
    EXPECT_GE(stack, 8'388'608u);
    auto bad = tl::run_on_thread(1, [] {});  // below the system minimum
    ASSERT_FALSE(bad);
    // The wording is fixed: it says 8MiB even though one byte was requested.
    EXPECT_EQ(bad.error(), "unable to create thread with 8MiB stack");
    EXPECT_EQ(tl::start_failure_text("no display"), "Tallora failed to start: no display");
}

TEST(BuiltIn, PathsGetALeadingSlashAndTheNumberComesFromTheBuildDescription) {
    MapFiles f;
    f.files = {{"/index.html", ""}, {"assets/a.js", ""}, {"/desktop-build.json",
               R"({"version":"1.7.3","update":"179","exported":"2026-12-17-0149","desktop":true})"}};
    auto b = tl::read_built_in(f);
    // assets/a.js was supplied without a slash and gains one; paths that already have it aren't
    // doubled.
    EXPECT_EQ(b.paths, (std::set<std::string>{"/assets/a.js", "/desktop-build.json", "/index.html"}));
    EXPECT_EQ(b.number, 179u);

    struct Case {
        const char* json;
        std::uint64_t number;
    };
    // The number must be a JSON string of plain digits that fits 64 bits. 18446744073709551614 is
    // two below 2^64 and passes, while 18446744073709551616 is 2^64 itself and overflows. Signs,
    // spaces, an empty string or a bare JSON number give kNoBuiltInNumber.
    const Case cases[] = {
        {R"({"update":"18446744073709551614"})", 18446744073709551614ull},
        {R"({"update":"18446744073709551616"})", tl::kNoBuiltInNumber},
        {R"({"update":179})", tl::kNoBuiltInNumber},
        {R"({"update":" 179"})", tl::kNoBuiltInNumber},
        {R"({"update":"+179"})", tl::kNoBuiltInNumber},
        {R"({"update":"-1"})", tl::kNoBuiltInNumber},
        {R"({"update":""})", tl::kNoBuiltInNumber},
        {R"({"version":"1.7.3"})", tl::kNoBuiltInNumber},
        {R"(["179"])", tl::kNoBuiltInNumber},
        {"not json", tl::kNoBuiltInNumber},
    };
    for (const auto& c : cases) EXPECT_EQ(tl::build_number_of(c.json), c.number) << c.json;
    MapFiles none;
    EXPECT_EQ(tl::read_built_in(none).number, tl::kNoBuiltInNumber);
}

TEST(Setup, StepsRunInOrderAndOnlyWindowAndAlertFailuresStopIt) {
    MapFiles f;
    f.files = {{"/index.html", ""}, {"/desktop-build.json", R"({"update":"7"})"}};
    std::vector<std::string> log;
    auto steps_with = [&](bool window_ok, bool alerts_ok) {
        tl::SetupSteps s;
        s.clear_drag_staging = [&] {
            log.push_back("clear");
            throw std::runtime_error("busy");  // ignored
        };
        s.load_bundle = [&](const tl::BuiltInSet& b) { log.push_back("bundle " + std::to_string(b.number)); };
        // The flag is captured by value because the step runs after steps_with has returned, when
        // its parameters are gone. The log belongs to the test and may be held by reference.
        s.create_window = [&, window_ok]() -> tl::Result<void> {
            log.push_back("window");
            if (!window_ok) return tl::fail("no web view");
            return {};
        };
        s.register_schemes = [&]() -> tl::Result<void> {
            log.push_back("schemes");
            return tl::fail("read-only home");  // ignored
        };
        s.forward_start_links = [&] { log.push_back("links"); };
        s.listen_for_links = [&] { log.push_back("listen"); };
        s.start_alert_thread = [&, alerts_ok]() -> tl::Result<void> {
            log.push_back("alerts");
            if (!alerts_ok) return tl::fail("failed to spawn thread");
            return {};
        };
        return s;
    };
    tl::BuiltInSet b;
    // `b` is filled by the call, and the bundle step already receives its number.
    ASSERT_TRUE(tl::run_setup(f, steps_with(true, true), b));
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "bundle 7", "window", "schemes", "links", "listen", "alerts"}));
    EXPECT_EQ(b.number, 7u);

    log.clear();
    auto r = tl::run_setup(f, steps_with(false, true), b);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "no web view");
    // After a failed window nothing later runs: no schemes, links or alert thread.
    EXPECT_EQ(log, (std::vector<std::string>{"clear", "bundle 7", "window"}));

    log.clear();
    r = tl::run_setup(f, steps_with(true, false), b);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "failed to spawn thread");
}

TEST(WindowStateFile, RoundTripAndDamagedEntries) {
    tl::WindowStates s;
    // By position: width, height, x, y, prev_x, prev_y, then maximized, visible, decorated and
    // fullscreen.
    s["main"] = {1000, 700, 50, 60, 10, 20, false, true, true, false};
    std::string json = tl::window_states_json(s);
    for (const char* field : {"\"width\"", "\"height\"", "\"x\"", "\"y\"", "\"prev_x\"", "\"prev_y\"",
                              "\"maximized\"", "\"visible\"", "\"decorated\"", "\"fullscreen\""})
        EXPECT_NE(json.find(field), std::string::npos) << field;
    EXPECT_EQ(tl::parse_window_states(json), s);

    // Text that is empty or isn't an object yields no states instead of an error, so a damaged
    // file doesn't block the start.
    EXPECT_TRUE(tl::parse_window_states("").empty());
    EXPECT_TRUE(tl::parse_window_states("[1]").empty());
    auto partial = tl::parse_window_states(
        R"({"main":{"width":"wide"},"other":{"width":900,"height":650,"x":-5,"y":0,"prev_x":0,"prev_y":0,)"
        R"("maximized":true,"visible":false,"decorated":true,"fullscreen":false}})");
    // Only the damaged entry is dropped; its neighbour is kept, negative x included.
    EXPECT_EQ(partial.count("main"), 0u);
    ASSERT_EQ(partial.count("other"), 1u);
    EXPECT_EQ(partial["other"].x, -5);
}

TEST(WindowStateFile, NeverRestoresHiddenOrBelowTheMinimum) {
    tl::WindowState hidden{300, 200, 0, 0, 0, 0, false, false, true, false};
    // 300 by 200 is raised to the 400 by 600 minimum, and the saved visible=false is overridden.
    auto r = tl::restorable(hidden, 400, 600);
    EXPECT_TRUE(r.visible);
    EXPECT_EQ(r.width, 400);
    EXPECT_EQ(r.height, 600);
}

TEST(WindowStateFile, APlaceOffEveryMonitorIsNotRestored) {
    const std::vector<tl::ScreenRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* name;
        std::int32_t x, y;
        bool reachable;
    };
    // The screens span x from 0 to 3199. Some overlap isn't enough: at x -1240 a 1280 wide window
    // shows 40 pixels and is refused, at -1100 it shows 180 and passes. At y -500 its lower 340
    // rows would be on screen, but its top edge is not, so it is refused too.
    const Case cases[] = {
        {"first monitor", 50, 60, true},
        {"second monitor", 2000, 100, true},
        {"across both", 1500, 10, true},
        {"monitor that is gone", 3500, 100, false},
        {"above the screen", 100, -500, false},
        {"below the screen", 100, 1070, false},
        {"left with a sliver showing", -1240, 100, false},
        {"left with enough showing", -1100, 100, true},
    };
    for (const auto& c : cases) {
        tl::WindowState s{1280, 840, c.x, c.y, 0, 0, false, true, true, false};
        EXPECT_EQ(tl::reachable(s, two), c.reachable) << c.name;
    }
    // With no monitors known, no place counts as reachable.
    EXPECT_FALSE(tl::reachable({1280, 840, 0, 0, 0, 0, false, true, true, false}, {}));
}

}  // namespace
