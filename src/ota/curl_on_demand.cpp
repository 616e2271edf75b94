// The few libcurl calls the updater makes, with libcurl opened the first time
// one of them runs instead of at program start: linked in, it and the
// libraries it pulls in cost more symbol binding before main() than anything
// else the window needs, and it is only used for update requests.
// Without the library every call fails the way libcurl reports a failure.
#define CURL_DISABLE_TYPECHECK
#include <dlfcn.h>

#include "lib/dynamic_symbol.hpp"

#include <cstdarg>

// Hidden, so the program's own exported symbols never stand in for
// libcurl's internal calls once it is open.
#pragma GCC visibility push(hidden)
#include <curl/curl.h>

namespace {

struct Curl {
    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_free) free = nullptr;
};

using tl::bind_symbol;

Curl open_curl() {
    Curl c;
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return c;
    bool all = bind_symbol(lib, "curl_global_init", c.global_init) && bind_symbol(lib, "curl_easy_init", c.easy_init) &&
               bind_symbol(lib, "curl_easy_cleanup", c.easy_cleanup) && bind_symbol(lib, "curl_easy_setopt", c.easy_setopt) &&
               bind_symbol(lib, "curl_easy_perform", c.easy_perform) && bind_symbol(lib, "curl_easy_strerror", c.easy_strerror) &&
               bind_symbol(lib, "curl_easy_getinfo", c.easy_getinfo) && bind_symbol(lib, "curl_slist_append", c.slist_append) &&
               bind_symbol(lib, "curl_slist_free_all", c.slist_free_all) && bind_symbol(lib, "curl_url", c.url) &&
               bind_symbol(lib, "curl_url_cleanup", c.url_cleanup) && bind_symbol(lib, "curl_url_set", c.url_set) &&
               bind_symbol(lib, "curl_url_get", c.url_get) && bind_symbol(lib, "curl_free", c.free);
    // A library missing any of them is not used at all (it stays open: it may be in use elsewhere).
    return all ? c : Curl{};
}

const Curl& curl() {
    static const Curl c = open_curl();
    return c;
}

using AnyFunction = void (*)();

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) { return curl().global_init ? curl().global_init(flags) : CURLE_FAILED_INIT; }

CURL* curl_easy_init() { return curl().easy_init ? curl().easy_init() : nullptr; }

void curl_easy_cleanup(CURL* h) {
    if (h && curl().easy_cleanup) curl().easy_cleanup(h);
}

// The one value after the option is read with the type the option's number range gives it.
CURLcode curl_easy_setopt(CURL* h, CURLoption option, ...) {
    auto set = curl().easy_setopt;
    if (!set) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, option);
    CURLcode rc;
    if (option < CURLOPTTYPE_OBJECTPOINT) rc = set(h, option, va_arg(ap, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT) rc = set(h, option, va_arg(ap, void*));
    else if (option < CURLOPTTYPE_OFF_T) rc = set(h, option, va_arg(ap, AnyFunction));
    else if (option < CURLOPTTYPE_BLOB) rc = set(h, option, va_arg(ap, curl_off_t));
    else rc = set(h, option, va_arg(ap, void*));
    va_end(ap);
    return rc;
}

CURLcode curl_easy_perform(CURL* h) { return curl().easy_perform ? curl().easy_perform(h) : CURLE_FAILED_INIT; }

const char* curl_easy_strerror(CURLcode rc) {
    return curl().easy_strerror ? curl().easy_strerror(rc) : "the HTTP client library (libcurl.so.4) cannot be loaded";
}

// Every information item is read through one pointer.
CURLcode curl_easy_getinfo(CURL* h, CURLINFO info, ...) {
    auto get = curl().easy_getinfo;
    if (!get) return CURLE_FAILED_INIT;
    va_list ap;
    va_start(ap, info);
    CURLcode rc = get(h, info, va_arg(ap, void*));
    va_end(ap);
    return rc;
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return curl().slist_append ? curl().slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
    if (list && curl().slist_free_all) curl().slist_free_all(list);
}

CURLU* curl_url() { return curl().url ? curl().url() : nullptr; }

void curl_url_cleanup(CURLU* u) {
    if (u && curl().url_cleanup) curl().url_cleanup(u);
}

CURLUcode curl_url_set(CURLU* u, CURLUPart part, const char* content, unsigned int flags) {
    return curl().url_set ? curl().url_set(u, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* u, CURLUPart part, char** content, unsigned int flags) {
    return curl().url_get ? curl().url_get(u, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_free(void* p) {
    if (p && curl().free) curl().free(p);
}

}  // extern "C"

#pragma GCC visibility pop
