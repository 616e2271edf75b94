#include <gtest/gtest.h>

#include <cstdint>

#include "lib/config.hpp"

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The image under the pointer while files are dragged out: a 32x32 PNG with
// 8-bit RGBA pixels, as the drag layer expects.
TEST(DragLogo, IsA32By32RgbaPngWith8BitChannels) {
    auto png = tl::builtin_drag_logo_png();
    ASSERT_GT(png.size(), 33u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(png[i], signature[i]) << i;
    EXPECT_EQ(be32(&png[8]), 13u);  // IHDR comes first
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&png[12]), 4), "IHDR");
    EXPECT_EQ(be32(&png[16]), 32u);
    EXPECT_EQ(be32(&png[20]), 32u);
    EXPECT_EQ(png[24], 8);  // bit depth
    EXPECT_EQ(png[25], 6);  // colour type: RGBA
}

}  // namespace
