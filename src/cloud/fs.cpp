/*
 * Walks, inspects, renames and removes entries relative to open directory descriptors, so that a
 * link or mount point on the way is noticed instead of followed. open_child_dir takes one step and
 * sorts its outcome into a Step; open_parent repeats it along a Place and hands back the last
 * folder, in which callers then act by name. UniqueFd owns the descriptors between steps. Where
 * the kernel lacks openat2, the open functions fall back to openat with checks of their own. Calls
 * listed in FsOps go through the shared g_ops table, which FsOpsOverride replaces for its
 * lifetime.
 */
#include "cloud/fs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace tl::cloud {

UniqueFd& UniqueFd::operator=(UniqueFd&& o) noexcept {
    // Moving onto itself must not close the descriptor it is about to keep. Otherwise the old one
    // is closed and release leaves o at -1, so each descriptor has one owner.
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

std::int64_t real_copy(int src, int dst) {
    std::int64_t total = 0;
    bool use_range = true;
    for (;;) {
        ssize_t n = -1;
        if (use_range) {
            // Null offsets make the kernel use and advance the descriptors' own positions, just as
            // read and write do. The fallback can therefore take over midway without losing or
            // repeating bytes.
            n = ::copy_file_range(src, nullptr, dst, nullptr, 1 << 30, 0);
            if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                use_range = false;
                continue;
            }
        } else {
            char buf[1 << 16];
            n = ::read(src, buf, sizeof buf);
            if (n > 0) {
                ssize_t off = 0;
                // write may take fewer bytes than asked, so the rest of the block is sent before
                // the next read.
                while (off < n) {
                    ssize_t w = ::write(dst, buf + off, static_cast<std::size_t>(n - off));
                    if (w < 0) {
                        if (errno == EINTR) continue;
                        return -1;
                    }
                    off += w;
                }
            }
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        // Both ways of copying report the end of the source as 0.
        if (n == 0) return total;
        total += n;
    }
}

// Compares the names in the listing, because a lookup on a file system that ignores case would
// also find "Photo" when asked for "photo".
int real_exact_entry(int dir, const char* name) {
    // Opening "." gives a separate descriptor with its own read position, readable even when dir
    // is O_PATH. fdopendir takes it over, so closedir closes it later.
    int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return -1;
    }
    int found = 0;
    // readdir returns null both at the end and on failure; errno tells them apart only if it was
    // cleared before.
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, name) == 0) {
            found = 1;
            break;
        }
    }
    const int err = errno;
    ::closedir(d);
    if (!found && err) return -1;
    return found;
}

std::mutex g_ops_mu;
FsOps g_ops = real_fs_ops();

long sys_openat2(int dir, const char* name, std::uint64_t flags, std::uint64_t resolve) {
    // Zeroed because openat2 rejects a mode when no file is being created. The call returns -1 and
    // sets errno like the libc wrappers.
    open_how how{};
    how.flags = flags;
    how.resolve = resolve;
    return ::syscall(SYS_openat2, dir, name, &how, sizeof how);
}

}  // namespace

FsOps real_fs_ops() {
    FsOps o;
    o.write = [](int fd, const void* buf, std::size_t n) { return ::write(fd, buf, n); };
    o.fsync = [](int fd) { return ::fsync(fd); };
    o.rename = [](int od, const char* on, int nd, const char* nn, unsigned flags) {
        // Without flags this is a plain rename, which replaces an existing target.
        return flags ? ::renameat2(od, on, nd, nn, flags) : ::renameat(od, on, nd, nn);
    };
    o.unlink = [](int d, const char* n, int flags) { return ::unlinkat(d, n, flags); };
    o.copy = real_copy;
    o.exact_entry = real_exact_entry;
    return o;
}

const FsOps& fs_ops() { return g_ops; }

