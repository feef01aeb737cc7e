#include <gtest/gtest.h>

#include "platform/core/recent_list.hpp"

namespace skycar {
namespace {

// However many entries go in, at most the limit stay, the newest among them in order, and
// dropped() counts exactly those that went.
TEST(RecentListTest, KeepsTheLatestEntriesInOrder) {
  for (std::size_t added : {0u, 1u, 9u, 10u, 11u, 37u, 1000u}) {
    RecentList<std::size_t> list(10);
    for (std::size_t i = 0; i < added; ++i) list.push_back(i);
    const auto& items = list.items();
    SCOPED_TRACE(added);
    EXPECT_LE(items.size(), 10u);
    EXPECT_EQ(items.size() + list.dropped(), added);
    for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k], list.dropped() + k);
    if (added > 10) {
      EXPECT_GE(items.size(), 5u) << "half the limit at least stays";
    }
  }
}

}  // namespace
}  // namespace skycar
