/*
 * Checks how bytes are staged as files for dragging and how a drag is started from a list of
 * paths. Bytes sent to drag_temp land under temp/tallora-drag in a folder named by a hash, and
 * drag_out passes paths on only when the whole list is accepted. Most tests go through the
 * handlers of the Commands fixture and then look at the real disk, while the hash, the filter and
 * the blocking wait are also called directly. A staged path comes back as quoted JSON text, so
 * tests either cut off the first and last character or put the reply unchanged into the next
 * command's arguments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "cloud/drag.hpp"
#include "handlers_fixture.hpp"

namespace {

using namespace tl::cloud;
using cloudtest::bytes_of;
using cloudtest::Commands;
using cloudtest::fail_text;
using cloudtest::ok_payload;
using cloudtest::read_file;
using cloudtest::write_file;
namespace fs = std::filesystem;

TEST(DragStaging, Fnv1aPublishedVectors) {
    EXPECT_EQ(fnv1a64({}), 0xcbf29ce484222325ULL);
    const std::string a = "a", foobar = "foobar";
    EXPECT_EQ(fnv1a64(bytes_of(a)), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64(bytes_of(foobar)), 0x85944171f73967e8ULL);
    // Bytes, 0xFF, the name, 0xFF.
    const std::string joined = std::string("abc") + '\xff' + "n.pdf" + '\xff';
    // A 64-bit value takes 16 hex digits, zero-padded on the left, and the 17th place holds the
    // closing zero.
    char want[17];
    std::snprintf(want, sizeof want, "%016llx", static_cast<unsigned long long>(fnv1a64(bytes_of(joined))));
    // The 0xFF after the content marks where the name begins: "abc" with "n.pdf" and "ab" with
    // "cn.pdf" would be the same input without it.
    EXPECT_EQ(staging_hash(bytes_of("abc"), "n.pdf"), want);
    EXPECT_EQ(staging_hash({}, "").size(), 16u);
}

using DragCommands = Commands;

TEST_F(DragCommands, StagingReusesSameBytesAndNameOnly) {
    const std::string first = ok_payload(call_raw("drag_temp", "bytes", {{"x-name", "a%20b.pdf"}}));
    // Cutting the quotes is enough to get the path back because nothing in this path needs a JSON
    // escape.
    const fs::path staged = fs::path(first.substr(1, first.size() - 2));
    EXPECT_EQ(staged, tmp / "temp/tallora-drag" / staging_hash(bytes_of("bytes"), "a b.pdf") / "a b.pdf");
    EXPECT_EQ(read_file(staged), "bytes");
    struct stat st1 {};
    ::stat(staged.c_str(), &st1);

    EXPECT_EQ(ok_payload(call_raw("drag_temp", "bytes", {{"x-name", "a%20b.pdf"}})), first);
    struct stat st2 {};
    ::stat(staged.c_str(), &st2);
    // A new file renamed over the old one would have another inode number, since both exist at the
    // moment of the rename.
    EXPECT_EQ(st1.st_ino, st2.st_ino);  // written once

    EXPECT_NE(ok_payload(call_raw("drag_temp", "bytes", {{"x-name", "other.pdf"}})), first);
    EXPECT_NE(ok_payload(call_raw("drag_temp", "BYTES", {{"x-name", "a%20b.pdf"}})), first);
}

TEST_F(DragCommands, DamagedCopyOfAnotherSizeIsRewritten) {
    const std::string p = ok_payload(call_raw("drag_temp", "good bytes", {{"x-name", "a.pdf"}}));
    const fs::path staged = fs::path(p.substr(1, p.size() - 2));
    // Three bytes now stand where ten belong, so the size alone shows the damage. The next call
    // still finds this path, because the hash comes from the bytes sent and not from those on
    // disk.
    write_file(staged, "bad");
    EXPECT_EQ(ok_payload(call_raw("drag_temp", "good bytes", {{"x-name", "a.pdf"}})), p);
    EXPECT_EQ(read_file(staged), "good bytes");
}

TEST_F(DragCommands, BadNamesAndJsonBodies) {
    // In order: a leading dot, a Windows device name with an extension, an escape that decodes to
    // a slash, no header at all, a broken escape and an empty value. They share one answer, so a
    // caller cannot tell them apart.
    const std::vector<std::vector<std::pair<std::string, std::string>>> bad = {
        {{"x-name", ".hidden.pdf"}}, {{"x-name", "con.pdf"}}, {{"x-name", "a%2Fb.pdf"}},
        {},                          {{"x-name", "%zz"}},     {{"x-name", ""}},
    };
    for (const auto& h : bad) EXPECT_EQ(fail_text(call_raw("drag_temp", "x", h)), "bad name");
    // A name inside a JSON body does not count as the header, and the refusal is about the kind of
    // body, not the name.
    EXPECT_EQ(fail_text(call("drag_temp", R"({"x-name":"a.pdf"})")), "expected bytes");
}

TEST_F(DragCommands, StagingFolderIsPrivateAndAnotherUsersIsRefused) {
    ASSERT_TRUE(call_raw("drag_temp", "x", {{"x-name", "a.pdf"}}).ok);
    struct stat st {};
    // lstat describes the entry itself, so a link to a folder would fail the S_ISDIR check below,
    // where stat would let it pass.
    ASSERT_EQ(::lstat((tmp / "temp/tallora-drag").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    const std::string staged = ok_payload(call_raw("drag_temp", "x", {{"x-name", "a.pdf"}}));
    ASSERT_EQ(::lstat(staged.substr(1, staged.size() - 2).c_str(), &st), 0);
    // The mask drops the file type bits. The staged file is 0600, while the staging folder and the
    // hash folder around it are 0700.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::lstat(fs::path(staged.substr(1, staged.size() - 2)).parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder left with loose rights is tightened.
    ::chmod((tmp / "temp/tallora-drag").c_str(), 0777);
    // Staging another file is what triggers the repair from 0777 back to 0700; the chmod alone
    // changes nothing else.
    ASSERT_TRUE(call_raw("drag_temp", "y", {{"x-name", "b.pdf"}}).ok);
    ::lstat((tmp / "temp/tallora-drag").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // One planted by someone else, or a link in its place, is never used.
    ::chown((tmp / "temp/tallora-drag").c_str(), 65534, 65534);
    // Giving a folder to another user takes root rights. For an ordinary user the chown above
    // fails and the folder keeps its owner, so there is no refusal to check.
    if (::geteuid() == 0) {
        EXPECT_FALSE(call_raw("drag_temp", "z", {{"x-name", "c.pdf"}}).ok);
    }
    fs::remove_all(tmp / "temp/tallora-drag");
    fs::create_directories(tmp / "elsewhere");
    fs::create_directory_symlink(tmp / "elsewhere", tmp / "temp/tallora-drag");
    EXPECT_EQ(fail_text(call_raw("drag_temp", "z", {{"x-name", "c.pdf"}})), "link");
    // Had the link been followed, a hash folder would now be in elsewhere.
    EXPECT_TRUE(fs::is_empty(tmp / "elsewhere"));
}

TEST_F(DragCommands, ClearRemovesStagingButNeverFollowsALink) {
    EXPECT_EQ(ok_payload(call("drag_clear")), "null");  // nothing there yet
    ASSERT_TRUE(call_raw("drag_temp", "x", {{"x-name", "a.pdf"}}).ok);
    EXPECT_EQ(ok_payload(call("drag_clear")), "null");
    EXPECT_FALSE(fs::exists(tmp / "temp/tallora-drag"));

    write_file(tmp / "keep/file.txt", "x");
    fs::create_directory_symlink(tmp / "keep", tmp / "temp/tallora-drag");
    tl::clear_drag_staging(known);
    EXPECT_TRUE(fs::exists(tmp / "keep/file.txt"));

    // Takes away the link if it is still there, never the keep folder behind it, and does nothing
    // if the name is already free. A real folder can then be made in its place.
    fs::remove(tmp / "temp/tallora-drag");
    fs::create_directories(tmp / "temp/tallora-drag/h");
    fs::create_directory_symlink(tmp / "keep", tmp / "temp/tallora-drag/h/inner");
    tl::clear_drag_staging(known);
    // The nested link goes as a plain entry: the whole staging tree is gone while the file in the
    // folder it pointed to stays.
    EXPECT_FALSE(fs::exists(tmp / "temp/tallora-drag"));
    EXPECT_TRUE(fs::exists(tmp / "keep/file.txt"));
}

TEST_F(DragCommands, FilterIsAllOrNothing) {
    write_file(root() / "docs/a.pdf", "a");
    write_file(root() / "docs/b.pdf", "b");
    fs::create_directory_symlink(root() / "docs", root() / "junction");
    write_file(tmp / "outside.pdf", "o");
    const std::string ok_a = (root() / "docs/a.pdf").string();
    const std::vector<fs::path> bases = {root(), tmp / "temp/tallora-drag"};
    struct Case {
        const char* why;
        std::vector<std::string> paths;
        bool kept;
    };
    // The same path repeated still counts towards the limit, and repeats are not a reason for
    // refusal: 1000 copies are kept and 1001 are refused.
    std::vector<std::string> many(1001, ok_a);
    // The list outside both bases also holds one good path, which shows that a single bad entry
    // refuses everything instead of being dropped. The "dot" and "dot dot" lists name a file that
    // exists inside the root, so only their spelling is at fault.
    const Case cases[] = {
        {"one file", {ok_a}, true},
        {"two files", {ok_a, (root() / "docs/b.pdf").string()}, true},
        {"empty", {}, false},
        {"outside both bases", {ok_a, (tmp / "outside.pdf").string()}, false},
        {"a folder", {(root() / "docs").string()}, false},
        {"the base itself", {root().string()}, false},
        {"relative", {"docs/a.pdf"}, false},
        {"dot dot", {(root() / "docs/../docs/a.pdf").string()}, false},
        {"dot", {(root() / "docs/./a.pdf").string()}, false},
        {"through a link", {(root() / "junction/a.pdf").string()}, false},
        {"missing", {(root() / "docs/none.pdf").string()}, false},
        {"1001 paths", many, false},
        {"1000 paths", std::vector<std::string>(1000, ok_a), true},
    };
    for (const auto& c : cases) EXPECT_EQ(filter_drag_paths(c.paths, bases).has_value(), c.kept) << c.why;
}

TEST_F(DragCommands, DragOutRunsOnTheMainThreadWithKeptPaths) {
    choose_root();
    write_file(root() / "docs/a.pdf", "a");
    const std::string a = (root() / "docs/a.pdf").string();
    const std::string args = R"({"paths":[)" + tl::json_quote(a) + "]}";
    // One thread is enough here: InlineMainThread runs the drag inside post and FakeDrag answers
    // at once, so the reply is there before any wait begins.
    EXPECT_EQ(ok_payload(call("drag_out", args.c_str())), "null");
    ASSERT_EQ(drag.started.size(), 1u);
    EXPECT_EQ(drag.started[0], std::vector<std::string>{a});

    // An empty list gets the same text as a path outside the bases; only a call without the key,
    // as below, is an argument error.
    EXPECT_EQ(fail_text(call("drag_out", R"({"paths":[]})")), "missing");
    EXPECT_EQ(fail_text(call("drag_out", R"({"paths":["/etc/passwd"]})")), "missing");
    EXPECT_EQ(drag.started.size(), 1u);  // no drag started
    EXPECT_EQ(fail_text(call("drag_out", "{}")),
              "invalid args `paths` for command `drag_out`: command drag_out missing required key paths");
}

TEST_F(DragCommands, WithoutRootOnlyStagedFilesMayBeDragged) {
    write_file(root() / "docs/a.pdf", "a");
    const std::string staged = ok_payload(call_raw("drag_temp", "x", {{"x-name", "s.pdf"}}));
    // The staged reply still has its JSON quotes, so it goes into the list as it is.
    EXPECT_EQ(ok_payload(call("drag_out", (R"({"paths":[)" + staged + "]}").c_str())), "null");
    // The file exists, but choose_root was not called, so its folder is not a base that drags may
    // come from.
    const std::string cloud_file = tl::json_quote((root() / "docs/a.pdf").string());
    EXPECT_EQ(fail_text(call("drag_out", (R"({"paths":[)" + cloud_file + "]}").c_str())), "missing");
}

TEST_F(DragCommands, DragFailuresAndDroppedRepliesReachTheCaller) {
    const std::string staged = ok_payload(call_raw("drag_temp", "x", {{"x-name", "s.pdf"}}));
    const std::string args = R"({"paths":[)" + staged + "]}";
    drag.behaviour = [](auto done) { done(tl::fail("unsupported window handle")); };
    EXPECT_EQ(fail_text(call("drag_out", args.c_str())), "unsupported window handle");
    // The callback is destroyed without being called. The waiting side must notice this and fail
    // rather than wait forever.
    drag.behaviour = [](auto) {};  // the reply end is dropped unanswered
    EXPECT_EQ(fail_text(call("drag_out", args.c_str())), "receiving on a closed channel");
}

TEST(DragOut, WaitsOffTheMainThreadUntilTheDragEnds) {
    cloudtest::ManualMainThread main;
    cloudtest::FakeDrag drag;
    std::function<void(tl::Result<void>)> pending;
    drag.behaviour = [&](auto done) { pending = std::move(done); };
    std::optional<tl::Result<void>> result;
    // The wait blocks until the drag answers, so it gets its own thread while the test's thread
    // plays the main thread and drains the queue.
    std::thread waiter([&] { result = drag_out_wait_blocking(main, drag, {"/x"}); });
    while (main.run_all() == 0) std::this_thread::yield();
    // A non-zero count from run_all means that the posted start has already run on this thread, so
    // pending is set and needs no lock.
    ASSERT_TRUE(pending);
    pending(tl::Result<void>());
    // Lets go of the callback and whatever it holds before joining; the answer has already been
    // given.
    pending = nullptr;
    waiter.join();
    // Reading result without a lock is sound only after join, which orders the waiter's write
    // before this read.
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok());
}

}  // namespace

namespace {

using cloudtest::Commands;
using cloudtest::ok_payload;
using DragThroughLinkedTemp = Commands;

TEST_F(DragThroughLinkedTemp, StagedPathIsTheRealFolderAndCanBeDragged) {
    std::filesystem::create_directory_symlink(tmp / "temp", tmp / "temp-link");
    known.temp = tmp / "temp-link";
    const std::string staged = ok_payload(call_raw("drag_temp", "x", {{"x-name", "s.pdf"}}));
    EXPECT_EQ(staged.rfind("\"" + (tmp / "temp/tallora-drag").string() + "/", 0), 0u) << staged;
    EXPECT_EQ(staged.find("temp-link"), std::string::npos) << staged;
    // The filter refuses paths that pass through a link, so a reply that named temp-link could be
    // staged but not dragged. That is why the real folder must be in the reply.
    EXPECT_EQ(ok_payload(call("drag_out", (R"({"paths":[)" + staged + "]}").c_str())), "null");
}

}  // namespace
