#pragma once
// The host's application-wide state: pending deep links, the reminder list the
// page handed over, and the ids already shown. Each field has its own lock,
// held only for one copy, swap or insert; no lock is ever nested.
#include <rapidjson/document.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "result.hpp"

namespace tl {

struct Alert {
    std::string id;
    std::int64_t at = 0;  // due time, ms since 1970-01-01 UTC
    std::string title;
    std::string body;

    bool operator==(const Alert&) const = default;
};

// Only the first 200 reminders of a list are kept; the page sends them sorted.
inline constexpr std::size_t kMaxAlerts = 200;

// A reminder is due from its time until 599,999 ms after it; later it is
// considered missed and never shown.
inline constexpr std::int64_t kMaxAlertLateness = 599'999;

inline bool is_due(std::int64_t at, std::int64_t now) {
    if (at > now) return false;
    // at <= now, so the unsigned difference is exact even for extreme values.
    std::uint64_t late = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(at);
    return late <= static_cast<std::uint64_t>(kMaxAlertLateness);
}

class Shared {
public:
    // Deep-link intake: appends at the end, oldest first.
    void append_links(const std::vector<std::string>& links);
    // take_links: hands over the pending links and leaves the list empty.
    std::vector<std::string> take_links();

    // set_alerts: keeps the first kMaxAlerts entries; never touches `shown`.
    void replace_alerts(std::vector<Alert> alerts);
    // The due entries at `now`, copied in list order.
    std::vector<Alert> copy_due(std::int64_t now) const;
    // A copy of the whole list.
    std::vector<Alert> copy_alerts() const;

    // Records an id as shown; true when it was not shown before.
    bool mark_shown(const std::string& id);

private:
    mutable std::mutex links_mu_;
    std::vector<std::string> links_;
    mutable std::mutex alerts_mu_;
    std::vector<Alert> alerts_;
    std::mutex shown_mu_;
    std::unordered_set<std::string> shown_;
};

// Decodes the "items" argument of set_alerts. Each element is either an object
// with "id", "at", "title", "body" (any order, others ignored, each exactly
// once) or a list of exactly those four values in that order. "at" must be an
// integer token that fits a signed 64-bit value. The failure is the reason
// text of the first problem, e.g. "element 3: missing field `body`".
Result<std::vector<Alert>> decode_alerts(const rapidjson::Value& items);

}  // namespace tl
