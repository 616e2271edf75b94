#include <gtest/gtest.h>

#include "lib/base64.hpp"

namespace {

TEST(PaddedBase64, AcceptsOnlyCanonicalPaddedText) {
    struct Case {
        const char* in;
        const char* out;  // nullptr: refused
    };
    const Case cases[] = {
        {"aGVsbG8=", "hello"},
        {"YQ==", "a"},
        {"YWJj", "abc"},
        {"", ""},
        {"aGVsbG8", nullptr},     // not a multiple of four
        {"aGVsbG8==", nullptr},
        {"Y===", nullptr},        // at most two padding characters
        {"YQ=a", nullptr},        // padding only at the end
        {"aGV=bG8=", nullptr},
        {" YWJ", nullptr},        // no white space
        {"YW-j", nullptr},
    };
    for (const auto& c : cases) {
        auto r = tl::decode_base64_padded(c.in);
        ASSERT_EQ(r.has_value(), c.out != nullptr) << c.in;
        if (r) EXPECT_EQ(*r, c.out) << c.in;
    }
}

}  // namespace
