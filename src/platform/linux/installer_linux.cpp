#include "platform/linux/installer_linux.hpp"

#include <spawn.h>
#include <string.h>
#include <sys/types.h>

extern char** environ;

namespace tl {

Result<void> LinuxInstaller::start(const std::vector<std::string>& argv) {
    if (command_.empty() || command_[0].empty()) return fail("installer not available");
    // The program is named by an absolute path so the search path cannot pick another.
    if (command_[0][0] != '/') return fail("installer not available: the installer path is not absolute");
    std::vector<std::string> args = command_;
    if (argv.size() > 1) args.insert(args.end(), argv.begin() + 1, argv.end());
    std::vector<char*> cargs;
    cargs.reserve(args.size() + 1);
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session, so it keeps running when this process ends.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0].c_str(), nullptr, &attr, cargs.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) return fail(std::string("failed to start the installer: ") + strerrordesc_np(rc));
    return {};
}

}  // namespace tl
