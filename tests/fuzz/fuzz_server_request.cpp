// A request as the server reads it off a connection: headers, target, query and body.
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

#include "json.hpp"
#include "urls.hpp"

namespace http = boost::beast::http;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  http::request_parser<http::string_body> p;
  // A longer body ends in an error and the input is dropped.
  p.body_limit(11 * 1024 * 1024);
  // Lets the single put below go on from the headers into the body.
  p.eager(true);
  boost::beast::error_code ec;
  p.put(boost::asio::buffer(data, size), ec);
  // An incomplete request is dropped too.
  if (ec || !p.is_done()) return 0;
  auto req = p.release();
  std::string target(req.target());
  size_t q = target.find('?');
  // Without a '?', q is npos and the whole target is the path; "/a?b=1" gives "/a" and "b=1".
  std::string path = ts::urlDecode(target.substr(0, q));
  std::string query = q == std::string::npos ? "" : target.substr(q + 1);
  (void)ts::queryParam(query, "upload");
  (void)ts::validUtf8(path);
  if (!req.body().empty()) {
    try {
      (void)ts::parse(req.body(), true);
    } catch (const ts::ParseError&) {
    }
  }
  return 0;
}
