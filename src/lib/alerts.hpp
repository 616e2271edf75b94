#pragma once
// The alert thread: every 5 s it shows the due reminders of the list the page
// handed over, each id at most once per process. It never talks to the page.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform.hpp"
#include "result.hpp"
#include "shared.hpp"

namespace tl {

inline constexpr std::size_t kAlertThreadStack = 2'097'152;
inline constexpr std::chrono::milliseconds kAlertPeriod{5000};

// Time and sleeping for the loop; tests pass a fake.
struct Clock {
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 UTC.
    virtual std::int64_t now_ms() = 0;
    // Sleeps one period; false ends the loop (only fakes ever say so).
    virtual bool sleep(std::chrono::milliseconds d) = 0;
};

// The system's wall clock; a reading before 1970 gives 0.
std::int64_t now_unix_ms();

struct SystemClock final : Clock {
    std::int64_t now_ms() override { return now_unix_ms(); }
    bool sleep(std::chrono::milliseconds d) override;
};

// The next due reminder at or after `pos`, with its position, as a copy.
std::optional<std::pair<std::size_t, Alert>> next_due_alert(const std::vector<Alert>& list,
                                                            std::size_t pos, std::int64_t now);

// One check: copies the due reminders under the list's lock, then shows each
// one whose id is new. The outcome of showing is ignored. Returns how many
// were shown.
std::size_t alert_pass(Shared& shared, Notifier& notifier, std::int64_t now);

// Sleep, check, repeat. With the system clock it never returns; an internal
// failure ends it with one line on standard error.
void alert_loop(Shared& shared, Notifier& notifier, Clock& clock);

// Starts fn on a new detached thread with the given stack size. The failure
// text is "failed to spawn thread".
Result<void> spawn_detached(std::size_t stack_size, std::function<void()> fn);

// The alert thread: 2 MiB stack, detached, running alert_loop. All three
// objects must live until the process ends.
Result<void> start_alert_thread(Shared& shared, Notifier& notifier, Clock& clock);

// Escapes text for a notification body, which servers read as markup.
std::string markup_escape(std::string_view text);

}  // namespace tl
