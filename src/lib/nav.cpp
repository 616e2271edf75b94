/*
 * Decides what happens to a URL that the web view wants to load or open in a new window.
 * parse_for_policy reduces the text to scheme and host, the decide functions turn these into a
 * NavDecision, and the handlers act on it, sending links meant for outside through outside_url
 * first. No decision both allows a URL and opens it outside. A text that does not parse gets the
 * default decision, which refuses it and opens nothing.
 */
#include "nav.hpp"

#include <cctype>

namespace tl {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = lower(c);
    return out;
}

bool is_special(std::string_view scheme) {
    return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
           scheme == "ftp" || scheme == "file";
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoded, lower case; a bad escape is kept as it stands.
std::string decoded_name(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so a cut-off "%4" at the end is copied unchanged.
        // "%41ttach" comes out as "attach".
        if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return lowered(out);
}

}  // namespace

std::optional<UrlParts> parse_for_policy(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    UrlParts parts;
    parts.scheme = lowered(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    // Without "//" there is no authority, so "mailto:a@b" yields a scheme and no host.
    if (rest.size() < 2 || rest[0] != '/' || rest[1] != '/') return parts;
    rest.remove_prefix(2);
    // For special schemes a backslash ends the authority just as '/' does.
    std::string_view ends = is_special(parts.scheme) ? "/?#\\" : "/?#";
    std::string_view authority = rest.substr(0, rest.find_first_of(ends));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host;
    // A bracketed address holds colons itself, so it is cut after ']' and not at the first ':':
    // "[::1]:80" gives "[::1]".
    if (!authority.empty() && authority[0] == '[') {
        host = authority.substr(0, authority.find(']') == std::string_view::npos
                                       ? authority.size()
                                       : authority.find(']') + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (!host.empty()) parts.host = lowered(host);
    return parts;
}

bool is_external_link(const UrlParts& url) {
    if (url.scheme != "https" && url.scheme != "mailto") return false;
    return !(url.host && *url.host == kOwnHost);
}

NavDecision decide_navigation(std::string_view url) {
    auto parts = parse_for_policy(url);
    if (!parts) return {};
    const std::string& s = parts->scheme;
    if (s == "blob" || s == "data" || s == "about") return {true, false};
    if (s == kOwnScheme && parts->host && *parts->host == kOwnHost) return {true, false};
    return {false, is_external_link(*parts)};
}

NavDecision decide_new_window(std::string_view url) {
    auto parts = parse_for_policy(url);
    if (!parts) return {};
    return {false, is_external_link(*parts)};
}

std::string outside_url(std::string_view url) {
    auto parts = parse_for_policy(url);
    if (!parts || parts->scheme != "mailto") return std::string(url);
    std::size_t q = url.find('?');
    if (q == std::string_view::npos) return std::string(url);
    std::size_t hash = url.find('#', q);
    std::string_view query = url.substr(q + 1, hash == std::string_view::npos ? url.npos : hash - q - 1);
    std::string kept;
    while (true) {
        std::size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // The name is compared decoded and in lower case, while kept pairs are copied exactly as
        // written. "mailto:a@b?subject=x&Attach=f#z" becomes "mailto:a@b?subject=x#z".
        std::string name = decoded_name(pair.substr(0, pair.find('=')));
        if (!pair.empty() && name != "attach" && name != "attachment") {
            if (!kept.empty()) kept += '&';
            kept.append(pair);
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    std::string out(url.substr(0, q));
    // When no pair is left, the '?' goes as well.
    if (!kept.empty()) out.append("?").append(kept);
    if (hash != std::string_view::npos) out.append(url.substr(hash));
    return out;
}

bool on_navigation(std::string_view url, Opener& opener) {
    NavDecision d = decide_navigation(url);
    if (d.open_outside) (void)opener.open(outside_url(url));
    return d.allow;
}

bool on_new_window(std::string_view url, Opener& opener) {
    NavDecision d = decide_new_window(url);
    if (d.open_outside) (void)opener.open(outside_url(url));
    return false;
}

}  // namespace tl
