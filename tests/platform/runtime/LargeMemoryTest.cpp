#include "platform/runtime/LargeMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using LargeMemory::GrowingBlock;

namespace {

std::string Bytes(const GrowingBlock& block) { return std::string(block.Data(), block.Size()); }

}  // namespace

// From a heap block through a mapping of its own to tens of megabytes: every byte stays, and the
// room reserved holds until the block passes it.
TEST(LargeMemory, AGrowingBlockKeepsEveryByteAcrossItsSteps) {
  GrowingBlock block;
  EXPECT_EQ(block.Size(), 0u);
  std::string expected;
  for (int i = 0; expected.size() < (size_t{24} << 20); ++i) {
    const std::string piece(1000 + 37 * (i % 50), static_cast<char>('a' + i % 26));
    block.Append(piece.data(), piece.size());
    expected += piece;
  }
  ASSERT_EQ(block.Size(), expected.size());
  EXPECT_TRUE(Bytes(block) == expected);
  ASSERT_TRUE(block.Reserve(block.Size() + 4096));
  const char* before = block.Data();
  std::memcpy(block.AppendRoom(4096), std::string(4096, 'z').data(), 4096);
  EXPECT_EQ(block.Data(), before);
  EXPECT_EQ(Bytes(block).substr(expected.size()), std::string(4096, 'z'));
}

// Bytes that a shrink gave up come back as zeros, on the heap and in a mapping alike.
TEST(LargeMemory, ResizeFillsNewBytesWithZeros) {
  for (const size_t size : {size_t{100}, size_t{3} << 20}) {
    GrowingBlock block;
    block.Resize(size);
    EXPECT_EQ(Bytes(block), std::string(size, '\0'));
    std::memset(block.Data(), 'x', size);
    block.Resize(size / 2);
    block.Resize(size);
    EXPECT_EQ(Bytes(block), std::string(size / 2, 'x') + std::string(size - size / 2, '\0'));
  }
}

TEST(LargeMemory, AGrowingBlockMovesAndReleases) {
  GrowingBlock block;
  block.Resize(size_t{2} << 20);
  block.Data()[5] = 'm';
  GrowingBlock moved(std::move(block));
  EXPECT_EQ(block.Size(), 0u);
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(moved.Data()[5], 'm');
  GrowingBlock assigned;
  assigned.Append("small", 5);
  assigned = std::move(moved);
  EXPECT_EQ(assigned.Size(), size_t{2} << 20);
  EXPECT_EQ(assigned.Data()[5], 'm');
  assigned.Release();
  EXPECT_EQ(assigned.Size(), 0u);
  EXPECT_EQ(assigned.Capacity(), 0u);
  assigned.Append("again", 5);
  EXPECT_EQ(Bytes(assigned), "again");
}

// Populating shares out the pages of a block among threads: every byte keeps its value, whatever
// the block's size and alignment (below the threshold nothing is done, above it several threads
// cover parts that meet on huge-page steps).
TEST(LargeMemory, PopulateKeepsEveryByte) {
  for (const size_t bytes : {size_t{100}, (size_t{8} << 20) + 4095, (size_t{200} << 20) + 12345}) {
    std::vector<unsigned char> block(bytes + 1);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<unsigned char>(i * 7 + 3);
    LargeMemory::Populate(block.data() + 1, bytes);
    for (size_t i = 0; i < block.size(); ++i)
      ASSERT_EQ(block[i], static_cast<unsigned char>(i * 7 + 3)) << bytes << " at " << i;
  }
  LargeMemory::Populate(nullptr, size_t{64} << 20);
}

// Filling sets exactly the bytes asked for, on one thread or several, at any alignment.
TEST(LargeMemory, FillSetsTheRangeAndNothingBesideIt) {
  for (const size_t bytes : {size_t{0}, size_t{100}, (size_t{8} << 20) + 4095, (size_t{70} << 20) + 12345}) {
    std::vector<unsigned char> block(bytes + 2, 0x11);
    LargeMemory::Fill(block.data() + 1, bytes, 0xab);
    EXPECT_EQ(block.front(), 0x11) << bytes;
    EXPECT_EQ(block.back(), 0x11) << bytes;
    for (size_t i = 1; i <= bytes; ++i) ASSERT_EQ(block[i], 0xab) << bytes << " at " << i;
  }
  LargeMemory::Fill(nullptr, size_t{64} << 20, 0);
}

// A large block whose pages ahead of its end are populated as it grows keeps every byte through
// appends of every size, a shrink and a regrowth, a move and growth after the move.
TEST(LargeMemory, AGrowingBlockPopulatedAheadKeepsItsBytes) {
  GrowingBlock block;
  std::string expected;
  auto append = [&](size_t count, char c) {
    const std::string piece(count, c);
    block.Append(piece.data(), piece.size());
    expected += piece;
  };
  for (int i = 0; expected.size() < (size_t{40} << 20); ++i) append(size_t{1} << (i % 23), static_cast<char>('a' + i % 26));
  append(size_t{30} << 20, 'Q');  // one append past several steps at once
  ASSERT_TRUE(Bytes(block) == expected);
  block.Resize(size_t{20} << 20);
  expected.resize(size_t{20} << 20);
  append(size_t{5} << 20, 'r');
  block.Resize(block.Size() + 100);
  expected += std::string(100, '\0');
  ASSERT_TRUE(Bytes(block) == expected);
  GrowingBlock moved(std::move(block));
  for (int i = 0; i < 40; ++i) {
    const std::string piece(size_t{1} << 20, static_cast<char>('A' + i % 26));
    moved.Append(piece.data(), piece.size());
    expected += piece;
  }
  EXPECT_TRUE(std::string(moved.Data(), moved.Size()) == expected);
}
