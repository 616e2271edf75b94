/*
 * Checks the text rules for relative paths, file names and header values in tables, then how a
 * path is resolved below a root on disk. The disk tests use real links, a mount point and a file
 * standing where a folder is expected. The last test runs a second thread that keeps swapping a
 * folder for a link while cloud_write works through it, so it covers what happens between a check
 * and the write that follows.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "cloud/files.hpp"
#include "cloud/paths.hpp"
#include "cloud/text.hpp"
#include "cloud_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::TempDir;

// Repeats the whole string, so a character of several bytes is never split; n of 0 gives an empty
// string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(CloudPaths, RelativePathGrammar) {
    struct Case {
        const char* text;
        bool valid;
        bool side;
    };
    // A part starting with a dot is refused, except exactly ".tallora" in first place:
    // ".Tallora/x" and "docs/.tallora/x" both fail. ".tallora" on its own is a valid path but not
    // a side folder path, since that needs something below it. The empty text is valid and stands
    // for the root itself.
    const Case cases[] = {
        {"", true, false},
        {"a", true, false},
        {"docs/a.pdf", true, false},
        {".tallora/owner.json", true, true},
        {".tallora", true, false},
        {".tallora/x/y", true, true},
        {"/a", false, false},
        {"a/", false, false},
        {"a//b", false, false},
        {"./a", false, false},
        {"a/../b", false, false},
        {"..", false, false},
        {"docs/.tallora/x", false, false},
        {".hidden/x", false, false},
        {"a/.b", false, false},
        {".Tallora/x", false, false},
        {"a\\b", false, false},
        {"con/x", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_relative_path(c.text).has_value(), c.valid) << c.text;
        EXPECT_EQ(is_side_folder_path(c.text), c.side) << c.text;
    }
    EXPECT_EQ(*split_relative_path("Invoices/2026/a.pdf"), (std::vector<std::string>{"Invoices", "2026", "a.pdf"}));
}

TEST(CloudPaths, NameRule) {
    const std::string alef = "\xD7\x90";
    struct Case {
        std::string name;
        bool valid;
    };
    // The length limit counts characters, not bytes: 255 alefs take 510 bytes and pass, 256 fail.
    // The string with a NUL is built with an explicit length of 3, because a plain literal would
    // end at the NUL and test just "a".
    const Case cases[] = {
        {"report.pdf", true},
        {"", false},
        {".", false},
        {"..", false},
        {"a:b", false},
        {"a*b", false},
        {"a?b", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"a|b", false},
        {"a\"b", false},
        {"a<b", false},
        {"a>b", false},
        {"ends.", false},
        {"ends ", false},
        {repeat(alef, 255), true},
        {repeat(alef, 256), false},
        {repeat("a", 255), true},
        {std::string("a\0b", 3), false},
        {"\xC3\x28", false},  // not UTF-8
        {"aux.pdf", false},
        {"ünïcødé €.txt", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_valid_file_name(c.name), c.valid) << c.name;
}

TEST(CloudPaths, ReservedDeviceNames) {
    struct Case {
        std::string name;
        bool reserved;
    };
    // The part before the dot decides, without regard to case and after dropping blanks at its
    // end, including the wide space U+3000. One digit after com or lpt is reserved, with 0 among
    // them, but "com10" and "com12" are ordinary names.
    const Case cases[] = {
        {"aux.pdf", true},   {"COM1", true},       {"conout$.txt", true}, {"con .x", true},
        {"CON.txt", true},   {"nul .pdf", true},   {"Lpt5", true},        {"com0", true},
        {"lpt0", true},      {"conin$", true},     {"prn", true},         {"nul\xE3\x80\x80.pdf", true},
        {"com", false},      {"lpt", false},       {"comx", false},       {"com12", false},
        {"auxiliary.pdf", false}, {"console", false}, {"con1", false},   {"com10", false},
        {"xcon", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_reserved_device_name(c.name), c.reserved) << c.name;
}

TEST(CloudPaths, HeaderDecoding) {
    struct Case {
        std::string raw;
        std::optional<std::string> want;
    };
    // A plus sign stays a plus sign, unlike in form data. A tab passes but a newline doesn't, and
    // bytes from 0x80 up must arrive escaped. The decoded bytes must form UTF-8, so "%C3%28" is
    // refused although both escapes are well formed.
    const Case cases[] = {
        {"Invoices%2F2026%2Fa.pdf", "Invoices/2026/a.pdf"},
        {"%E2%82%AC.pdf", "\xE2\x82\xAC.pdf"},
        {"%e2%82%ac.pdf", "\xE2\x82\xAC.pdf"},
        {"a+b", "a+b"},
        {"tab\there", "tab\there"},
        {"", ""},
        {"%4", std::nullopt},
        {"a%", std::nullopt},
        {"%zz", std::nullopt},
        {"%4g", std::nullopt},
        {"raw\x80", std::nullopt},
        {"new\nline", std::nullopt},
        {"%C3%28", std::nullopt},
        {"%00", std::string("\0", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(decode_header_value(c.raw), c.want) << c.raw;

    tl::Request req;
    req.headers = {{"x-path", "a%2Fb"}};
    // The lookup in a request applies the same decoding; an absent header gives no value rather
    // than an empty text.
    EXPECT_EQ(request_header_text(req, "x-path"), std::optional<std::string>("a/b"));
    EXPECT_EQ(request_header_text(req, "x-new"), std::nullopt);
}

TEST(CloudPaths, DecodedNulNeverCutsAName) {
    // A %00 in a header reaches the name rule whole and is refused there.
    auto name = decode_header_value("a%00b.pdf");
    ASSERT_TRUE(name);
    // One byte for "a", one for the NUL and five for "b.pdf" make 7; a string cut at the NUL would
    // have size 1.
    EXPECT_EQ(name->size(), 7u);
    EXPECT_FALSE(is_valid_file_name(*name));
}

TEST(CloudPaths, NoRootUntilChosen) {
    Cloud c;
    auto r = cloud_root_path(c);
    // Has to stop the test on success, because the next line reads the error of the result.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text(), "no root");
    c.set_root("/tmp");
    ASSERT_TRUE(cloud_root_path(c));
    EXPECT_EQ(*cloud_root_path(c), std::filesystem::path("/tmp"));
}

TEST(CloudPaths, OsErrorText) {
    EXPECT_EQ(os_error_text(ENOENT), "No such file or directory (os error 2)");
    EXPECT_EQ(os_error_text(ENOSPC), "No space left on device (os error 28)");
    EXPECT_EQ(FsError::of("exists").text(), "exists");
    EXPECT_TRUE(is_full(FsError::os(ENOSPC)));
    // An exhausted quota counts as a full disk, just like ENOSPC.
    EXPECT_TRUE(is_full(FsError::os(EDQUOT)));
    EXPECT_FALSE(is_full(FsError::os(EIO)));
    // ENOTDIR means that a file stands where a folder was expected, so nothing can exist at the
    // path. An error made from a fixed text, as on the next line, isn't taken for a missing file.
    EXPECT_TRUE(is_not_found(FsError::os(ENOTDIR)));
    EXPECT_FALSE(is_not_found(FsError::of("no root")));
}

TEST(CloudPaths, ResolveRefusesLinksAndStopsAtFirstMissing) {
    TempDir root, outside;
    std::filesystem::create_directories(root / "docs/sub");
    std::filesystem::create_directories(outside / "target");
    std::filesystem::create_directory_symlink(outside / "target", root / "docs/link");
    std::filesystem::create_directory_symlink(root / "docs/sub", root / "inner");
    cloudtest::write_file(root / "docs/file.txt", "x");
    std::filesystem::create_symlink(root / "docs/file.txt", root / "docs/file-link");

    struct Case {
        const char* rel;
        const char* error;  // nullptr: resolves
    };
    const Case cases[] = {
        {"", nullptr},
        {"docs/sub", nullptr},
        {"docs/link/x.pdf", "link"},  // a link to elsewhere
        {"docs/link", "link"},
        {"inner/x", "link"},         // even a link that stays inside
        {"docs/file-link", "link"},
        {"missing/a/b/c.pdf", nullptr},
        {"docs/file.txt/x", nullptr},  // a file where a folder would be stops the checks
        {"a/../b", "bad path"},
    };
    for (const auto& c : cases) {
        auto r = resolve_in_root(root.path(), c.rel);
        if (c.error) {
            ASSERT_FALSE(r) << c.rel;
            EXPECT_EQ(r.error().text(), c.error) << c.rel;
        } else {
            ASSERT_TRUE(r) << c.rel << ": " << r.error().text();
            // The empty path is compared with the bare root, because appending "" to a
            // std::filesystem::path adds a trailing slash and the two would compare as different.
            EXPECT_EQ(r->abs, c.rel[0] ? root.path() / c.rel : root.path()) << c.rel;
        }
    }
}

TEST(CloudPaths, RootWithTrailingSlashResolvesAlike) {
    TempDir root;
    auto r = resolve_in_root(root.path().string() + "/", "a/b.pdf");
    // Neither "a" nor "b.pdf" exists, which is no error: resolving gives the path where they would
    // be.
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(r->abs, root / "a/b.pdf");
}

TEST(CloudPaths, MountPointBelowRootCountsAsLink) {
    // /proc under a root of "/" is another file system.
    auto r = resolve_in_root("/", "proc/self");
    ASSERT_FALSE(r);
    // A mount point gives the same text as a symbolic link, so callers handle both with one
    // refusal. The test relies on /proc being mounted.
    EXPECT_EQ(r.error().text(), "link");
}

// A folder on the way is swapped for a link to elsewhere as fast as possible
// while writes go through it; no write may ever land outside the root.
TEST(CloudPaths, SwappingAFolderForALinkNeverLeadsOutside) {
    TempDir root, outside;
    std::filesystem::create_directory(root / "a");
    std::filesystem::create_directory_symlink(outside.path(), root / "b");
    // Either side can end the race: the swapper after 10000 exchanges, the writer after 20000
    // rounds.
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string a = (root / "a").string(), b = (root / "b").string();
        // RENAME_EXCHANGE swaps both names in one step, so "a" exists at every moment, as the
        // folder or as the link. Two plain renames would leave gaps in which the writer finds
        // nothing there.
        for (int i = 0; i < 10000 && !stop; ++i) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
        stop = true;
    });
    const std::vector<std::uint8_t> body = cloudtest::bytes_of("payload");
    int writes = 0;
    // The results are dropped on purpose, since a write may succeed or be refused depending on
    // what "a" is at that moment. What counts is where the data lands.
    while (!stop && writes < 20000) {
        (void)cloud_write(root.path(), "a/x.txt", false, body);
        (void)cloud_write(root.path(), "a/deeper/y.txt", true, body);
        ++writes;
    }
    stop = true;
    // The thread uses locals by reference, and a std::thread destroyed while still joinable ends
    // the program, so it has to be joined first.
    swapper.join();
    // Without a single write the check below would hold for the wrong reason.
    EXPECT_GT(writes, 0);
    EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

}  // namespace
