#pragma once
// Linux has no cloud-placeholder attribute; a user extended attribute plays
// its part, so a sync client (or a test) can mark a file whose bytes are not
// on this computer.
#include <atomic>
#include <mutex>
#include <unordered_set>

#include "lib/platform.hpp"

namespace tl::platform {

inline constexpr const char* kCloudOnlyXattr = "user.tallora.cloud-only";

class XattrFileAttrs : public FileAttrs {
public:
    // True when the regular file dirfd/name carries kCloudOnlyXattr (a link
    // is never followed). One system call per file, none on a file system
    // that has answered that it keeps no user attributes.
    bool cloud_only(int dirfd, const std::string& name, unsigned long dev) override;

private:
    int probe(int dirfd, const std::string& name);  // 0: present, else the errno

    std::atomic<bool> no_getxattrat_{false};
    std::mutex mu_;
    std::unordered_set<unsigned long> bare_devices_;
};

}  // namespace tl::platform
