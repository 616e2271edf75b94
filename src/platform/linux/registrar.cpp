/*
 * Makes this program the user's handler for its link schemes by writing a desktop entry and then
 * naming that entry in mimeapps.list. Both files go through write_file_replacing, so a reader
 * finds either the old text or the new one. The registrar remembers the schemes that went through,
 * because each call rewrites the whole entry.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "lib/links.hpp"
#include "linux_platform.hpp"

namespace tl {

namespace fs = std::filesystem;

namespace {

// strerrordesc_np gives null for a number it does not know. ENOENT reads "No such file or
// directory (os error 2)".
std::string os_text(int e) {
    const char* d = strerrordesc_np(e);
    return std::string(d ? d : "unknown error") + " (os error " + std::to_string(e) + ")";
}

}  // namespace

// The temporary file sits beside the target because rename cannot cross file systems: for /a/list
// and process 42 it is /a/.list.42.tmp.
Result<void> write_file_replacing(const fs::path& path, const std::string& content) {
    fs::path tmp = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    int fd = -1;
    // O_EXCL refuses a leftover file; the first pass removes it and the second creates a new one.
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) ::unlink(tmp.c_str());  // left by an earlier crash
        else if (fd < 0) break;
    }
    if (fd < 0) return fail("cannot write " + path.string() + ": " + os_text(errno));
    std::size_t done = 0;
    int e = 0;
    // write may take only part of the data, so the loop goes on from done.
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            e = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename, or a power loss could leave the new name on an
    // incomplete file. The first error is the one kept, and any error skips the rename.
    if (!e && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && !e) e = errno;
    if (!e && ::rename(tmp.c_str(), path.c_str()) != 0) e = errno;
    if (e) {
        ::unlink(tmp.c_str());
        return fail("cannot write " + path.string() + ": " + os_text(e));
    }
    return {};
}

std::string desktop_id_for(const std::string& identifier) { return identifier + ".desktop"; }

Result<fs::path> current_executable() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fail("cannot find the program path: " + ec.message());
    return p;
}

DesktopSchemeRegistrar::DesktopSchemeRegistrar(std::string app_name, std::string desktop_id, fs::path exe,
                                               fs::path data_home, fs::path config_home)
    : app_name_(std::move(app_name)),
      desktop_id_(std::move(desktop_id)),
      exe_(std::move(exe)),
      data_home_(std::move(data_home)),
      config_home_(std::move(config_home)) {}

Result<void> DesktopSchemeRegistrar::register_scheme(const std::string& scheme) {
    // Works on a copy: after "a", registering "b" writes an entry with both, and a failure leaves
    // schemes_ as it was.
    std::vector<std::string> schemes = schemes_;
    schemes.push_back(scheme);
    auto entry = desktop_entry_text(app_name_, exe_.string(), schemes);
    if (!entry) return fail(entry.error());

    std::error_code ec;
    fs::path apps = data_home_ / "applications";
    fs::create_directories(apps, ec);
    if (ec) return fail("cannot create " + apps.string() + ": " + ec.message());
    if (auto r = write_file_replacing(apps / desktop_id_, *entry); !r) return r;

    fs::create_directories(config_home_, ec);
    if (ec) return fail("cannot create " + config_home_.string() + ": " + ec.message());
    fs::path list = config_home_ / "mimeapps.list";
    // A list kept elsewhere and linked here stays where it is.
    if (fs::is_symlink(list, ec)) {
        // Renaming onto the link's own path would replace the link with a plain file, so the real
        // path is used.
        fs::path real = fs::canonical(list, ec);
        if (!ec) list = real;
    }
    std::string existing;
    if (fs::is_regular_file(list, ec)) {
        if (fs::file_size(list, ec) > (1u << 20)) return fail(list.string() + " is too large to update");
        std::ifstream in(list, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        if (!in && !in.eof()) return fail("cannot read " + list.string());
        existing = ss.str();
    }
    if (auto r = write_file_replacing(list, mimeapps_with_default(existing, scheme, desktop_id_)); !r)
        return r;
    schemes_ = std::move(schemes);
    return {};
}

}  // namespace tl
