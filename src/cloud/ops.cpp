/*
 * Creates folders, moves entries and deletes trashed files below the chosen cloud root. Each
 * operation first checks its relative paths and has resolve_in_root refuse links, then normally
 * works on the leaf name through an open descriptor of the parent folder instead of an absolute
 * path. Failures come back as an FsStatus holding a fixed word or an errno. A source that is
 * already gone counts as success for moves and trash deletion, as does an existing folder for
 * creation, so these calls can be repeated.
 */
#include "cloud/ops.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cloud/atomic.hpp"
#include "cloud/fs.hpp"
#include "cloud/paths.hpp"
#include "cloud/text.hpp"

namespace tl::cloud {

namespace {

// Picks the byte length by the size of the code point and spreads its bits, six to each trailing
// byte. For 0x30B4 the three-byte branch yields 3, 2 and 0x34, so the bytes are E3 82 B4.
std::string utf8_of(std::initializer_list<char32_t> cps) {
    std::string out;
    for (char32_t c : cps) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace

const std::vector<std::string>& trash_names() {
    // The two Japanese spellings differ only in how the voiced mark is stored,
    // so they are built from code points to keep them apart.
    static const std::vector<std::string> names = {
        "סל האשפה",
        "Trash",
        "سلة المهملات",
        "Papelera",
        "Корзина",
        "垃圾桶",
        utf8_of({0x30B4, 0x30DF, 0x7BB1}),
        utf8_of({0x30B3, 0x3099, 0x30DF, 0x7BB1}),
    };
    return names;
}

FsStatus cloud_mkdir(const std::filesystem::path& root, std::string_view rel) {
    auto place = resolve_in_root(root, rel);
    if (!place) return place.error();
    if (place->leaf.empty()) return fs_ok();  // the root exists
    auto parent = open_parent(*place, true);
    if (!parent) return parent.error();
    // A failed stat is not reported here: control falls through to mkdirat, whose own errno then
    // decides the answer.
    auto st = stat_entry(parent->get(), place->leaf);
    if (st && st->exists) return (st->is_dir && !st->is_link) ? fs_ok() : FsStatus(FsError::of("exists"));
    if (::mkdirat(parent->get(), place->leaf.c_str(), 0777) != 0) {
        const int err = errno;
        // Something else may have created the name after the stat above. A real folder there is
        // what the caller wanted; a file or a link still answers "exists".
        if (err == EEXIST) {
            auto again = stat_entry(parent->get(), place->leaf);
            if (again && again->is_dir && !again->is_link) return fs_ok();
            return FsError::of("exists");
        }
        return FsError::os(err);
    }
    return fs_ok();
}

namespace {

// Compares whole components, so "a/bc" does not lie below "a/b". Equal lists count as a prefix
// too.
bool starts_with_parts(const std::vector<std::string>& p, const std::vector<std::string>& prefix) {
    if (p.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (p[i] != prefix[i]) return false;
    return true;
}

// Same entry under another spelling of its name (a case-insensitive file
// system), as opposed to two distinct entries such as hard links.
bool same_entry(int dir, const std::string& a, const std::string& b, const EntryStat& sa, const EntryStat& sb) {
    // Hard links share device and inode as well, so the spelling decides: the folder must hold a
    // exactly as written, and must not hold b that way.
    if (sa.dev != sb.dev || sa.ino != sb.ino) return false;
    return fs_ops().exact_entry(dir, b.c_str()) == 0 && fs_ops().exact_entry(dir, a.c_str()) == 1;
}

}  // namespace

FsStatus cloud_move(const std::filesystem::path& root, std::string_view from, std::string_view to) {
    auto fp = split_relative_path(from);
    auto tp = split_relative_path(to);
    if (!fp || !tp) return FsError::of("bad path");
    if (fp->empty() || tp->empty()) return FsError::of("root");
    // A move may not cross the border of the side folder. From ".tallora/x" to ".tallora/y"
    // passes, from ".tallora/x" to "notes/x" answers "side".
    if (((*fp)[0] == kSideFolder) != ((*tp)[0] == kSideFolder)) return FsError::of("side");

    auto src = resolve_in_root(root, from);
    if (!src) return src.error();
    auto dst = resolve_in_root(root, to);
    if (!dst) return dst.error();

    auto src_dir = open_parent(*src, false);
    if (!src_dir) {
        if (is_not_found(src_dir.error())) return fs_ok();  // gone already
        return src_dir.error();
    }
    auto sst = stat_entry(src_dir->get(), src->leaf);
    if (!sst) return sst.error();
    if (!sst->exists) return fs_ok();
    // Must come before the prefix test, which would take equal paths for a move into itself.
    if (*fp == *tp) return fs_ok();
    if (starts_with_parts(*tp, *fp)) return FsError::of("into itself");

    auto dst_dir_now = open_parent(*dst, false);
    std::optional<EntryStat> dst_st;
    if (dst_dir_now) {
        // A failed lookup is treated like a free target. That loses nothing, because the
        // no-replace rename below still refuses an occupied name.
        auto d = stat_entry(dst_dir_now->get(), dst->leaf);
        if (d && d->exists) dst_st = *d;
    }

    if (!dst_st) {
        auto dst_dir = open_parent(*dst, true);
        if (!dst_dir) return dst_dir.error();
        // Never replaces: a file or an empty folder that appeared at the target stays.
        if (rename_noreplace(src_dir->get(), src->leaf.c_str(), dst_dir->get(), dst->leaf.c_str()) == 0) {
            flush_dir(dst_dir->get());
            return fs_ok();
        }
        const int err = errno;
        if (err == EEXIST) return FsError::of("target exists");
        // A rename cannot cross file systems. Only a regular file is copied instead; for a folder
        // the EXDEV errno goes back to the caller.
        if (err == EXDEV && sst->is_reg) return copy_via_temp(*src, *dst, sst->size);
        return FsError::os(err);
    }

    // Something is there: allowed only as a change of letter case.
    std::vector<std::string> fparent(fp->begin(), fp->end() - 1), tparent(tp->begin(), tp->end() - 1);
    // The parents must be spelled alike, because both renames below work in the source's folder
    // alone.
    const bool case_only = fparent == tparent && lower_full(from) == lower_full(to) &&
                           same_entry(src_dir->get(), src->leaf, dst->leaf, *sst, *dst_st);
    if (!case_only) return FsError::of("target exists");

    const int dir = src_dir->get();
    // Goes through a temporary name, since the new spelling already leads to this same entry and a
    // direct no-replace rename would find its target taken. So "notes.txt" becomes the temporary
    // name, then "Notes.txt".
    const std::string tmp = temp_file_name();
    if (rename_noreplace(dir, src->leaf.c_str(), dir, tmp.c_str()) != 0) return FsError::os(errno);
    if (rename_noreplace(dir, tmp.c_str(), dir, dst->leaf.c_str()) != 0) {
        // Saved before the undo, which may overwrite errno.
        const int err = errno;
        (void)rename_noreplace(dir, tmp.c_str(), dir, src->leaf.c_str());  // undo, errors ignored
        return FsError::os(err);
    }
    flush_dir(dir);
    return fs_ok();
}

FsStatus cloud_trash_remove(const std::filesystem::path& root, std::string_view dir, std::string_view name) {
    if (!is_valid_file_name(dir) || dir.front() == '.') return FsError::of("not in trash");
    // lower_full changes case only, so "TRASH" matches "Trash", while each of the two Japanese
    // spellings needs its own entry in the list.
    const std::string low = lower_full(dir);
    bool is_trash = false;
    for (const auto& t : trash_names())
        if (lower_full(t) == low) is_trash = true;
    if (!is_trash) return FsError::of("not in trash");
    if (!is_valid_file_name(name) || name.front() == '.') return FsError::of("not in trash");

    std::string rel(dir);
    rel.append("/").append(name);
    auto place = resolve_in_root(root, rel);
    if (!place) return place.error();
    if (place->dirs.size() != 1 || place->dirs[0] != dir) return FsError::of("not in trash");
    auto parent = open_parent(*place, false);
    if (!parent) {
        if (is_not_found(parent.error())) return fs_ok();
        return parent.error();
    }
    auto st = stat_entry(parent->get(), place->leaf);
    if (!st) return st.error();
    if (!st->exists) return fs_ok();
    if (st->is_dir || st->is_link) return FsError::of("not a file");
    if (fs_ops().unlink(parent->get(), place->leaf.c_str(), 0) != 0) {
        // The file vanished between the stat and the unlink, which is the outcome asked for.
        if (errno == ENOENT) return fs_ok();
        return FsError::os(errno);
    }
    return fs_ok();
}

}  // namespace tl::cloud
