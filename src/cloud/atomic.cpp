/*
 * Writes or copies a file so that its final name appears only once the content is complete. Both
 * atomic_write and copy_via_temp open the target's folder first and then work relative to that
 * descriptor, so the temporary, the rename and the clean-up stay in one folder. The bytes pass
 * through create_temp, a write or copy, and flush_and_close before the rename. The two differ at
 * the rename: the first replaces a file, the second refuses an existing name and afterwards
 * removes the source. errno is read before any clean-up call can change it.
 */
#include "cloud/atomic.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace tl::cloud {

namespace {
std::atomic<std::uint64_t> g_temp_counter{0};
constexpr int kTempTries = 1000;
}  // namespace

std::string temp_file_name() {
    // Relaxed order is enough: threads need only distinct numbers, and no other memory depends on
    // the counter.
    const std::uint64_t n = g_temp_counter.fetch_add(1, std::memory_order_relaxed);
    return ".tl-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
}

namespace {

// Creates a temporary name that did not exist before (O_EXCL, no links followed).
FsResult<std::pair<UniqueFd, std::string>> create_temp(int dir, mode_t mode) {
    // A name can be taken, for instance by a file left from an earlier process with the same id.
    // Each try draws the next number; any error but EEXIST ends the search at once.
    for (int i = 0; i < kTempTries; ++i) {
        std::string name = temp_file_name();
        int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) return std::make_pair(UniqueFd(fd), std::move(name));
        if (errno != EEXIST) return FsError::os(errno);
    }
    return FsError::os(EEXIST);
}

FsStatus write_all(int fd, std::span<const std::uint8_t> bytes) {
    // A write may take fewer bytes than offered. If 4 of 10 are taken, the next call starts at
    // offset 4 with 6 left. Empty input writes nothing and succeeds.
    std::size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = fs_ops().write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FsError::os(errno);
        }
        // Without this a write that makes no progress would loop for ever.
        if (n == 0) return FsError::os(EIO);
        off += static_cast<std::size_t>(n);
    }
    return fs_ok();
}

FsStatus flush_and_close(UniqueFd& fd) {
    if (fs_ops().fsync(fd.get()) != 0) return FsError::os(errno);
    // The descriptor is released before the close, so its owner cannot close the number a second
    // time. An interrupted close counts as done, since the data is already flushed.
    if (::close(fd.release()) != 0 && errno != EINTR) return FsError::os(errno);
    return fs_ok();
}

}  // namespace

FsResult<std::string> write_temp(int dir, std::span<const std::uint8_t> bytes, mode_t mode) {
    auto t = create_temp(dir, mode);
    if (!t) return t.error();
    auto& [fd, name] = *t;
    FsStatus s = write_all(fd.get(), bytes);
    if (s) s = flush_and_close(fd);
    if (!s) {
        // After a failed write or flush the descriptor may still be held, so it is given up before
        // the name is removed.
        fd = UniqueFd();
        ::unlinkat(dir, name.c_str(), 0);
        return s.error();
    }
    return std::move(name);
}

void flush_dir(int dir) {
    auto r = readable_dir(dir);
    if (r) (void)fs_ops().fsync(r->get());
}

FsStatus atomic_write(const Place& target, std::span<const std::uint8_t> bytes, WriteModes modes) {
    if (target.leaf.empty()) return FsError::of("no parent");
    auto parent = open_parent(target, true, modes.dir);
    if (!parent) return parent.error();
    auto st = stat_entry(parent->get(), target.leaf);
    // A rename would replace a link itself, not the file it points to, so links are turned away
    // along with folders.
    if (st && st->exists && (st->is_dir || st->is_link)) return FsError::of("not a file");

    auto tmp = write_temp(parent->get(), bytes, modes.file);
    if (!tmp) return tmp.error();
    if (fs_ops().rename(parent->get(), tmp->c_str(), parent->get(), target.leaf.c_str(), 0) != 0) {
        const int err = errno;
        ::unlinkat(parent->get(), tmp->c_str(), 0);
        return FsError::os(err);
    }
    // The new name is in place; making the entry durable is best effort.
    flush_dir(parent->get());
    return fs_ok();
}

FsStatus copy_via_temp(const Place& source, const Place& target, std::int64_t expected_size) {
    if (target.leaf.empty() || source.leaf.empty()) return FsError::of("no parent");
    auto dst_dir = open_parent(target, false);
    if (!dst_dir) return dst_dir.error();
    auto src_dir = open_parent(source, false);
    if (!src_dir) return src_dir.error();

    // O_NONBLOCK keeps the open from hanging on a pipe. The type is then checked on the open
    // descriptor, so the file checked is the file copied.
    UniqueFd src(::openat(src_dir->get(), source.leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!src.valid()) return FsError::os(errno);
    struct stat sst {};
    if (::fstat(src.get(), &sst) != 0) return FsError::os(errno);
    if (!S_ISREG(sst.st_mode)) return FsError::of("not a file");

    auto t = create_temp(dst_dir->get(), sst.st_mode & 07777);
    if (!t) return t.error();
    // Plain references, not a structured binding: lambdas may not capture those everywhere.
    UniqueFd& fd = t->first;
    const std::string& name = t->second;
    // Used for every failure until the rename has succeeded; from then on the temporary name no
    // longer exists.
    auto undo = [&](FsError e) -> FsStatus {
        fd = UniqueFd();
        ::unlinkat(dst_dir->get(), name.c_str(), 0);
        return e;
    };

    const std::int64_t copied = fs_ops().copy(src.get(), fd.get());
    if (copied < 0) return undo(FsError::os(errno));
    // Attributes and times travel with the copy, as a system copy carries them.
    (void)::fchmod(fd.get(), sst.st_mode & 07777);
    // Set after the copy, because writing would move the modification time again. The order is
    // access time, then modification time.
    const timespec times[2] = {sst.st_atim, sst.st_mtim};
    (void)::futimens(fd.get(), times);
    FsStatus s = flush_and_close(fd);
    if (!s) return undo(s.error());
    // If 100 bytes were expected and 60 copied, the temporary goes and the source stays as it was.
    if (copied != expected_size) return undo(FsError::of("short copy"));

    // A move never replaces anything, not even a file that appeared meanwhile.
    if (rename_noreplace(dst_dir->get(), name.c_str(), dst_dir->get(), target.leaf.c_str()) != 0) {
        const int err = errno;
        if (err == EEXIST) return undo(FsError::of("target exists"));
        return undo(FsError::os(err));
    }
    flush_dir(dst_dir->get());

    // The source goes last, when the copy already stands under its final name. If it cannot be
    // removed, the copy is taken back, so the file does not end up in both places.
    if (fs_ops().unlink(src_dir->get(), source.leaf.c_str(), 0) != 0) {
        const int err = errno;
        ::unlinkat(dst_dir->get(), target.leaf.c_str(), 0);
        return FsError::os(err);
    }
    return fs_ok();
}

}  // namespace tl::cloud
