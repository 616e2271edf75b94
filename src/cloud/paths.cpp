/*
 * Guards the way from request text to a place below the cloud root. Cloud keeps the root behind a
 * mutex and hands out copies, so no caller holds the lock while touching the disk.
 * split_relative_path applies the name rule to each component, and resolve_in_root then walks the
 * components from an open descriptor of the root, refusing links. The header functions decode
 * percent escapes.
 */
#include "cloud/paths.hpp"

#include <fcntl.h>

#include <cerrno>

#include "cloud/text.hpp"

namespace tl::cloud {

void Cloud::set_root(std::filesystem::path p) {
    std::lock_guard<std::mutex> l(mu_);
    root_ = std::move(p);
}

std::optional<std::filesystem::path> Cloud::root_copy() const {
    std::lock_guard<std::mutex> l(mu_);
    return root_;
}

FsResult<std::filesystem::path> cloud_root_path(const Cloud& c) {
    auto r = c.root_copy();
    if (!r) return FsError::of("no root");
    return *r;
}

bool is_reserved_device_name(std::string_view name) {
    // The extension does not matter: "con.txt" and "COM1.tar.gz" are both reserved, since only the
    // part before the first dot is compared. "com10" is allowed, as the numbered names have
    // exactly four characters.
    std::string_view stem = name.substr(0, name.find('.'));
    std::string s = trim_trailing_white_space(stem);
    for (auto& ch : s)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    static const char* const fixed[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* f : fixed)
        if (s == f) return true;
    return s.size() == 4 && (s.starts_with("com") || s.starts_with("lpt")) && s[3] >= '0' && s[3] <= '9';
}

bool is_valid_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // Validity is tested first because the count merely skips continuation bytes and means little
    // on broken text.
    if (!utf8_valid(name) || code_point_count(name) > 255) return false;
    for (unsigned char c : name) {
        if (c < 32 || c == 127) return false;
        switch (c) {
            case '/': case '\\': case ':': case '"': case '*': case '<': case '>': case '?': case '|':
                return false;
            default: break;
        }
    }
    if (name.back() == ' ' || name.back() == '.') return false;
    return !is_reserved_device_name(name);
}

std::optional<std::vector<std::string>> split_relative_path(std::string_view text) {
    std::vector<std::string> out;
    // Empty text is valid and names the root itself, as a list without components.
    if (text.empty()) return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = text.find('/', start);
        std::string_view part = text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Empty components fail here, so "/a", "a//b" and "a/" are all refused, as is "..". It
        // also makes the front() call below legal.
        if (!is_valid_file_name(part)) return std::nullopt;
        // Dot names are refused everywhere but for the side folder as first component:
        // ".tallora/x" passes, "x/.tallora" does not.
        if (part.front() == '.' && !(out.empty() && part == kSideFolder)) return std::nullopt;
        out.emplace_back(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

bool is_side_folder_path(std::string_view text) {
    auto parts = split_relative_path(text);
    return parts && parts->size() >= 2 && (*parts)[0] == kSideFolder;
}

FsResult<Place> resolve_in_root(const std::filesystem::path& root_in, std::string_view text) {
    std::filesystem::path root = root_in;
    // The path "/a/" ends in an empty component that "/a/x" lacks, so the prefix check below would
    // answer "outside". A bare "/" is kept.
    if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();  // a trailing "/"
    auto parts = split_relative_path(text);
    if (!parts) return FsError::of("bad path");
    auto base = open_dir_path(root);
    if (!base) return base.error();

    Place p;
    p.abs = root;
    for (const auto& c : *parts) p.abs /= c;
    // Component-wise prefix check; the grammar already makes it hold.
    auto ri = root.begin();
    auto pi = p.abs.begin();
    for (; ri != root.end(); ++ri, ++pi)
        if (pi == p.abs.end() || *ri != *pi) return FsError::of("outside");

    if (!parts->empty()) {
        p.leaf = parts->back();
        p.dirs.assign(parts->begin(), parts->end() - 1);
    }
    // Check what exists; the first missing component ends the checking.
    UniqueFd cur(::fcntl(base->get(), F_DUPFD_CLOEXEC, 0));
    if (!cur.valid()) return FsError::os(errno);
    bool checking = true;
    for (const auto& d : p.dirs) {
        StepResult s = open_child_dir(cur.get(), d);
        if (s.kind == Step::ok) {
            cur = std::move(s.fd);
            continue;
        }
        if (s.kind == Step::link) return FsError::of("link");
        if (s.kind == Step::error) return FsError::os(s.err);
        checking = false;  // missing, or a file where a folder would be
        break;
    }
    if (checking && !p.leaf.empty()) {
        auto st = stat_entry(cur.get(), p.leaf);
        // A missing leaf is fine, since callers also resolve names they are about to create.
        if (!st) {
            if (!is_not_found(st.error())) return st.error();
        } else if (st->is_link) {
            return FsError::of("link");
        }
    }
    // From here the Place owns the root descriptor.
    p.base = std::move(*base);
    return p;
}

namespace {
int hex(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> decode_header_value(std::string_view raw) {
    for (unsigned char c : raw)
        if (!(c == '\t' || (c >= 0x20 && c <= 0x7E))) return std::nullopt;
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '%') {
            out.push_back(raw[i]);
            continue;
        }
        // Both digits must be present: "%41" passes with i = 0 and size 3, while "%4" is refused.
        if (i + 2 >= raw.size()) return std::nullopt;
        const int h = hex(static_cast<unsigned char>(raw[i + 1]));
        const int l = hex(static_cast<unsigned char>(raw[i + 2]));
        if (h < 0 || l < 0) return std::nullopt;
        out.push_back(static_cast<char>(h * 16 + l));
        i += 2;
    }
    // Checked on the whole result because one character may span several escapes, as in "%C3%A9".
    if (!utf8_valid(out)) return std::nullopt;
    return out;
}

std::optional<std::string> request_header_text(const Request& req, std::string_view name) {
    const std::string* v = req.header(name);
    if (!v) return std::nullopt;
    return decode_header_value(*v);
}

std::string path_text(const std::filesystem::path& p) { return lossy_utf8(p.native()); }

}  // namespace tl::cloud