FsOpsOverride::FsOpsOverride(FsOps ops) {
    std::lock_guard<std::mutex> l(g_ops_mu);
    FsOps real = real_fs_ops();
    // Members left empty get the real call, so an override need name only what it changes.
    if (!ops.write) ops.write = real.write;
    if (!ops.fsync) ops.fsync = real.fsync;
    if (!ops.rename) ops.rename = real.rename;
    if (!ops.unlink) ops.unlink = real.unlink;
    if (!ops.copy) ops.copy = real.copy;
    if (!ops.exact_entry) ops.exact_entry = real.exact_entry;
    g_ops = std::move(ops);
}

FsOpsOverride::~FsOpsOverride() {
    std::lock_guard<std::mutex> l(g_ops_mu);
    // Puts back the real calls, not whatever was installed before, so an inner override also ends
    // an outer one.
    g_ops = real_fs_ops();
}

// Mount points are allowed here, unlike in open_child_dir, since the chosen folder may itself lie
// on another file system.
FsResult<UniqueFd> open_dir_path(const std::filesystem::path& p) {
    if (!p.is_absolute()) return FsError::os(EINVAL);
    long fd = sys_openat2(AT_FDCWD, p.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC,
                          RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS);
    if (fd < 0 && errno == ENOSYS) {
        // Older kernels: walk it ourselves (mount points are fine here).
        UniqueFd cur(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!cur.valid()) return FsError::os(errno);
        for (const auto& part : p.relative_path()) {
            const std::string name = part.string();
            if (name.empty() || name == ".") continue;
            int next = ::openat(cur.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (next < 0) {
                // Opening a link this way does not say plainly that it was a link. The second look
                // reports ELOOP for it, as openat2 does, and keeps the first error for anything
                // else.
                const int err = errno;
                struct stat st {};
                if (::fstatat(cur.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                    return FsError::os(ELOOP);
                return FsError::os(err);
            }
            cur = UniqueFd(next);
        }
        return cur;
    }
    if (fd < 0) return FsError::os(errno);
    return UniqueFd(static_cast<int>(fd));
}

StepResult open_child_dir(int dir, const std::string& name) {
    // Besides links, this refuses leaving dir through ".." or an absolute name, and crossing into
    // another mount.
    long fd = sys_openat2(dir, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC,
                          RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV);
    if (fd < 0 && errno == ENOSYS) {
        fd = ::openat(dir, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            struct stat a {}, b {};
            // The fallback recognises a mount point by its device number differing from the
            // parent's.
            if (::fstat(dir, &a) == 0 && ::fstat(static_cast<int>(fd), &b) == 0 && a.st_dev != b.st_dev) {
                ::close(static_cast<int>(fd));
                return {Step::link, {}, 0};
            }
        }
    }
    if (fd >= 0) return {Step::ok, UniqueFd(static_cast<int>(fd)), 0};
    const int err = errno;
    // Crossing a mount or leaving dir gives EXDEV, and callers treat both like a link.
    if (err == EXDEV) return {Step::link, {}, 0};
    struct stat st {};
    // The error from the open alone does not separate a link from a plain file, so the entry is
    // looked at without following it.
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        const int e2 = errno;
        if (e2 == ENOENT) return {Step::missing, {}, 0};
        if (e2 == ENOTDIR) return {Step::not_dir, {}, 0};
        return {Step::error, {}, e2};
    }
    if (S_ISLNK(st.st_mode)) return {Step::link, {}, 0};
    if (!S_ISDIR(st.st_mode)) return {Step::not_dir, {}, 0};
    // It is a folder after all, so the error from the open is the real reason, for example missing
    // permission.
    return {Step::error, {}, err};
}

FsResult<UniqueFd> open_parent(const Place& p, bool create, mode_t dir_mode) {
    // Works on a duplicate, so replacing cur at each step never closes the base that p still owns.
    // With no dirs the duplicate itself is the answer.
    UniqueFd cur(::fcntl(p.base.get(), F_DUPFD_CLOEXEC, 0));
    if (!cur.valid()) return FsError::os(errno);
    for (const auto& name : p.dirs) {
        StepResult s = open_child_dir(cur.get(), name);
        if (s.kind == Step::missing && create) {
            // Another process may create the folder first. EEXIST is accepted and the second open
            // decides whether the entry is usable.
            if (::mkdirat(cur.get(), name.c_str(), dir_mode) != 0 && errno != EEXIST) return FsError::os(errno);
            s = open_child_dir(cur.get(), name);
        }
        switch (s.kind) {
            case Step::ok: cur = std::move(s.fd); break;
            case Step::link: return FsError::of("link");
            case Step::missing: return FsError::os(ENOENT);
            // When creating, a file standing where a folder is needed counts as already existing;
            // when only looking, it is a path that cannot be followed.
            case Step::not_dir: return FsError::os(create ? EEXIST : ENOTDIR);
            case Step::error: return FsError::os(s.err);
        }
    }
    return cur;
}

// An O_PATH descriptor cannot be listed or synced. Reopening "." through it reaches the same
// folder even if that has been renamed since.
FsResult<UniqueFd> readable_dir(int dir) {
    int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FsError::os(errno);
    return UniqueFd(fd);
}

FsResult<EntryStat> stat_entry(int dir, const std::string& name) {
    struct stat st {};
    EntryStat out;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // A missing entry is a successful answer with exists false, so callers check both the
        // result and exists.
        if (errno == ENOENT) return out;
        return FsError::os(errno);
    }
    out.exists = true;
    out.is_dir = S_ISDIR(st.st_mode);
    out.is_link = S_ISLNK(st.st_mode);
    out.is_reg = S_ISREG(st.st_mode);
    out.size = st.st_size;
    out.dev = st.st_dev;
    out.ino = st.st_ino;
    return out;
}

namespace {

// Empties a folder depth first and leaves its own removal to the caller, who also keeps dirfd.
// Below 256 levels it stops, which bounds the recursion and the open descriptors.
void remove_contents(int dirfd, int depth) {
    if (depth > 256) return;
    int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    struct stat self {};
    if (::fstat(::dirfd(d), &self) != 0) {
        ::closedir(d);
        return;
    }
    // Names are collected before anything is deleted, since removing entries during readdir can
    // change what the listing still returns.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
        names.emplace_back(e->d_name);
    }
    for (const auto& name : names) {
        struct stat st {};
        if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (st.st_dev != self.st_dev) continue;  // never descend into a mount
            // O_NOFOLLOW makes this fail if the folder was swapped for a link after the look
            // above. Removing a folder that still has content fails too, and it simply stays.
            int sub = ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (sub >= 0) {
                remove_contents(sub, depth + 1);
                ::close(sub);
            }
            ::unlinkat(::dirfd(d), name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(::dirfd(d), name.c_str(), 0);
        }
    }
    ::closedir(d);
}

}  // namespace

void remove_tree(int dir, const std::string& name) {
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    // A link or a file under this name is left alone; only a real folder is removed.
    if (!S_ISDIR(st.st_mode)) return;
    int sub = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) return;
    remove_contents(sub, 0);
    ::close(sub);
    ::unlinkat(dir, name.c_str(), AT_REMOVEDIR);
}

}  // namespace tl::cloud

namespace tl::cloud {
int rename_noreplace(int olddir, const char* oldname, int newdir, const char* newname) {
    int r = fs_ops().rename(olddir, oldname, newdir, newname, RENAME_NOREPLACE);
    // EINVAL is taken to mean that the file system does not support the flag. Any other error goes
    // to the caller with errno intact.
    if (r == 0 || errno != EINVAL) return r;
    struct stat st {};
    if (::fstatat(newdir, newname, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // Set by hand so that callers see the same error as from the flagged rename.
        errno = EEXIST;
        return -1;
    }
    return fs_ops().rename(olddir, oldname, newdir, newname, 0);
}
}  // namespace tl::cloud
