#include "json_depth.hpp"
#include "links.hpp"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace tl {

bool is_accepted_link(std::string_view text) {
    return text.size() >= kLinkPrefix.size() && text.substr(0, kLinkPrefix.size()) == kLinkPrefix;
}

std::vector<std::string> accept_links(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (const auto& t : texts)
        if (is_accepted_link(t)) out.push_back(t);
    return out;
}

std::string links_json(const std::vector<std::string>& links) {
    rapidjson::StringBuffer buf;
    rapidjson::Writer<rapidjson::StringBuffer> w(buf);
    w.StartArray();
    // The length is passed explicitly, so a link holding a NUL byte is written whole. The Writer
    // does the quoting and escaping.
    for (const auto& l : links) w.String(l.data(), static_cast<rapidjson::SizeType>(l.size()));
    w.EndArray();
    return std::string(buf.GetString(), buf.GetSize());
}

bool handle_links(Shared& shared, WindowOps& window, const std::vector<std::string>& texts) {
    std::vector<std::string> kept = accept_links(texts);
    if (kept.empty()) return false;
    // Stored before the event goes out, so a page that reacts to it by taking the pending links
    // finds them there.
    shared.append_links(kept);
    (void)window.emit(std::string(kLinkEvent), links_json(kept));  // a failure leaves them pending
    window.show_main_window();
    return true;
}

void on_new_url_event(Shared& shared, WindowOps& window, std::string_view payload) {
    if (json_too_deep(payload)) return;
    rapidjson::Document d;
    // RapidJSON does not check string encoding by default; the flag turns bad UTF-8 into a parse
    // error.
    d.Parse<rapidjson::kParseValidateEncodingFlag>(payload.data(), payload.size());
    if (d.HasParseError() || !d.IsArray()) return;
    // Links are collected first and handed over only once the whole array has passed, so one bad
    // element leaves the shared state untouched. A URL of another scheme is not bad here: it is
    // dropped later by accept_links.
    std::vector<std::string> links;
    for (const auto& e : d.GetArray()) {
        if (!e.IsString()) return;
        auto url = normalize_url(std::string_view(e.GetString(), e.GetStringLength()));
        if (!url) return;
        links.push_back(std::move(*url));
    }
    handle_links(shared, window, links);
}

// ---- URL text form ---------------------------------------------------------
// Browsers' URL rules for schemes without special handling (ours among them).
// Special schemes are only recognised here: their links never pass the
// "tallora://" filter anyway.

