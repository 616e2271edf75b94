#pragma once
// Linux has no cloud-placeholder attribute; a user extended attribute plays
// its part, so a sync client (or a test) can mark a file whose bytes are not
// on this computer.
#include <array>
#include <atomic>
#include <mutex>
#include <vector>
#include <unordered_set>

#include "lib/platform.hpp"

namespace tl::platform {

inline constexpr const char* kCloudOnlyXattr = "user.tallora.cloud-only";

class XattrFileAttrs : public FileAttrs {
public:
    // settled_seconds: how old a file's change time must be before its answer is remembered.
    explicit XattrFileAttrs(long long settled_seconds = 2) : settled_seconds_(settled_seconds) {}

    // True when the regular file dirfd/name carries kCloudOnlyXattr (a link
    // is never followed). One system call per file, none on a file system
    // that has answered that it keeps no user attributes.
    bool cloud_only(int dirfd, const std::string& name, unsigned long dev) override;
    // Setting or removing an attribute moves the file's change time, so an
    // answer holds while it stays. Files changed in the last seconds are asked
    // again (a change within one clock tick would not show in the time).
    bool cloud_only_seen(int dirfd, const std::string& name, const FileIdentity& id) override;
    bool safe_in_parallel() const override { return true; }

private:
    int probe(int dirfd, const std::string& name);  // 0: present, else the errno

    // What each file answered, in open-addressed tables: no allocation per
    // file. Split by file so threads listing at once seldom wait for each other.
    struct Seen {
        unsigned long long ino = 0;
        unsigned long dev = 0;
        long long ctime_sec = 0;
        int ctime_nsec = 0;
        bool used = false;
        bool cloud_only = false;
    };
    struct alignas(64) Shard {
        std::mutex mu;
        std::vector<Seen> seen;
        std::size_t count = 0;
        Seen* slot(std::size_t hash, unsigned long dev, unsigned long long ino);  // under mu; has room
        void grow();
    };
    static constexpr std::size_t kShards = 64;
    const long long settled_seconds_;
    std::array<Shard, kShards> shards_;
    std::atomic<std::size_t> seen_total_{0};

    std::atomic<bool> no_getxattrat_{false};
    std::atomic<bool> any_bare_{false};  // spares the lock while no device is known to be bare
    std::mutex mu_;
    std::unordered_set<unsigned long> bare_devices_;
};

}  // namespace tl::platform
