#include "command.hpp"

#include "json_depth.hpp"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tl {

std::string json_quote(std::string_view s) {
    // Large replies (file contents as base64) need no escapes: quoted with one
    // copy, not two through the writer's buffer.
    bool plain = std::none_of(s.begin(), s.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
    if (plain) {
        std::string out;
        out.reserve(s.size() + 2);
        out += '"';
        out += s;
        out += '"';
        return out;
    }
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    return std::string(buf.GetString(), buf.GetSize());
}

Reply Reply::text(std::string_view s) { return Reply{true, json_quote(s)}; }

bool parse_args(std::string_view text, rapidjson::Document& out) {
    if (json_too_deep(text)) return false;
    out.Parse(text.data(), text.size());
    return !out.HasParseError() && out.IsObject();
}

}  // namespace tl
