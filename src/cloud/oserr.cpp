/*
 * Turns errno values into message text and sorts them into the groups callers branch on.
 */
#include "cloud/oserr.hpp"

#include <cerrno>
#include <cstring>

namespace tl::cloud {

std::string os_error_text(int err) {
    const char* desc = strerrordesc_np(err);
    std::string s = desc ? desc : "Unknown error";
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
        s.pop_back();
    s += " (os error " + std::to_string(err) + ")";
    return s;
}

// ENOTDIR counts as well: nothing can exist below a file. Word errors have code 0 and match none
// of these tests.
bool is_not_found(const FsError& e) { return e.code == ENOENT || e.code == ENOTDIR; }
bool is_already_exists(const FsError& e) { return e.code == EEXIST; }
bool is_cross_volume(const FsError& e) { return e.code == EXDEV; }
bool is_full(const FsError& e) { return e.code == ENOSPC || e.code == EDQUOT; }

}  // namespace tl::cloud
