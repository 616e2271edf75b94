/*
 * Joins fixed directives and the configured hosts into one policy string, appending a directive at
 * a time.
 */
#include "csp.hpp"

#include <initializer_list>
#include <string_view>

namespace tl {

namespace {

void directive(std::string& out, std::string_view name, std::initializer_list<std::string_view> sources) {
    // An empty string marks the first directive, so the text begins "default-src 'self';
    // script-src 'self'" with no leading separator.
    if (!out.empty()) out += "; ";
    out += name;
    for (auto s : sources) {
        // Sources are copied as given, so one field may hold several hosts separated by spaces.
        out += ' ';
        out += s;
    }
}

}  // namespace

std::string content_security_policy(const PolicyHosts& h) {
    std::string p;
    directive(p, "default-src", {"'self'"});
    directive(p, "script-src", {"'self'", "'wasm-unsafe-eval'", "'unsafe-inline'", "blob:"});
    directive(p, "worker-src", {"'self'", "blob:"});
    directive(p, "child-src", {"'self'", "blob:"});
    directive(p, "style-src", {"'self'", "'unsafe-inline'", h.font_styles});
    directive(p, "font-src", {"'self'", "data:", "blob:", h.font_files});
    directive(p, "img-src", {"'self'", "data:", "blob:", "https:"});
    directive(p, "media-src", {"'self'", "data:", "blob:"});
    directive(p, "connect-src",
              {"'self'", "ipc:", h.ipc_origin, "blob:", "data:", h.api, h.database, h.functions,
               h.containers, h.database_sockets, h.website, h.update_host, h.exchange_rates});
    directive(p, "frame-src", {"'self'", "blob:", "data:"});
    directive(p, "object-src", {"'none'"});
    // Neither base-uri nor form-action falls back to default-src, so dropping either line would
    // lift that limit entirely.
    directive(p, "base-uri", {"'self'"});
    directive(p, "form-action", {"'self'"});
    return p;
}

}  // namespace tl
