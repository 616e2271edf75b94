#include <gtest/gtest.h>

#include "lib/config.hpp"
#include "lib/json_depth.hpp"
#include "lib/window_state.hpp"
#include "ota/boot.hpp"

namespace {

std::string nested(size_t n) { return std::string(n, '[') + std::string(n, ']'); }

TEST(JsonDepth, CountsBracketsOutsideTexts) {
  struct Case {
    std::string text;
    int limit;
    bool deep;
  } cases[] = {
      {nested(3), 3, false},
      {nested(4), 3, true},
      {R"({"a":{"b":[1]}})", 3, false},
      {R"({"a":{"b":[[1]]}})", 3, true},
      {R"(["[[[[[[", "{{{{"])", 1, false},
      {R"(["\"[[[[", 1])", 1, false},
      {R"(["\\", [[1]]])", 2, true},
      {"]]]][[", 1, true},
      {"", 1, false},
  };
  for (auto& c : cases) EXPECT_EQ(tl::json_too_deep(c.text, c.limit), c.deep) << c.text;
}

// Files and answers read from outside never reach the recursive parser when too deep.
TEST(JsonDepth, DeepFilesAreReadAsDamaged) {
  std::string deep = "{\"a\":" + nested(300000) + "}";
  EXPECT_TRUE(tl::parse_window_states(deep).empty());
  auto boot = tl::ota::parse_boot_state(deep);
  EXPECT_EQ(boot.update, tl::ota::Boot{}.update);
}

}  // namespace
