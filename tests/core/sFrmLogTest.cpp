/*
 * Checks the log as it lands on disk and in the log window: the bytes of a line, which file
 * receives it, what becomes of an existing file, and how threads share one log. LogTest fixes the
 * clock and the version text, so whole files can be compared byte for byte with what Prefix
 * builds. The version text, the debug switch and the exclusive owner are globals, which TearDown
 * puts back so that one test does not affect the next. RecordingView takes the place of the window
 * and keeps the texts it is handed.
 */
#include "core/sFrmLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/PackedDate.h"
#include "platform/runtime/AppendFile.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ThreadId.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

const std::string kBom("\xFF\xFE", 2);
// The length is given because the text holds zero bytes; without it the string would end after the
// first character.
const std::string kCrLf("\r\0\n\0", 4);

std::string Utf16(const UnicodeString& text) { return text.ToUtf16LE(); }

// The lines of a log file after its byte-order mark, as text.
std::vector<std::string> LogLines(const std::string& bytes) {
  // A file with nothing but the mark gives no lines. With fewer than two bytes, substr(2) throws,
  // which fails the test as well.
  EXPECT_EQ(bytes.substr(0, 2), kBom);
  const std::string text = UnicodeString::FromUtf16LE(bytes.substr(2)).ToUtf8();
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // After the loop start lies just behind the last line end, so an entry cut off before its line
  // end shows up here.
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

class RecordingView : public LogView {
 public:
  void EntriesWaiting() override { ++wakeUps; }
  void AddLines(const std::vector<UnicodeString>& texts) override {
    // Once false, the flag stays false, so a single call from another thread is remembered to the
    // end of the test.
    addedOnMainThread = addedOnMainThread && IsMainThread();
    lines.insert(lines.end(), texts.begin(), texts.end());
  }
  // Atomic because a worker's Write can raise it, while lines is a plain vector that relies on
  // AddLines staying on the main thread.
  std::atomic<int> wakeUps{0};
  bool addedOnMainThread = true;
  std::vector<UnicodeString> lines;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    folder_ = testsupport::ScratchFolder("log");
    // The log shows hundredths, cut off and not rounded: 507 milliseconds appear as "50" in
    // Prefix.
    Clock::SetFixedNow({2024, 3, 7, 14, 30, 15, 507});
    VersionText = u"versie 7.0.0";
  }
  void TearDown() override {
    Clock::ClearFixedNow();
    VersionText = UnicodeString();
    DebugLogging = false;
    ExclusiveOwnerThread = 0;
  }
  UnicodeString Path(const char* name) const { return UnicodeString::FromUtf8(folder_ + "/" + name); }
  // Holds the id of the calling thread, so it fits just the entries which that same thread wrote.
  // The version is followed directly by the bracket, without a blank.
  static UnicodeString Prefix(bool withVersion) {
    return PackedDate::Format(PackedDate(7, 3, 2024), 0, false) + u" 14:30:15:50 " +
           (withVersion ? u"versie 7.0.0" : u"") + Format(u"[0x%08X]  -> ", CurrentThreadId());
  }

  std::string folder_;
  // Outlives the views that tests declare locally, so a test that attaches one has to detach it
  // again.
  TFrmLog log_;
};

TEST_F(LogTest, EntriesHaveTheLineLayout) {
  const UnicodeString path = Path("tree.log");
  log_.OpenLog(path);
  log_.Write(u"abc");
  log_.Write(u"");
  log_.Write(u"zonder versie", 0, true);
  // Level 1 keeps an entry out of the file, so this text is absent from the expected bytes.
  log_.Write(u"alleen venster", 1);
  log_.CloseLog();

  // The second line end in a row is the empty entry, which gets no date, version or thread id.
  const std::string expected = kBom + Utf16(Prefix(true) + u"abc") + kCrLf + kCrLf +
                               Utf16(Prefix(false) + u"zonder versie") + kCrLf;
  EXPECT_EQ(ReadBytes(path.ToUtf8()), expected);
  const std::string id = Format(u"%08X", CurrentThreadId()).ToUtf8();
  // Prefix uses the same Format call as this id, so a mistake in the hexadecimal form would show
  // on both sides; the pattern checks it independently.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}"))) << id;
}

