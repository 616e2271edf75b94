#include "command.hpp"

#include "json_depth.hpp"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tl {

std::string json_quote(std::string_view s) {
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
