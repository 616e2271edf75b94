/*
 * Decodes request text and finds query parameters, splitting at '&' and '=' before decoding so
 * that an encoded %26 stays inside its value.
 */
#include "urls.hpp"

#include <cctype>

namespace ts {

std::string urlDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Without two hex digits after it a '%' is kept: "%41" becomes "A", "%4" stays "%4".
    if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) && std::isxdigit((unsigned char)s[i + 2])) {
      out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (s[i] == '+') {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string queryParam(const std::string& query, const std::string& name) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t amp = query.find('&', start);
    std::string pair = query.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    size_t eq = pair.find('=');
    // Without '=', the whole pair is the name.
    if (urlDecode(pair.substr(0, eq)) == name) return eq == std::string::npos ? "" : urlDecode(pair.substr(eq + 1));
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return "";
}

}  // namespace ts
