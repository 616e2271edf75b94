// A listing walked on several threads must be the one-thread listing exactly:
// the same entries in the same order, and the same aborts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "cloud/tree.hpp"
#include "cloud_fixture.hpp"
#include "platform/linux/file_attrs.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::TempDir;
using cloudtest::write_file;
namespace fs = std::filesystem;
using tl::platform::kCloudOnlyXattr;
using tl::platform::XattrFileAttrs;

// One line per entry, so that a difference names the first entry that differs.
std::string dump(const std::optional<std::vector<CloudEntry>>& got) {
    if (!got) return "null";
    std::string out;
    for (const auto& e : *got) out += write_entries_json({e}) + "\n";
    return out;
}

std::string first_difference(const std::string& a, const std::string& b) {
    if (a == b) return "";
    std::size_t i = 0, line = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        if (a[i++] == '\n') line = i;
    return "entry at character " + std::to_string(line) + ": " + a.substr(line, 120) + " | " + b.substr(line, 120);
}

std::string listed(const fs::path& root, TreeLimits limits, int threads) {
    limits.threads = threads;
    XattrFileAttrs attrs(-1);
    return dump(list_cloud_tree(root, attrs, limits));
}

// Folders of folders of files (over a thousand entries: a small folder is
// listed on one thread), with marked files, placeholders, links and hidden
// names spread through it, so that every kind of entry lands in parts walked
// by different threads.
bool make_nested(const fs::path& root) {
    for (int a = 0; a < 24; ++a) {
        for (int b = 0; b < 4; ++b) {
            const fs::path d = root / ("f " + std::to_string(a)) / ("s " + std::to_string(b));
            for (int c = 0; c < 10; ++c) {
                const fs::path f = d / ("doc " + std::to_string(c) + ".pdf");
                write_file(f, std::string(static_cast<std::size_t>(a + b + c), 'x'));
                if ((a + b + c) % 7 == 0 && ::setxattr(f.c_str(), kCloudOnlyXattr, "1", 1, 0) != 0) return false;
            }
            write_file(d / (".gone " + std::to_string(b) + ".pdf.icloud"), "");
            write_file(d / ".doc 0.pdf.icloud", "");  // its file is here: not listed
            write_file(d / ".hidden", "");
        }
        fs::create_directory_symlink(root / "f 0", root / ("f " + std::to_string(a)) / "link");
    }
    write_file(root / "f 3/a/b/c/d/leaf.txt", "leaf");  // five folders down
    write_file(root / "top.txt", "t");
    return true;
}

TEST(CloudTreeThreads, SameListingAndSameAborts) {
    TempDir root;
    if (!make_nested(root.path())) GTEST_SKIP() << "no user extended attributes on this file system";
    const std::string whole = listed(root.path(), {}, 1);
    ASSERT_NE(whole, "null");
    ASSERT_NE(whole.find("\"cloudOnly\":true}"), std::string::npos);
    // Real entries and placeholders, to put the entry bound on either side of both.
    XattrFileAttrs attrs;
    const auto all = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(all);
    std::size_t placeholders = 0;
    for (const auto& e : *all) placeholders += e.size < 0 ? 1 : 0;
    const std::size_t total = all->size(), real = total - placeholders;
    ASSERT_GT(placeholders, 0u);
    // Both sides of the bounds abort, or not, as they should.
    EXPECT_EQ(listed(root.path(), {64, real - 1}, 1), "null");
    EXPECT_NE(listed(root.path(), {64, total}, 1), "null");
    EXPECT_EQ(listed(root.path(), {4}, 1), "null");
    EXPECT_NE(listed(root.path(), {5}, 1), "null");

    struct Case {
        const char* what;
        TreeLimits limits;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"the whole tree", {}, [] {}},
        {"one real entry over the bound", {64, real - 1}, [] {}},
        {"the bound at the real entries", {64, real}, [] {}},
        {"the bound between real entries and all", {64, real + placeholders / 2}, [] {}},
        {"the bound one under all entries", {64, total - 1}, [] {}},
        {"a branch too deep", {4}, [] {}},
        {"the deep branch at the depth bound", {5}, [] {}},
        {"a folder that is now a file", {}, [&] {
             fs::remove_all(root / "f 11/s 2");
             write_file(root / "f 11/s 2", "");
         }},
    };
    for (const auto& c : cases) {
        c.change();
        const std::string one = listed(root.path(), c.limits, 1);
        // Threads take different shares on every run; each run must agree.
        for (int run = 0; run < 8; ++run)
            ASSERT_EQ(first_difference(listed(root.path(), c.limits, 4), one), "") << c.what;
    }
}

