#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/InlineVector.h"

namespace jelly {
namespace {

// Filled past its inline room, once and more than once, it keeps every value in order, and
// what is dropped stays dropped.
TEST(InlineVector, KeepsEveryValueInsideAndPastItsInlineRoom) {
  for (const std::size_t count : {0u, 3u, 4u, 5u, 17u}) {
    SCOPED_TRACE(count);
    InlineVector<int, 4> values;
    std::vector<int> expected;
    for (std::size_t i = 0; i < count; ++i) {
      values.push_back(static_cast<int>(i * 7));
      expected.push_back(static_cast<int>(i * 7));
    }
    ASSERT_EQ(values.size(), count);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), expected);
    values.Truncate(count / 2);
    values.push_back(-1);
    expected.resize(count / 2);
    expected.push_back(-1);
    EXPECT_EQ(std::vector<int>(values.begin(), values.end()), expected);
  }
}

}  // namespace
}  // namespace jelly
