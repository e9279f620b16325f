/*
 * Compares NumberMap with std::unordered_map by giving both the same random adds and removes, so
 * that return values, sizes and contents must agree. A second test uses fixed keys for what chance
 * rarely reaches: the ends of the key range, copying, growth and use after clear.
 */
#include "core/NumberMap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

namespace {

// Random adds and removes over a small key range (so that runs collide and removals shift them),
// checked against a node-based map after every step.
TEST(NumberMap, AgreesWithAnOrdinaryMapThroughAddsAndRemoves) {
  NumberMap<uint32_t, std::string> map;
  std::unordered_map<uint32_t, std::string> expected;
  std::mt19937 random(7);
  for (int step = 0; step < 20000; ++step) {
    const uint32_t key = random() % 600;
    if (random() % 3 == 0) {
      EXPECT_EQ(map.erase(key), expected.erase(key) == 1) << step;
    } else {
      const std::string value = std::to_string(step);
      EXPECT_EQ(map.emplace(key, value), expected.emplace(key, value).second) << step;
    }
    ASSERT_EQ(map.size(), expected.size()) << step;
    // The sweep asks for all 600 keys, absent ones too, so it runs on every 97th step to keep
    // 20000 steps quick.
    if (step % 97 != 0) continue;
    for (uint32_t probe = 0; probe < 600; ++probe) {
      const std::string* found = map.find(probe);
      const auto want = expected.find(probe);
      ASSERT_EQ(found != nullptr, want != expected.end()) << step << " " << probe;
      if (found) {
        ASSERT_EQ(*found, want->second);
      }
    }
  }
}

TEST(NumberMap, EdgesOfTheKeyRangeEmptinessAndCopies) {
  NumberMap<uint64_t, int> map;
  EXPECT_EQ(map.find(0), nullptr);
  EXPECT_FALSE(map.erase(0));
  for (const uint64_t key : {uint64_t{0}, uint64_t{1}, ~uint64_t{0}, uint64_t{1} << 40}) {
    EXPECT_TRUE(map.emplace(key, static_cast<int>(key & 0xFF)));
    EXPECT_FALSE(map.emplace(key, -1)) << "an existing entry keeps its value";
  }
  EXPECT_EQ(*map.find(~uint64_t{0}), 0xFF);
  EXPECT_EQ(*map.find(0), 0);

  const NumberMap<uint64_t, int> copy = map;
  map.erase(1);
  EXPECT_TRUE(copy.contains(1));
  EXPECT_FALSE(map.contains(1));

  map.reserve(100000);
  for (uint64_t key = 0; key < 100000; ++key) map.try_emplace(key);
  // Keys 0 to 99999 include 0, already present, and 1, erased above; the largest key and 1 << 40
  // lie outside and make 100002.
  EXPECT_EQ(map.size(), 100002u);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find(5), nullptr);
  EXPECT_TRUE(map.emplace(5, 5));
}

}  // namespace
