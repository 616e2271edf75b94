#pragma once
// The command channel: the 20 command names, the gate every request passes
// before anything runs, and the dispatcher that answers the three inline
// commands at once and runs the task commands on the blocking pool.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "command.hpp"
#include "platform.hpp"
#include "runtime.hpp"
#include "shared.hpp"

namespace tl {

enum class CommandMode { Inline, Task };

struct CommandInfo {
    std::string_view name;
    CommandMode mode;
    bool raw_body;  // cloud_write and drag_temp take the file bytes as the body
};

const std::array<CommandInfo, 20>& command_table();

// Names of 8 to 18 bytes, compared byte for byte; nullptr declines.
const CommandInfo* match_command(std::string_view name);

// "Command <name> not found".
std::string unknown_command_text(std::string_view name);

// Our own origin, the only one whose requests are dispatched.
inline constexpr std::string_view kAppOrigin = "app://localhost";

// Compares in constant time for keys of the same length.
bool keys_equal(std::string_view a, std::string_view b);

// True when the request carries the launch's key (header "x-invoke-key") and
// comes from our own origin.
bool gate(const Request& req, std::string_view key);

// The one line written for a refused request; it never repeats the key sent.
std::string refusal_line(std::string_view name);

// How replies get back: called once per request, on the main thread.
using Respond = std::function<void(Reply)>;

class Dispatcher {
public:
    Dispatcher(Shared& shared, MainThread& main, BlockingPool& pool);

    // Task command bodies; a later registration of a name replaces an earlier one.
    void add_handlers(const TaskHandlers& handlers);
    bool has_handler(std::string_view name) const;

    // The interface reported that it started; filled by the bundle code.
    void set_ota_ready(std::function<void()> hook) { ota_ready_ = std::move(hook); }

    // Main thread. False when the name is not a command (nothing is replied).
    bool dispatch(Request req, Respond respond);

    // Gate, then dispatch; an unknown name is answered with its failure text.
    // Returns false when the gate refused (no reply; one line on stderr).
    bool handle(Request req, std::string_view key, Respond respond);

private:
    Reply run_inline(const CommandInfo& c, const Request& req);

    Shared& shared_;
    MainThread& main_;
    BlockingPool& pool_;
    std::vector<std::pair<std::string, TaskHandler>> handlers_;
    std::function<void()> ota_ready_;
};

// A JSON array of texts.
std::string text_list_json(const std::vector<std::string>& items);

}  // namespace tl
