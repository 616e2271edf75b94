/*
 * Runs cloud_mkdir, cloud_move and cloud_trash_remove on real temporary folders, compares the text
 * of each outcome, then looks at the disk to see what changed or was left alone. Rows of a table
 * share one folder and run from top to bottom, so an earlier row can decide what a later one
 * finds. Conditions a plain temporary folder doesn't offer, such as a case-insensitive name match,
 * a second volume or a refused deletion, are acted out through FsOpsOverride, which puts lambdas
 * in place of single file operations.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "cloud/ops.hpp"
#include "handlers_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::read_file;
using cloudtest::temp_leftovers;
using cloudtest::TempDir;
using cloudtest::write_file;
namespace fs = std::filesystem;

// Folds success into the text "ok", so one table column can hold both outcomes.
std::string text_of(const FsStatus& s) { return s ? "ok" : s.error().text(); }

TEST(CloudMkdir, CreatesOrAcceptsFoldersOnly) {
    TempDir root;
    write_file(root / "file", "x");
    fs::create_directories(root / "dir");
    fs::create_directory_symlink(root / "dir", root / "link");
    struct Case {
        const char* path;
        const char* want;
    };
    // A file as the last part gives the fixed text "exists", while a file in the middle ("file/x")
    // gives the system's own text for error 17. A link is refused in both places, although it
    // leads to a folder inside the root.
    const Case cases[] = {
        {"", "ok"},       {"dir", "ok"},       {"a/b/c", "ok"}, {"file", "exists"},
        {"link", "link"}, {"link/x", "link"}, {"../x", "bad path"}, {"file/x", "File exists (os error 17)"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_of(cloud_mkdir(root.path(), c.path)), c.want) << c.path;
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
}

TEST(CloudMove, RefusalsInOrder) {
    TempDir root;
    write_file(root / ".tallora/x", "side");
    write_file(root / "docs/x", "doc");
    fs::create_directories(root / "A/B");
    struct Case {
        const char* from;
        const char* to;
        const char* want;
    };
    // The rows fix which refusal wins when several apply: "a/../b" with an empty target answers
    // "bad path", not "root", so the grammar of a path is judged before the root is refused.
    // Crossing the border of .tallora is refused in both directions. A move onto itself and a
    // missing source both count as done.
    const Case cases[] = {
        {"", "docs/x", "root"},
        {"docs/x", "", "root"},
        {"a/../b", "", "bad path"},
        {".tallora/x", "docs/y", "side"},
        {"docs/x", ".tallora/y", "side"},
        {"A", "A/B/C", "into itself"},
        {"docs/x", "docs/x", "ok"},
        {"missing", "docs/y", "ok"},
        {"missing/deeper", "docs/y", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_of(cloud_move(root.path(), c.from, c.to)), c.want) << c.from << " " << c.to;
    // The "ok" rows must have been no-ops: the source keeps its content, and no target appears for
    // a source that was missing.
    EXPECT_EQ(read_file(root / "docs/x"), "doc");
    EXPECT_FALSE(fs::exists(root / "docs/y"));
}

TEST(CloudMove, MovesFilesAndFoldersAndNeverReplaces) {
    TempDir root;
    write_file(root / "a.pdf", "a");
    write_file(root / "b.pdf", "b");
    write_file(root / "A/inner.txt", "i");
    write_file(root / ".tallora/a", "1");
    fs::create_directories(root / "empty");
    // "AB" starts with the text "A" but isn't inside it, so the into-itself check has to compare
    // whole path parts, not a text prefix.
    EXPECT_EQ(text_of(cloud_move(root.path(), "A", "AB")), "ok");
    EXPECT_EQ(read_file(root / "AB/inner.txt"), "i");
    // Neither "new" nor "new/deep" exists yet, so the move has to create the parents of the
    // target.
    EXPECT_EQ(text_of(cloud_move(root.path(), "a.pdf", "new/deep/a.pdf")), "ok");
    EXPECT_EQ(read_file(root / "new/deep/a.pdf"), "a");
    // With both ends inside .tallora the move is allowed; it is crossing the border that is
    // refused.
    EXPECT_EQ(text_of(cloud_move(root.path(), ".tallora/a", ".tallora/b")), "ok");
    EXPECT_EQ(read_file(root / ".tallora/b"), "1");
    // The target is taken by the file moved there a few steps above, so this check depends on that
    // order.
    EXPECT_EQ(text_of(cloud_move(root.path(), "b.pdf", "new/deep/a.pdf")), "target exists");
    // An empty folder at the target is not replaced either.
    EXPECT_EQ(text_of(cloud_move(root.path(), "AB", "empty")), "target exists");
    EXPECT_EQ(read_file(root / "b.pdf"), "b");
    EXPECT_EQ(read_file(root / "new/deep/a.pdf"), "a");
    EXPECT_TRUE(fs::is_directory(root / "AB"));
}

// Both names lead to the same inode and differ only in case, yet each has its own folder entry.
// Comparing inodes alone would take this for a case change and lose one of the names.
TEST(CloudMove, HardLinksAreTwoFilesNotACaseChange) {
    TempDir root;
    write_file(root / "Invoices/a.pdf", "x");
    fs::create_hard_link(root / "Invoices/a.pdf", root / "Invoices/A.pdf");
    EXPECT_EQ(text_of(cloud_move(root.path(), "Invoices/a.pdf", "Invoices/A.pdf")), "target exists");
    EXPECT_TRUE(fs::exists(root / "Invoices/a.pdf"));
    EXPECT_TRUE(fs::exists(root / "Invoices/A.pdf"));
}

// A case-insensitive folder, acted out: "A.pdf" finds the entry stored as
// "a.pdf" (a hard link stands in for the alias), and the alias goes away
// with the first rename.
struct CaseInsensitive {
    fs::path dir;
    // Makes the second rename, from the temporary name to the final one, fail with EACCES.
    bool fail_second = false;
    int renames = 0;
    // The lambdas keep a pointer to this object, so it must outlive the override that uses them,
    // and the rename count is read from this same object afterwards.
    FsOps ops() {
        FsOps o;
        // Denies that "A.pdf" is stored under exactly that spelling although a lookup finds it.
        // That difference is what tells a case-only rename from a target that is really taken.
        o.exact_entry = [this](int, const char* name) { return fs::exists(dir / name) && std::string(name) != "A.pdf"; };
        o.rename = [this](int od, const char* on, int nd, const char* nn, unsigned flags) {
            ++renames;
            // The alias has to vanish before the first real rename; otherwise "A.pdf" would still
            // be occupied when the temporary file is to take that name.
            if (renames == 1) ::unlink((dir / "A.pdf").c_str());
            // A later call, such as the rename that undoes the first one, has the count 3 and goes
            // through to the system.
            if (renames == 2 && fail_second) {
                errno = EACCES;
                return -1;
            }
            return ::renameat2(od, on, nd, nn, flags);
        };
        return o;
    }
};

TEST(CloudMove, CaseOnlyRenameGoesThroughATemporary) {
    TempDir root;
    write_file(root / "Invoices/a.pdf", "x");
    fs::create_hard_link(root / "Invoices/a.pdf", root / "Invoices/A.pdf");
    CaseInsensitive ci{root / "Invoices"};
    {
        FsOpsOverride o(ci.ops());
        EXPECT_EQ(text_of(cloud_move(root.path(), "Invoices/a.pdf", "Invoices/A.pdf")), "ok");
    }
    // One rename leads from "a.pdf" to the temporary name and one from there to "A.pdf".
    EXPECT_EQ(ci.renames, 2);
    EXPECT_FALSE(fs::exists(root / "Invoices/a.pdf"));
    EXPECT_EQ(read_file(root / "Invoices/A.pdf"), "x");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

TEST(CloudMove, FailedSecondCaseRenameIsUndone) {
    TempDir root;
    write_file(root / "Invoices/a.pdf", "x");
    fs::create_hard_link(root / "Invoices/a.pdf", root / "Invoices/A.pdf");
    CaseInsensitive ci{root / "Invoices", true};
    {
        FsOpsOverride o(ci.ops());
        // The caller sees the error of the failed second rename, not the result of putting the
        // file back.
        EXPECT_EQ(text_of(cloud_move(root.path(), "Invoices/a.pdf", "Invoices/A.pdf")),
                  "Permission denied (os error 13)");
    }
    EXPECT_EQ(read_file(root / "Invoices/a.pdf"), "x");
    EXPECT_TRUE(temp_leftovers(root.path()).empty());
}

TEST(CloudMove, CrossVolumeRenameCopiesFilesButNotFolders) {
    TempDir root;
    write_file(root / "a.pdf", "content");
    write_file(root / "dir/x", "");
    FsOps xdev;
    xdev.rename = [](int od, const char* on, int nd, const char* nn, unsigned flags) {
        // rfind with position 0 is a starts-with check. "a.pdf" fails with EXDEV as on another
        // volume, while a source name starting with ".tl-" passes, so a finished temporary copy
        // can still be renamed into place.
        if (std::string(on).rfind(".tl-", 0) != 0) {
            errno = EXDEV;
            return -1;
        }
        return ::renameat2(od, on, nd, nn, flags);
    };
    FsOpsOverride o(xdev);
    EXPECT_EQ(text_of(cloud_move(root.path(), "a.pdf", "docs/a.pdf")), "ok");
    EXPECT_EQ(read_file(root / "docs/a.pdf"), "content");
    EXPECT_FALSE(fs::exists(root / "a.pdf"));
    // A folder isn't copied across volumes: the system's error comes back and the source stays
    // whole.
    EXPECT_EQ(text_of(cloud_move(root.path(), "dir", "dir2")), "Invalid cross-device link (os error 18)");
    EXPECT_TRUE(fs::exists(root / "dir/x"));
}

TEST(CloudTrash, DeletesOnlyFilesInTrashFolders) {
    TempDir root;
    write_file(root / "Trash/a.pdf", "x");
    write_file(root / "TRASH/b.pdf", "x");
    write_file(root / "Documents/c.pdf", "x");
    write_file(root / "Trash/.hidden", "x");
    fs::create_directories(root / "Trash/folder");
    fs::create_symlink(root / "Documents/c.pdf", root / "Trash/link.pdf");
    struct Case {
        const char* dir;
        const char* name;
        const char* want;
    };
    // Case doesn't matter when the folder name is recognised, but the spelling given is the one
    // looked up on disk. The last row is an accepted trash name whose folder doesn't exist here,
    // which counts as already gone, like a missing file. Names with a leading dot or a slash are
    // refused before their kind matters.
    const Case cases[] = {
        {"Trash", "a.pdf", "ok"},
        {"trash", "b.pdf", "ok"},  // a missing file is gone already
        {"TRASH", "b.pdf", "ok"},
        {"Documents", "c.pdf", "not in trash"},
        {"Trash", ".hidden", "not in trash"},
        {"Trash", "folder", "not a file"},
        {"Trash", "link.pdf", "link"},
        {"Trash", "none.pdf", "ok"},
        {"Trash", "a/b", "not in trash"},
        {".Trash", "a.pdf", "not in trash"},
        {"Корзина", "x.pdf", "ok"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(cloud_trash_remove(root.path(), c.dir, c.name)), c.want) << c.dir << "/" << c.name;
    EXPECT_FALSE(fs::exists(root / "Trash/a.pdf"));
    EXPECT_FALSE(fs::exists(root / "TRASH/b.pdf"));
    EXPECT_TRUE(fs::exists(root / "Documents/c.pdf"));
    EXPECT_TRUE(fs::exists(root / "Trash/.hidden"));
}

TEST(CloudTrash, JapaneseSpellingsAreSeparateFolders) {
    // Built from code points: U+30B4 (composed) against U+30B3 U+3099.
    const std::string composed = "\xE3\x82\xB4\xE3\x83\x9F\xE7\xAE\xB1";
    const std::string decomposed = "\xE3\x82\xB3\xE3\x82\x99\xE3\x83\x9F\xE7\xAE\xB1";
    // Stops the test here if the list is shorter, because the next lines read indexes 6 and 7.
    ASSERT_EQ(trash_names().size(), 8u);
    EXPECT_EQ(trash_names()[6], composed);
    EXPECT_EQ(trash_names()[7], decomposed);
    TempDir root;
    write_file(root / decomposed / "a.pdf", "x");
    write_file(root / composed / "a.pdf", "x");
    EXPECT_EQ(text_of(cloud_trash_remove(root.path(), decomposed, "a.pdf")), "ok");
    EXPECT_FALSE(fs::exists(root / decomposed / "a.pdf"));
    // The two spellings look alike but differ in bytes, so they name two folders. Deleting through
    // one must not touch the file in the other.
    EXPECT_TRUE(fs::exists(root / composed / "a.pdf"));
}

TEST(CloudTrash, FailedDeletionReportsTheOsText) {
    TempDir root;
    write_file(root / "Trash/a.pdf", "x");
    FsOps busy;
    // Sets errno and returns -1 as the system call would, without deleting, so the file must still
    // be there at the end.
    busy.unlink = [](int, const char*, int) {
        errno = EPERM;
        return -1;
    };
    FsOpsOverride o(busy);
    EXPECT_EQ(text_of(cloud_trash_remove(root.path(), "Trash", "a.pdf")), "Operation not permitted (os error 1)");
    EXPECT_TRUE(fs::exists(root / "Trash/a.pdf"));
}

}  // namespace
