/*
 * Starts small programs through the Linux installer and checks which arguments reach them and
 * which error comes back when nothing can be started.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ota_support.hpp"
#include "platform/linux/installer_linux.hpp"

using namespace ota_test;

namespace {

TEST(LinuxInstaller, WithoutACommandThereIsNoInstaller) {
    tl::LinuxInstaller none;
    auto r = none.start({"msiexec.exe", "/i", "p.msi"});
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "installer not available");
    // A command without an absolute path is refused too, although sh would be found through PATH.
    tl::LinuxInstaller relative({"sh"});
    EXPECT_FALSE(relative.start({"msiexec.exe"}).ok());
}

TEST(LinuxInstaller, RunsTheCommandWithTheArgumentsAsTheyAre) {
    TempDir d;
    const auto out = d.path / "argv.txt";
    const auto script = d.path / "record.sh";
    // The script writes to a temporary name and then moves it, so the wait below cannot read a
    // half-written list.
    write_file(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\"; mv \"$0.tmp\" '" +
                           out.string() + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    tl::LinuxInstaller inst({script.string(), "--from-tallora"});
    // Blanks, quotes and shell syntax reach the program untouched.
    auto r = inst.start({"C:\\Windows\\System32\\msiexec.exe", "/i", "/tmp/a b/package.msi",
                         "LAUNCHAPPARGS=\"x \"\"y\"\"\"", "$(touch /tmp/never); `id`"});
    ASSERT_TRUE(r.ok()) << r.error();
    // The program may still be running when start() returns, so this polls for up to five seconds.
    for (int i = 0; i < 100 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The configured argument comes first, and the caller's program name, msiexec.exe, is left
    // out.
    EXPECT_EQ(read_file(out),
              "--from-tallora\n/i\n/tmp/a b/package.msi\nLAUNCHAPPARGS=\"x \"\"y\"\"\"\n$(touch /tmp/never); `id`\n");
}

TEST(LinuxInstaller, AMissingProgramIsAnError) {
    tl::LinuxInstaller inst({"/nonexistent/installer"});
    auto r = inst.start({"msiexec.exe"});
    ASSERT_FALSE(r.ok());
    // rfind with position 0 tests for a prefix; the text after it is not compared.
    EXPECT_EQ(r.error().rfind("failed to start the installer: ", 0), 0u) << r.error();
}

}  // namespace
