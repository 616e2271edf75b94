/*
 * Shows due reminders from a background thread and reports how starting it went. A heap-allocated
 * closure is passed to a detached pthread, which sleeps a period, reads the clock and runs one
 * pass over the shared list, then starts again. A pass works on its own copy of the due reminders
 * and goes back to the shared list to claim each id before showing it.
 */
#include "alerts.hpp"

#include <pthread.h>
#include <time.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

namespace tl {

std::int64_t now_unix_ms() {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0 || ts.tv_sec < 0) return 0;
    // Whole milliseconds, the rest cut off: 12 s and 345678901 ns give 12345.
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

bool SystemClock::sleep(std::chrono::milliseconds d) {
    std::this_thread::sleep_for(d);
    return true;
}

std::optional<std::pair<std::size_t, Alert>> next_due_alert(const std::vector<Alert>& list,
                                                            std::size_t pos, std::int64_t now) {
    for (std::size_t i = pos; i < list.size(); ++i)
        if (is_due(list[i].at, now)) return std::pair{i, list[i]};
    return std::nullopt;
}

std::size_t alert_pass(Shared& shared, Notifier& notifier, std::int64_t now) {
    // Copied first, so no lock is held while a notification is built.
    std::vector<Alert> due = shared.copy_due(now);
    std::size_t shown = 0;
    for (const auto& a : due) {
        // The id is claimed before the notification is sent, so a reminder whose display fails is
        // not tried again.
        if (!shared.mark_shown(a.id)) continue;
        notifier.show(a.title, a.body);
        ++shown;
    }
    return shown;
}

void alert_loop(Shared& shared, Notifier& notifier, Clock& clock) {
    // The try surrounds the whole loop, so the first exception ends the loop and does not leave
    // the thread's start function, which would terminate the process.
    try {
        while (clock.sleep(kAlertPeriod)) alert_pass(shared, notifier, clock.now_ms());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tallora: the alert thread stopped: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "tallora: the alert thread stopped\n");
    }
}

namespace {

void* run_boxed(void* p) {
    std::unique_ptr<std::function<void()>> fn(static_cast<std::function<void()>*>(p));
    (*fn)();
    return nullptr;
}

}  // namespace

Result<void> spawn_detached(std::size_t stack_size, std::function<void()> fn) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return fail("failed to spawn thread");
    auto box = std::make_unique<std::function<void()>>(std::move(fn));
    bool ok = pthread_attr_setstacksize(&attr, stack_size) == 0 &&
              pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0;
    pthread_t t;
    // The box still owns the closure here, so a failed start frees it on return. After a
    // successful start run_boxed deletes it, perhaps before release() runs, which only drops the
    // pointer.
    if (ok) ok = pthread_create(&t, &attr, run_boxed, box.get()) == 0;
    pthread_attr_destroy(&attr);
    if (!ok) return fail("failed to spawn thread");
    box.release();  // the thread owns it now
    return {};
}

Result<void> start_alert_thread(Shared& shared, Notifier& notifier, Clock& clock) {
    return spawn_detached(kAlertThreadStack, [&shared, &notifier, &clock] {
        alert_loop(shared, notifier, clock);
    });
}

std::string markup_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is handled once and the output is not scanned again, so "&lt;" becomes
    // "&amp;lt;" and shows as typed.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace tl