namespace {

bool is_alpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Decodes each sequence to its code point, so that overlong forms, surrogates and values above
// 0x10FFFF can be refused along with cut-off sequences. An empty text is valid.
bool utf8_valid(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp;
        if (c < 0x80) { ++i; continue; }
        // 0xC0 and 0xC1 could only start overlong two-byte forms, so the range begins at 0xC2 and
        // the check after decoding needs no case for n == 1. n counts continuation bytes: 0xE2
        // gives n = 2 and cp = 2.
        if (c >= 0xC2 && c <= 0xDF) { n = 1; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { n = 2; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { n = 3; cp = c & 0x07; }
        else return false;
        // i + n is the index of the last continuation byte and must lie inside the text. With the
        // two bytes E2 82 at i = 0, 0 + 2 >= 2 refuses them before s[i + k] reads past the end.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A value that would fit a shorter form is refused: E0 80 80 decodes to 0, which is below
        // 0x800.
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

enum class Set { C0, Fragment, Query, Path, Userinfo };

// Controls and bytes above 0x7E belong to every set, so UTF-8 is encoded byte by byte: C3 A9
// becomes "%C3%A9". '%' is in none of them, which keeps an existing "%20" from turning into
// "%2520".
bool in_set(unsigned char c, Set set) {
    if (c < 0x20 || c > 0x7E) return true;
    auto any = [c](std::string_view chars) { return chars.find(static_cast<char>(c)) != chars.npos; };
    switch (set) {
        case Set::C0: return false;
        case Set::Fragment: return any(" \"<>`");
        case Set::Query: return any(" \"#<>");
        case Set::Path: return any(" \"#<>?`{}");
        case Set::Userinfo: return any(" \"#<>?^`{}/:;=@[\\]|");
    }
    return false;
}

void put(std::string& out, unsigned char c, Set set) {
    static const char* hex = "0123456789ABCDEF";
    if (in_set(c, set)) {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
}

bool is_special_scheme(std::string_view s) {
    return s == "http" || s == "https" || s == "ws" || s == "wss" || s == "ftp" || s == "file";
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool single_dot(std::string_view s) { return s == "." || iequals(s, "%2e"); }
// Dots may also be spelt as escapes. put leaves '%' alone, so the segment buffer still holds that
// spelling when it is tested, and "a/%2E%2E/b" resolves to "/b".
bool double_dot(std::string_view s) {
    return s == ".." || iequals(s, ".%2e") || iequals(s, "%2e.") || iequals(s, "%2e%2e");
}

bool forbidden_host_char(unsigned char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '#' || c == '/' ||
           c == ':' || c == '<' || c == '>' || c == '?' || c == '@' || c == '[' || c == '\\' ||
           c == ']' || c == '^' || c == '|';
}

struct Parsed {
    std::string scheme, username, password;
    std::optional<std::string> host;
    std::optional<std::string> port;
    bool opaque = false;
    std::string opaque_path;
    std::vector<std::string> path;
    std::optional<std::string> query, fragment;
};

// Parses "?query#fragment", either part optional; `s` starts at '?' or '#'.
void parse_query_fragment(std::string_view s, Parsed& u) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '?') {
        ++i;
        u.query.emplace();
        while (i < s.size() && s[i] != '#') put(*u.query, static_cast<unsigned char>(s[i++]), Set::Query);
    }
    if (i < s.size() && s[i] == '#') {
        ++i;
        u.fragment.emplace();
        while (i < s.size()) put(*u.fragment, static_cast<unsigned char>(s[i++]), Set::Fragment);
    }
}

// Parses the path segments after the leading '/', then query and fragment.
void parse_tail(std::string_view s, Parsed& u) {
    std::size_t i = 0;
    std::string buf;
    // path
    while (true) {
        // The end of the text acts as one more delimiter, so the last segment goes through the
        // same code. It needs its own flag because c == 0 can also be a real NUL byte, which is
        // encoded as "%00".
        bool end = i >= s.size();
        char c = end ? 0 : s[i];
        if (end || c == '/' || c == '?' || c == '#') {
            if (double_dot(buf)) {
                // At the root there is nothing to drop and ".." has no effect. As the last segment
                // it leaves an empty one behind to keep the trailing slash: "a/b/.." ends as "a"
                // and "", written as "/a/".
                if (!u.path.empty()) u.path.pop_back();
                if (c != '/') u.path.emplace_back();
            } else if (single_dot(buf)) {
                if (c != '/') u.path.emplace_back();
            } else {
                u.path.push_back(buf);
            }
            buf.clear();
            if (end || c == '?' || c == '#') break;
        } else {
            put(buf, static_cast<unsigned char>(c), Set::Path);
        }
        ++i;
    }
    parse_query_fragment(s.substr(i), u);
}

// Splits "user:password@host:port" into u. On false u may already be partly filled, so the caller
// must discard it.
bool parse_authority(std::string_view auth, Parsed& u) {
    // The last '@' ends the user info and earlier ones are part of it: "a@b@host" gives the
    // username "a%40b" and the host "host".
    std::size_t at = auth.rfind('@');
    if (at != std::string_view::npos) {
        std::string_view info = auth.substr(0, at);
        bool in_password = false;
        for (char ch : info) {
            unsigned char c = static_cast<unsigned char>(ch);
            // Only the first ':' separates name and password; a later one goes into the password
            // as "%3A".
            if (c == ':' && !in_password) {
                in_password = true;
                continue;
            }
            put(in_password ? u.password : u.username, c, Set::Userinfo);
        }
        auth.remove_prefix(at + 1);
        if (auth.empty()) return false;
    }
    std::string_view host = auth, port;
    if (std::size_t colon = auth.find(':'); colon != std::string_view::npos) {
        host = auth.substr(0, colon);
        port = auth.substr(colon + 1);
        // A port needs a host before it, so ":80" fails. A wholly empty authority has no colon and
        // is accepted.
        if (host.empty()) return false;
    }
    // Bracketed (IPv6) hosts are not taken: no link of ours uses one.
    std::string h;
    for (char ch : host) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (forbidden_host_char(c)) return false;
        put(h, c, Set::C0);
    }
    u.host = h;
    if (auth.find(':') != std::string_view::npos) {
        std::uint32_t value = 0;
        for (char ch : port) {
            if (!is_digit(static_cast<unsigned char>(ch))) return false;
            value = value * 10 + static_cast<std::uint32_t>(ch - '0');
            // Testing after each digit keeps value at 65535 * 10 + 9 or less, so a long run of
            // digits cannot overflow it. Writing the number back also drops leading zeros: "0080"
            // becomes "80".
            if (value > 65535) return false;
        }
        // A bare colon, as in "host:", leaves the port absent and so disappears from the result.
        if (!port.empty()) u.port = std::to_string(value);
    }
    return true;
}

std::string serialise(const Parsed& u) {
    std::string out = u.scheme + ":";
    if (u.host) {
        out += "//";
        if (!u.username.empty() || !u.password.empty()) {
            out += u.username;
            if (!u.password.empty()) out += ":" + u.password;
            out += "@";
        }
        out += *u.host;
        if (u.port) out += ":" + *u.port;
    }
    if (u.opaque) {
        out += u.opaque_path;
    } else {
        // Without a host, a path that starts with an empty segment would be written as "//..." and
        // read back as an authority. The segments "" and "x" therefore give "tallora:/.//x", whose
        // "." is dropped again on the next parse.
        if (!u.host && u.path.size() > 1 && u.path[0].empty()) out += "/.";
        for (const auto& seg : u.path) out += "/" + seg;
    }
    if (u.query) out += "?" + *u.query;
    if (u.fragment) out += "#" + *u.fragment;
    return out;
}

// Leading and trailing controls and spaces go; tabs and newlines anywhere go.
std::string clean_input(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    std::string out;
    for (char c : text.substr(b, e - b))
        if (c != '\t' && c != '\n' && c != '\r') out += c;
    return out;
}

// Returns the index of the ':' that closes the scheme. A character that a scheme may not hold, met
// before any ':', means there is none, so "/a:b" and "a b:c" both give nullopt.
std::optional<std::size_t> scheme_end(std::string_view s) {
    if (s.empty() || !is_alpha(static_cast<unsigned char>(s[0]))) return std::nullopt;
    for (std::size_t i = 1; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ':') return i;
        if (!is_alpha(c) && !is_digit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return std::nullopt;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> url_scheme(std::string_view text) {
    std::string s = clean_input(text);
    auto end = scheme_end(s);
    if (!end) return std::nullopt;
    return lowered(std::string_view(s).substr(0, *end));
}

std::optional<std::string> normalize_url(std::string_view text) {
    // Checked first because the later steps work on single bytes and would percent-encode a broken
    // sequence as if it were text.
    if (!utf8_valid(text)) return std::nullopt;
    std::string s = clean_input(text);
    auto end = scheme_end(s);
    if (!end) return std::nullopt;
    Parsed u;
    u.scheme = lowered(std::string_view(s).substr(0, *end));
    std::string_view rest = std::string_view(s).substr(*end + 1);
    if (is_special_scheme(u.scheme)) {
        if (u.scheme != "file" && (rest.size() < 3 || rest.substr(0, 2) != "//")) return std::nullopt;
        return u.scheme + ":" + std::string(rest);
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        // The authority stops at the first of these, so an '@' or ':' later in the path or query
        // is not taken for user info or a port.
        std::size_t stop = rest.find_first_of("/?#");
        if (!parse_authority(rest.substr(0, stop), u)) return std::nullopt;
        rest = stop == std::string_view::npos ? std::string_view{} : rest.substr(stop);
        // No path at all ("tallora://host?q") keeps an empty path.
        if (rest.empty() || rest[0] != '/') parse_query_fragment(rest, u);
        else parse_tail(rest.substr(1), u);
        return serialise(u);
    }
    if (!rest.empty() && rest[0] == '/') {
        parse_tail(rest.substr(1), u);
        return serialise(u);
    }
    // An opaque path ("mailto:x", "tallora:x").
    u.opaque = true;
    std::size_t i = 0;
    while (i < rest.size() && rest[i] != '?' && rest[i] != '#') {
        unsigned char c = static_cast<unsigned char>(rest[i]);
        // C0 leaves spaces as they are, but one directly before '?' or '#' is escaped: "tallora:a
        // b ?q" becomes "tallora:a b%20?q".
        bool before_tail = i + 1 < rest.size() && (rest[i + 1] == '?' || rest[i + 1] == '#');
        if (c == ' ' && before_tail) u.opaque_path += "%20";
        else put(u.opaque_path, c, Set::C0);
        ++i;
    }
    parse_query_fragment(rest.substr(i), u);
    return serialise(u);
}

std::optional<std::string> link_from_args(const std::vector<std::string>& argv,
                                          const std::vector<std::string>& schemes) {
    if (argv.size() != 2) return std::nullopt;
    auto url = normalize_url(argv[1]);
    if (!url) return std::nullopt;
    auto scheme = url_scheme(*url);
    for (const auto& s : schemes)
        if (scheme && lowered(s) == *scheme) return url;
    return std::nullopt;
}

void handle_start_links(Shared& shared, WindowOps& window, const std::vector<std::string>& argv,
                        const std::vector<std::string>& schemes) {
    // The scheme list alone does not decide: handle_links still asks for kLinkPrefix, so
    // "tallora:x" can get this far and is then dropped.
    if (auto link = link_from_args(argv, schemes)) handle_links(shared, window, {*link});
}

Result<void> register_schemes(SchemeRegistrar& registrar, const std::vector<std::string>& schemes) {
    for (const auto& s : schemes) {
        // Schemes registered before a failure are not undone here.
        auto r = registrar.register_scheme(s);
        if (!r) return r;
    }
    return {};
}

// ---- Desktop entry ---------------------------------------------------------

Result<std::string> desktop_exec_arg(std::string_view arg) {
    if (!utf8_valid(arg)) return fail("the program path is not UTF-8");
    std::string quoted = "\"";
    for (char c : arg) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return fail("the program path holds a control character");
        // Inside double quotes these four need a backslash, which the second pass doubles. A '$'
        // ends up with two backslashes before it, and a single backslash in the path ends up as
        // four.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // Field codes first ("%%" is a literal %), then the key file's own
    // escaping, which doubles every backslash the quoting added.
    std::string out;
    for (char c : quoted) {
        if (c == '%') out += "%%";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

namespace {

// Makes a text fit on one key file line. A raw line break would end the value early, so it gets
// its escape; controls without an escape here fail.
Result<std::string> keyfile_string(std::string_view s) {
    if (!utf8_valid(s)) return fail("not UTF-8");
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20) return fail("control character");
        else out += c;
    }
    // Readers skip spaces after '=', so a leading one must be escaped to survive. The spaces
    // behind it no longer start the value and can stay.
    if (!out.empty() && out[0] == ' ') out = "\\s" + out.substr(1);
    return out;
}

// Appends the ':' that scheme_end looks for and requires it to be the first one found. "a:b" stops
// at index 1 instead of 3 and fails, and an empty name fails on its first character.
bool valid_scheme(std::string_view s) {
    auto e = scheme_end(std::string(s) + ":");
    return e && *e == s.size();
}

}  // namespace

Result<std::string> desktop_entry_text(std::string_view app_name, std::string_view exe,
                                       const std::vector<std::string>& schemes) {
    if (schemes.empty()) return fail("no scheme to register");
    std::string types;
    for (const auto& s : schemes) {
        // This also keeps ';' and line breaks out of the MimeType list, where they would split an
        // entry.
        if (!valid_scheme(s)) return fail("not a scheme name: " + s);
        types += "x-scheme-handler/" + lowered(s) + ";";
    }
    auto name = keyfile_string(app_name);
    if (!name) return fail("the application name cannot be written: " + name.error());
    auto exec = desktop_exec_arg(exe);
    if (!exec) return fail(exec.error());
    std::string out = "[Desktop Entry]\n";
    out += "Type=Application\n";
    out += "Name=" + *name + "\n";
    // "%u" is added after the escaping, so its '%' is not doubled and the launcher replaces it
    // with one link. A process started that way has the single argument link_from_args asks for.
    out += "Exec=" + *exec + " %u\n";
    out += "MimeType=" + types + "\n";
    out += "NoDisplay=true\n";
    out += "Terminal=false\n";
    return out;
}

// Edits a list of lines, so comments, other keys and other groups are written back as they were
// read. Each line is written with a newline, so a last line that lacked one gains it.
std::string mimeapps_with_default(std::string_view existing, std::string_view scheme,
                                  std::string_view desktop_id) {
    const std::string key = "x-scheme-handler/" + lowered(scheme);
    const std::string line = key + "=" + std::string(desktop_id);
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    };
    auto is_header = [&](const std::string& l) {
        std::string_view t = trim(l);
        return !t.empty() && t[0] == '[';
    };
    auto has_key = [&](const std::string& l) {
        std::string_view t = trim(l);
        std::size_t eq = t.find('=');
        return !t.empty() && t[0] != '#' && eq != std::string_view::npos && trim(t.substr(0, eq)) == key;
    };

    std::vector<std::string> lines;
    for (std::size_t b = 0; b < existing.size();) {
        std::size_t e = existing.find('\n', b);
        if (e == std::string_view::npos) e = existing.size();
        lines.emplace_back(existing.substr(b, e - b));
        b = e + 1;
    }
    auto group = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return trim(l) == "[Default Applications]";
    });
    if (group == lines.end()) {
        while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();
        // One blank line separates the old text from the new group. When nothing is left before
        // it, the result starts with the group header.
        if (!lines.empty()) lines.emplace_back();
        lines.emplace_back("[Default Applications]");
        lines.push_back(line);
    } else {
        std::size_t g = static_cast<std::size_t>(group - lines.begin());
        // The group ends at the next header or at the end of the list, so the same key under
        // another header is left alone.
        std::size_t end = g + 1;
        while (end < lines.size() && !is_header(lines[end])) ++end;
        bool replaced = false;
        for (std::size_t i = g + 1; i < end;) {
            if (!has_key(lines[i])) { ++i; continue; }
            if (!replaced) {
                lines[i] = line;
                replaced = true;
                ++i;
            } else {  // a later duplicate would be ignored by readers; drop it
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                // i stays where it is, since the erase moved the next line into its place, and end
                // shrinks with the list.
                --end;
            }
        }
        if (!replaced) {
            // Steps back over blank lines so the new entry joins the group's last one and the gap
            // before the next header stays. With the header at 0, an entry at 1, a blank at 2 and
            // the next header at 3, it goes in at 2.
            std::size_t at = end;
            while (at > g + 1 && trim(lines[at - 1]).empty()) --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
        }
    }
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace tl
