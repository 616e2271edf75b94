/*
 * Checks the Z85 text encoding and the random invoke key. The encoder is held to fixed vectors and
 * a refused length; the key is checked for its form, for repeats and for a failing random source
 * passed in by the test.
 */
#include <gtest/gtest.h>

#include <set>

#include "lib/z85.hpp"

namespace {

TEST(Z85, EncodesTheReferenceVector) {
    const std::uint8_t bytes[] = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    auto s = tl::z85_encode(bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, "HelloWorld");
}

TEST(Z85, EdgeValuesAndBadLength) {
    const std::uint8_t zeros[4] = {0, 0, 0, 0};
    // The largest 32-bit group still fits five base-85 digits.
    const std::uint8_t ones[4] = {0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(*tl::z85_encode(zeros), "00000");
    EXPECT_EQ(*tl::z85_encode(ones), "%nSc0");
    // Input comes in groups of four bytes; any remainder is refused, not padded.
    const std::uint8_t three[3] = {1, 2, 3};
    EXPECT_FALSE(tl::z85_encode(three));
}

TEST(InvokeKey, TwentyCharactersSafeInScriptsAndDifferentEachDraw) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto k = tl::draw_invoke_key();
        ASSERT_TRUE(k);
        EXPECT_EQ(k->size(), 20u);
        EXPECT_EQ(k->find_first_of("\"'\\`\n"), std::string::npos);
        seen.insert(*k);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(InvokeKey, AFailingRandomSourceFailsTheDraw) {
    // The plus turns the lambda into a plain function pointer.
    auto k = tl::draw_invoke_key(+[](std::span<std::uint8_t>) -> tl::Result<void> {
        return tl::fail("the random source failed: no entropy");
    });
    ASSERT_FALSE(k);
    EXPECT_EQ(k.error(), "the random source failed: no entropy");
}

}  // namespace