TEST_F(LogTest, LinesWrittenTogetherMatchLinesWrittenOneByOne) {
  // Covers an empty entry, a letter outside ASCII and a character that takes two UTF-16 units.
  const std::vector<UnicodeString> texts{u"een", u"", u"drie \u00EB\U0001F600"};
  const UnicodeString single = Path("single.log");
  log_.OpenLog(single);
  for (const UnicodeString& text : texts) log_.Write(text);
  log_.CloseLog();
  const UnicodeString together = Path("together.log");
  log_.OpenLog(together);
  log_.WriteLines(texts);
  // An empty batch must add nothing, not even a line end, or the two files would differ.
  log_.WriteLines({});
  log_.CloseLog();
  EXPECT_EQ(ReadBytes(together.ToUtf8()), ReadBytes(single.ToUtf8()));

  RecordingView view;
  log_.AttachView(&view);
  DebugLogging = true;
  log_.WriteLines(texts);
  log_.DetachView(&view);
  EXPECT_EQ(view.lines, (std::vector<UnicodeString>{u"een", u"drie \u00EB\U0001F600"}));
}

TEST_F(LogTest, ExistingLogIsKeptOnlyWhenUtf16LittleEndian) {
  struct Case {
    const char* name;
    std::string bytes;
    bool kept;
  };
  // UTF-32 starts with the same two bytes as UTF-16 little endian, and the two zero bytes after
  // them tell it apart. Three bytes are too few for that decision, so such a file is replaced in
  // spite of its mark.
  const std::vector<Case> cases = {
      {"utf16le", kBom + Utf16(u"oud") + kCrLf, true},
      {"utf8", "\xEF\xBB\xBFoud\r\n", false},
      {"utf8 without mark", "oud\r\n", false},
      {"utf16be", std::string("\xFE\xFF\0o\0u\0d", 8), false},
      {"utf32le", std::string("\xFF\xFE\0\0o\0\0\0", 8), false},
      {"empty", "", false},
      {"too short to classify", "\xFF\xFE\x41", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UnicodeString path = Path("existing.log");
    WriteBytes(path.ToUtf8(), c.bytes);
    TFrmLog log;
    log.OpenLog(path);
    log.Write(u"nieuw");
    log.CloseLog();
    const std::string entry = Utf16(Prefix(true) + u"nieuw") + kCrLf;
    // A kept file retains its old bytes with the entry behind them; any other starts again with a
    // new mark and loses its content.
    EXPECT_EQ(ReadBytes(path.ToUtf8()), (c.kept ? c.bytes : kBom) + entry);
  }
}

TEST_F(LogTest, NewLogIsForItsOwnerOnly) {
  const UnicodeString path = Path("private.log");
  log_.OpenLog(path);
  struct stat st {};
  ASSERT_EQ(::stat(path.ToUtf8().c_str(), &st), 0);
  // 0777 masks out the file type. Group and others may not even read the log.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The mark is written on opening, before there is any entry.
  EXPECT_EQ(ReadBytes(path.ToUtf8()), kBom);
}

TEST_F(LogTest, OpenCloseClearAndReopen) {
  const UnicodeString first = Path("first.log");
  const UnicodeString second = Path("second.log");
  log_.OpenLog(first);
  log_.OpenLog(second);  // ignored while the first is open
  log_.Write(u"een");
  EXPECT_FALSE(FileSystem::FileExists(second));
  EXPECT_EQ(log_.LogFileName(), first);
  // Read while the log is still open: an entry is in the file as soon as Write returns.
  EXPECT_EQ(LogLines(ReadBytes(first.ToUtf8())).size(), 1u);

  log_.ReopenLog();
  log_.Write(u"twee");
  // Reopening appends, so the first entry is still there.
  EXPECT_EQ(LogLines(ReadBytes(first.ToUtf8())).size(), 2u);

  log_.ClearLog();
  EXPECT_TRUE(log_.IsLogOpen());
  // Clearing leaves the log open with a fresh mark, ready for the next entry.
  EXPECT_EQ(ReadBytes(first.ToUtf8()), kBom);

  log_.CloseLog();
  EXPECT_FALSE(log_.IsLogOpen());
  log_.ReopenLog();  // no tree log open: the file stays as it is
  EXPECT_FALSE(log_.IsLogOpen());
  EXPECT_EQ(ReadBytes(first.ToUtf8()), kBom);

  log_.ClearLog();  // opens the remembered name again
  EXPECT_TRUE(log_.IsLogOpen());
}

TEST_F(LogTest, ProgramLogTakesTheLinesWhileNoTreeLogIsOpen) {
  const UnicodeString program = TFrmLog::ProgramLogPath();
  // The program log has a path of its own outside the test folder and may hold lines of earlier
  // runs, which would spoil the exact comparison below.
  FileSystem::DeleteFile(program);
  const UnicodeString tree = Path("tree.log");

  log_.Write(u"voor de stamboom");
  log_.OpenLog(tree);
  EXPECT_FALSE(log_.IsProgramLogOpen());
  log_.Write(u"in de stamboom");
  log_.CloseLog();
  log_.Write(u"na de stamboom");
  EXPECT_TRUE(log_.IsProgramLogOpen());

  const std::string prefix = Prefix(true).ToUtf8();
  // The program log is continued after the tree log closes, not started again, so it holds the
  // lines from before and after.
  EXPECT_EQ(LogLines(ReadBytes(program.ToUtf8())),
            (std::vector<std::string>{prefix + "voor de stamboom", prefix + "na de stamboom"}));
  EXPECT_EQ(LogLines(ReadBytes(tree.ToUtf8())), std::vector<std::string>{prefix + "in de stamboom"});
}

TEST_F(LogTest, LogHeldElsewhereIsNeitherDeletedNorWritten) {
  const UnicodeString path = Path("held.log");
  // The content is valid UTF-16 that would normally be kept, so the refusal comes from the other
  // holder and not from the encoding.
  const std::string before = kBom + Utf16(u"van een ander") + kCrLf;
  WriteBytes(path.ToUtf8(), before);
  AppendFile other;
  ASSERT_TRUE(other.Open(path));

  log_.OpenLog(path);  // must not throw
  EXPECT_FALSE(log_.IsLogOpen());
  log_.Write(u"verloren");
  EXPECT_EQ(ReadBytes(path.ToUtf8()), before);
}

TEST_F(LogTest, EightThreadsWriteWholeLinesOnly) {
  const UnicodeString path = Path("threads.log");
  log_.OpenLog(path);
  constexpr int kThreads = 8;
  constexpr int kLines = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value, since the loop changes it while the threads are running.
    threads.emplace_back([this, t] {
      for (int i = 0; i < kLines; ++i) log_.Write(Format(u"draad %d regel %d %s", t, i, UnicodeString(40, u'x')));
    });
  }
  // All threads must be done before the log closes, or late lines would miss this file.
  for (std::thread& thread : threads) thread.join();
  log_.CloseLog();

  // Each thread has its own id, so a pattern replaces Prefix here. Two entries mixed into one line
  // would not match it.
  const std::regex layout(R"(.+ \d\d:\d\d:\d\d:\d\d versie 7\.0\.0\[0x[0-9A-F]{8}\]  -> draad (\d) regel (\d+) x{40})");
  std::set<std::pair<int, int>> seen;
  for (const std::string& line : LogLines(ReadBytes(path.ToUtf8()))) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, layout)) << line;
    seen.insert({std::stoi(m[1]), std::stoi(m[2])});
  }
  // A pair of thread and line number counts once in the set, so 8 * 500 = 4000 pairs mean that no
  // line was lost.
  EXPECT_EQ(seen.size(), size_t(kThreads * kLines));
}

