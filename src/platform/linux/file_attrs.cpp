#include "platform/linux/file_attrs.hpp"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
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
    {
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
    }
    return false;
}

}  // namespace tl::platform
