#pragma once
// HTTPS GET for the update services: https only (redirects too), timeouts,
// a byte cap, and the environment's proxy settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/result.hpp"

namespace tl::ota {

struct HttpOptions {
    std::string accept;                 // Accept header; empty: none
    std::size_t max_bytes = 1 << 20;    // a longer body fails the request
    long connect_timeout_s = 15;
    long total_timeout_s = 60;          // 0: no total limit (large downloads)
    long low_speed_time_s = 60;         // give up when under 1 byte/s this long
    std::string ca_file;                // test builds only; empty: the system store
};

struct HttpResponse {
    long status = 0;
    std::vector<std::uint8_t> body;
};

// A failure is "request failed: <reason>"; a non-success status is a response.
Result<HttpResponse> http_get(const std::string& url, const HttpOptions& opt);

}  // namespace tl::ota
