#pragma once
// The saved place and size of each window (".window-state.json").
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

inline constexpr std::string_view kWindowStateFile = ".window-state.json";

struct WindowState {
    std::int32_t width = 0, height = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t prev_x = 0, prev_y = 0;
    bool maximized = false;
    bool visible = true;
    bool decorated = true;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;
};

using WindowStates = std::map<std::string, WindowState>;

// Entries that are not objects with the ten fields of the right types are
// skipped; a file that is not a JSON object gives no entries.
WindowStates parse_window_states(std::string_view json);
std::string window_states_json(const WindowStates& states);

// What a start applies: a saved window is never brought back hidden, and a
// size below the minimum grows to it.
WindowState restorable(WindowState saved, std::int32_t min_width, std::int32_t min_height);

struct ScreenRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// Whether a saved place still shows enough of the window on one of the
// monitors to grab it; otherwise the window opens centred instead.
bool reachable(const WindowState& s, const std::vector<ScreenRect>& monitors);

}  // namespace tl
