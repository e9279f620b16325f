/*
 * Tests the program-wide helpers of nsOrvelin: the privacy flag kept per thread, the check for a
 * newer release and the register of open windows. These live in globals that outlast a test, so
 * the tests put back what they change, or do their work on a thread of their own. The release
 * check runs against a LoopbackHttpServer by pointing DownloadServer at it for the length of the
 * test.
 */
#include "settings/nsOrvelin.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/ThreadId.h"
#include "tests/support/LoopbackHttpServer.h"

using testsupport::LoopbackHttpServer;

TEST(ThreadPrivacy, EachThreadHasItsOwnFlag) {
  nsOrvelin::ThreadPrivacy.Set(false);
  EXPECT_FALSE(nsOrvelin::ThreadPrivacyFlags.Get());
  constexpr int kThreads = 8;
  // Without the latch a thread could set and read its flag before the next one starts, and a
  // single flag shared by all threads would pass unnoticed.
  std::latch allSet(kThreads);
  std::vector<std::thread> threads;
  // Elements are int and not bool because the threads write them at the same time. vector<bool>
  // packs its elements into shared bytes, which would make those writes a data race. The -1 marks
  // a thread that stored no result.
  std::vector<int> seen(kThreads, -1);
  for (int i = 0; i < kThreads; ++i) {
    // The index is copied, as the loop variable moves on while the thread runs.
    threads.emplace_back([&, i] {
      const bool absentReadsFalse = !nsOrvelin::ThreadPrivacy.Get();
      // Even threads set true and odd ones false, so both values are present at once.
      nsOrvelin::ThreadPrivacy.Set(i % 2 == 0);
      allSet.arrive_and_wait();  // every thread has set its own flag before any reads it back
      seen[i] = absentReadsFalse && nsOrvelin::ThreadPrivacy.Get() == (i % 2 == 0);
    });
  }
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) EXPECT_EQ(seen[i], 1) << i;
  // Half of the workers set true; the flag of the main thread, asked for by its id, must still be
  // false.
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get(CurrentThreadId()));
}

// Nests two scopes and leaves the outer one by an exception. The inner scope must bring back true,
// the value it found, and not simply false.
TEST(ThreadPrivacy, AScopeRestoresThePreviousFlag) {
  nsOrvelin::ThreadPrivacy.Set(false);
  try {
    const nsOrvelin::ThreadPrivacyScope publishing(true);
    EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
    {
      const nsOrvelin::ThreadPrivacyScope inner(false);
      EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
    }
    EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
    throw std::runtime_error("export failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

// Uses Find because it tells a missing entry from one that is false. A fresh thread is needed,
// since the main thread may already have an entry from an earlier test.
TEST(ThreadPrivacy, AScopeOnAThreadWithoutAnEntryLeavesNoEntry) {
  std::optional<bool> inside;
  std::optional<bool> after;
  std::thread worker([&] {
    {
      const nsOrvelin::ThreadPrivacyScope publishing(true);
      inside = nsOrvelin::ThreadPrivacy.Find();
    }
    after = nsOrvelin::ThreadPrivacy.Find();
  });
  worker.join();
  EXPECT_EQ(inside, std::optional<bool>(true));
  EXPECT_FALSE(after.has_value());
}

// The calling thread's answer is remembered between calls: every change must still be seen, also
// one made for this thread by another thread, and a forked child (a new thread id) has no entry.
TEST(ThreadPrivacy, TheOwnFlagFollowsEveryChange) {
  std::vector<std::optional<bool>> seen;
  std::thread worker([&] {
    const uint32_t self = CurrentThreadId();
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());  // asked again
    // Joined at once, so the change is complete before the next Find, and the remembered answer
    // has to give way to it.
    std::thread([self] { nsOrvelin::ThreadPrivacy.Set(self, true); }).join();
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());
    nsOrvelin::ThreadPrivacy.Set(false);
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());
    // Restoring nullopt removes the entry instead of setting it to false.
    nsOrvelin::ThreadPrivacy.Restore(self, std::nullopt);
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());
    nsOrvelin::ThreadPrivacy.Get();  // adds the entry as false
    seen.push_back(nsOrvelin::ThreadPrivacy.Find());
    // Removes the entry before the thread ends, since the system may give the same thread id to a
    // later thread.
    nsOrvelin::ThreadPrivacy.Restore(self, std::nullopt);
  });
  worker.join();
  const std::vector<std::optional<bool>> expected = {std::nullopt, std::nullopt, true, false, std::nullopt, false};
  EXPECT_EQ(seen, expected);

  // The parent needs an entry here: fork copies its memory, remembered answer included, and the
  // child must still find nothing under its new id.
  nsOrvelin::ThreadPrivacy.Set(true);
  ASSERT_EQ(nsOrvelin::ThreadPrivacy.Find(), std::optional<bool>(true));
  const pid_t child = fork();
  // The child reports through its exit status, 0 for no entry. _exit skips the exit handlers and
  // buffers copied from the parent, so the test program does not finish twice.
  if (child == 0) _exit(nsOrvelin::ThreadPrivacy.Find().has_value() ? 1 : 0);
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  nsOrvelin::ThreadPrivacy.Set(false);
}

