/*
 * Checks that an int array stored as text in a settings store comes back unchanged, and that
 * whatever cannot be read strictly gives the caller's fallback instead.
 */
#include "platform/services/int_array_setting.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/services/memory_settings_store.hpp"

namespace skycar {
namespace {

// Holds one element, 0, so a fallback can be told apart from an empty array.
const std::vector<int> kFallback{0};

TEST(IntArraySetting, RoundTrips) {
  // An empty array is a real value and must not turn into the fallback; the last row covers both
  // ends of the int range.
  const std::vector<std::vector<int>> arrays{
      {},
      {0},
      {3, 1, 2},
      {-7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()},
  };
  for (const auto& array : arrays) {
    MemorySettingsStore store;
    set_int_array(store, "PurchasedItem", array);
    EXPECT_EQ(get_int_array(store, "PurchasedItem", kFallback), array);
  }
}

TEST(IntArraySetting, AbsentKeyGivesTheFallback) {
  MemorySettingsStore store;
  EXPECT_EQ(get_int_array(store, "PurchasedItem", kFallback), kFallback);
}

TEST(IntArraySetting, ValueOfAnotherTypeGivesTheFallback) {
  MemorySettingsStore store;
  store.set_int("PurchasedItem", 4);
  EXPECT_EQ(get_int_array(store, "PurchasedItem", kFallback), kFallback);
}

TEST(IntArraySetting, MalformedTextGivesTheFallback) {
  // Parsing is all or nothing: "1,2," is refused as a whole instead of giving 1 and 2, and
  // 99999999999 is refused because it does not fit an int.
  for (const char* text : {"?", "1,,2", ",", "1,2,", ",1", " 1", "1 ", "+1", "1;2", "0x10", "1.5",
                           "99999999999", "-", "abc"}) {
    MemorySettingsStore store;
    store.set_string("PurchasedItem", text);
    EXPECT_EQ(get_int_array(store, "PurchasedItem", kFallback), kFallback) << text;
  }
}

}  // namespace
}  // namespace skycar
