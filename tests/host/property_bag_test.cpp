#include "movarix/host/property_bag.h"

#include <gtest/gtest.h>

namespace movarix::host {
namespace {

TEST(MemoryPropertyBag, ValueEqualToItsDefaultIsNotStoredAndReadsAsTheDefault) {
  MemoryPropertyBag bag;
  bag.WriteProperty("Max", Variant::FromLong(10), Variant::FromInteger(10));
  bag.WriteProperty("Enabled", Variant::FromBoolean(kTrue), Variant::FromBoolean(kTrue));
  EXPECT_TRUE(bag.Empty());
  EXPECT_EQ(bag.ReadProperty("Max", Variant::FromInteger(10)), Variant::FromInteger(10));

  bag.WriteProperty("Max", Variant::FromLong(100), Variant::FromInteger(10));
  EXPECT_EQ(bag.ReadProperty("Max", Variant::FromInteger(10)), Variant::FromLong(100));
  bag.WriteProperty("Max", Variant::FromLong(10), Variant::FromInteger(10));  // back to default
  EXPECT_TRUE(bag.Empty());
}

TEST(MemoryPropertyBag, KeysCompareExactlyAndKeepTheirOrder) {
  MemoryPropertyBag bag;
  bag.Set("Value", Variant::FromLong(5));
  bag.Set("Min", Variant::FromLong(1));
  EXPECT_EQ(bag.ReadProperty("value", Variant::FromInteger(0)), Variant::FromInteger(0));
  ASSERT_EQ(bag.Entries().size(), 2u);
  EXPECT_EQ(bag.Entries()[0].first, "Value");
  EXPECT_EQ(bag.Entries()[1].first, "Min");
}

}  // namespace
}  // namespace movarix::host
