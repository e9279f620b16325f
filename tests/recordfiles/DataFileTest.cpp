/*
 * Checks a file of fixed-size records against bytes put together by hand, in memory mode, where
 * changes wait in an image until a flush, and in direct mode, where a change is on disk at once. A
 * test typically writes a starting file, opens it with Init, changes it through the class and
 * compares the bytes, flags or attributes that result. Parameterized tests run the same steps in
 * both modes. Others end a child process halfway, let threads read and write together, or take the
 * file away. The last part sends the tree's own record types through a round trip.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "core/ExclusiveAccess.h"
#include "core/sFrmLog.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ThreadId.h"
#include "recordfiles/DataFile.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/Records.h"
#include "tests/recordfiles/RawRecordFiles.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

// A small fixed-layout record: 12 bytes, so a 16-byte slot.
struct TestRecord {
  uint32_t Number;
  uint32_t Value;
  // Four characters with no closing zero.
  char Tag[4];
};
// Padding would break two things: the comparison by memcmp, and the match with the hand-written
// bytes of RecordBytes, which have none.
static_assert(sizeof(TestRecord) == 12);

// Rec(12) is {12, 85, "rec2"}. Value follows from Number, which lets a test recognise a record
// whose parts do not belong together.
TestRecord Rec(uint32_t number) { return {number, number * 7 + 1, {'r', 'e', 'c', char('0' + number % 10)}}; }

// The record's bytes as the format has them, written out by hand.
std::string RecordBytes(uint32_t number) {
  return raw::U32Bytes(number) + raw::U32Bytes(number * 7 + 1) + "rec" + char('0' + number % 10);
}

raw::DataSlot Live(uint32_t number) { return {0, RecordBytes(number)}; }
// A deleted slot keeps its record's bytes; the state word is what differs from a live one.
raw::DataSlot Deleted(uint32_t number) { return {1, RecordBytes(number)}; }

bool SameRecord(const TestRecord& a, const TestRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory walk has no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives a test a folder and a path in it. The file itself is not made here, so a test chooses its
// own starting bytes. OnDisk decodes the file without the class under test, which shows what is
// really on disk and not what the object remembers.
class DataFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::ScratchFolder("data");
    path_ = folder_ + "/tree_sp.qvf";
  }
  void TearDown() override {
    // These settings are program-wide, and a failed ASSERT leaves a test early, so they are reset
    // here and not at the end of the tests that change them.
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
    DebugLogging = false;
    FrmLog->CloseLog();
  }

  UnicodeString Path() const { return U(path_); }
  void MakeFile(const std::string& bytes) const { WriteBytes(path_, bytes); }
  raw::DataFileBytes OnDisk() const { return raw::DecodeDataFile(ReadBytes(path_), sizeof(TestRecord)); }

  // The program log goes to a file of this test, read back as text.
  void CaptureLog() {
    logPath_ = folder_ + "/test.log";
    FrmLog->OpenLog(U(logPath_));
  }
  std::string LogText() const {
    const std::string bytes = ReadBytes(logPath_);
    // Drops the two bytes ahead of the text, the place of a byte-order mark in UTF-16, and so
    // needs a log that holds at least those two.
    return UnicodeString::FromUtf16LE(bytes.substr(2)).ToUtf8();
  }

  std::string folder_;
  std::string path_;
  std::string logPath_;
};

// Memory mode (false) and direct mode (true).
class DataFileModes : public DataFileTest, public testing::WithParamInterface<bool> {
 protected:
  bool Direct() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Modes, DataFileModes, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Direct" : "Memory"; });

}  // namespace

TEST_F(DataFileTest, CreateHeaderMakesAnEmptyReadOnlyFileAndNeverTouchesAnExistingOne) {
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.CreateHeader(Path()));
  // The header is five 32-bit words, 20 bytes, all zero for a file without records.
  EXPECT_EQ(ReadBytes(path_), std::string(20, '\0'));
  EXPECT_TRUE(FileSystem::IsReadOnly(Path()));
  EXPECT_TRUE(file.FileName().IsEmpty()) << "the object's names stay as they were";

  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  EXPECT_EQ(file.Count(), 0u);
  EXPECT_TRUE(file.CheckBestandsGrootte());

  // An empty file counts as existing too: neither it nor the damaged one may be overwritten with a
  // fresh header.
  for (const std::string& existing : {std::string(), std::string("damaged")}) {
    MakeFile(existing);
    EXPECT_FALSE(file.CreateHeader(Path()));
    EXPECT_EQ(ReadBytes(path_), existing);
  }
  EXPECT_FALSE(file.CreateHeader(U(folder_ + "/missing/x_sp.qvf")));
  // 12 bytes of record and a 4-byte state word.
  EXPECT_EQ(DataFile<TestRecord>::SlotSize(), 16);
}

// The same changes in either mode leave the same bytes, and the bytes are the format's.
TEST_P(DataFileModes, ChangesLeaveTheFormatsBytes) {
  MakeFile(raw::EncodeDataFile({}));
  DataFile<TestRecord> file(Direct());
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  for (uint32_t n = 0; n < 4; ++n) {
    EXPECT_EQ(file.Count(), n) << "the new record's number is the count before the append";
    // The second argument sets the caller's dirty flag and leaves the bytes alone, so alternating
    // it must not show in the file.
    ASSERT_TRUE(file.Append(Rec(n), n % 2 == 0));
  }
  ASSERT_TRUE(file.Delete(1, false));
  // Deleting slot 1 again counts again: the deletes of 1, 1 and 2 make a count of 3, although just
  // one slot is still marked at the end. The header's count is therefore not the number of deleted
  // slots.
  ASSERT_TRUE(file.Delete(1, false));
  ASSERT_TRUE(file.Delete(2, false));
  ASSERT_TRUE(file.Write(Rec(9), 2, false));  // over a deleted slot: live again, the count stays
  // Memory mode needs this to bring the changes to disk before Close drops the image; in direct
  // mode they are there already.
  file.Flush();
  file.Close();

  const std::string expected = raw::EncodeDataFile({Live(0), Deleted(1), Live(9), Live(3)}, 3);
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_EQ(file.GetDeletedCount(), 3u);
  EXPECT_EQ(file.Count(), 4u);
  EXPECT_TRUE(file.CheckBestandsGrootte());
}

TEST_P(DataFileModes, ReadAnswersByTheSlotsState) {
  raw::DataSlot odd = Live(2);
  odd.Info = 7;  // any word but 0 is deleted
  MakeFile(raw::EncodeDataFile({Live(0), Deleted(1), odd}) + "stray");
  DataFile<TestRecord> file(Direct());
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  ASSERT_EQ(file.Count(), 3u) << "a partial slot at the end is not counted";
  EXPECT_EQ(file.CountLive(), 1u) << "a state word other than 0 is deleted";

  // Answer 1 is a live record, 0 a deleted one whose bytes are still handed over, and 2 a number
  // beyond the end, which leaves the caller's record as it was.
  struct Case {
    uint32_t number;
    int answer;
    bool filled;
  };
  // The largest number catches an offset that wraps round: in 32 bits 20 + 0xFFFFFFFF * 16 comes
  // to 4, which lies inside the file.
  for (const Case& c :
       {Case{0, 1, true}, Case{1, 0, true}, Case{2, 0, true}, Case{3, 2, false}, Case{0xFFFFFFFFu, 2, false}}) {
    TestRecord record{};
    EXPECT_EQ(file.LeesRecordUitDataBestand(&record, c.number), c.answer) << c.number;
    const TestRecord untouched{};
    EXPECT_TRUE(SameRecord(record, c.filled ? Rec(c.number) : untouched)) << c.number;
  }
  EXPECT_FALSE(file.Write(Rec(3), 3, true)) << "only existing slots are overwritten";
  EXPECT_FALSE(file.Delete(3, true)) << "a mark beyond the end would extend the file";
  EXPECT_FALSE(file.GetChangeFlag());
}

// The open reads whole files a block at a time: every slot, across the blocks' edges, must come
// with the state and bytes that a read of that slot alone answers, and a stop must stop the walk.
TEST_P(DataFileModes, ReadingAllSlotsAnswersAsSlotBySlot) {
  // The slots that fit in one read block. Five more put the edge between two blocks inside the
  // file.
  const uint32_t perBlock = DataFileBase::kBlockBytes / DataFile<TestRecord>::SlotSize();
  std::vector<raw::DataSlot> onDisk;
  for (uint32_t n = 0; n < perBlock + 5; ++n) onDisk.push_back(n % 3 == 1 ? Deleted(n) : Live(n));
  MakeFile(raw::EncodeDataFile(onDisk) + "stray");
  DataFile<TestRecord> file(Direct());
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  // Of N slots, (N + 1) / 3 have a number that leaves 1 when divided by 3: for N = 5 these are 1
  // and 4, so 2 are deleted.
  EXPECT_EQ(file.CountLive(), perBlock + 5 - (perBlock + 5 + 1) / 3);

  uint32_t next = 0;
  uint32_t mismatches = 0;
  file.ReadAllSlots([&](const TestRecord& record, uint32_t slot, int state) {
    TestRecord single{};
    // Reads the same file from inside the walk, which the walk has to allow.
    const int alone = file.LeesRecordUitDataBestand(single, slot);
    // The counter must move on at every visit, so next++ stands first, ahead of the tests that may
    // be skipped. Bytes are compared for live and deleted slots alike, since the single read fills
    // its record for both.
    if (slot != next++ || state != alone || (alone < 2 && !SameRecord(record, single))) ++mismatches;
    return true;
  });
  EXPECT_EQ(mismatches, 0u);
  EXPECT_EQ(next, perBlock + 5) << "the partial slot at the end is not visited";

  uint32_t visited = 0;
  // Slot perBlock, the first of the second block, is where the visit answers false. Slots 0 up to
  // and including that one make perBlock + 1 visits.
  file.ReadAllSlots([&](const TestRecord&, uint32_t slot, int) { return ++visited, slot + 1 < perBlock + 1; });
  EXPECT_EQ(visited, perBlock + 1) << "the walk ends where the visit says stop, also past a block's edge";
}

TEST_P(DataFileModes, AppendAfterAPartialSlotKeepsTheSlotsInLine) {
  // The 9 stray bytes start at 20 + 2 * 16 = 52, exactly where slot 2 belongs. An append at the
  // file's end would begin at 61 and put this record and later ones out of line.
  MakeFile(raw::EncodeDataFile({Live(0), Live(1)}) + std::string(9, 'x'));
  DataFile<TestRecord> file(Direct());
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  EXPECT_FALSE(file.CheckBestandsGrootte());
  ASSERT_TRUE(file.Append(Rec(2), true));
  ASSERT_TRUE(file.Append(Rec(3), true));
  TestRecord record{};
  EXPECT_EQ(file.LeesRecordUitDataBestand(record, 3), 1);
  EXPECT_TRUE(SameRecord(record, Rec(3)));
  file.Flush();
  file.Close();
  EXPECT_EQ(ReadBytes(path_), raw::EncodeDataFile({Live(0), Live(1), Live(2), Live(3)}));
}

TEST_P(DataFileModes, ShortFilesCountNothing) {
  // Nothing at all, one byte short of a header, and a header followed by one byte less than a
  // slot.
  for (const std::string& bytes : {std::string(), std::string(19, '\0'), std::string(20 + 15, '\0')}) {
    MakeFile(bytes);
    DataFile<TestRecord> file(Direct());
    ASSERT_TRUE(file.Init(Path(), u"Persoon")) << "Init checks no size";
    EXPECT_EQ(file.Count(), 0u);
    EXPECT_EQ(file.CountLive(), 0u);
    EXPECT_EQ(file.Size(), bytes.size());
    TestRecord record{};
    EXPECT_EQ(file.LeesRecordUitDataBestand(record, 0), 2);
    EXPECT_EQ(file.CheckBestandsGrootte(), bytes.size() == 20);
  }
}

TEST_P(DataFileModes, ChangeFlagsFollowTheCallersWish) {
  MakeFile(raw::EncodeDataFile({Live(0)}));
  DataFile<TestRecord> file(Direct());
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  TestRecord record{};
  file.LeesRecordUitDataBestand(record, 0);
  EXPECT_FALSE(file.GetChangeFlag()) << "reading changes nothing";

  // Two flags are in play: GetChangeFlag follows a change that was made, IsDirty what the caller
  // asked for. A write that passes false sets the first and leaves the second.
  ASSERT_TRUE(file.Write(Rec(5), 0, false));
  EXPECT_TRUE(file.GetChangeFlag());
  EXPECT_FALSE(file.IsDirty());
  ASSERT_TRUE(file.Append(Rec(1), true));
  EXPECT_TRUE(file.IsDirty());
  file.Flush();
  EXPECT_TRUE(file.GetChangeFlag()) << "a flush leaves the flags";
  // Clears both flags, also the one that the caller's wish did not set.
  file.SetDirty(false);
  EXPECT_FALSE(file.GetChangeFlag());
  EXPECT_FALSE(file.IsDirty());
}

TEST_F(DataFileTest, DirectModeIsReadOnlyOnDiskBetweenChanges) {
  MakeFile(raw::EncodeDataFile({Live(0)}));
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  TestRecord record{};
  file.LeesRecordUitDataBestand(record, 0);
  // An exact comparison: a read must not set the archive attribute, which a change does set and
  // Close takes off again.
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly));

  ASSERT_TRUE(file.Append(Rec(1), false));
  EXPECT_EQ(OnDisk().Slots.size(), 2u) << "a direct change is on disk at once";
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly | FileSystem::faArchive));
  file.Close();
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly));
}

TEST_F(DataFileTest, MemoryModeChangesReachTheDiskOnlyThroughFlush) {
  const std::string before = raw::EncodeDataFile({Live(0)});
  MakeFile(before);
  DataFile<TestRecord> file(false);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  ASSERT_TRUE(file.Append(Rec(1), true));
  EXPECT_EQ(file.Count(), 2u);
  EXPECT_EQ(ReadBytes(path_), before);

  file.Close();  // and SetDirect alike: without a flush the changes are gone
  EXPECT_EQ(file.Count(), 1u);
  ASSERT_TRUE(file.Append(Rec(1), true));
  // Setting the mode that is already in force drops the image as well.
  file.SetDirect(false);
  EXPECT_EQ(file.Count(), 1u);

  ASSERT_TRUE(file.Append(Rec(1), true));
  file.Flush();
  EXPECT_EQ(ReadBytes(path_), raw::EncodeDataFile({Live(0), Live(1)}));
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly | FileSystem::faArchive));
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"tree_sp.qvf"}) << "no copy stays behind";
}

// A flush rewrites only an image that changed since it was loaded or saved: an unchanged one (a
// read, a flush before) leaves the file in place and only marks it saved. A file that has gone
// meanwhile is written again.
TEST_F(DataFileTest, MemoryModeFlushRewritesOnlyAChangedImage) {
  const std::string before = raw::EncodeDataFile({Live(0), Live(1)});
  MakeFile(before);
  // A rewrite makes a second file and renames it into place, so the path then leads to another
  // inode; the same inode means that the file was left alone. Answers 0 when there is no file.
  const auto inode = [this] {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  DataFile<TestRecord> file(false);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  TestRecord record{};
  ASSERT_EQ(file.LeesRecordUitDataBestand(record, 1), 1);
  const auto original = inode();
  file.Flush();
  EXPECT_EQ(inode(), original);
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly | FileSystem::faArchive));

  ASSERT_TRUE(file.Write(Rec(5), 1, true));
  file.Flush();
  const std::string after = raw::EncodeDataFile({Live(0), Live(5)});
  EXPECT_EQ(ReadBytes(path_), after);
  const auto rewritten = inode();
  EXPECT_NE(rewritten, original);
  file.Flush();
  EXPECT_EQ(inode(), rewritten);

  FileSystem::DeleteFile(Path());
  // The image has not changed since the last flush, so this one has to write because the file is
  // missing.
  file.Flush();
  EXPECT_EQ(ReadBytes(path_), after);
}

// With the image in memory the count follows the image, also once the file has gone from disk, so
// that the next record number stays right; without an image a missing file counts nothing.
TEST_F(DataFileTest, MemoryModeCountsTheImageWhenTheFileHasGone) {
  MakeFile(raw::EncodeDataFile({Live(0), Live(1)}));
  DataFile<TestRecord> file(false);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  ASSERT_EQ(file.Count(), 2u);
  FileSystem::DeleteFile(Path());
  EXPECT_EQ(file.Count(), 2u);
  ASSERT_TRUE(file.Append(Rec(2), true));
  EXPECT_EQ(file.Count(), 3u);
  file.Flush();
  EXPECT_EQ(ReadBytes(path_), raw::EncodeDataFile({Live(0), Live(1), Live(2)}));

  FileSystem::DeleteFile(Path());
  file.Close();
  // Without the image the count can come from the disk alone, and there is no file there.
  EXPECT_EQ(file.Count(), 0u);
  EXPECT_EQ(file.Size(), 0u);
}

TEST_F(DataFileTest, DeletedCountIsReadAndSetInTheHeader) {
  MakeFile(raw::EncodeDataFile({Live(0), Live(1), Live(2)}));
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  ASSERT_TRUE(file.Delete(0, false));
  ASSERT_TRUE(file.Delete(2, false));
  EXPECT_EQ(file.GetDeletedCount(), 2u);
  // Sets the header's count by itself. Slots 0 and 2 were deleted, and the mark of slot 2 must
  // still be there afterwards.
  file.SetDeletedCount(0);
  EXPECT_EQ(OnDisk().Header[4], 0u);
  EXPECT_EQ(OnDisk().Slots[2].Info, 1u);

  FileSystem::DeleteFile(Path());
  // An open stream can outlive the deletion of its file, so it is closed first. A deleted count
  // that cannot be read throws, where Count and Size answer 0 for a missing file.
  file.Close();
  EXPECT_THROW(file.GetDeletedCount(), Exception);
}

// The exclusive-access rule, seen from the calling thread.
TEST_F(DataFileTest, ExclusiveAccessGuardsChangesAndHidesSizesFromOtherThreads) {
  MakeFile(raw::EncodeDataFile({Live(0), Live(1)}));
  DataFile<TestRecord> file(false);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  const uint32_t me = CurrentThreadId();

  struct Case {
    const char* name;
    bool exclusive;
    bool ownerIsMe;
    bool ownerIsOther;
    bool seesSizes;
    bool mayChange;
  };
  const Case cases[] = {
      {"no rule", false, false, false, true, true},
      {"read-only mode", true, false, false, true, false},
      {"another thread owns the files", true, false, true, false, false},
      {"this thread owns the files", true, true, false, true, true},
  };
  for (const Case& c : cases) {
    ExclusiveAccess = c.exclusive;
    // This thread's id + 1 stands for another thread, and 0 for no owner. Exclusive access without
    // an owner is the read-only mode: sizes stay visible, but nobody may change anything.
    ExclusiveOwnerThread = c.ownerIsMe ? me : c.ownerIsOther ? me + 1 : 0;
    const uint32_t count = file.Count();
    EXPECT_EQ(count, c.seesSizes ? 2u : 0u) << c.name;
    // 20 bytes of header and two slots of 16.
    EXPECT_EQ(file.Size(), c.seesSizes ? 52u : 0u) << c.name;
    EXPECT_EQ(file.Append(Rec(2), true), c.mayChange) << c.name;
    EXPECT_EQ(file.Write(Rec(8), 0, true), c.mayChange) << c.name;
    EXPECT_EQ(file.Delete(0, true), c.mayChange) << c.name;
    TestRecord record{};
    EXPECT_EQ(file.LeesRecordUitDataBestand(record, 1), 1) << c.name << ": reads are never refused";

    // The rule is lifted for the preparation. The file is first made equal to the image and one
    // append is then left waiting, so a difference on disk can come from nothing but the flush
    // under the rule.
    ExclusiveAccess = false;
    file.Flush();  // brings the disk in line with the image before the flush under the rule
    const std::string onDisk = ReadBytes(path_);
    ASSERT_TRUE(file.Append(Rec(3), true));
    ExclusiveAccess = c.exclusive;
    file.Flush();
    EXPECT_EQ(ReadBytes(path_) != onDisk, c.mayChange) << c.name << ": flush";
    ExclusiveAccess = false;
    // Drops an append that the rule kept from the disk, so the next case starts from the same two
    // records.
    file.Close();
    MakeFile(raw::EncodeDataFile({Live(0), Live(1)}));
  }
}

TEST_F(DataFileTest, CheckBestandsGrootteLogsTheMismatch) {
  CaptureLog();
  // Two slots take 20 + 2 * 16 = 52 bytes, and the three stray ones make 55. Once the file has
  // gone, the expected size is that of the bare header, 20.
  MakeFile(raw::EncodeDataFile({Live(0), Live(1)}) + "xyz");
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  EXPECT_FALSE(file.CheckBestandsGrootte());
  FileSystem::DeleteFile(Path());
  file.Close();
  EXPECT_FALSE(file.CheckBestandsGrootte());
  const std::string log = LogText();
  EXPECT_NE(log.find("Persoon: bestandsgrootte niet correct: 55 ipv 52. Records: 2. Recordlengte: 16"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Persoon: bestandsgrootte niet correct: 0 ipv 20. Records: 0. Recordlengte: 16"),
            std::string::npos)
      << log;
}

TEST_F(DataFileTest, DebugLoggingWritesTheStepsOfAChange) {
  CaptureLog();
  DebugLogging = true;
  MakeFile(raw::EncodeDataFile({Live(0)}));
  DataFile<TestRecord> file(false);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  // Passing false still logs both flags: the caller's wish as "dirty false" and the change itself
  // as "realdirty true".
  ASSERT_TRUE(file.Append(Rec(1), false));
  EXPECT_FALSE(file.Write(Rec(2), 2, false));
  TestRecord record{};
  EXPECT_EQ(file.LeesRecordUitDataBestand(record, 5), 2);
  const std::string log = LogText();
  for (const char* line :
       {"tree_sp.qvf alias 'Persoon': initialized", "Persoon: append", "Persoon: dirty false",
        "Persoon: realdirty true", "Recordnummer te hoog bij schrijven naar Persoon (schrijf record 2, aantal 2)",
        "Recordnummer te hoog bij lezen uit Persoon (schrijf record 5, aantal 2)"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The order matters as well: the step is logged before the flags it sets, and the caller's flag
  // before the real one.
  EXPECT_LT(log.find("Persoon: append"), log.find("Persoon: dirty false"));
  EXPECT_LT(log.find("Persoon: dirty false"), log.find("Persoon: realdirty true"));
}

// --- Initialisation and recovery ---------------------------------------------------------------

// Every state that an interrupted rewrite of the whole file can leave: the old contents under
// name + "bak", the new ones under name + "$$$". Init must bring the file back from the best copy
// and never delete the only one.
TEST_F(DataFileTest, InitRecoversEveryLeftoverStateWithoutLosingTheLastCopy) {
  const std::string current = raw::EncodeDataFile({Live(1)});
  const std::string oldCopy = raw::EncodeDataFile({Live(2), Live(3)});
  const std::string newCopy = raw::EncodeDataFile({Live(4)});
  const std::string cutCopy = newCopy.substr(0, 25);  // not synced before the crash
  struct Case {
    const char* name;
    const char* backup;  // null: absent
    const char* copy;
    const char* file;
    const char* result;  // null: Init fails
  };
  const Case cases[] = {
      {"file alone", nullptr, nullptr, current.c_str(), current.c_str()},
      {"file and backup", oldCopy.c_str(), nullptr, current.c_str(), current.c_str()},
      {"file and copy", nullptr, newCopy.c_str(), current.c_str(), current.c_str()},
      {"copy alone", nullptr, newCopy.c_str(), nullptr, newCopy.c_str()},
      {"backup and copy", oldCopy.c_str(), newCopy.c_str(), nullptr, newCopy.c_str()},
      {"all three", oldCopy.c_str(), newCopy.c_str(), current.c_str(), current.c_str()},
      {"backup alone", oldCopy.c_str(), nullptr, nullptr, oldCopy.c_str()},
      {"backup and a cut copy", oldCopy.c_str(), cutCopy.c_str(), nullptr, oldCopy.c_str()},
      {"a cut copy alone", nullptr, cutCopy.c_str(), nullptr, cutCopy.c_str()},
      {"nothing", nullptr, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    // A case starts from an empty folder, so nothing of the case before it can serve as a copy.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    auto place = [](const std::string& path, const char* bytes) {
      if (!bytes) return;
      WriteBytes(path, bytes);
      // The leftovers are read-only, as the class leaves its files, so Init has to be able to
      // rename and delete files in that state.
      FileSystem::SetReadOnly(UnicodeString::FromUtf8(path), true);
    };
    place(path_ + "bak", c.backup);
    place(path_ + "$$$", c.copy);
    place(path_, c.file);
    WriteBytes(path_ + ".bak", "a dotted name is not a leftover");

    DataFile<TestRecord> file(true);
    if (!c.result) {
      try {
        file.Init(Path(), u"Persoon");
        ADD_FAILURE() << c.name << ": Init succeeded";
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message, u"Bestand " + Path() + u" niet geïnitialiseerd.") << c.name;
      }
      // The names are set before the failure, so the object keeps the path although there is no
      // file behind it.
      EXPECT_EQ(file.FileName(), Path()) << c.name << ": the names stay";
      EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"tree_sp.qvf.bak"}) << c.name;
      continue;
    }
    ASSERT_TRUE(file.Init(Path(), u"Persoon")) << c.name;
    EXPECT_EQ(ReadBytes(path_), c.result) << c.name;
    EXPECT_EQ(FolderEntries(folder_), (std::vector<std::string>{"tree_sp.qvf", "tree_sp.qvf.bak"})) << c.name;
    EXPECT_TRUE(FileSystem::IsReadOnly(Path())) << c.name;
  }
}

// --- Crashes -----------------------------------------------------------------------------------

// A crash at each step of a flush leaves, after Init, either the contents before the flush or
// those after it, whole.
TEST_F(DataFileTest, ACrashAtAnyStepOfAFlushLosesNothingThatWasOnDisk) {
  const std::string before = raw::EncodeDataFile({Live(0), Live(1)});
  const std::string after = raw::EncodeDataFile({Live(0), Deleted(1), Live(2)}, 1);
  struct Case {
    const char* step;
    const std::string* survives;
  };
  // The rename is the turning point: a crash before it leaves the old contents, a crash after it
  // the new ones, whether or not the file was marked yet.
  for (const Case& c : {Case{"datafile-flush-copy-written", &before}, Case{"datafile-flush-renamed", &after},
                        Case{"datafile-flush-marked", &after}}) {
    MakeFile(before);
    FileSystem::SetReadOnly(Path(), true);
    const int rc = testsupport::RunInChildProcess([&] {
      DataFile<TestRecord> file(false);
      file.Init(Path(), u"Persoon");
      file.Append(Rec(2), true);
      file.Delete(1, true);
      // Armed after the changes, so the child ends inside this flush. A child that gets to its
      // return gives 0, and the check of the exit code then tells that the step was not reached.
      ArmFaultPoint(c.step);
      file.Flush();
      return 0;
    });
    ASSERT_EQ(rc, kFaultExitCode) << c.step;
    DataFile<TestRecord> file(false);
    ASSERT_TRUE(file.Init(Path(), u"Persoon")) << c.step;
    EXPECT_EQ(ReadBytes(path_), *c.survives) << c.step;
    // Init must also have cleared away the copy that the interrupted flush left.
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"tree_sp.qvf"}) << c.step;
    EXPECT_TRUE(file.CheckBestandsGrootte()) << c.step;
  }
}

TEST_F(DataFileTest, AFlushThatFailsHalfWayKeepsTheFileAsItWas) {
  const std::string before = raw::EncodeDataFile({Live(0)});
  MakeFile(before);
  const int rc = testsupport::RunInChildProcess([&] {
    DataFile<TestRecord> file(false);
    file.Init(Path(), u"Persoon");
    // With the record already there this makes 1000, or 20 + 1000 * 16 = 16020 bytes, well beyond
    // the limit of 4096.
    for (uint32_t n = 1; n < 1000; ++n) file.Append(Rec(n), true);
    // A file-size limit stops the write after 4 KiB, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, going over the limit gives a failed write instead of ending the
    // process. Both settings are made in the child, so later tests are not bound by them.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
      file.Flush();
    } catch (const Exception&) {
      // The failed flush must leave the records in memory, where a later flush can still find
      // them.
      return file.Count() == 1000 ? 0 : 2;
    }
    return 1;
  });
  EXPECT_EQ(rc, 0) << "1: reported success, 2: the image was lost";
  EXPECT_EQ(ReadBytes(path_), before);
  EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"tree_sp.qvf"});
}

TEST_F(DataFileTest, DirectModeChangesSurviveACrash) {
  MakeFile(raw::EncodeDataFile({Live(0)}));
  // The body has no return statement, so the return type is written out for a caller that expects
  // an exit code.
  const int rc = testsupport::RunInChildProcess([&]() -> int {
    DataFile<TestRecord> file(true);
    file.Init(Path(), u"Persoon");
    file.Append(Rec(1), true);
    file.Write(Rec(5), 0, true);
    file.Delete(1, true);
    // Runs no destructors, so Close or a late save cannot help: what is found on disk was put
    // there by the three calls themselves.
    std::_Exit(kFaultExitCode);
  });
  ASSERT_EQ(rc, kFaultExitCode);
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  EXPECT_EQ(ReadBytes(path_), raw::EncodeDataFile({Live(5), Deleted(1)}, 1));
}

// --- Threads and failures ----------------------------------------------------------------------

// Reads on one thread while another changes the file in direct mode, which replaces the stream at
// every change: every read sees a whole record.
TEST_F(DataFileTest, ReadsOnOtherThreadsMeetOnlyWholeRecords) {
  MakeFile(raw::EncodeDataFile({Live(0)}));
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  std::atomic<bool> done{false};
  std::atomic<int> bad{0};
  std::thread reader([&] {
    while (!done) {
      // Records are added here and not deleted, so a number below this count must answer 1 however
      // far the writer has got meanwhile.
      const uint32_t count = file.Count();
      for (uint32_t n = 0; n < count; ++n) {
        TestRecord record{};
        const int answer = file.LeesRecordUitDataBestand(record, n);
        if (answer != 1 || record.Value != record.Number * 7 + 1) ++bad;
      }
    }
  });
  for (uint32_t n = 1; n < 200; ++n) {
    ASSERT_TRUE(file.Append(Rec(n), true));
    // Puts back the same contents that the slot already has. A record that does not fit the
    // formula can therefore not be an older or newer version, but only one read halfway through a
    // change.
    ASSERT_TRUE(file.Write(Rec(n / 2), n / 2, true));
  }
  done = true;
  reader.join();
  EXPECT_EQ(bad, 0);
  EXPECT_EQ(file.Count(), 200u);
}

// A direct-mode file that cannot be opened answers as unavailable. The reason is shown in an error
// box on the user-interface thread; a worker, which holds the file's lock meanwhile, writes it to
// the program log instead of waiting for a box.
TEST_F(DataFileTest, AnUnopenableFileIsReportedAndAnsweredAsUnavailable) {
  CaptureLog();
  MainThread::Init();
  HeadlessDialogs::Reset();
  MakeFile(raw::EncodeDataFile({Live(0)}));
  DataFile<TestRecord> file(true);
  ASSERT_TRUE(file.Init(Path(), u"Persoon"));
  // Taken away after a successful Init, so the failure shows up in the calls that follow and not
  // in Init.
  FileSystem::DeleteFile(Path());
  const std::string reason = "Het bestand Persoon (" + path_ + ") bestaat niet.";
  std::thread worker([&] {
    TestRecord record{};
    EXPECT_EQ(file.LeesRecordUitDataBestand(record, 0), 2);
    EXPECT_FALSE(file.Append(Rec(1), true));
    EXPECT_FALSE(file.GetChangeFlag()) << "a refused change marks nothing";
  });
  // Joined first, so that the log and the list of boxes are complete before they are looked at.
  worker.join();
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_NE(LogText().find(reason), std::string::npos) << LogText();

  // An answer laid ready for the box that this thread does show. The failed append must ask for
  // one box, not one for each step that needs the file.
  HeadlessDialogs::PushAnswer(mrOk);
  EXPECT_FALSE(file.Append(Rec(1), true));
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].BoxKind, DialogRequest::Error);
  EXPECT_EQ(shown[0].Text.ToUtf8(), reason);
}

// --- The tree's record types ------------------------------------------------------------------

// The data files of the tree's own record types: the slot sizes of the format, and every byte of a
// record kept through a round trip, in either mode.
namespace {

// A typed test takes one type for each case, so the record type and its expected slot size travel
// together in this one.
template <typename T, int Slot>
struct Kind {
  using Type = T;
  static constexpr int kSlot = Slot;
};

template <typename K>
class StoredDataFiles : public testing::Test {};

using Kinds =
    testing::Types<Kind<PERSOON, 148>, Kind<GEBOORTE, 44>, Kind<HUWELIJK, 76>, Kind<OVERLIJDEN, 44>, Kind<FEIT, 68>,
                   Kind<ARCHIVE, 32>, Kind<GROEP, 24>, Kind<BRON, 28>, Kind<Conditie<char16_t>, 176>,
                   Kind<MyHeritageMatch, 128>, Kind<MyHeritageValueAdd, 32>, Kind<Conditie<char>, 112>,
                   Kind<ARCHIVE_UNTIL_61, 32>, Kind<MyHeritageValueAddVersie6, 20>>;
TYPED_TEST_SUITE(StoredDataFiles, Kinds);

}  // namespace

TYPED_TEST(StoredDataFiles, SlotsHoldEveryByteOfTheRecord) {
  using T = typename TypeParam::Type;
  ASSERT_EQ(DataFile<T>::SlotSize(), TypeParam::kSlot);
  std::string pattern;
  // Gives 11, 48, 85 and so on, cut to 8 bits. The step 37 is odd, so a value comes back only
  // after 256 bytes, more than the largest slot here: a lost or swapped byte shows, also in
  // padding between fields.
  for (size_t i = 0; i < sizeof(T); ++i) pattern += static_cast<char>(i * 37 + 11);
  for (bool direct : {false, true}) {
    const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("stored") + "/tree_x.qvf");
    DataFile<T> file(direct);
    ASSERT_TRUE(file.CreateHeader(path));
    ASSERT_TRUE(file.Init(path, u"Record"));
    T record;
    std::memcpy(&record, pattern.data(), sizeof(T));
    ASSERT_TRUE(file.Append(record, true));
    // Needed for memory mode, where the record would otherwise be gone after Close and the decoded
    // file would hold no slot.
    file.Flush();
    T back;
    ASSERT_EQ(file.LeesRecordUitDataBestand(back, 0), 1);
    EXPECT_EQ(std::memcmp(&back, pattern.data(), sizeof(T)), 0);
    file.Close();
    const auto onDisk = raw::DecodeDataFile(testsupport::ReadBytes(path.ToUtf8()), sizeof(T));
    ASSERT_EQ(onDisk.Slots.size(), 1u);
    EXPECT_EQ(onDisk.Slots[0].Info, 0u);
    EXPECT_EQ(onDisk.Slots[0].Record, pattern);
    // Nothing may follow the slot: the file is the header and one slot, to the byte.
    EXPECT_TRUE(onDisk.Tail.empty());
  }
}
