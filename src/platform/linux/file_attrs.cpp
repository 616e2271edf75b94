#include "platform/linux/file_attrs.hpp"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace tl::platform {

namespace {

#ifdef SYS_getxattrat
constexpr long kGetxattrat = SYS_getxattrat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kGetxattrat = 464;  // the same number on every architecture that has it
#else
constexpr long kGetxattrat = -1;
#endif

constexpr std::size_t kMaxSeen = 250'000;

struct XattrArgs {
    unsigned long long value = 0;
    unsigned int size = 0;
    unsigned int flags = 0;
};

}  // namespace

int XattrFileAttrs::probe(int dirfd, const std::string& name) {
    if (kGetxattrat >= 0 && !no_getxattrat_.load(std::memory_order_relaxed)) {
        XattrArgs args;
        // Relative to the folder, never following a link: one call, no path walk.
        long r = ::syscall(kGetxattrat, dirfd, name.c_str(), AT_SYMLINK_NOFOLLOW, kCloudOnlyXattr, &args, sizeof args);
        if (r >= 0) return 0;
        if (errno != ENOSYS) return errno;
        no_getxattrat_.store(true, std::memory_order_relaxed);
    }
    // Older kernels: the folder's descriptor as a path, the link again not followed.
    std::string path = "/proc/self/fd/";
    path += std::to_string(dirfd);
    path += '/';
    path += name;
    return ::lgetxattr(path.c_str(), kCloudOnlyXattr, nullptr, 0) >= 0 ? 0 : errno;
}

bool XattrFileAttrs::cloud_only(int dirfd, const std::string& name, unsigned long dev) {
    if (any_bare_.load(std::memory_order_acquire)) {
        std::lock_guard lock(mu_);
        if (bare_devices_.count(dev)) return false;
    }
    // The caller has seen a regular file; reading an attribute reads no bytes,
    // so no provider fetches them.
    const int err = probe(dirfd, name);
    if (err == 0) return true;
    if (err == ENOTSUP) {
        std::lock_guard lock(mu_);
        bare_devices_.insert(dev);
        any_bare_.store(true, std::memory_order_release);
    }
    return false;
}

namespace {

std::size_t seen_hash(unsigned long dev, unsigned long long ino) {
    return static_cast<std::size_t>((ino * 0x9E3779B97F4A7C15ull) ^ dev);
}

}  // namespace

XattrFileAttrs::Seen* XattrFileAttrs::Shard::slot(std::size_t hash, unsigned long dev, unsigned long long ino) {
    const std::size_t mask = seen.size() - 1;
    std::size_t i = hash & mask;
    while (seen[i].used && (seen[i].ino != ino || seen[i].dev != dev)) i = (i + 1) & mask;
    return &seen[i];
}

void XattrFileAttrs::Shard::grow() {
    std::vector<Seen> old = std::move(seen);
    seen.assign(old.empty() ? 256 : old.size() * 2, Seen{});
    for (const Seen& e : old)
        if (e.used) *slot(seen_hash(e.dev, e.ino), e.dev, e.ino) = e;
}

bool XattrFileAttrs::cloud_only_seen(int dirfd, const std::string& name, const FileIdentity& id) {
    const std::size_t hash = seen_hash(id.dev, id.ino);
    // The high bits pick the table, the low bits the place in it.
    Shard& shard = shards_[hash >> 58];
    static_assert(kShards == 64);
    {
        std::lock_guard lock(shard.mu);
        if (!shard.seen.empty()) {
            const Seen* s = shard.slot(hash, id.dev, id.ino);
            if (s->used && s->ctime_sec == id.ctime_sec && s->ctime_nsec == id.ctime_nsec) return s->cloud_only;
        }
    }
    const bool answer = cloud_only(dirfd, name, id.dev);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // A change time this far back cannot be shared with a change still to come.
    if (id.ctime_sec + settled_seconds_ < static_cast<long long>(now.tv_sec)) {
        std::lock_guard lock(shard.mu);
        Seen* s = shard.seen.empty() ? nullptr : shard.slot(hash, id.dev, id.ino);
        if (!s || !s->used) {
            // A bound on memory over all tables: when it is reached, this
            // table starts again and its files are asked on the next pass.
            if (seen_total_.load(std::memory_order_relaxed) >= kMaxSeen) {
                seen_total_.fetch_sub(shard.count, std::memory_order_relaxed);
                shard.seen.clear();
                shard.count = 0;
            }
            if ((shard.count + 1) * 2 > shard.seen.size()) shard.grow();
            s = shard.slot(hash, id.dev, id.ino);
            ++shard.count;
            seen_total_.fetch_add(1, std::memory_order_relaxed);
        }
        *s = Seen{id.ino, id.dev, id.ctime_sec, static_cast<int>(id.ctime_nsec), true, answer};
    }
    return answer;
}

}  // namespace tl::platform
