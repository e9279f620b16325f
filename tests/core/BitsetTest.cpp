#include "core/Bitset.h"

#include <gtest/gtest.h>

namespace {

TEST(BitsetTest, FirstBitIsTheMostSignificant) {
  EXPECT_EQ(objBitset().ToNumber(), 0);
  EXPECT_EQ((objBitset{true, false, true}).ToNumber(), 5);
  EXPECT_EQ((objBitset{false, false, true}).ToNumber(), 1);
  EXPECT_EQ((objBitset{true, false, false, false}).ToNumber(), 8);

  // 64 bits: the leading one is the sign bit; a 65th bit in front is shifted out.
  objBitset wide;
  wide.Bits().assign(64, false);
  wide.Bits()[0] = true;
  EXPECT_EQ(wide.ToNumber(), INT64_MIN);
  wide.Bits().insert(wide.Bits().begin(), true);
  wide.Bits()[1] = false;
  wide.Bits().back() = true;
  EXPECT_EQ(wide.ToNumber(), 1);
}

}  // namespace
