#include "command.hpp"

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

}  // namespace tl
