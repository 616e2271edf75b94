/*
 * Holds pending links, the alert list and the shown ids, each behind its own mutex, and turns a
 * JSON list into alerts. Callers receive copies or swapped-out lists, never references into the
 * guarded data, so they can work on them without a lock. Decoding touches none of this state: it
 * builds a separate list that replace_alerts can then take over.
 */
#include "shared.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "args.hpp"

namespace tl {

void Shared::append_links(const std::vector<std::string>& links) {
    std::lock_guard lock(links_mu_);
    links_.insert(links_.end(), links.begin(), links.end());
}

std::vector<std::string> Shared::take_links() {
    std::vector<std::string> out;
    std::lock_guard lock(links_mu_);
    // The swap moves the whole list out in one locked step, so each link is handed over once even
    // when links are appended at the same time.
    out.swap(links_);
    return out;
}

void Shared::replace_alerts(std::vector<Alert> alerts) {
    // Cut before the lock is taken, so the dropped entries are destroyed without making readers
    // wait.
    if (alerts.size() > kMaxAlerts) alerts.resize(kMaxAlerts);
    std::vector<Alert> old;
    {
        std::lock_guard lock(alerts_mu_);
        // The current list moves to `old` first, then the new one takes its place. No alert is
        // copied or destroyed while the lock is held.
        old.swap(alerts_);
        alerts_.swap(alerts);
    }
    // `old` is freed here, outside the lock.
}

std::vector<Alert> Shared::copy_due(std::int64_t now) const {
    std::vector<Alert> out;
    std::lock_guard lock(alerts_mu_);
    for (const auto& a : alerts_)
        if (is_due(a.at, now)) out.push_back(a);
    return out;
}

std::vector<Alert> Shared::copy_alerts() const {
    std::lock_guard lock(alerts_mu_);
    return alerts_;
}

bool Shared::mark_shown(const std::string& id) {
    std::lock_guard lock(shown_mu_);
    // Test and insert are one step under the lock, so of two callers with the same id only one
    // gets true.
    return shown_.insert(id).second;
}

namespace {

// The order matters: read_field picks its target by index, and decode_array takes a value's
// position as that index.
constexpr std::array<std::string_view, 4> kFields{"id", "at", "title", "body"};

std::string field_problem(std::string_view field, std::string_view what) {
    std::string s = "field `";
    s.append(field).append("`: ").append(what);
    return s;
}

// Reads one field value into the alert; the failure is the reason text.
std::optional<std::string> read_field(std::size_t which, const rapidjson::Value& v, Alert& out) {
    std::string_view name = kFields[which];
    if (which == 1) {
        // A number written as 5.0 is held as a double and fails this test, as does
        // 9223372036854775808, which is one above the signed range and gets its own message below.
        if (v.IsInt64()) {
            out.at = v.GetInt64();
            return std::nullopt;
        }
        if (v.IsUint64())  // an integer token above the i64 range
            return field_problem(name, "integer " + std::to_string(v.GetUint64()) +
                                           " out of range for i64");
        return field_problem(name, args::expected("an integer", v));
    }
    if (!v.IsString()) return field_problem(name, args::expected("a text", v));
    // The explicit length keeps text that contains a NUL character whole.
    std::string text(v.GetString(), v.GetStringLength());
    if (which == 0) out.id = std::move(text);
    else if (which == 2) out.title = std::move(text);
    else out.body = std::move(text);
    return std::nullopt;
}

// Duplicates are refused only for the four known fields. Missing ones are looked for in kFields
// order after the whole object is read, so an empty object reports `id`.
std::optional<std::string> decode_object(const rapidjson::Value& obj, Alert& out) {
    std::array<bool, 4> seen{};
    for (auto it = obj.MemberBegin(); it != obj.MemberEnd(); ++it) {
        std::string_view key(it->name.GetString(), it->name.GetStringLength());
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            if (key != kFields[i]) continue;
            if (seen[i]) return "duplicate field `" + std::string(key) + "`";
            seen[i] = true;
            if (auto why = read_field(i, it->value, out)) return why;
        }
    }
    for (std::size_t i = 0; i < kFields.size(); ++i)
        if (!seen[i]) return "missing field `" + std::string(kFields[i]) + "`";
    return std::nullopt;
}

std::optional<std::string> decode_array(const rapidjson::Value& arr, Alert& out) {
    // The exact size is checked first, so the index handed to read_field stays within kFields.
    if (arr.Size() != kFields.size())
        return "expected a list of 4 elements, found " + std::to_string(arr.Size());
    for (rapidjson::SizeType i = 0; i < arr.Size(); ++i)
        if (auto why = read_field(i, arr[i], out)) return why;
    return std::nullopt;
}

}  // namespace

Result<std::vector<Alert>> decode_alerts(const rapidjson::Value& items) {
    if (!items.IsArray()) return fail(args::expected("a list", items));
    std::vector<Alert> out;
    out.reserve(items.Size());
    rapidjson::SizeType i = 0;
    for (const auto& e : items.GetArray()) {
        Alert a;
        std::optional<std::string> why;
        if (e.IsObject()) why = decode_object(e, a);
        else if (e.IsArray()) why = decode_array(e, a);
        else why = args::expected("an object or a list of 4 elements", e);
        // One bad element fails the whole list. Elements count from 0, so a bad first one is
        // reported as "element 0".
        if (why) return fail("element " + std::to_string(i) + ": " + *why);
        out.push_back(std::move(a));
        ++i;
    }
    return out;
}

}  // namespace tl
