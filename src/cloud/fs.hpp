#pragma once
// Descriptor-based file-system primitives. Every path below a chosen folder is
// walked one component at a time from an open directory, refusing links and
// mount points, so nothing swapped in between a check and its use can lead
// outside that folder.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cloud/oserr.hpp"

namespace tl::cloud {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& o) noexcept : fd_(o.release()) {}
    UniqueFd& operator=(UniqueFd&& o) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() {
        int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_ = -1;
};

// The calls whose failures tests must be able to provoke. Defaults are the
// real system calls; tests swap them with FsOpsOverride.
struct FsOps {
    std::function<ssize_t(int fd, const void* buf, std::size_t n)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int olddir, const char* oldname, int newdir, const char* newname, unsigned flags)> rename;
    std::function<int(int dir, const char* name, int flags)> unlink;
    // Copies src to dst from their starts; the number of bytes or -1 (errno set).
    std::function<std::int64_t(int src, int dst)> copy;
    // Whether the folder holds an entry spelled exactly so (1, 0, -1 on error).
    std::function<int(int dir, const char* name)> exact_entry;
};

FsOps real_fs_ops();
const FsOps& fs_ops();

class FsOpsOverride {
public:
    explicit FsOpsOverride(FsOps ops);
    ~FsOpsOverride();
    FsOpsOverride(const FsOpsOverride&) = delete;
    FsOpsOverride& operator=(const FsOpsOverride&) = delete;
};

// A file or folder below an open directory: base / dirs... / leaf.
struct Place {
    UniqueFd base;                    // O_PATH directory
    std::vector<std::string> dirs;    // folders below base (may not exist yet)
    std::string leaf;                 // empty: base itself
    std::filesystem::path abs;        // the same place as an absolute path
};

// Opens a folder by absolute path without following any link on the way.
FsResult<UniqueFd> open_dir_path(const std::filesystem::path& p);

enum class Step { ok, missing, not_dir, link, error };
struct StepResult {
    Step kind;
    UniqueFd fd;  // for ok
    int err = 0;  // for error
};
// Opens one child folder of dir: a link or a mount point is Step::link.
StepResult open_child_dir(int dir, const std::string& name);

// Walks to the folder holding p.leaf, creating missing folders with dir_mode
// when create is set. A link on the way fails with "link".
FsResult<UniqueFd> open_parent(const Place& p, bool create, mode_t dir_mode = 0777);

// A readable descriptor of the same folder (for fsync and listing).
FsResult<UniqueFd> readable_dir(int dir);

struct EntryStat {
    bool exists = false;
    bool is_dir = false;
    bool is_link = false;
    bool is_reg = false;
    std::int64_t size = 0;
    dev_t dev = 0;
    ino_t ino = 0;
};
// Attributes of dir/name without following a link.
FsResult<EntryStat> stat_entry(int dir, const std::string& name);

// Removes dir/name and everything below it without following links; errors ignored.
void remove_tree(int dir, const std::string& name);

}  // namespace tl::cloud

namespace tl::cloud {
// Renames without ever replacing an existing entry (EEXIST when one is
// there). Falls back to check-then-rename on file systems without support.
int rename_noreplace(int olddir, const char* oldname, int newdir, const char* newname);
}  // namespace tl::cloud