TEST_F(LogTest, WindowGetsTextsOnlyWithDebugLogging) {
  RecordingView view;
  log_.AttachView(&view);
  log_.Write(u"stil");
  EXPECT_TRUE(view.lines.empty());

  DebugLogging = true;
  log_.Write(u"zichtbaar");  // no log file open: the window still gets it
  log_.Write(u"");           // an empty entry adds nothing
  log_.Write(u"ook zonder bestand", 1);
  // Any id other than that of the running thread will do here; the entry then stays away from the
  // window although debug logging is on.
  ExclusiveOwnerThread = 12345;  // a worker holds the record files: window left alone
  log_.Write(u"alleen in het bestand");
  ExclusiveOwnerThread = 0;
  log_.DetachView(&view);
  EXPECT_EQ(view.lines, (std::vector<UnicodeString>{u"zichtbaar", u"ook zonder bestand"}));
}

TEST_F(LogTest, WorkerEntriesWaitForTheUserInterfaceThread) {
  DebugLogging = true;
  log_.Write(u"voor het venster");  // no window yet: kept in the file only
  RecordingView view;
  log_.AttachView(&view);
  log_.Write(u"voor het venster");
  // One line and not two: the entry written before the view was attached is not delivered
  // afterwards.
  ASSERT_EQ(view.lines, std::vector<UnicodeString>{u"voor het venster"});

  std::thread worker([this] {
    log_.Write(u"een");
    log_.Write(u"twee");
  });
  worker.join();
  // The main thread's own entry went straight to the window without a wake-up, and the worker's
  // second entry joined a batch that was already announced.
  EXPECT_EQ(view.wakeUps, 1);  // one wake-up for the batch
  EXPECT_EQ(view.lines.size(), 1u);  // nothing added from the worker
  // Hands over the waiting entries on the calling thread, here the main one, in the order in which
  // they were written.
  log_.ShowPendingEntries();
  log_.DetachView(&view);
  EXPECT_EQ(view.lines, (std::vector<UnicodeString>{u"voor het venster", u"een", u"twee"}));
  EXPECT_TRUE(view.addedOnMainThread);
}

}  // namespace
