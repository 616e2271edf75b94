/*
 * Checks the Linux cloud-folder code against real files and real child processes. Each test builds
 * its own temporary directory, which is removed when the test ends. The attribute tests set or
 * clear an extended attribute, then compare what XattrFileAttrs reports, directly or through
 * list_cloud_tree, and skip themselves if the first setxattr fails. The picker tests write small
 * shell scripts, run them through ChildFolderPicker and compare the captured output and the
 * failure flag.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <fstream>

#include "cloud/tree.hpp"
#include "platform/linux/file_attrs.hpp"
#include "platform/linux/folder_picker.hpp"

namespace {

namespace fs = std::filesystem;

struct Tmp {
    fs::path path;
    Tmp() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string rather
        // than a literal.
        std::string t = "/tmp/tl-plat-XXXXXX";
        path = ::mkdtemp(t.data());
    }
    ~Tmp() {
        // The error_code overload keeps a failed cleanup from throwing out of the destructor.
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
    // Counts the expected entries met, so a listing that drops one fails instead of passing with
    // its checks unrun.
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

// Lists the whole tree afresh and returns the flag for one path. A failed listing or an absent
// path records a test failure as well as returning false, so a step that expects false cannot pass
// by accident.
bool listed_cloud_only(const fs::path& root, tl::platform::XattrFileAttrs& attrs, const std::string& path) {
    auto entries = tl::cloud::list_cloud_tree(root, attrs);
    EXPECT_TRUE(entries);
    if (!entries) return false;
    for (const auto& e : *entries)
        if (e.path == path) return e.cloud_only;
    ADD_FAILURE() << path << " not listed";
    return false;
}

// A program lists its folder again and again; a remembered answer must never
// outlive a change of the mark, nor a file replaced under the same name.
TEST(XattrFileAttrs, RememberedAnswersFollowEveryChange) {
    Tmp t;
    const fs::path f = t.path / "doc.pdf";
    std::ofstream(f) << "x";
    if (::setxattr(f.c_str(), tl::platform::kCloudOnlyXattr, "1", 1, 0) != 0)
        GTEST_SKIP() << "no user extended attributes on this file system";
    ::removexattr(f.c_str(), tl::platform::kCloudOnlyXattr);
    tl::platform::XattrFileAttrs attrs(-1);  // remembers every answer at once
    // Each step changes the file a clock tick after the listing saw it.
    const auto tick = [] { ::usleep(20'000); };
    // The steps run in order on the same file and build on each other: "mark removed" needs the
    // mark set two steps earlier. The cloud_only field is the answer expected after the change.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool cloud_only;
    };
    const std::vector<Step> steps = {
        {"unmarked", [] {}, false},
        {"marked", [&] { ::setxattr(f.c_str(), tl::platform::kCloudOnlyXattr, "1", 1, 0); }, true},
        {"listed again, unchanged", [] {}, true},
        {"mark removed", [&] { ::removexattr(f.c_str(), tl::platform::kCloudOnlyXattr); }, false},
        {"replaced by a marked file of the same name",
         [&] {
             // Marking the new file before the rename means doc.pdf changes in one step to a
             // different, already marked file.
             const fs::path n = t.path / "new.pdf";
             std::ofstream(n) << "y";
             ::setxattr(n.c_str(), tl::platform::kCloudOnlyXattr, "1", 1, 0);
             fs::rename(n, f);
         },
         true},
        {"replaced by an unmarked file of the same name",
         [&] {
             const fs::path n = t.path / "new.pdf";
             // Still one byte long, like "x" and "y", so the file size cannot reveal the
             // replacement.
             std::ofstream(n) << "z";
             fs::rename(n, f);
         },
         false},
    };
    for (const auto& s : steps) {
        // The pause comes before the change so that its timestamps can differ from those the
        // previous listing saw; file times advance in coarse ticks.
        tick();
        s.change();
        EXPECT_EQ(listed_cloud_only(t.path, attrs, "doc.pdf"), s.cloud_only) << s.what;
    }
}

fs::path script(const Tmp& t, const std::string& body) {
    const fs::path p = t.path / "picker.sh";
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before anyone runs it.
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
    // The 300000 bytes exceed the usual 65536-byte Linux pipe buffer, so a child writing to an
    // undrained pipe would hang here.
    tl::platform::ChildFolderPicker picker(prog);
    auto out = picker.run("/home/u/My Drive");
    EXPECT_FALSE(out.failed_to_run);
    EXPECT_EQ(out.stdout_text, "picked:/home/u/My Drive\n");
    // An empty start folder must also displace the inherited "stale value".
    out = picker.run("");
    EXPECT_EQ(out.stdout_text, "picked:\n");
    ::unsetenv("TL_START");
}

TEST(ChildFolderPicker, CancelAndUnrunnablePrograms) {
    Tmp t;
    tl::platform::ChildFolderPicker cancel(script(t, "exit 3\n"));
    auto out = cancel.run("/x");
    EXPECT_FALSE(out.failed_to_run);  // the exit code is not looked at
    // A cancelled pick therefore shows as empty output with failed_to_run false, distinct from a
    // program that could not start.
    EXPECT_EQ(out.stdout_text, "");

    EXPECT_TRUE(tl::platform::ChildFolderPicker(t.path / "missing").run("/x").failed_to_run);
    // A bare name is never looked up on the search path.
    EXPECT_TRUE(tl::platform::ChildFolderPicker("sh").run("/x").failed_to_run);
    // Compares just the file name, as the directory depends on where the test binary sits.
    EXPECT_EQ(tl::platform::picker_beside_executable().filename(), "tallora-pick-folder");
}

}  // namespace
