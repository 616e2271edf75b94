/*
 * Checks reading, writing, path lookup and listing of files in the cloud folder against real trees
 * on disk. Most tests call a handler by name and compare the JSON text of its reply, and they call
 * tl::cloud directly where a limit or the rename step has to be controlled. Command tests choose a
 * root first, except the one about having none. Refusals come in two forms that must not be mixed
 * up: a successful reply holding null, false or "error", and a failed reply holding a message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "cloud/files.hpp"
#include "handlers_fixture.hpp"

namespace {

using cloudtest::Commands;
using cloudtest::fail_text;
using cloudtest::ok_payload;
using cloudtest::read_file;
using cloudtest::temp_leftovers;
using cloudtest::write_file;
namespace fs = std::filesystem;

using CloudFiles = Commands;

TEST_F(CloudFiles, EveryCommandMeetsNoRootTheWayItAnswers) {
    struct Case {
        const char* cmd;
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {"cloud_tree", "{}", "null"},
        {"cloud_read", R"({"path":"a"})", "null"},
        {"cloud_read_text", R"({"path":".tallora/a"})", "null"},
        {"cloud_write_text", R"({"path":".tallora/a","text":"x"})", "false"},
        {"cloud_file_path", R"({"name":"a"})", "null"},
    };
    // Without a root, reads and lookups answer null and a text write answers false, all as
    // successful replies.
    for (const auto& c : cases) EXPECT_EQ(ok_payload(call(c.cmd, c.args)), c.want) << c.cmd;
    EXPECT_EQ(ok_payload(call_raw("cloud_write", "x", {{"x-path", "a.txt"}})), "\"error\"");
    // Creating a folder, moving and removing from the trash have no such quiet answer, so they
    // fail with a message.
    EXPECT_EQ(fail_text(call("cloud_mkdir", R"({"path":"a"})")), "no root");
    EXPECT_EQ(fail_text(call("cloud_move", R"({"from":"a","to":"b"})")), "no root");
    EXPECT_EQ(fail_text(call("cloud_trash_remove", R"({"dir":"Trash","name":"a"})")), "no root");
}

TEST_F(CloudFiles, ArgumentFailuresUseTheChannelTexts) {
    choose_root();
    EXPECT_EQ(fail_text(call("cloud_read", "{}")),
              "invalid args `path` for command `cloud_read`: command cloud_read missing required key path");
    EXPECT_EQ(fail_text(call("cloud_write_text", R"({"path":".tallora/a"})")),
              "invalid args `text` for command `cloud_write_text`: command cloud_write_text missing required key text");
    EXPECT_EQ(fail_text(call("cloud_root", R"({"ask":"yes"})")),
              "invalid args `ask` for command `cloud_root`: expected a boolean, found a text");
    // A raw request has no JSON arguments to search, so its message names the payload kind instead
    // of a missing key.
    EXPECT_EQ(fail_text(call_raw("cloud_read", "", {})),
              "invalid args `path` for command `cloud_read`: command cloud_read expected a value for key path but "
              "the IPC call used a bytes payload");
}

TEST_F(CloudFiles, ReadAnswersBase64OrNull) {
    choose_root();
    write_file(root() / "empty.bin", "");
    // The length must be given: the first byte is zero, and without the 8 the string would end
    // before it began.
    write_file(root() / "docs/a.bin", std::string("\x00\xff\x10hello", 8));
    fs::create_directories(root() / "folder");
    fs::create_symlink(root() / "docs/a.bin", root() / "link.bin");
    struct Case {
        const char* path;
        const char* want;
    };
    // The eight bytes encode in groups of three: 00 FF 10 gives AP8Q, "hel" gives aGVs, and the
    // last two, "lo", give bG8 with one "=" as padding. An empty file answers an empty text, which
    // keeps it apart from the null of a refusal. The link is refused although its target is
    // readable.
    const Case cases[] = {
        {"empty.bin", "\"\""},
        {"docs/a.bin", "\"AP8QaGVsbG8=\""},
        {"folder", "null"},
        {"link.bin", "null"},
        {"missing.bin", "null"},
        {"", "null"},
        {"../x", "null"},
    };
    for (const auto& c : cases) {
        std::string args = std::string(R"({"path":")") + c.path + "\"}";
        EXPECT_EQ(ok_payload(call("cloud_read", args.c_str())), c.want) << c.path;
    }
}

TEST_F(CloudFiles, ReadLimitIsExact) {
    // Sparse files, so the limit costs no disk.
    write_file(root() / "at.bin", "");
    write_file(root() / "over.bin", "");
    ASSERT_EQ(::truncate((root() / "at.bin").c_str(), 1024), 0);
    ASSERT_EQ(::truncate((root() / "over.bin").c_str(), 1025), 0);
    // The limit itself is still allowed: 1024 bytes are read and 1025 are refused.
    EXPECT_TRUE(tl::cloud::read_cloud_file(root(), "at.bin", 1024));
    EXPECT_FALSE(tl::cloud::read_cloud_file(root(), "over.bin", 1024));
    // The real limit, checked before anything is read.
    write_file(root() / "huge.bin", "");
    ASSERT_EQ(::truncate((root() / "huge.bin").c_str(), tl::cloud::kMaxRead + 1), 0);
    EXPECT_FALSE(tl::cloud::cloud_read(root(), "huge.bin"));
    // 256 times 1048576 bytes for a plain read, and 32 times that for text.
    EXPECT_EQ(tl::cloud::kMaxRead, 268435456);
    EXPECT_EQ(tl::cloud::kMaxReadText, 33554432);
}

TEST_F(CloudFiles, ReadTextOnlyFromTheSideFolderAndOnlyUtf8) {
    choose_root();
    write_file(root() / ".tallora/owner.json", "{\"a\":1}");
    write_file(root() / ".tallora/bom.txt", "\xEF\xBB\xBFhi");
    // C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte, so the content is not
    // valid text.
    write_file(root() / ".tallora/bad.txt", "\xC3\x28");
    write_file(root() / "owner.json", "{}");
    struct Case {
        const char* path;
        const char* want;
    };
    // The byte order mark is valid UTF-8 and comes back as part of the text. The owner.json in the
    // root is valid too and is refused only for its place.
    const Case cases[] = {
        {".tallora/owner.json", R"("{\"a\":1}")"},
        {".tallora/bom.txt", "\"\xEF\xBB\xBFhi\""},
        {".tallora/bad.txt", "null"},
        {"owner.json", "null"},
        {".tallora", "null"},
    };
    for (const auto& c : cases) {
        std::string args = std::string(R"({"path":")") + c.path + "\"}";
        EXPECT_EQ(ok_payload(call("cloud_read_text", args.c_str())), c.want) << c.path;
    }
}

TEST_F(CloudFiles, WriteCreatesReplacesAndRefuses) {
    choose_root();
    EXPECT_EQ(ok_payload(call_raw("cloud_write", "one", {{"x-path", "Invoices%2F2026%2Fa.pdf"}, {"x-mime", "x"}})),
              "\"ok\"");
    // The escaped slashes became folder separators, and both missing folders were made on the way.
    EXPECT_EQ(read_file(root() / "Invoices/2026/a.pdf"), "one");
    // A creation never touches an existing file.
    EXPECT_EQ(ok_payload(call_raw("cloud_write", "two", {{"x-path", "Invoices/2026/a.pdf"}, {"x-new", "1"}})),
              "\"error\"");
    EXPECT_EQ(read_file(root() / "Invoices/2026/a.pdf"), "one");
    // Only exactly "1" makes a creation.
    EXPECT_EQ(ok_payload(call_raw("cloud_write", "three", {{"x-path", "Invoices/2026/a.pdf"}, {"x-new", "true"}})),
              "\"ok\"");
    EXPECT_EQ(read_file(root() / "Invoices/2026/a.pdf"), "three");
    // "%31" is the escaped form of "1", and nothing is at b/c.pdf yet, so a creation has no file
    // to collide with.
    EXPECT_EQ(ok_payload(call_raw("cloud_write", "new", {{"x-path", "b/c.pdf"}, {"x-new", "%31"}})), "\"ok\"");
    EXPECT_EQ(read_file(root() / "b/c.pdf"), "new");

    struct Bad {
        const char* why;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // The last entry relies on the first write of this test, which made Invoices a folder.
    const Bad bads[] = {
        {"empty path", {{"x-path", ""}}},
        {"no path", {}},
        {"bad escape", {{"x-path", "a%zz.pdf"}}},
        {"bad path", {{"x-path", "../a.pdf"}}},
        {"folder there", {{"x-path", "Invoices"}}},
    };
    for (const auto& b : bads) EXPECT_EQ(ok_payload(call_raw("cloud_write", "x", b.headers)), "\"error\"") << b.why;
    EXPECT_EQ(ok_payload(call("cloud_write", R"({"x-path":"a.pdf"})")), "\"error\"");  // a JSON body
    // Neither the replaced file nor the refused writes may leave a temporary behind.
    EXPECT_TRUE(temp_leftovers(root()).empty());
}

TEST_F(CloudFiles, CreationLosesTheRaceWithoutReplacingTheOtherFile) {
    // Another writer creates the target between the first check and the rename.
    tl::cloud::FsOps ops;
    const fs::path target = root() / "race.pdf";
    // The other file appears inside the rename step itself, later than any check made before it.
    // Only the rename can still refuse, so the flags passed in are handed to the real call
    // unchanged and the kernel decides.
    ops.rename = [target](int od, const char* on, int nd, const char* nn, unsigned flags) {
        write_file(target, "theirs");
        return ::renameat2(od, on, nd, nn, flags);
    };
    tl::cloud::FsOpsOverride o(ops);
    EXPECT_EQ(tl::cloud::cloud_write(root(), "race.pdf", true, cloudtest::bytes_of("mine")),
              tl::cloud::WriteAnswer::error);
    // A rename that replaced its target would leave "mine" here.
    EXPECT_EQ(read_file(target), "theirs");
    EXPECT_TRUE(temp_leftovers(root()).empty());
}

TEST_F(CloudFiles, WriteTextOnlyUnderTheSideFolder) {
    choose_root();
    EXPECT_EQ(ok_payload(call("cloud_write_text", R"({"path":".tallora/state/a.json","text":"\u00e9\r\n"})")), "true");
    EXPECT_EQ(read_file(root() / ".tallora/state/a.json"), "\xC3\xA9\r\n");
    EXPECT_EQ(ok_payload(call("cloud_write_text", R"({"path":"docs/a.txt","text":"x"})")), "false");
    // The refusal comes before any parent folder is made.
    EXPECT_FALSE(fs::exists(root() / "docs"));
    // The side folder itself is not a place to write text, only paths below it are.
    EXPECT_EQ(ok_payload(call("cloud_write_text", R"({"path":".tallora","text":"x"})")), "false");
}

TEST_F(CloudFiles, FilePathOfFilesOnly) {
    choose_root();
    write_file(root() / "docs/a.pdf", "x");
    fs::create_symlink(root() / "docs/a.pdf", root() / "docs/l.pdf");
    EXPECT_EQ(ok_payload(call("cloud_file_path", R"({"name":"docs/a.pdf"})")),
              tl::json_quote((root() / "docs/a.pdf").string()));
    // A folder, a link to a good file, a missing file, an empty name and an absolute path get the
    // same null, so the caller learns no reason.
    for (const char* name : {"docs", "docs/l.pdf", "docs/none.pdf", "", "/etc/passwd"}) {
        std::string args = std::string(R"({"name":")") + name + "\"}";
        EXPECT_EQ(ok_payload(call("cloud_file_path", args.c_str())), "null") << name;
    }
}

TEST_F(CloudFiles, TreeThroughTheCommand) {
    choose_root();
    write_file(root() / "a.txt", "abc");
    // FakeAttrs compares plain names, so this marks the file as cloud-only although its three
    // bytes are on disk.
    attrs.offline = {"a.txt"};
    const std::string got = ok_payload(call("cloud_tree"));
    // The modification time changes from run to run, so the text before it and the text after it
    // are checked separately. The size of 3 is written as 3.0.
    EXPECT_EQ(got.rfind(R"([{"path":"a.txt","dir":false,"size":3.0,"mtime":)", 0), 0u) << got;
    EXPECT_NE(got.find(R"("cloudOnly":true}])"), std::string::npos) << got;
}

}  // namespace
