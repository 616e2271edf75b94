#include "platform/linux/file_attrs.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <string>

namespace tl::platform {

bool XattrFileAttrs::cloud_only(int dirfd, const std::string& name) {
    // O_PATH opens nothing for reading, so no provider would fetch the bytes.
    int fd = ::openat(dirfd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool result = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string proc = "/proc/self/fd/" + std::to_string(fd);
        result = ::getxattr(proc.c_str(), kCloudOnlyXattr, nullptr, 0) >= 0;
    }
    ::close(fd);
    return result;
}

}  // namespace tl::platform
