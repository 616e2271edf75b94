#pragma once
// Start-up pieces that need no window: the big-stack thread for building the
// context, the start-failure text and exit status, and the fixed order of the
// setup steps.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "file_source.hpp"
#include "result.hpp"

namespace tl {

inline constexpr int kExitStartFailed = 101;
inline constexpr std::size_t kContextStack = 8'388'608;
inline constexpr std::uint64_t kNoBuiltInNumber = std::numeric_limits<std::uint64_t>::max();

// Runs fn on a joined thread with the given stack. The failure is "unable to
// create thread with 8MiB stack" when the thread cannot be made.
Result<void> run_on_thread(std::size_t stack_size, const std::function<void()>& fn);

// "Tallora failed to start: <description>".
std::string start_failure_text(std::string_view description);

// The built-in files as the bundle code needs them.
struct BuiltInSet {
    std::set<std::string> paths;  // each beginning with "/"
    std::uint64_t number = kNoBuiltInNumber;
};

// Every key of the source, with "/" put in front where it is missing.
std::set<std::string> collect_paths(const FileSource& files);

// The "update" number of a build description: a JSON object whose "update"
// is a text of decimal digits that fits 64 bits; anything else gives
// kNoBuiltInNumber, so no downloaded bundle can count as newer.
std::uint64_t build_number_of(std::string_view desktop_build_json);
BuiltInSet read_built_in(const FileSource& files);

// The steps of setup, in their order. Empty steps are skipped.
struct SetupSteps {
    std::function<void()> clear_drag_staging;                // failures ignored
    std::function<void(const BuiltInSet&)> load_bundle;      // bundle refused: built-in files
    std::function<Result<void>()> create_window;             // a failure ends setup
    std::function<Result<void>()> register_schemes;          // failure ignored
    std::function<void()> forward_start_links;
    std::function<void()> listen_for_links;
    std::function<Result<void>()> start_alert_thread;        // a failure ends setup
};

// Runs the steps in order; returns the built-in set through `built_in`.
Result<void> run_setup(const FileSource& built_in_files, const SetupSteps& steps, BuiltInSet& built_in);

}  // namespace tl
