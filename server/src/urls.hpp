// Request targets: percent-decoding and query parameters.
#pragma once
#include <string>

namespace ts {

std::string urlDecode(const std::string& s);
// The decoded value of the first `name` parameter, or "" when absent.
std::string queryParam(const std::string& query, const std::string& name);

}  // namespace ts
