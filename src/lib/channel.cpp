/*
 * Takes a page request from the gate to its single reply. handle checks key and origin, then
 * dispatch looks the name up in a fixed table; inline commands are answered before it returns,
 * while task commands run on the pool and post their reply back to the main thread. The handler
 * list belongs to the calling thread: a job gets its own copy of the handler and never reads the
 * list.
 */
#include "channel.hpp"

#include <sodium.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "args.hpp"
#include "links.hpp"

namespace tl {

// Static, so the pointers match_command returns stay valid for the life of the program.
const std::array<CommandInfo, 20>& command_table() {
    static const std::array<CommandInfo, 20> table = {{
        {"ota_ready", CommandMode::Inline, false},
        {"take_links", CommandMode::Inline, false},
        {"set_alerts", CommandMode::Inline, false},
        {"check_update", CommandMode::Task, false},
        {"install_update", CommandMode::Task, false},
        {"cloud_root", CommandMode::Task, false},
        {"cloud_tree", CommandMode::Task, false},
        {"cloud_mkdir", CommandMode::Task, false},
        {"cloud_write", CommandMode::Task, true},
        {"cloud_read", CommandMode::Task, false},
        {"cloud_read_text", CommandMode::Task, false},
        {"cloud_write_text", CommandMode::Task, false},
        {"cloud_move", CommandMode::Task, false},
        {"cloud_trash_remove", CommandMode::Task, false},
        {"cloud_file_path", CommandMode::Task, false},
        {"drag_temp", CommandMode::Task, true},
        {"drag_clear", CommandMode::Task, false},
        {"drag_out", CommandMode::Task, false},
        {"dropped_files", CommandMode::Task, false},
        {"dropped_read", CommandMode::Task, false},
    }};
    return table;
}

const CommandInfo* match_command(std::string_view name) {
    // These bounds follow the table, from drag_out (8) to cloud_trash_remove (18); a shorter or
    // longer name added there is never found unless they change too.
    if (name.size() < 8 || name.size() > 18) return nullptr;
    for (const auto& c : command_table())
        if (c.name.size() == name.size() && c.name == name) return &c;
    return nullptr;
}

std::string unknown_command_text(std::string_view name) {
    std::string s = "Command ";
    s.append(name).append(" not found");
    return s;
}

bool keys_equal(std::string_view a, std::string_view b) {
    // The length is not secret (always 20); the contents are compared in
    // constant time.
    if (a.size() != b.size()) return false;
    // Two empty texts count as equal here, which is why gate refuses an empty launch key by
    // itself.
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool gate(const Request& req, std::string_view key) {
    const std::string* sent = req.header("x-invoke-key");
    const std::string* origin = req.header("origin");
    bool key_ok = sent && !key.empty() && keys_equal(*sent, key);
    bool origin_ok = origin && *origin == kAppOrigin;
    return key_ok && origin_ok;
}

std::string refusal_line(std::string_view name) {
    // The name comes from the page: keep it printable and short.
    std::string shown;
    for (char c : name.substr(0, 64)) {
        unsigned char u = static_cast<unsigned char>(c);
        shown.push_back(u >= 0x20 && u < 0x7f ? c : '?');
    }
    return "tallora: refused command request \"" + shown + "\": missing or wrong invoke key or origin";
}

// The same array the link event carries.
std::string text_list_json(const std::vector<std::string>& items) { return links_json(items); }

Dispatcher::Dispatcher(Shared& shared, MainThread& main, BlockingPool& pool)
    : shared_(shared), main_(main), pool_(pool) {}

void Dispatcher::add_handlers(const TaskHandlers& handlers) {
    for (const auto& [name, fn] : handlers) {
        bool replaced = false;
        for (auto& [n, f] : handlers_)
            if (n == name) {
                f = fn;
                replaced = true;
            }
        if (!replaced) handlers_.emplace_back(name, fn);
    }
}

// A name registered with an empty function counts as having no handler, matching the "not
// available" reply in dispatch.
bool Dispatcher::has_handler(std::string_view name) const {
    for (const auto& [n, f] : handlers_)
        if (n == name && f) return true;
    return false;
}

// Whatever is not matched by name falls through to the ota_ready branch, so a new Inline entry in
// the table needs its own test above it.
Reply Dispatcher::run_inline(const CommandInfo& c, const Request& req) {
    if (c.name == "take_links") return Reply::json(text_list_json(shared_.take_links()));
    if (c.name == "set_alerts") {
        auto items = args::required(req, "items");
        if (!items) return Reply::fail(items.error());
        // The list is decoded in full before the shared one is replaced, so a bad item leaves the
        // earlier alerts in place.
        auto alerts = decode_alerts(**items);
        if (!alerts) return Reply::fail(args::invalid("items", c.name, alerts.error()));
        shared_.replace_alerts(std::move(*alerts));
        return Reply::null();
    }
    // ota_ready never fails.
    if (ota_ready_) {
        try {
            ota_ready_();
        } catch (...) {
        }
    }
    return Reply::null();
}

bool Dispatcher::dispatch(Request req, Respond respond) {
    const CommandInfo* c = match_command(req.name);
    if (!c) return false;
    if (c->mode == CommandMode::Inline) {
        respond(run_inline(*c, req));
        return true;
    }
    TaskHandler handler;
    for (const auto& [n, f] : handlers_)
        if (n == c->name) handler = f;
    // Request holds a rapidjson document, which can be moved but not copied; shared pointers keep
    // the job itself copyable.
    auto owned = std::make_shared<Request>(std::move(req));
    auto reply_to = std::make_shared<Respond>(std::move(respond));
    MainThread* main = &main_;
    pool_.post([owned, reply_to, handler, main] {
        Reply r;
        if (!handler) {
            r = Reply::fail("not available");
        } else {
            // An exception becomes a failure reply, so the page still gets its answer when a
            // handler throws.
            try {
                r = handler(*owned);
            } catch (const std::exception& e) {
                r = Reply::fail(e.what());
            } catch (...) {
                r = Reply::fail("command failed");
            }
        }
        main->post([reply_to, r = std::move(r)]() mutable { (*reply_to)(std::move(r)); });
    });
    return true;
}

bool Dispatcher::handle(Request req, std::string_view key, Respond respond) {
    if (!gate(req, key)) {
        std::fprintf(stderr, "%s\n", refusal_line(req.name).c_str());
        return false;
    }
    // Copied first because the move empties req even when dispatch returns false. respond is
    // passed as a copy for the same reason: it is still needed for the unknown-name reply.
    std::string name = req.name;
    if (!dispatch(std::move(req), respond)) respond(Reply::fail(unknown_command_text(name)));
    return true;
}

}  // namespace tl