// One reader of attributes serves listings running at once; the answers it
// remembers from one are the answers the other gets.
TEST(CloudTreeThreads, ListingsAtOnceShareRememberedAnswers) {
    TempDir root;
    if (!make_nested(root.path())) GTEST_SKIP() << "no user extended attributes on this file system";
    const std::string expected = listed(root.path(), {}, 1);
    XattrFileAttrs shared(-1);
    std::string got[3];
    for (int round = 0; round < 3; ++round) {
        std::thread other([&] { got[1] = dump(list_cloud_tree(root.path(), shared)); });
        got[0] = dump(list_cloud_tree(root.path(), shared));
        other.join();
        EXPECT_EQ(first_difference(got[0], expected), "") << round;
        EXPECT_EQ(first_difference(got[1], expected), "") << round;
    }
}

// Folders the user may not read abort the listing, on one thread or several.
TEST(CloudTreeThreads, UnreadableFoldersAbortAlike) {
    TempDir root;
    if (!make_nested(root.path())) GTEST_SKIP() << "no user extended attributes on this file system";
    ::chmod(root.path().c_str(), 0755);
    struct Case {
        const char* folder;
        mode_t mode;
    };
    const Case cases[] = {{"f 20/s 2", 0}, {"f 5", 0}, {"f 9/s 1", 0644}};  // no entry / names without status
    for (const auto& c : cases) {
        ::chmod((root / c.folder).c_str(), c.mode);
        if (::geteuid() != 0) {
            EXPECT_EQ(listed(root.path(), {}, 1), "null") << c.folder;
            for (int run = 0; run < 4; ++run) EXPECT_EQ(listed(root.path(), {}, 4), "null") << c.folder;
        } else {
            // Root reads anything; a child as nobody sees the abort.
            const pid_t pid = ::fork();
            if (pid == 0) {
                if (::setuid(65534) != 0) ::_exit(77);
                bool all_null = listed(root.path(), {}, 1) == "null";
                for (int run = 0; run < 4; ++run) all_null = all_null && listed(root.path(), {}, 4) == "null";
                ::_exit(all_null ? 0 : 1);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (WEXITSTATUS(status) == 77) {
                ::chmod((root / c.folder).c_str(), 0755);
                GTEST_SKIP();
            }
            EXPECT_EQ(WEXITSTATUS(status), 0) << c.folder;
        }
        ::chmod((root / c.folder).c_str(), 0755);
    }
}

// A file system that keeps no user attributes lists its files, none of them cloud-only.
TEST(CloudTreeThreads, FileSystemWithoutUserAttributes) {
    const fs::path dir = "/proc/sys/fs/inotify";
    if (!fs::is_directory(dir)) GTEST_SKIP();
    for (int threads : {1, 4}) {
        TreeLimits limits;
        limits.threads = threads;
        XattrFileAttrs attrs;
        for (int pass = 0; pass < 2; ++pass) {
            auto got = list_cloud_tree(dir, attrs, limits);
            ASSERT_TRUE(got);
            ASSERT_FALSE(got->empty());
            for (const auto& e : *got) EXPECT_FALSE(e.cloud_only) << e.path;
        }
    }
}

}  // namespace
