#pragma once
// Starts a release installer on Linux. There is no system installer of the
// Windows kind, so a configured program is run with the installer's
// arguments as an argument vector (never through a shell).
#include <string>
#include <vector>

#include "lib/platform.hpp"

namespace tl {

class LinuxInstaller : public Installer {
public:
    // command: absolute program path and leading arguments; empty: no installer.
    explicit LinuxInstaller(std::vector<std::string> command = {}) : command_(std::move(command)) {}
    // argv[0] names the Windows installer program and is replaced by the
    // configured command; the remaining arguments follow it unchanged.
    Result<void> start(const std::vector<std::string>& argv) override;

private:
    std::vector<std::string> command_;
};

}  // namespace tl
