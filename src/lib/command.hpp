#pragma once
// What a command body sees of a request and what it hands back. The shell
// builds the Request on the main thread; task bodies run on the blocking pool
// and return a Reply, which the shell finishes on the main thread.
#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl {

using Bytes = std::vector<std::uint8_t>;

struct Request {
    std::string name;
    bool raw = false;           // true: the body is bytes, not a JSON object
    rapidjson::Document args;   // the JSON object of arguments when !raw
    Bytes body;                 // the raw body when raw
    std::vector<std::pair<std::string, std::string>> headers;  // names lower-case

    // The first header of that (lower-case) name, or nullptr.
    const std::string* header(std::string_view name) const {
        for (const auto& [k, v] : headers)
            if (k == name) return &v;
        return nullptr;
    }
};

// Success carries a serialised JSON value; failure carries the plain text
// that the page receives as a JSON string.
struct Reply {
    bool ok = true;
    std::string payload;

    static Reply json(std::string json_text) { return Reply{true, std::move(json_text)}; }
    static Reply null() { return Reply{true, "null"}; }
    static Reply boolean(bool b) { return Reply{true, b ? "true" : "false"}; }
    static Reply text(std::string_view s);  // a JSON string value
    static Reply fail(std::string text) { return Reply{false, std::move(text)}; }
};

// A task command body: runs off the main thread, returns exactly one reply.
using TaskHandler = std::function<Reply(const Request&)>;
using TaskHandlers = std::vector<std::pair<std::string, TaskHandler>>;

// A command's JSON arguments: an object, nested no deeper than outside JSON
// may be. False when they are not; `out` is then not to be used.
bool parse_args(std::string_view text, rapidjson::Document& out);

// JSON text of a string (quotes and escapes added).
std::string json_quote(std::string_view s);

}  // namespace tl
