/*
 * Lists real temporary folders with list_cloud_tree and checks which entries appear, what they
 * carry, in which order, and when the whole listing fails. A fake attribute source marks names as
 * offline, so no cloud drive is needed. Results are sorted before most comparisons, because the
 * order in which a folder is read isn't fixed. Limits and unreadable folders make the listing fail
 * as a whole instead of giving a shortened list.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "cloud/tree.hpp"
#include "cloud_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::FakeAttrs;
using cloudtest::TempDir;
using cloudtest::write_file;
namespace fs = std::filesystem;

// Sorts by bytes, so names starting with a dot come first and capitals before small letters.
std::vector<std::string> paths_of(const std::vector<CloudEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.path);
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a pointer into the list, valid as long as the list isn't changed, or null when the path
// isn't listed.
const CloudEntry* find(const std::vector<CloudEntry>& v, const std::string& p) {
    for (const auto& e : v)
        if (e.path == p) return &e;
    return nullptr;
}

TEST(CloudTree, EmptyRootAndMissingRoot) {
    TempDir root;
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    EXPECT_EQ(write_entries_json(*got), "[]");
    // A root that is missing, or is a file, is a failure, while an empty folder is a success with
    // no entries.
    EXPECT_FALSE(list_cloud_tree(root / "missing", attrs));
    write_file(root / "file", "x");
    EXPECT_FALSE(list_cloud_tree(root / "file", attrs));
}

TEST(CloudTree, WhatIsListedAndWhatIsHidden) {
    TempDir root, outside;
    write_file(root / "a.pdf", "12345");
    write_file(root / ".tallora/owner.json", "{}");
    write_file(root / "docs/.tallora/x", "hidden");
    write_file(root / "docs/b.txt", "b");
    // System files are hidden whatever their case. "Icon" is hidden only with the carriage return
    // at its end; the plain name below is listed.
    write_file(root / "Thumbs.DB", "");
    write_file(root / "docs/DESKTOP.INI", "");
    write_file(root / "Icon\r", "");
    write_file(root / "Icon", "");
    write_file(root / ".tl-1-0.tmp", "");
    write_file(root / ".hidden", "");
    write_file(root / "docs/aux.pdf", "");  // fails the name rule
    write_file(root / "bad\xff.txt", "");   // not Unicode
    fs::create_directories(outside / "elsewhere");
    write_file(outside / "elsewhere/secret.txt", "s");
    // Links are left out whether they lead outside, back inside or to a file, so nothing is listed
    // twice or from elsewhere.
    fs::create_directory_symlink(outside / "elsewhere", root / "link-out");
    fs::create_directory_symlink(root / "docs", root / "link-in");
    fs::create_symlink(root / "a.pdf", root / "file-link.pdf");
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    EXPECT_EQ(paths_of(*got), (std::vector<std::string>{".tallora", ".tallora/owner.json", "Icon", "a.pdf", "docs",
                                                        "docs/b.txt"}));
}

TEST(CloudTree, DotTalloraOnlyAsRootFolder) {
    TempDir root;
    // The exception for ".tallora" holds for a folder in the root; a file of that name is hidden
    // like other dot names.
    write_file(root / ".tallora", "a file, not the side folder");
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->empty());
}

TEST(CloudTree, ICloudPlaceholders) {
    TempDir root;
    // The leading dot and the ".icloud" ending are cut off, which leaves "report.pdf". The result
    // must then pass the name rule: ".con.icloud" gives the reserved "con", "..x.icloud" gives
    // ".x", and ".icloud" leaves nothing. When the real file is there too, as with both.pdf, it
    // alone is listed.
    write_file(root / ".report.pdf.icloud", "");
    write_file(root / "docs/.both.pdf.icloud", "");
    write_file(root / "docs/both.pdf", "real");
    write_file(root / ".con.icloud", "");
    write_file(root / "..x.icloud", "");
    write_file(root / ".icloud", "");
    fs::create_directories(root / ".folder.icloud");
    write_file(root / ".tallora/.side.json.icloud", "");
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    EXPECT_EQ(paths_of(*got), (std::vector<std::string>{".tallora", "docs", "docs/both.pdf", "report.pdf"}));
    const CloudEntry* p = find(*got, "report.pdf");
    ASSERT_TRUE(p);
    // A placeholder says nothing about the real file, so -1 stands for an unknown size and the
    // time is left empty.
    EXPECT_EQ(p->size, -1);
    EXPECT_FALSE(p->mtime);
    EXPECT_TRUE(p->cloud_only);
    EXPECT_FALSE(find(*got, "docs/both.pdf")->cloud_only);
}

TEST(CloudTree, OfflineAttributeMarksFilesOnly) {
    TempDir root;
    write_file(root / "away.pdf", "123");
    fs::create_directories(root / "away-dir");
    FakeAttrs attrs;
    attrs.offline = {"away.pdf", "away-dir"};
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    EXPECT_TRUE(find(*got, "away.pdf")->cloud_only);
    // Unlike a placeholder, an offline file keeps its real size.
    EXPECT_EQ(find(*got, "away.pdf")->size, 3);
    EXPECT_FALSE(find(*got, "away-dir")->cloud_only);
}

TEST(CloudTree, JsonMembersOrderFloatsAndTimes) {
    TempDir root;
    write_file(root / "a.bin", std::string(12345, 'x'));
    fs::create_directories(root / "d");
    write_file(root / "old.txt", "o");
    // utimensat takes the access time first and the modification time second. 1700000000 s and
    // 123456789 ns become 1700000000123 ms, with the rest cut off.
    const timespec t_new[2] = {{1700000000, 123456789}, {1700000000, 123456789}};
    // One day before 1970: a negative time is left out of the JSON instead of being written.
    const timespec t_old[2] = {{-86400, 0}, {-86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "a.bin").c_str(), t_new, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "d").c_str(), t_new, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "old.txt").c_str(), t_old, 0), 0);
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    std::sort(got->begin(), got->end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    // Sizes and times are written as floating-point numbers with ".0", and a folder has size 0.0.
    // "cloudOnly" appears only when it is true, as in the placeholder below.
    EXPECT_EQ(write_entries_json(*got),
              R"([{"path":"a.bin","dir":false,"size":12345.0,"mtime":1700000000123.0},)"
              R"({"path":"d","dir":true,"size":0.0,"mtime":1700000000123.0},)"
              R"({"path":"old.txt","dir":false,"size":1.0}])");
    std::vector<CloudEntry> ph = {{"p.pdf", false, -1, std::nullopt, true}};
    EXPECT_EQ(write_entries_json(ph), R"([{"path":"p.pdf","dir":false,"size":-1.0,"cloudOnly":true}])");
}

TEST(CloudTree, FolderEntriesComeBeforeTheirSubtrees) {
    TempDir root;
    write_file(root / "a/x/deep.txt", "");
    write_file(root / "a/f.txt", "");
    write_file(root / "b/g.txt", "");
    write_file(root / "top.txt", "");
    FakeAttrs attrs;
    auto got = list_cloud_tree(root.path(), attrs);
    ASSERT_TRUE(got);
    auto pos = [&](const std::string& p) {
        for (std::size_t i = 0; i < got->size(); ++i)
            if ((*got)[i].path == p) return i;
        // The largest size_t sorts after every real position.
        return std::size_t(-1);
    };
    // The root's own entries first; then each subtree whole.
    for (const char* top : {"a", "b", "top.txt"})
        for (const char* inner : {"a/f.txt", "a/x", "a/x/deep.txt", "b/g.txt"}) EXPECT_LT(pos(top), pos(inner));
    EXPECT_LT(pos("a/x"), pos("a/x/deep.txt"));
    const bool a_first = pos("a/f.txt") < pos("b/g.txt");
    if (a_first) {
        // Which of the two folders is read first is left open, but once "a" has begun, its deeper
        // levels must be finished before "b" starts.
        EXPECT_LT(pos("a/x/deep.txt"), pos("b/g.txt"));
    } else {
        EXPECT_GT(pos("a/f.txt"), pos("b/g.txt"));
    }
}

TEST(CloudTree, DefaultLimits) {
    EXPECT_EQ(TreeLimits{}.max_depth, 64);
    EXPECT_EQ(TreeLimits{}.max_entries, 500000u);
}

TEST(CloudTree, DepthLimit) {
    TempDir root;
    fs::path p = root.path();
    // Builds 64 nested folders, matching the default max_depth.
    for (int i = 0; i < 64; ++i) p /= "d";
    fs::create_directories(p);
    FakeAttrs attrs;
    EXPECT_TRUE(list_cloud_tree(root.path(), attrs));  // 64 levels down
    fs::create_directories(p / "d");
    EXPECT_FALSE(list_cloud_tree(root.path(), attrs));  // 65 levels down
}

TEST(CloudTree, EntryLimitCountsPlaceholdersButTheyDoNotTriggerIt) {
    TempDir root;
    for (int i = 0; i < 5; ++i) write_file(root / ("f" + std::to_string(i)), "");
    FakeAttrs attrs;
    // Five entries fit a limit of 5 and fail with 4, so the count may reach the limit but not pass
    // it.
    EXPECT_TRUE(list_cloud_tree(root.path(), attrs, TreeLimits{64, 5}));
    EXPECT_FALSE(list_cloud_tree(root.path(), attrs, TreeLimits{64, 4}));

    TempDir ph;
    for (int i = 0; i < 3; ++i) write_file(ph / (".p" + std::to_string(i) + ".icloud"), "");
    EXPECT_TRUE(list_cloud_tree(ph.path(), attrs, TreeLimits{64, 2}));  // only placeholders: never aborts
    write_file(ph / "sub/real.txt", "");  // walked after the placeholders, whatever the order
    // By the time real.txt is reached, three placeholders and "sub" have been counted. A real
    // entry checks the count, and it is past 2.
    EXPECT_FALSE(list_cloud_tree(ph.path(), attrs, TreeLimits{64, 2}));
}

TEST(CloudTree, UnreadableFolderAbortsTheListing) {
    TempDir root;
    write_file(root / "locked/x.txt", "");
    ::chmod((root / "locked").c_str(), 0);
    FakeAttrs attrs;
    if (::geteuid() == 0) {
        // Root reads anything; drop to nobody in a child to see the abort.
        ::chmod(root.path().c_str(), 0755);
        // The root folder was opened to others just before, so the child can enter it and fails at
        // "locked" alone.
        pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves through _exit, so it doesn't run the parent's test teardown. Its
            // code is 77 if it couldn't change user, 0 if the listing failed as wanted and 1 if it
            // succeeded.
            if (::setuid(65534) != 0) ::_exit(77);
            ::_exit(list_cloud_tree(root.path(), attrs) ? 1 : 0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::chmod((root / "locked").c_str(), 0755);
        if (WEXITSTATUS(status) == 77) GTEST_SKIP();
        EXPECT_EQ(WEXITSTATUS(status), 0);
        return;
    }
    // Any other user is stopped by the mode 0 directly, so no child process is needed.
    EXPECT_FALSE(list_cloud_tree(root.path(), attrs));
    ::chmod((root / "locked").c_str(), 0755);
}

}  // namespace
