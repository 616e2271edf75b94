/*
 * Performs one blocking HTTPS GET with libcurl and collects the body in memory. Each call makes
 * its own handle, and a callback appends incoming pieces to a local sink that enforces the byte
 * cap. After the transfer the cap is checked first, then libcurl's result, and only then are
 * status and body handed over. The status is not judged here, so callers must check it themselves.
 */
#include "ota/http.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace tl::ota {
namespace {

struct Sink {
    std::vector<std::uint8_t> body;
    std::size_t max = 0;
    bool over = false;
};

std::size_t write_cb(char* p, std::size_t size, std::size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    // The cap is inclusive: with max 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 is
    // refused whole.
    if (s->body.size() + len > s->max) {
        s->over = true;
        return 0;  // aborts the transfer
    }
    s->body.insert(s->body.end(), p, p + len);
    return len;
}

void global_init() {
    // Concurrent first calls wait here until the one global setup is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Result<HttpResponse> http_get(const std::string& url, const HttpOptions& opt) {
    global_init();
    std::unique_ptr<CURL, void (*)(CURL*)> h(curl_easy_init(), curl_easy_cleanup);
    if (!h) return fail("request failed: cannot start the HTTP client");
    CURL* c = h.get();
    Sink sink;
    sink.max = opt.max_bytes;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // A release description must never send us to file: or plain http.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, opt.connect_timeout_s);
    if (opt.total_timeout_s > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT, opt.total_timeout_s);
    if (opt.low_speed_time_s > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, opt.low_speed_time_s);
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, write_cb);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "tallora-updater");
#ifdef TALLORA_TEST_BUILD
    if (!opt.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, opt.ca_file.c_str());
#endif
    // libcurl does not copy the header list, so it has to stay alive until the transfer has
    // finished.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    if (!opt.accept.empty()) {
        headers.reset(curl_slist_append(nullptr, ("Accept: " + opt.accept).c_str()));
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    }
    CURLcode rc = curl_easy_perform(c);
    // Stopping in the callback also makes rc an error, so this test goes first to give the real
    // reason.
    if (sink.over) return fail("request failed: the answer is larger than " + std::to_string(opt.max_bytes) + " bytes");
    if (rc != CURLE_OK)
        return fail(std::string("request failed: ") + (errbuf[0] ? errbuf : curl_easy_strerror(rc)));
    HttpResponse r;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    r.body = std::move(sink.body);
    return r;
}

}  // namespace tl::ota
