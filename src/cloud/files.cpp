/*
 * Reads, writes and locates single files named by a path relative to the cloud root. The functions
 * that take such a path turn it into a Place with resolve_in_root; reading then walks to the
 * parent with open_parent and works from that descriptor. Reads fail as nullopt whatever the
 * cause, while writes go through create_file or atomic_write and have their error reduced to a
 * WriteAnswer or a bool. The text variants accept side-folder paths alone and check that before
 * resolving anything.
 */
#include "cloud/files.hpp"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "cloud/atomic.hpp"
#include "cloud/text.hpp"

namespace tl::cloud {

std::string base64_standard(std::span<const std::uint8_t> bytes) {
    // The length counts the terminating NUL, so it is at least 1 even for no bytes. Three bytes
    // give 5 here and 4 characters in the result.
    const std::size_t len = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string out(len, '\0');
    sodium_bin2base64(out.data(), len, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(len - 1);  // the terminating NUL
    return out;
}

std::optional<std::string> read_cloud_file(const std::filesystem::path& root, std::string_view rel, std::int64_t limit) {
    auto place = resolve_in_root(root, rel);
    if (!place || place->leaf.empty()) return std::nullopt;
    auto parent = open_parent(*place, false);
    if (!parent) return std::nullopt;
    // O_NOFOLLOW refuses a link; the opened file itself is checked, so a swap
    // after any earlier look cannot matter. O_NONBLOCK keeps a FIFO from hanging us.
    UniqueFd fd(::openat(parent->get(), place->leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    struct stat st {};
    // A file of exactly limit bytes is still accepted. The size is a first guess only, as the file
    // may change while it is read.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) return std::nullopt;
    std::string out;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        // The buffer may grow to limit + 1, and that one extra byte is what reveals a file that is
        // too long. With limit 10 and a 10-byte file, the buffer grows to 11 and the next read
        // returns 0, so the file passes; an eleventh byte would make got 11 and fail the check
        // after the loop.
        if (got == out.size()) {
            // Grown since fstat: read on, but never past the limit.
            if (static_cast<std::int64_t>(out.size()) >= limit + 1) break;
            out.resize(std::min<std::size_t>(out.size() + 65536, static_cast<std::size_t>(limit) + 1));
        }
        // There is always room left at this point, so a result of 0 means end of file and not a
        // full buffer.
        ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (static_cast<std::int64_t>(got) > limit) return std::nullopt;
    // Cuts off the unused growth, and also the tail if the file shrank after fstat.
    out.resize(got);
    return out;
}

std::optional<std::string> cloud_read(const std::filesystem::path& root, std::string_view rel) {
    auto bytes = read_cloud_file(root, rel, kMaxRead);
    if (!bytes) return std::nullopt;
    return base64_standard({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
}

std::optional<std::string> cloud_read_text(const std::filesystem::path& root, std::string_view rel) {
    if (!is_side_folder_path(rel)) return std::nullopt;
    auto bytes = read_cloud_file(root, rel, kMaxReadText);
    // Invalid UTF-8 refuses the whole file; nothing is replaced or cut.
    if (!bytes || !utf8_valid(*bytes)) return std::nullopt;
    return bytes;
}

const char* write_answer_word(WriteAnswer a) {
    switch (a) {
        case WriteAnswer::ok: return "ok";
        case WriteAnswer::full: return "full";
        // Leaves the switch, so error and any value outside the enum share the final return.
        case WriteAnswer::error: break;
    }
    return "error";
}

// Writes the bytes under a temporary name in the target's own folder and then renames, so the
// target name appears with its full content.
FsStatus create_file(const Place& target, std::span<const std::uint8_t> bytes) {
    if (target.leaf.empty()) return FsError::of("no parent");
    {
        // An early look without creating folders: when the target exists, the call ends before any
        // folder or temporary file is made.
        auto parent = open_parent(target, false);
        if (parent) {
            auto st = stat_entry(parent->get(), target.leaf);
            if (st && st->exists) return FsError::of("exists");
        }
    }
    auto parent = open_parent(target, true);
    if (!parent) return parent.error();
    auto tmp = write_temp(parent->get(), bytes);
    if (!tmp) return tmp.error();
    // The rename itself refuses an existing target, so another writer's file
    // that appeared meanwhile is never replaced.
    if (rename_noreplace(parent->get(), tmp->c_str(), parent->get(), target.leaf.c_str()) != 0) {
        // Saved first, because the unlinkat that clears the temporary file may overwrite errno.
        const int err = errno;
        ::unlinkat(parent->get(), tmp->c_str(), 0);
        return err == EEXIST ? FsError::of("exists") : FsError::os(err);
    }
    // Comes after the rename so that the new directory entry is covered. Its outcome does not
    // alter the answer, as the file is already in place.
    flush_dir(parent->get());
    return fs_ok();
}

WriteAnswer cloud_write(const std::filesystem::path& root, std::string_view rel, bool create_only,
                        std::span<const std::uint8_t> bytes) {
    auto place = resolve_in_root(root, rel);
    if (!place || place->leaf.empty()) return WriteAnswer::error;
    // create_file fails on an existing target, which the caller sees as plain error; only errors
    // that is_full recognises become full.
    FsStatus s = create_only ? create_file(*place, bytes) : atomic_write(*place, bytes);
    if (s) return WriteAnswer::ok;
    return is_full(s.error()) ? WriteAnswer::full : WriteAnswer::error;
}

bool cloud_write_text(const std::filesystem::path& root, std::string_view rel, std::string_view text) {
    if (!is_side_folder_path(rel)) return false;
    auto place = resolve_in_root(root, rel);
    if (!place) return false;
    return atomic_write(*place, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}).ok();
}

// Answers a path only after the link-free walk found an entry that is neither a folder nor a link.
// Nothing is created or kept open.
std::optional<std::string> cloud_file_path(const std::filesystem::path& root, std::string_view rel) {
    auto place = resolve_in_root(root, rel);
    if (!place || place->leaf.empty()) return std::nullopt;
    auto parent = open_parent(*place, false);
    if (!parent) return std::nullopt;
    auto st = stat_entry(parent->get(), place->leaf);
    if (!st || !st->exists || st->is_dir || st->is_link) return std::nullopt;
    return path_text(place->abs);
}

}  // namespace tl::cloud
