/*
 * Reads and writes saved window states as JSON and adapts a saved state to the present screen
 * setup. Reading is lenient between windows and strict within one: a bad entry is skipped while
 * the others are kept. The writer emits every key that the reader requires, so the two must change
 * together. restorable and reachable work on a single state and leave the stored ones untouched.
 */
#include "json_depth.hpp"
#include "window_state.hpp"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <limits>

namespace tl {

namespace {

bool read_int(const rapidjson::Value& o, const char* k, std::int32_t& out) {
    auto it = o.FindMember(k);
    // The 64-bit read lets a value outside the 32-bit range be refused instead of cut short. `out`
    // is written only on success.
    if (it == o.MemberEnd() || !it->value.IsInt64()) return false;
    auto v = it->value.GetInt64();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool read_bool(const rapidjson::Value& o, const char* k, bool& out) {
    auto it = o.FindMember(k);
    if (it == o.MemberEnd() || !it->value.IsBool()) return false;
    out = it->value.GetBool();
    return true;
}

}  // namespace

WindowStates parse_window_states(std::string_view json) {
    WindowStates out;
    // Must come before Parse, whose default mode recurses for each nesting level and could exhaust
    // the stack on deep input.
    if (json_too_deep(json)) return out;
    rapidjson::Document d;
    d.Parse(json.data(), json.size());
    if (d.HasParseError() || !d.IsObject()) return out;
    for (auto it = d.MemberBegin(); it != d.MemberEnd(); ++it) {
        const auto& o = it->value;
        if (!o.IsObject()) continue;
        WindowState s;
        // All ten fields must be present with the right type; one missing key discards this
        // window's entry.
        bool ok = read_int(o, "width", s.width) && read_int(o, "height", s.height) && read_int(o, "x", s.x) &&
                  read_int(o, "y", s.y) && read_int(o, "prev_x", s.prev_x) && read_int(o, "prev_y", s.prev_y) &&
                  read_bool(o, "maximized", s.maximized) && read_bool(o, "visible", s.visible) &&
                  read_bool(o, "decorated", s.decorated) && read_bool(o, "fullscreen", s.fullscreen);
        // A label that appears twice keeps its last usable entry.
        if (ok && s.width > 0 && s.height > 0) out[it->name.GetString()] = s;
    }
    return out;
}

std::string window_states_json(const WindowStates& states) {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    w.StartObject();
    for (const auto& [label, s] : states) {
        w.Key(label.c_str());
        w.StartObject();
        w.Key("width"); w.Int(s.width);
        w.Key("height"); w.Int(s.height);
        w.Key("x"); w.Int(s.x);
        w.Key("y"); w.Int(s.y);
        w.Key("prev_x"); w.Int(s.prev_x);
        w.Key("prev_y"); w.Int(s.prev_y);
        w.Key("maximized"); w.Bool(s.maximized);
        w.Key("visible"); w.Bool(s.visible);
        w.Key("decorated"); w.Bool(s.decorated);
        w.Key("fullscreen"); w.Bool(s.fullscreen);
        w.EndObject();
    }
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize()) + "\n";
}

// Takes the state by value and returns the changed copy. Sizes are only raised to the minimum, and
// the position is not touched.
WindowState restorable(WindowState s, std::int32_t min_width, std::int32_t min_height) {
    // With no tray and no menu a hidden window could never be reached again.
    s.visible = true;
    s.width = std::max(s.width, min_width);
    s.height = std::max(s.height, min_height);
    return s;
}

bool reachable(const WindowState& s, const std::vector<ScreenRect>& monitors) {
    // At least this much of the window's top edge must lie on one monitor.
    constexpr std::int64_t kGrab = 64;
    for (const auto& m : monitors) {
        // The edges are computed in 64 bits, since position plus width can exceed the 32-bit
        // range.
        std::int64_t left = std::max<std::int64_t>(s.x, m.x);
        std::int64_t right = std::min<std::int64_t>(std::int64_t{s.x} + s.width, std::int64_t{m.x} + m.width);
        // On a monitor at y 0 with height 1080 the top edge may lie from 0 to 1047; above the
        // monitor it does not count.
        bool top_inside = s.y >= m.y && s.y < std::int64_t{m.y} + m.height - kGrab / 2;
        // On a monitor from x 0 to 1920, a window 800 wide at x 1856 overlaps by exactly 64 and
        // passes; at 1857 it fails. Overlaps on two monitors are not added up.
        if (right - left >= kGrab && top_inside) return true;
    }
    // An empty monitor list also ends here, so no window counts as reachable then.
    return false;
}

}  // namespace tl
