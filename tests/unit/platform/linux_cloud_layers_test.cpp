#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cloud/tree.hpp"
#include "platform/linux/file_attrs.hpp"
#include "platform/linux/folder_picker.hpp"

namespace {

namespace fs = std::filesystem;

struct Tmp {
    fs::path path;
    Tmp() {
        std::string t = "/tmp/tl-plat-XXXXXX";
        path = ::mkdtemp(t.data());
    }
    ~Tmp() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(XattrFileAttrs, MarkedRegularFilesOnly) {
    Tmp t;
    std::ofstream(t.path / "away.pdf") << "x";
    std::ofstream(t.path / "here.pdf") << "x";
    fs::create_directory(t.path / "dir");
    fs::create_symlink(t.path / "away.pdf", t.path / "link.pdf");
    if (::setxattr((t.path / "away.pdf").c_str(), tl::platform::kCloudOnlyXattr, "1", 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system";
    ::setxattr((t.path / "dir").c_str(), tl::platform::kCloudOnlyXattr, "1", 1, 0);
    int dirfd = ::open(t.path.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dirfd, 0);
    struct stat st {};
    ASSERT_EQ(::fstat(dirfd, &st), 0);
    const auto dev = static_cast<unsigned long>(st.st_dev);
    tl::platform::XattrFileAttrs attrs;
    EXPECT_TRUE(attrs.cloud_only(dirfd, "away.pdf", dev));
    EXPECT_FALSE(attrs.cloud_only(dirfd, "here.pdf", dev));
    EXPECT_FALSE(attrs.cloud_only(dirfd, "link.pdf", dev));  // never followed
    EXPECT_FALSE(attrs.cloud_only(dirfd, "missing.pdf", dev));
    ::close(dirfd);

    // Through the listing: a marked folder stays a folder, the marked file is offline.
    auto entries = tl::cloud::list_cloud_tree(t.path, attrs);
    ASSERT_TRUE(entries);
    int seen = 0;
    for (const auto& e : *entries) {
        if (e.path == "dir") {
            EXPECT_TRUE(e.dir && !e.cloud_only);
            ++seen;
        } else if (e.path == "away.pdf") {
            EXPECT_TRUE(!e.dir && e.cloud_only);
            ++seen;
        } else if (e.path == "here.pdf") {
            EXPECT_TRUE(!e.dir && !e.cloud_only);
            ++seen;
        }
    }
    EXPECT_EQ(seen, 3);
}

fs::path script(const Tmp& t, const std::string& body) {
    const fs::path p = t.path / "picker.sh";
    std::ofstream(p) << "#!/bin/sh\n" << body;
    ::chmod(p.c_str(), 0755);
    return p;
}

TEST(ChildFolderPicker, PassesStartFolderAndCollectsOutput) {
    Tmp t;
    ::setenv("TL_START", "stale value", 1);
    // Reads standard input (which must be at its end at once) and floods
    // standard error, which must not block the answer.
    const fs::path prog = script(t,
        "cat\n"
        "head -c 300000 /dev/zero >&2\n"
        "printf '%s\\n' \"picked:$TL_START\"\n");
    tl::platform::ChildFolderPicker picker(prog);
    auto out = picker.run("/home/u/My Drive");
    EXPECT_FALSE(out.failed_to_run);
    EXPECT_EQ(out.stdout_text, "picked:/home/u/My Drive\n");
    out = picker.run("");
    EXPECT_EQ(out.stdout_text, "picked:\n");
    ::unsetenv("TL_START");
}

TEST(ChildFolderPicker, CancelAndUnrunnablePrograms) {
    Tmp t;
    tl::platform::ChildFolderPicker cancel(script(t, "exit 3\n"));
    auto out = cancel.run("/x");
    EXPECT_FALSE(out.failed_to_run);  // the exit code is not looked at
    EXPECT_EQ(out.stdout_text, "");

    EXPECT_TRUE(tl::platform::ChildFolderPicker(t.path / "missing").run("/x").failed_to_run);
    // A bare name is never looked up on the search path.
    EXPECT_TRUE(tl::platform::ChildFolderPicker("sh").run("/x").failed_to_run);
    EXPECT_EQ(tl::platform::picker_beside_executable().filename(), "tallora-pick-folder");
}

}  // namespace
