/*
 * Builds the start page by inserting a content security policy into the served index page. The
 * page comes from the same answer_request call that resolves a request path, the scan finds the
 * end of the opening head tag, and the escaped policy goes in right there. Any step that fails
 * yields nullopt and no partly built page.
 */
#include "start_page.hpp"

#include "lib/assets.hpp"

namespace tl {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where the content of the first <head> element starts (after its '>'), or npos.
// A head tag inside a comment is not one.
std::size_t after_head_tag(std::string_view html) {
    // The bound keeps html[i + 5] readable, the furthest character looked at directly.
    for (std::size_t i = 0; i + 5 < html.size(); ++i) {
        if (html[i] != '<') continue;
        if (html.compare(i, 4, "<!--") == 0) {
            auto end = html.find("-->", i + 4);
            // An unclosed comment runs to the end of the text, so no head tag can follow it.
            if (end == std::string_view::npos) return end;
            // Moves to the '>' of "-->"; the loop's own step then goes past it.
            i = end + 2;
            continue;
        }
        if (lower(html[i + 1]) != 'h' || lower(html[i + 2]) != 'e' || lower(html[i + 3]) != 'a' ||
            lower(html[i + 4]) != 'd')
            continue;
        // The character after the name tells <head> from <header>.
        char next = html[i + 5];
        if (next != '>' && next != ' ' && next != '\t' && next != '\n' && next != '\r' && next != '/') continue;
        auto end = html.find('>', i + 5);
        return end == std::string_view::npos ? end : end + 1;
    }
    return std::string_view::npos;
}

// Escapes text for a double-quoted attribute. Single quotes stay as they are, so a policy word
// like 'self' is unchanged.
std::string attribute_text(std::string_view v) {
    std::string out;
    out.reserve(v.size());
    for (char c : v) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> start_page_html(const FileSource& files, std::string_view csp) {
    auto served = answer_request("/index.html", files);
    if (!served || !served->html || !served->bytes) return std::nullopt;
    // This view points into the bytes that `served` holds, so `served` must live until the output
    // is built.
    std::string_view html(reinterpret_cast<const char*>(served->bytes->data()), served->bytes->size());
    auto at = after_head_tag(html);
    if (at == std::string_view::npos) return std::nullopt;
    std::string meta = "<meta http-equiv=\"Content-Security-Policy\" content=\"" + attribute_text(csp) + "\">";
    std::string out;
    out.reserve(html.size() + meta.size());
    out.append(html.substr(0, at)).append(meta).append(html.substr(at));
    return out;
}

}  // namespace tl
