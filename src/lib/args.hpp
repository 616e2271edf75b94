#pragma once
// Argument decoding for commands, with the failure texts the page may show.
// Every failure is the whole "invalid args `key` for command `name`: reason".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command.hpp"
#include "result.hpp"

namespace tl::args {

std::string invalid(std::string_view key, std::string_view cmd, std::string_view reason);

// "null", "a boolean", "an integer", "a number with a fraction or exponent",
// "a text", "a list", "an object".
std::string kind_of(const rapidjson::Value& v);

// "expected <what>, found <kind of v>".
std::string expected(std::string_view what, const rapidjson::Value& v);

// The value under key; missing key and bytes payload fail with their texts.
Result<const rapidjson::Value*> required(const Request& req, std::string_view key);
// The value under key, nullptr when the key is missing.
Result<const rapidjson::Value*> optional(const Request& req, std::string_view key);

Result<std::string> text(const Request& req, std::string_view key);
// Missing or null gives nullopt.
Result<std::optional<std::string>> optional_text(const Request& req, std::string_view key);
Result<bool> boolean(const Request& req, std::string_view key);
Result<std::vector<std::string>> text_list(const Request& req, std::string_view key);

}  // namespace tl::args
