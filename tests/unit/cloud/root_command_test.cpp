/*
 * Sends cloud_root and cloud_mkdir through the command layer as JSON and compares the exact answer
 * or error text. The fixture supplies the known folders, the picker and the cloud state that the
 * commands work on, so a root stored by one call is seen by the next.
 */
#include <gtest/gtest.h>

#include "handlers_fixture.hpp"

namespace {

using cloudtest::Commands;
using cloudtest::fail_text;
using cloudtest::ok_payload;
namespace fs = std::filesystem;

using RootCommand = Commands;

TEST_F(RootCommand, AnswersKindAndPathAndStoresTheRoot) {
    fs::create_directories(known.profile / "iCloudDrive");
    const fs::path want = known.profile / "iCloudDrive/Tallora";
    // A null provider means none was given, and the unknown key "extra" is ignored. Only
    // iCloudDrive exists beforehand; the command creates the Tallora folder below it.
    EXPECT_EQ(ok_payload(call("cloud_root", R"({"provider":null,"ask":false,"extra":1})")),
              R"({"kind":"icloud","path":)" + tl::json_quote(want.string()) + "}");
    EXPECT_EQ(cloud.root_copy(), std::optional<fs::path>(want));
    // Later commands work below it.
    EXPECT_EQ(ok_payload(call("cloud_mkdir", R"({"path":"docs"})")), "null");
    EXPECT_TRUE(fs::is_directory(want / "docs"));
}

TEST_F(RootCommand, PickedFolderAndCancel) {
    fs::create_directories(tmp / "Shared");
    // The line end after the picked path is dropped and "Tallora" is added before the folder is
    // stored.
    picker.answer = {false, (tmp / "Shared").string() + "\n"};
    EXPECT_EQ(ok_payload(call("cloud_root", R"({"provider":"gdrive","saved":null,"ask":true})")),
              R"({"kind":"picked","path":)" + tl::json_quote((tmp / "Shared/Tallora").string()) + "}");
    picker.answer = {false, ""};
    // An empty answer is a cancel: the command succeeds with null, and the root chosen before
    // stays.
    EXPECT_EQ(ok_payload(call("cloud_root", R"({"ask":true})")), "null");
    EXPECT_EQ(cloud.root_copy(), std::optional<fs::path>(tmp / "Shared/Tallora"));
}

TEST_F(RootCommand, ArgumentShapes) {
    // Only "ask" is required. The other two accept a text or null, and the message names the key
    // and the type found.
    EXPECT_EQ(fail_text(call("cloud_root", "{}")),
              "invalid args `ask` for command `cloud_root`: command cloud_root missing required key ask");
    EXPECT_EQ(fail_text(call("cloud_root", R"({"provider":3,"ask":false})")),
              "invalid args `provider` for command `cloud_root`: expected a text or null, found an integer");
    EXPECT_EQ(fail_text(call("cloud_root", R"({"saved":[],"ask":false})")),
              "invalid args `saved` for command `cloud_root`: expected a text or null, found a list");
}

TEST_F(RootCommand, AllThirteenCommandsAreOffered) {
    std::vector<std::string> names;
    for (auto& [n, h] : tl::cloud_task_handlers(services)) names.push_back(n);
    // The order counts too, so adding or moving a command means changing this list.
    EXPECT_EQ(names, (std::vector<std::string>{"cloud_root", "cloud_tree", "cloud_read", "cloud_read_text",
                                               "cloud_write", "cloud_write_text", "cloud_mkdir", "cloud_move",
                                               "cloud_trash_remove", "cloud_file_path", "drag_temp", "drag_clear",
                                               "drag_out"}));
}

}  // namespace
