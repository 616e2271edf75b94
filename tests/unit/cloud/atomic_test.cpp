/*
 * Checks that writing or moving a file in a cloud folder leaves either the whole old state or the
 * whole new one, with no temporary file behind. Each test builds throwaway folders, resolves a
 * relative path to a Place, runs the operation and then reads the disk back. Failures are forced
 * by swapping single file-system calls through FsOps, for as long as an FsOpsOverride is in scope;
 * one test fills a real small file system instead. Error texts are compared word for word, so a
 * change of wording fails here as well.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "cloud/atomic.hpp"
#include "cloud/files.hpp"
#include "cloud/paths.hpp"
#include "cloud_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::bytes_of;
using cloudtest::read_file;
using cloudtest::temp_leftovers;
using cloudtest::TempDir;
using cloudtest::write_file;
namespace fs = std::filesystem;

// Resolving is a step apart from writing, so a test can change the disk between the two.
Place place(const TempDir& root, const char* rel) {
    auto p = resolve_in_root(root.path(), rel);
    EXPECT_TRUE(p) << rel;
    return std::move(*p);
}

// Writes three times to one path: with no parent folders yet, with longer content, and with none.
TEST(AtomicWrite, CreatesMissingParentsAndReplacesWhole) {
    TempDir root;
    ASSERT_TRUE(atomic_write(place(root, "a/b/c/file.txt"), bytes_of("first")));
    EXPECT_EQ(read_file(root / "a/b/c/file.txt"), "first");
    ASSERT_TRUE(atomic_write(place(root, "a/b/c/file.txt"), bytes_of("second, longer")));
    EXPECT_EQ(read_file(root / "a/b/c/file.txt"), "second, longer");
    // Empty content is a valid write and leaves an empty file, not a missing or unchanged one.
    ASSERT_TRUE(atomic_write(place(root, "a/b/c/file.txt"), bytes_of("")));
    EXPECT_EQ(read_file(root / "a/b/c/file.txt"), "");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

TEST(AtomicWrite, FolderOrLinkAtTargetIsNotAFile) {
    TempDir root, outside;
    fs::create_directories(root / "docs/folder");
    write_file(outside / "victim.txt", "keep");
    fs::create_symlink(outside / "victim.txt", root / "docs/link.txt");

    auto p = place(root, "docs/folder");
    auto s = atomic_write(p, bytes_of("x"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "not a file");

    // A link planted after resolution is still refused at write time.
    auto late = place(root, "docs/late.txt");
    // The path was free when it was resolved, so only a check made during the write can catch this
    // link.
    fs::create_symlink(outside / "victim.txt", root / "docs/late.txt");
    s = atomic_write(late, bytes_of("x"));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "not a file");
    // The refusal alone is not enough: the file the link points to must not have been written
    // through either.
    EXPECT_EQ(read_file(outside / "victim.txt"), "keep");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

// Names have the form .tl-<pid>-<number>.tmp. The next test relies on the step of one to predict a
// name.
TEST(AtomicWrite, TemporaryNamesCountUpByOne) {
    const std::string prefix = ".tl-" + std::to_string(::getpid()) + "-";
    const std::string a = temp_file_name(), b = temp_file_name();
    ASSERT_EQ(a.rfind(prefix, 0), 0u) << a;
    ASSERT_TRUE(a.ends_with(".tmp"));
    const auto num = [&](const std::string& s) {
        // The 4 is the length of ".tmp"; what is left between prefix and ending is the number.
        return std::stoull(s.substr(prefix.size(), s.size() - prefix.size() - 4));
    };
    EXPECT_EQ(num(b), num(a) + 1);
}

TEST(AtomicWrite, PlantedLinkAtTheNextTemporaryNameIsNotFollowed) {
    TempDir root, outside;
    write_file(outside / "victim.txt", "keep");
    fs::create_directories(root / "docs");
    // The name the next write would take, predicted from the counter.
    const std::string probe = temp_file_name();
    const std::string prefix = ".tl-" + std::to_string(::getpid()) + "-";
    const auto n = std::stoull(probe.substr(prefix.size(), probe.size() - prefix.size() - 4));
    // The probe used up number n, so the next write starts at n + 1. With n = 7, links wait at 8,
    // 9 and 10, which also covers a write that tries again with the next number.
    for (int k = 1; k <= 3; ++k)
        fs::create_symlink(outside / "victim.txt", root / ("docs/" + prefix + std::to_string(n + k) + ".tmp"));
    // The write has to succeed in spite of the links, not merely refuse to follow them.
    ASSERT_TRUE(atomic_write(place(root, "docs/a.txt"), bytes_of("new")));
    EXPECT_EQ(read_file(root / "docs/a.txt"), "new");
    EXPECT_EQ(read_file(outside / "victim.txt"), "keep");
}

// Each failing step leaves the old file whole and no temporary behind.
TEST(AtomicWrite, FailuresLeaveOldFileAndNoTemporary) {
    // One replaced call, with the error text its errno must turn into.
    struct Case {
        const char* what;
        FsOps ops;
        const char* text;
    };
    FsOps full, flush, rename;
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    int writes = 0;
    FsOps half;
    // The first call really writes half of what it is asked, 13 bytes if given all 26, and the
    // next one fails. So there is a partly filled temporary to clear away.
    half.write = [&writes](int fd, const void* b, std::size_t n) -> ssize_t {
        if (writes++ == 0) return ::write(fd, b, n / 2);
        errno = EDQUOT;
        return -1;
    };
    flush.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    rename.rename = [](int, const char*, int, const char*, unsigned) {
        errno = EACCES;
        return -1;
    };
    const Case cases[] = {
        {"disk full", full, "No space left on device (os error 28)"},
        {"quota after a partial write", half, "Disk quota exceeded (os error 122)"},
        {"flush", flush, "Input/output error (os error 5)"},
        {"rename", rename, "Permission denied (os error 13)"},
    };
    for (const auto& c : cases) {
        TempDir root;
        write_file(root / "docs/a.txt", "old content");
        // The lambda counts through a reference to this variable, so it starts again at 0 for each
        // case.
        writes = 0;
        auto p = place(root, "docs/a.txt");
        FsStatus s = fs_ok();
        {
            // The inner block ends the override before the checks, which then run with the real
            // calls.
            FsOpsOverride o(c.ops);
            s = atomic_write(p, bytes_of("new content that is longer"));
        }
        ASSERT_FALSE(s) << c.what;
        EXPECT_EQ(s.error().text(), c.text) << c.what;
        EXPECT_EQ(read_file(root / "docs/a.txt"), "old content") << c.what;
        EXPECT_TRUE(temp_leftovers(root.path()).empty()) << c.what;
    }
}

// Goes one level up: a full disk must come out of cloud_write as its own answer, for a file that
// exists and for one that does not.
TEST(AtomicWrite, FullDiskAnswersFullThroughCloudWrite) {
    TempDir root;
    write_file(root / "a.bin", "old");
    FsOps full;
    full.write = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    FsOpsOverride o(full);
    EXPECT_EQ(cloud_write(root.path(), "a.bin", false, bytes_of("new")), WriteAnswer::full);
    EXPECT_EQ(cloud_write(root.path(), "b.bin", true, bytes_of("new")), WriteAnswer::full);
    EXPECT_EQ(read_file(root / "a.bin"), "old");
    // A failed first write must not leave an empty or partial file under the final name.
    EXPECT_FALSE(fs::exists(root / "b.bin"));
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

// A real small file system, mounted in a private namespace of a child.
TEST(AtomicWrite, RealFullFileSystemLeavesNoTemporary) {
    TempDir mnt;
    // Mounting happens in a child so that the test program keeps its own view of the file system.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Making the mounts private keeps the tmpfs from spreading back to the parent's namespace.
        // Exit code 77 stands for "not permitted", and _exit skips the destructors, so the child
        // does not delete the folder the parent still owns.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mnt.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        write_file(mnt / "a.bin", "old");
        // 1 MiB into a file system of 64 KiB: 16 times too large, so the write must run out of
        // space.
        std::vector<std::uint8_t> big(1 << 20, 'x');
        const bool full = cloud_write(mnt.path(), "a.bin", false, big) == WriteAnswer::full;
        const bool kept = read_file(mnt / "a.bin") == "old";
        const bool clean = temp_leftovers(mnt.path()).empty();
        ::_exit(full && kept && clean ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child ended by a signal fails here and is not mistaken for a skip.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(AtomicWrite, ReaderSeesOnlyWholeOldOrNewContent) {
    TempDir root;
    // The two differ in letter and in length, so a cut, empty or mixed read equals neither.
    const std::string a(200000, 'a'), b(300000, 'b');
    // Written before the reader starts, so that it never finds the file missing.
    write_file(root / "f.txt", a);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::thread reader([&] {
        while (!stop) {
            const std::string s = read_file(root / "f.txt");
            if (s != a && s != b) ++bad;
        }
    });
    // Even turns write b and odd ones a, so every write changes the content.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(atomic_write(place(root, "f.txt"), bytes_of(i % 2 ? a : b)));
    stop = true;
    reader.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(CopyViaTemp, CopiesAcrossFileSystemsAndRemovesSource) {
    if (!fs::is_directory("/dev/shm")) GTEST_SKIP() << "no /dev/shm";
    TempDir src_root("/dev/shm"), dst_root;
    write_file(src_root / "a.pdf", "document bytes");
    fs::create_directories(dst_root / "docs");
    // 14 is the length of "document bytes", the size the copy is checked against.
    ASSERT_TRUE(copy_via_temp(place(src_root, "a.pdf"), place(dst_root, "docs/a.pdf"), 14));
    EXPECT_EQ(read_file(dst_root / "docs/a.pdf"), "document bytes");
    EXPECT_FALSE(fs::exists(src_root / "a.pdf"));
    EXPECT_TRUE(temp_leftovers(dst_root.path()).empty());
}

TEST(CopyViaTemp, ShortCopyAndFailedSourceDeletionLeaveOnlyTheSource) {
    TempDir root;
    write_file(root / "a.pdf", "document bytes");
    fs::create_directories(root / "docs");

    // The size read before the move differs from what was copied.
    auto s = copy_via_temp(place(root, "a.pdf"), place(root, "docs/a.pdf"), 999);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "short copy");
    EXPECT_FALSE(fs::exists(root / "docs/a.pdf"));

    FsOps short_copy;
    // Here the stated size is right, but the copy writes and reports only 3 of the 14 bytes.
    short_copy.copy = [](int, int dst) -> std::int64_t { return ::write(dst, "doc", 3); };
    {
        FsOpsOverride o(short_copy);
        s = copy_via_temp(place(root, "a.pdf"), place(root, "docs/a.pdf"), 14);
    }
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "short copy");

    FsOps busy;
    // The copy is whole but its source cannot be removed. The target has to go again, or the
    // document would exist twice; that cleanup must work even while this replaced call keeps
    // failing.
    busy.unlink = [](int, const char*, int) {
        errno = EBUSY;
        return -1;
    };
    {
        FsOpsOverride o(busy);
        s = copy_via_temp(place(root, "a.pdf"), place(root, "docs/a.pdf"), 14);
    }
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "Device or resource busy (os error 16)");
    EXPECT_FALSE(fs::exists(root / "docs/a.pdf"));
    EXPECT_EQ(read_file(root / "a.pdf"), "document bytes");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

TEST(CopyViaTemp, NeverReplacesAFileThatAppearedAtTheTarget) {
    TempDir root;
    write_file(root / "a.pdf", "mine");
    write_file(root / "docs/a.pdf", "someone else's");
    // 4 is the true length of "mine", so the size check cannot be what refuses the move; only the
    // existing target can.
    auto s = copy_via_temp(place(root, "a.pdf"), place(root, "docs/a.pdf"), 4);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text(), "target exists");
    EXPECT_EQ(read_file(root / "docs/a.pdf"), "someone else's");
    // A refused move keeps the source too, so neither document is lost.
    EXPECT_EQ(read_file(root / "a.pdf"), "mine");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

}  // namespace
