/*
 * Parses version texts strictly and orders the results. Parsing cuts the text from the right,
 * first the build part and then the prerelease, and what remains must be exactly three numbers.
 * Comparison relies on the form that parsing enforces, above all on numeric identifiers without
 * leading zeros.
 */
#include "semver.hpp"

#include <charconv>

namespace tl {

namespace {

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<std::uint64_t> number(std::string_view s) {
    // "0" passes and "01" does not. The size test comes first, so a lone zero is kept.
    if (!all_digits(s) || (s.size() > 1 && s[0] == '0')) return std::nullopt;
    std::uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Digits alone can still overflow: 18446744073709551616 is one above the 64-bit range and
    // gives nullopt.
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

bool ident_ok(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Empty pieces are kept, so "1..2" yields an empty middle piece that the callers then reject. The
// views point into the given text.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
    SemVer v;
    std::string_view core = text;
    // The build part goes first because it may contain '-': in "1.0.0+a-b" that dash starts no
    // prerelease.
    if (auto plus = core.find('+'); plus != std::string_view::npos) {
        std::string_view b = core.substr(plus + 1);
        for (auto id : split(b, '.'))
            if (!ident_ok(id)) return std::nullopt;
        v.build = std::string(b);
        core = core.substr(0, plus);
    }
    if (auto dash = core.find('-'); dash != std::string_view::npos) {
        for (auto id : split(core.substr(dash + 1), '.')) {
            if (!ident_ok(id)) return std::nullopt;
            // Only wholly numeric identifiers are held to this: "01" fails while "01a" is
            // accepted.
            if (all_digits(id) && id.size() > 1 && id[0] == '0') return std::nullopt;
            v.pre.emplace_back(id);
        }
        core = core.substr(0, dash);
    }
    auto parts = split(core, '.');
    if (parts.size() != 3) return std::nullopt;
    auto a = number(parts[0]), b = number(parts[1]), c = number(parts[2]);
    if (!a || !b || !c) return std::nullopt;
    v.major = *a;
    v.minor = *b;
    v.patch = *c;
    return v;
}

bool semver_less(const SemVer& a, const SemVer& b) {
    if (a.major != b.major) return a.major < b.major;
    if (a.minor != b.minor) return a.minor < b.minor;
    if (a.patch != b.patch) return a.patch < b.patch;
    // A release ranks above its prereleases.
    if (a.pre.empty() || b.pre.empty()) return !a.pre.empty() && b.pre.empty();
    for (std::size_t i = 0; i < a.pre.size() && i < b.pre.size(); ++i) {
        const std::string& x = a.pre[i];
        const std::string& y = b.pre[i];
        if (x == y) continue;
        bool xn = all_digits(x), yn = all_digits(y);
        if (xn && yn) {
            // Without leading zeros the longer number is the larger, so "9" ranks below "10" and
            // no size of number can overflow.
            if (x.size() != y.size()) return x.size() < y.size();
            return x < y;
        }
        if (xn != yn) return xn;  // numeric identifiers rank lower
        return x < y;
    }
    // All shared identifiers are equal here, so the shorter list ranks lower: 1.0.0-a comes before
    // 1.0.0-a.1.
    return a.pre.size() < b.pre.size();
}

}  // namespace tl
