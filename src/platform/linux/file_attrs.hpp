#pragma once
// Linux has no cloud-placeholder attribute; a user extended attribute plays
// its part, so a sync client (or a test) can mark a file whose bytes are not
// on this computer.
#include "lib/platform.hpp"

namespace tl::platform {

inline constexpr const char* kCloudOnlyXattr = "user.tallora.cloud-only";

class XattrFileAttrs : public FileAttrs {
public:
    // True when the regular file dirfd/name carries kCloudOnlyXattr (a link
    // is never followed).
    bool cloud_only(int dirfd, const std::string& name) override;
};

}  // namespace tl::platform
