#pragma once
// Files are never visible half-written: bytes go to a temporary beside the
// target, are flushed, and are renamed over it.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "cloud/fs.hpp"

namespace tl::cloud {

// ".tl-<pid>-<n>.tmp" with n from one process-wide counter starting at 0.
std::string temp_file_name();

struct WriteModes {
    mode_t file = 0666;  // before the umask
    mode_t dir = 0777;
};

// Creates a fresh temporary in dir (never following or reusing an existing
// name), writes and flushes all bytes. Answers its name; on failure nothing
// is left behind.
FsResult<std::string> write_temp(int dir, std::span<const std::uint8_t> bytes, mode_t mode = 0666);

// Flushes a folder's entries to the disk; best effort.
void flush_dir(int dir);

// Missing folders are created; a folder or link at the target is "not a file".
FsStatus atomic_write(const Place& target, std::span<const std::uint8_t> bytes, WriteModes modes = {});

// The cross-volume form of a move: copy to a temporary beside the target,
// flush, check the byte count ("short copy"), rename without replacing, then
// delete the source (undoing the copy if that fails).
FsStatus copy_via_temp(const Place& source, const Place& target, std::int64_t expected_size);

}  // namespace tl::cloud
