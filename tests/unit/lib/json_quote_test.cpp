#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "lib/command.hpp"

namespace {

std::string by_writer(std::string_view s) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    return std::string(buf.GetString(), buf.GetSize());
}

TEST(JsonQuote, QuotesLikeTheJsonWriterAndReadsBack) {
    const std::string cases[] = {
        "",
        "plain",
        "QUJDRA+/=",                              // base64
        "a/b?c=d&e",                              // slashes are not escaped
        "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xe6\x97\xa5",  // UTF-8 letters stay as they are
        std::string("\x7f~", 2),
        "say \"hi\"",
        "back\\slash",
        "line\nbreak\ttab",
        std::string("nul\0in", 6),
        std::string(1, '\x1f'),
        std::string(3u << 20, 'A') + "=",          // a large reply
    };
    for (const auto& s : cases) {
        SCOPED_TRACE(s.substr(0, 40));
        std::string q = tl::json_quote(s);
        EXPECT_EQ(q, by_writer(s));
        rapidjson::Document d;
        d.Parse(q.data(), q.size());
        ASSERT_FALSE(d.HasParseError());
        ASSERT_TRUE(d.IsString());
        EXPECT_EQ(std::string(d.GetString(), d.GetStringLength()), s);
    }
}

}  // namespace
