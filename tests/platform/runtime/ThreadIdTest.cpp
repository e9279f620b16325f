#include "platform/runtime/ThreadId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace {

struct NamedCase {
  const char16_t* name;
  const char16_t* kept;
};

TEST(ThreadId, NamesAreCutToTheKernelLimitOnACharacterBoundary) {
  const NamedCase cases[] = {
      {u"Movar", u"Movar"},
      {u"Bestandsreparatie", u"Bestandsreparat"},   // 17 bytes, 15 kept
      {u"ééééééééé", u"ééééééé"},                   // 18 bytes; the 8th character would be split
  };
  // Each name is set on a helper thread, by the thread itself or by id from here, and read back
  // while the helper is still alive.
  for (const NamedCase& c : cases) {
    for (const bool byItself : {true, false}) {
      SCOPED_TRACE(UnicodeString(c.name).ToUtf8() + (byItself ? " (by itself)" : " (by id)"));
      std::atomic<uint32_t> id{0};
      std::latch idKnown(1), checked(1);
      std::thread helper([&] {
        id = CurrentThreadId();
        if (byItself) {
          EXPECT_TRUE(SetCurrentThreadName(c.name));
        }
        idKnown.count_down();
        checked.wait();
      });
      idKnown.wait();
      if (!byItself) {
        EXPECT_TRUE(SetThreadName(id, c.name));
      }
      EXPECT_NE(id, 0u);
      EXPECT_NE(id, CurrentThreadId());
      EXPECT_EQ(ThreadName(id), c.kept);
      checked.count_down();
      helper.join();
    }
  }
}

TEST(ThreadId, UnknownThreadHasNoName) {
  EXPECT_FALSE(SetThreadName(0, u"x"));
  EXPECT_EQ(ThreadName(0), u"");
}

}  // namespace