TEST(NewerRelease, TheDownloadPageIsComparedWithTheOwnVersion) {
  struct Case {
    const char* page;
    const char* own;
    bool newer;
  };
  const Case cases[] = {
      {"currentversion=7.0.0.0", "7.0.0.0", false},
      {"currentversion=7.0.1.0", "7.0.0.0", true},   // a higher release number
      {"currentversion=7.1", "7.0.9.9", true},
      {"currentversion=6.9.9.9", "7.0.0.0", false},
      {"currentversion=7.0.0.0", "7.0.0.12", true},  // the final build of a running beta
      {"currentversion=7.0.0.13", "7.0.0.12", true},
      {"currentversion=7.0.0.12", "7.0.0.0", false},
      {"pluginname=Orvelin\r\nCurrentVersion = 8.0.0.0 \r\nversion=1", "7.0.0", true},
      {"version=1\ncurrentversion=8.0.0.0\ncurrentversion=7.0.0.0", "7.0.0", false},  // the last one counts
      {"onbekend=1\r\ncurrentversion=8.0.0.0", "7.0.0", false},  // not a description: the first line decides
      {"version=1\r\ncurrentversion=8.x", "7.0.0", false},
      {"version=1\r\ncurrentversion=8.0.0.0.1", "7.0.0", false},
      {"", "7.0.0", false},
      {"<html>Niet gevonden</html>", "7.0.0", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nsOrvelin::PageAnnouncesNewerRelease(c.page, c.own), c.newer) << c.page << " / " << c.own;
  }
}

TEST(NewerRelease, CheckAsksTheConfiguredServer) {
  std::string body;
  // The handler holds body by reference, so the test can change the answer between calls without a
  // new server.
  LoopbackHttpServer server([&body](const std::string& request) -> std::optional<std::string> {
    // The space after the path is part of the match, so a longer path or an added query gets a
    // 404.
    if (request.rfind("GET /download/orvelin.qplg ", 0) != 0) return LoopbackHttpServer::Response(404, "");
    return LoopbackHttpServer::Response(200, body);
  });
  const UnicodeString saved = nsOrvelin::DownloadServer;
  nsOrvelin::DownloadServer = UnicodeString::FromUtf8(server.Url(""));
  // Taken from the running program, so the equal-version case holds whatever version is being
  // built.
  const UnicodeString own = ProgramInfo::VersionNumberText();
  body = "currentversion=" + own.ToUtf8();
  EXPECT_FALSE(nsOrvelin::CheckNewerRelease());
  body = "currentversion=999.0.0.0";
  EXPECT_TRUE(nsOrvelin::CheckNewerRelease());
  EXPECT_EQ(server.Requests().size(), 2u);

  // Through a session that a closing program cancelled: no request goes out, and false.
  HttpSession cancelled;
  cancelled.Cancel();
  EXPECT_FALSE(nsOrvelin::CheckNewerRelease(cancelled));
  EXPECT_EQ(server.Requests().size(), 2u);

  // No server: no answer, and false.
  int closedPort = 0;
  { closedPort = LoopbackHttpServer([](const std::string&) { return std::optional<std::string>(); }).Port(); }
  // The temporary server is destroyed at the end of the statement that asked for its port, which
  // closes its listener. A connection to that port is then refused.
  nsOrvelin::DownloadServer = u"http://127.0.0.1:" + IntToStr(closedPort);
  EXPECT_FALSE(nsOrvelin::CheckNewerRelease());
  nsOrvelin::DownloadServer = saved;
}

TEST(OpenWindows, WindowsAreFoundByKind) {
  // Made-up addresses that are compared and must not be dereferenced.
  auto* calendar = reinterpret_cast<TForm*>(0x1000);
  auto* notes = reinterpret_cast<TForm*>(0x2000);
  // An accepted form passes to the register, which is why it is created with new and not deleted
  // here.
  ASSERT_NE(nsOrvelin::OpenWindows.Add(new Form(4, calendar)), nullptr);
  ASSERT_NE(nsOrvelin::OpenWindows.Add(new Form(10, notes)), nullptr);
  Form second(4, notes);
  EXPECT_EQ(nsOrvelin::OpenWindows.Add(&second), nullptr);  // one window per kind; refused, stays ours
  ASSERT_NE(nsOrvelin::OpenWindows.Get(10), nullptr);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(10)->Window, notes);
  // The lower-case get answers an unknown kind with an object whose Window is null, where Get
  // returns a null pointer.
  EXPECT_EQ(nsOrvelin::OpenWindows.get(19).Window, nullptr);
  nsOrvelin::OpenWindows.removeAndFree(4);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(4), nullptr);
  nsOrvelin::OpenWindows.clear(true);
  EXPECT_EQ(nsOrvelin::OpenWindows.Count(), 0u);
}
