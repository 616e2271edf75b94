/*
 * Tests the small state file that decides whether an updated bundle may start. Each start is
 * counted before the bundle runs, and a confirmation sets the count back to zero; a bundle whose
 * count has reached two is rejected and its number kept. The tests call the functions on a
 * temporary folder and compare the file's exact text after each step.
 */
#include <gtest/gtest.h>

#include "ota/boot.hpp"
#include "ota_support.hpp"

using namespace ota_test;
using namespace tl::ota;

namespace {

TEST(BootState, ReadsObjectAndArrayFormsAndZerosOtherwise) {
    struct Case {
        std::string json;
        Boot want;
    };
    // Reading is all or nothing: one missing, repeated, mistyped or oversized field gives zeros
    // for all three. The array form is in the order update, fails, bad. 4294967296 is one above
    // the 32-bit limit of fails.
    const Case cases[] = {
        {R"({"update":179,"fails":1,"bad":0})", {179, 1, 0}},
        {R"({"bad":7,"fails":2,"update":180})", {180, 2, 7}},
        {R"({"update":179,"fails":1,"bad":0,"note":"x"})", {179, 1, 0}},
        {R"( [181, 0, 180] )", {181, 0, 180}},
        {R"({"update":18446744073709551615,"fails":4294967295,"bad":18446744073709551615})",
         {UINT64_MAX, UINT32_MAX, UINT64_MAX}},
        {R"({"update":179,"fails":4294967296,"bad":0})", {}},
        {R"({"update":18446744073709551616,"fails":1,"bad":0})", {}},
        {R"({"update":179,"fails":1,"bad":0,"fails":0})", {}},
        {R"({"update":179,"fails":1})", {}},
        {R"({"update":-1,"fails":1,"bad":0})", {}},
        {R"({"update":179.0,"fails":1,"bad":0})", {}},
        {R"({"update":"179","fails":1,"bad":0})", {}},
        {R"([181, 0])", {}},
        {R"([181, 0, 180, 1])", {}},
        {R"(179)", {}},
        {R"({"update":179,"fails":1,"bad":0}x)", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_boot_state(c.json), c.want) << c.json;
}

TEST(BootState, WritesTheCompactFormThroughATemporaryFile) {
    TempDir d;
    const auto folder = d.path / "x" / "quick-update";
    // The folder does not exist yet. Reading it gives zeros, and the write below creates the
    // missing levels.
    EXPECT_EQ(read_boot_state(folder), Boot{});
    ASSERT_TRUE(write_boot_state(folder, {179, 1, 0}).ok());
    EXPECT_EQ(read_file(folder / "state.json"), R"({"update":179,"fails":1,"bad":0})");
    EXPECT_FALSE(std::filesystem::exists(folder / "state.tmp"));
    EXPECT_EQ(read_boot_state(folder), (Boot{179, 1, 0}));
    // A folder in the place of the temporary file blocks the write before state.json is touched,
    // so the old content survives.
    std::filesystem::create_directory(folder / "state.tmp");
    EXPECT_FALSE(write_boot_state(folder, {1, 1, 1}).ok());
    EXPECT_EQ(read_file(folder / "state.json"), R"({"update":179,"fails":1,"bad":0})");
}

TEST(StartRule, TwoUnconfirmedStartsRejectABundle) {
    TempDir d;
    const auto f = d.path;
    const auto state = [&] { return read_file(f / "state.json"); };
    // Install run recorded {180,1,0}; it was not confirmed.
    ASSERT_TRUE(write_boot_state(f, {180, 1, 0}).ok());
    // The count was 1, so this start is allowed and recorded as 2.
    EXPECT_TRUE(start_rule(f, 180));
    EXPECT_EQ(state(), R"({"update":180,"fails":2,"bad":0})");
    // With two unconfirmed starts on record the bundle is refused, its number moves to bad and the
    // count is cleared.
    EXPECT_FALSE(start_rule(f, 180));
    EXPECT_EQ(state(), R"({"update":180,"fails":0,"bad":180})");
    // Rejected for good: the state stays as it is.
    EXPECT_FALSE(start_rule(f, 180));
    EXPECT_EQ(state(), R"({"update":180,"fails":0,"bad":180})");
    // A newer bundle starts a new count and keeps the rejected number.
    EXPECT_TRUE(start_rule(f, 181));
    // The old number stays in bad while 181 begins at one unconfirmed start.
    EXPECT_EQ(state(), R"({"update":181,"fails":1,"bad":180})");
}

TEST(StartRule, ConfirmedStartsKeepTheBundle) {
    TempDir d;
    const auto f = d.path;
    EXPECT_TRUE(start_rule(f, 180));  // no state yet
    EXPECT_EQ(read_file(f / "state.json"), R"({"update":180,"fails":1,"bad":0})");
    // Each confirmation clears the count, so it swings between 0 and 1 and never reaches the two
    // that reject a bundle.
    for (int i = 0; i < 3; ++i) {
        confirm_start(f);
        EXPECT_EQ(read_file(f / "state.json"), R"({"update":180,"fails":0,"bad":0})");
        EXPECT_TRUE(start_rule(f, 180));
        EXPECT_EQ(read_file(f / "state.json"), R"({"update":180,"fails":1,"bad":0})");
    }
    // An invalid file counts as zeros.
    write_file(f / "state.json", "garbage");
    EXPECT_TRUE(start_rule(f, 180));
    EXPECT_EQ(read_file(f / "state.json"), R"({"update":180,"fails":1,"bad":0})");
}

TEST(StartRule, AFailedWriteMeansNoBundle) {
    TempDir d;
    std::filesystem::create_directory(d.path / "state.tmp");
    // A start that cannot be counted is not allowed, since a bundle that crashes could otherwise
    // be tried without end.
    EXPECT_FALSE(start_rule(d.path, 180));
    EXPECT_FALSE(std::filesystem::exists(d.path / "state.json"));
}

TEST(ConfirmStart, WritesOnlyWhenThereIsACount) {
    TempDir d;
    confirm_start(d.path);
    EXPECT_FALSE(std::filesystem::exists(d.path / "state.json"));
    // The odd spacing is the witness: a rewrite would give the compact form, so unchanged text
    // means no write.
    write_file(d.path / "state.json", R"( {"update":180, "fails":0, "bad":3} )");
    confirm_start(d.path);
    EXPECT_EQ(read_file(d.path / "state.json"), R"( {"update":180, "fails":0, "bad":3} )");
    // Here there is a count to clear. The write turns the array into the object form and keeps the
    // rejected number.
    write_file(d.path / "state.json", "[180,2,3]");
    confirm_start(d.path);
    EXPECT_EQ(read_file(d.path / "state.json"), R"({"update":180,"fails":0,"bad":3})");
}

}  // namespace
