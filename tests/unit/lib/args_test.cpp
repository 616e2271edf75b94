/*
 * Checks how command arguments are read from a request: the getters in tl::args take the request
 * and a key, and return either the value or a failure text. The texts are compared in full, so a
 * change of wording in the library has to be made here too.
 */
#include <gtest/gtest.h>

#include "lib/args.hpp"

namespace {

tl::Request json_request(const char* name, const char* json) {
    tl::Request r;
    r.name = name;
    r.args.Parse(json);
    return r;
}

// A key that is absent and a key that is null fail with different reasons, and a whole number is
// told apart from one with a fraction.
TEST(CommandArgs, FailureTextsNameKeyCommandAndReason) {
    struct Case {
        const char* json;
        const char* want;
    };
    const Case cases[] = {
        {"{}", "invalid args `path` for command `cloud_read`: command cloud_read missing required key path"},
        {R"({"path":3})", "invalid args `path` for command `cloud_read`: expected a text, found an integer"},
        {R"({"path":1.5})",
         "invalid args `path` for command `cloud_read`: expected a text, found a number with a fraction or exponent"},
        {R"({"path":[]})", "invalid args `path` for command `cloud_read`: expected a text, found a list"},
        {R"({"path":null})", "invalid args `path` for command `cloud_read`: expected a text, found null"},
    };
    for (const auto& c : cases) {
        auto req = json_request("cloud_read", c.json);
        auto got = tl::args::text(req, "path");
        ASSERT_FALSE(got.ok()) << c.json;
        EXPECT_EQ(got.error(), c.want) << c.json;
    }
}

TEST(CommandArgs, BytesPayloadForJsonKey) {
    tl::Request req;
    req.name = "cloud_mkdir";
    // No JSON is parsed into this request; the flag alone must select the bytes payload text
    // instead of the one for a missing key.
    req.raw = true;
    auto got = tl::args::text(req, "path");
    ASSERT_FALSE(got.ok());
    EXPECT_EQ(got.error(),
              "invalid args `path` for command `cloud_mkdir`: command cloud_mkdir expected a value for key "
              "path but the IPC call used a bytes payload");
}

TEST(CommandArgs, OptionalTextAndListsAndExtraKeys) {
    auto req = json_request("cloud_root", R"({"provider":null,"ask":true,"extra":1,"paths":["a","b"]})");
    // Null and absent both count as success without a value, unlike the required text above.
    EXPECT_FALSE(tl::args::optional_text(req, "provider")->has_value());
    EXPECT_FALSE(tl::args::optional_text(req, "saved")->has_value());
    EXPECT_TRUE(*tl::args::boolean(req, "ask"));
    EXPECT_EQ(tl::args::text_list(req, "paths")->size(), 2u);

    // Elements count from 0, so the 2 after "a" is element 1. One bad element fails the whole
    // list.
    auto bad = json_request("drag_out", R"({"paths":["a",2]})");
    EXPECT_EQ(tl::args::text_list(bad, "paths").error(),
              "invalid args `paths` for command `drag_out`: element 1: expected a text, found an integer");
}

}  // namespace
