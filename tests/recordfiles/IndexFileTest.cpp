/*
 * Exercises the templated sorted index file against real files in a scratch folder, comparing
 * memory and file bytes with what a plain sorted vector or a literal list predicts. Small tables
 * pin down searches, ranges, refusals and the recovery of an interrupted write; long runs of
 * pseudo-random adds check that entries waiting outside the main array are seen in their places.
 * An index goes through Init and then Read before use, and Create comes first when no file exists.
 * The last part repeats the work with 32-byte relation links, whose search key is shorter than
 * their sort order, and with several threads reading.
 */
#include "recordfiles/IndexFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ThreadId.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/RecordsIndex.h"
#include "recordfiles/RelatieIdxSort.h"
#include "tests/recordfiles/IndexFileTesting.h"

using namespace indextest;

namespace {

using Index = IndexFile<KeyEntry>;

// The counter goes to the key comparison only, so a test can tell how many times a search
// compared; sorting by position is not counted.
std::unique_ptr<Index> NewIndex(bool direct, int* calls = nullptr) {
  return std::make_unique<Index>(KeyComparison{CompareKeyEntry, calls}, PositionComparison{CompareKeyPositions, nullptr},
                                 EntrySwap{SwapKeyEntries, nullptr}, direct);
}

// Reads through a const index, so entries that still wait to be merged must show up in their
// places here too.
std::vector<uint32_t> Keys(const Index& index) {
  std::vector<uint32_t> keys;
  for (uint32_t i = 0; i < index.Count(); ++i) keys.push_back(index[i]->Key);
  return keys;
}

std::vector<KeyEntry> Entries(const Index& index) {
  std::vector<KeyEntry> entries;
  for (uint32_t i = 0; i < index.Count(); ++i) entries.push_back(*index[i]);
  return entries;
}

// Takes the keys from the file's bytes without the class under test. An entry is 8 bytes: the key
// at offset 0 and the record number at offset 4.
std::vector<uint32_t> RawKeys(const std::string& bytes) {
  std::vector<uint32_t> keys;
  for (const std::string& entry : ReadRawIndex(bytes, 8).Entries) keys.push_back(U32At(entry, 0));
  return keys;
}

// The record number plays no part in finding an entry, so searches leave it out; tests give it
// where they must tell equal keys apart.
KeyEntry E(uint32_t key, uint32_t record = 0) { return KeyEntry{key, record}; }

// Gives each test its own index path; the helpers return an index that has been through both Init
// and Read.
class IndexFileTest : public ::testing::Test {
 protected:
  // An index bound to path_, holding what the file holds; the file is written first when given.
  std::unique_ptr<Index> Open(bool direct, const std::string* bytes = nullptr, int* calls = nullptr) {
    // Without bytes the file must exist already, because Init throws when there is nothing to
    // open. Tests use that form to read back what another index wrote.
    if (bytes) testsupport::WriteBytes(path_, *bytes);
    auto index = NewIndex(direct, calls);
    index->Init(U(path_), u"Geboorte index");
    // An EXPECT and not an ASSERT, since a fatal gtest check can only stand in a function that
    // returns void.
    EXPECT_TRUE(index->Read());
    return index;
  }
  // An empty list gives an index without entries, bound to an existing file.
  std::unique_ptr<Index> OpenWith(bool direct, const std::vector<KeyEntry>& entries, int* calls = nullptr) {
    const std::string bytes = KeyEntryFile(entries);
    return Open(direct, &bytes, calls);
  }
  std::string FileBytes() const { return testsupport::ReadBytes(path_); }

  // Must stay declared before path_, which is built from it: members are initialised in the order
  // of their declaration.
  std::string folder_ = testsupport::ScratchFolder("index");
  std::string path_ = folder_ + "/tree_xpi.qvf";
};

}  // namespace

TEST_F(IndexFileTest, NewFileIsEmptyReadOnlyAndGetsItsHeaderAtTheFirstWrite) {
  auto index = NewIndex(false);
  // Create leaves a file of zero bytes, and the later Read accepts that as an index without
  // entries, so the header can wait for the first write.
  ASSERT_TRUE(index->Create(U(path_)));
  EXPECT_EQ(FileBytes(), "");
  EXPECT_FALSE(HasWriteBits(path_));
  ASSERT_TRUE(index->Init(U(path_), u"Geboorte index"));
  ASSERT_TRUE(index->Read());
  EXPECT_EQ(index->Count(), 0u);

  EXPECT_EQ(index->Add(E(4, 40)), 0);
  EXPECT_EQ(FileBytes(), "") << "memory mode writes at the flush";
  index->Flush();
  // After one Add the file is 28 bytes: a 20-byte header of zeros and one entry of 8.
  const RawIndex raw = ReadRawIndex(FileBytes(), 8);
  EXPECT_TRUE(raw.HeaderIsZero);
  ASSERT_EQ(raw.Entries.size(), 1u);
  EXPECT_EQ(raw.TrailingBytes, 0u);
  EXPECT_EQ(U32At(raw.Entries[0], 0), 4u);
  EXPECT_EQ(U32At(raw.Entries[0], 4), 40u);
  // The write has put another file in place, so the read-only state must be set again and not just
  // be left over from Create.
  EXPECT_FALSE(HasWriteBits(path_));
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"tree_xpi.qvf"});

  // An existing file, even a damaged one, is left as it is.
  testsupport::WriteBytes(path_, "damaged");
  EXPECT_FALSE(index->Create(U(path_)));
  EXPECT_EQ(FileBytes(), "damaged");
}

TEST_F(IndexFileTest, ReadTakesWholeEntriesAndRefusesAFileShorterThanItsHeader) {
  const std::string header(20, '\0');
  const std::string twoEntries = KeyEntryFile({E(1, 10), E(2, 20)});
  // The file is a 20-byte header followed by entries of 8 bytes. "trailing half entry" is 20 + 8 +
  // 4 = 32 bytes: one whole entry is read and the last 4 bytes are dropped. The 10 bytes cannot
  // hold a header, so Read answers false.
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    std::vector<uint32_t> keys;
  } cases[] = {
      {"empty file", "", true, {}},
      {"10 bytes", std::string(10, '\x01'), false, {}},
      {"header only", header, true, {}},
      {"trailing half entry", KeyEntryFile({E(1, 10)}) + "abcd", true, {1}},
      {"header with contents", std::string(20, '\x7F') + twoEntries.substr(20), true, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(path_, c.bytes);
    auto index = NewIndex(false);
    index->Init(U(path_), u"Geboorte index");
    index->Add(E(99));  // a later Read replaces what memory holds
    EXPECT_EQ(index->Read(), c.read);
    // Holds for the refused file too: a Read that fails leaves the index empty and does not keep
    // the entry added just before.
    EXPECT_EQ(Keys(*index), c.keys);
    if (!c.read) continue;
    index->Flush();  // the header becomes zeros and the half entry goes
    EXPECT_EQ(FileBytes(), KeyEntryFile(Entries(*index)));
  }
}

TEST_F(IndexFileTest, SearchesLandOnTheFirstOfEqualEntries) {
  auto index = OpenWith(false, {E(5, 1), E(7, 2), E(7, 3), E(9, 4)});
  const KeyComparison byKey{CompareKeyEntry, nullptr};
  // The entries are 5, 7, 7, 9. Key 7 gives position 1, the first of the two; key 8 is absent and
  // would go in at 3, in front of the 9; key 10 gives 4, which equals Count and means behind
  // everything.
  struct Case {
    uint32_t key;
    int position;
    uint32_t insertPosition;
  } cases[] = {{0, -1, 0}, {5, 0, 0}, {7, 1, 1}, {8, -1, 3}, {9, 3, 3}, {10, -1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(index->GetPosition(E(c.key), byKey), c.position);
    EXPECT_EQ(index->Find(E(c.key)), c.position);
    EXPECT_EQ(index->Contains(E(c.key), byKey), c.position >= 0);
    EXPECT_EQ(index->Exists(E(c.key)), c.position >= 0);
    EXPECT_EQ(index->GetInsertPosition(E(c.key), byKey), c.insertPosition);
  }
  EXPECT_EQ(index->FindEntry(E(7), byKey).RecordNr, 2u);
  // A search that finds nothing hands back an entry with key 0, so a caller that may store key 0
  // has to ask Contains first.
  EXPECT_EQ(index->FindEntry(E(8), byKey).Key, 0u);

  // A new entry goes in front of its equals, and is the first one a removal by key takes.
  EXPECT_EQ(index->Add(E(7, 99)), 1);
  EXPECT_EQ((*index)[1]->RecordNr, 99u);
  // The records under key 7 are now 99, 2, 3. The first removal takes 99 and the second takes 2,
  // so one entry with key 7 remains.
  EXPECT_TRUE(index->Remove(E(7), false));
  EXPECT_EQ(Entries(*index)[1].RecordNr, 2u);
  EXPECT_TRUE(index->Remove(E(7), false));
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{5, 7, 9}));
  EXPECT_FALSE(index->Remove(E(8), false));

  // A comparison that throws is reported and answers "not found".
  DiagCapture diag;
  const KeyComparison throwing{[](void*, const void*, const void*) -> int16_t { throw std::runtime_error("kapot"); },
                               nullptr};
  EXPECT_EQ(index->GetPosition(E(7), throwing), -1);
  // Here 0 is also a valid place, so this answer alone does not tell a failed comparison from an
  // entry that belongs in front. Add does make the difference: it answers -1 and stores nothing.
  EXPECT_EQ(index->GetInsertPosition(E(7), throwing), 0u);
  EXPECT_EQ(index->Add(E(7), throwing), -1);
  EXPECT_TRUE(diag.Has("objIndexFile::GetPosition: kapot"));
  EXPECT_TRUE(diag.Has("objIndexFile::GetInsertPosition: kapot"));
  EXPECT_TRUE(diag.Has("objIndexFile::Add: kapot"));
  EXPECT_EQ(index->Count(), 3u);
}

TEST_F(IndexFileTest, ManySingleAddsToALargeIndexKeepTheOrderOfOneByOneInsertion) {
  const KeyComparison byKey{CompareKeyEntry, nullptr};
  {
    // A small index takes an entry at once, under the same rule.
    auto small = OpenWith(false, {E(2, 1), E(4, 2)});
    // Starts at the opposite of the expected answer, so the check fails if the call leaves it
    // untouched.
    bool stored = false;
    EXPECT_EQ(small->AddIfAbsent(E(4, 3), byKey, stored), -1);
    EXPECT_TRUE(stored);
    EXPECT_EQ(small->AddIfAbsent(E(3, 4), byKey, stored), 1);
    EXPECT_FALSE(stored);
    EXPECT_EQ(Keys(*small), (std::vector<uint32_t>{2, 3, 4}));
  }
  // Enough entries that adds wait in the side list, and enough adds that it is merged several times.
  std::vector<KeyEntry> reference;
  // The stored keys are the even numbers from 0 to 11998, so random keys below 14000 fall on an
  // entry, between two entries or behind the last of these.
  for (uint32_t i = 0; i < 6000; ++i) reference.push_back(E(2 * i, i));
  auto index = OpenWith(false, reference);
  // A fixed seed and the bare generator give the same keys on every platform, so a failing n can
  // be run again. The standard's distributions would not promise that.
  std::mt19937 random(7);
  for (uint32_t n = 0; n < 12000; ++n) {
    // Some adds sort after every entry, as the links of new records do, and some equal the last.
    const uint32_t key = n % 10 == 4 ? 14000 + n : n % 10 == 9 ? 14000 + n - 5 : random() % 14000;
    const KeyEntry entry = E(key, 100000 + n);
    // lower_bound gives the first entry that is not smaller, which is the index's own rule: a new
    // entry goes in front of its equals.
    const auto at = std::lower_bound(reference.begin(), reference.end(), entry,
                                     [](const KeyEntry& a, const KeyEntry& b) { return a.Key < b.Key; });
    const int expected = static_cast<int>(at - reference.begin());
    // Every third add only when no equal entry is stored, found in the same search.
    if (n % 3 == 0) {
      const bool present = at != reference.end() && at->Key == entry.Key;
      bool stored = !present;
      ASSERT_EQ(index->AddIfAbsent(entry, byKey, stored), present ? -1 : expected) << n;
      ASSERT_EQ(stored, present) << n;
      // A refused entry must not enter the reference either, or all later positions would be off
      // by one.
      if (present) continue;
    } else {
      ASSERT_EQ(index->Add(entry), expected) << n;
    }
    reference.insert(at, entry);
    if (n % 997 != 0) continue;
    // Searches and reads through a const index see the waiting entries in their places.
    const Index& reader = *index;
    ASSERT_EQ(reader.Count(), reference.size());
    // The last key and one past every entry as well: the search for the latter is spared.
    for (uint32_t probe : {0u, entry.Key, entry.Key + 1, 13999u, reference.back().Key, reference.back().Key + 1}) {
      const auto first = std::lower_bound(reference.begin(), reference.end(), E(probe),
                                          [](const KeyEntry& a, const KeyEntry& b) { return a.Key < b.Key; });
      const bool hit = first != reference.end() && first->Key == probe;
      EXPECT_EQ(reader.GetPosition(E(probe), byKey), hit ? first - reference.begin() : -1) << probe;
      EXPECT_EQ(reader.GetInsertPosition(E(probe), byKey), static_cast<uint32_t>(first - reference.begin()));
    }
    // Has to come before the Delete below, which moves the entries behind position 3 down by one
    // and makes the expected position stale.
    EXPECT_EQ(reader[static_cast<uint32_t>(expected)]->RecordNr, entry.RecordNr);
    // A change of another kind takes the waiting entries along.
    if (n % 2 == 0) {
      ASSERT_TRUE(index->Delete(3, false));
      reference.erase(reference.begin() + 3);
    }
  }
  // A failed ASSERT in here ends the lambda and not the test. The count is compared first so that
  // the loop never reads past the end of the reference.
  auto sameEntries = [&](const Index& index) {
    ASSERT_EQ(index.Count(), reference.size());
    for (uint32_t i = 0; i < index.Count(); ++i) {
      ASSERT_EQ(index[i]->Key, reference[i].Key) << i;
      ASSERT_EQ(index[i]->RecordNr, reference[i].RecordNr) << i;
    }
  };
  sameEntries(*index);
  // With true the memory-mode index writes at once, so the index opened next reads all entries,
  // the waiting ones included, from the file.
  ASSERT_TRUE(index->Write(true));
  auto reread = Open(false);
  sameEntries(*reread);
}

// Entries that come in their order, as the births of new persons do, go straight to the array's
// end while nothing waits; one out of order makes the later ones wait, and all keep their places.
TEST_F(IndexFileTest, EntriesAddedInTheirOrderKeepTheirPlacesBesideOnesThatWait) {
  const auto firstOf = [](const std::vector<KeyEntry>& entries, uint32_t key) {
    return std::lower_bound(entries.begin(), entries.end(), E(key),
                            [](const KeyEntry& a, const KeyEntry& b) { return a.Key < b.Key; });
  };
  std::vector<KeyEntry> reference;
  for (uint32_t i = 0; i < 5000; ++i) reference.push_back(E(2 * i, i));
  auto index = OpenWith(false, reference);
  for (uint32_t n = 0; n < 30000; ++n) {
    // Mostly past the end, now and then one in the middle or equal to the last.
    const uint32_t key = n % 1000 == 500 ? 2 * (n % 5000) + 1 : n % 1000 == 700 ? reference.back().Key : 10000 + n;
    const auto at = firstOf(reference, key);
    ASSERT_EQ(index->Add(E(key, 100000 + n)), static_cast<int>(at - reference.begin())) << n;
    reference.insert(at, E(key, 100000 + n));
    if (n % 4999 != 0) continue;
    const uint32_t last = reference.back().Key;
    ASSERT_EQ(index->Count(), reference.size());
    // The last key may be stored twice, so the expected place is that of its first entry and not
    // simply Count - 1.
    EXPECT_EQ(index->Find(E(last)), static_cast<int>(firstOf(reference, last) - reference.begin()));
    EXPECT_EQ(index->Find(E(last + 1)), -1);
  }
  ASSERT_TRUE(index->Write(true));
  auto reread = Open(false);
  ASSERT_EQ(reread->Count(), reference.size());
  for (uint32_t i = 0; i < reread->Count(); ++i) {
    ASSERT_EQ((*reread)[i]->Key, reference[i].Key) << i;
    ASSERT_EQ((*reread)[i]->RecordNr, reference[i].RecordNr) << i;
  }
}

TEST_F(IndexFileTest, AnEmptyIndexSearchesWithoutCallingTheComparison) {
  int calls = 0;
  auto index = OpenWith(false, {}, &calls);
  EXPECT_EQ(index->Find(E(3)), -1);
  // The comparison passed here counts in the same variable as the index's own, so the zero below
  // covers both searches.
  EXPECT_EQ(index->GetInsertPosition(E(3), KeyComparison{CompareKeyEntry, &calls}), 0u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(index->Add(E(3)), 0);
  EXPECT_EQ(index->Find(E(3)), 0);
}

TEST_F(IndexFileTest, PositionsOutsideTheEntriesAreRefused) {
  auto index = OpenWith(false, {E(1), E(2), E(3)});
  DiagCapture diag;
  // 3 is the first position past the end. NotFound is the value a failed search can pass on by
  // mistake, and it must be refused in the same way.
  for (uint32_t position : {3u, Index::NotFound}) {
    try {
      (*index)[position];
      ADD_FAILURE() << "no exception for " << position;
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message, u"Onjuiste indexpositie in []:Geboorte index");
    }
  }
  // Exactly two texts: every refused access is reported once, next to the exception it throws.
  EXPECT_EQ(diag.Texts(), (std::vector<std::string>(2, "Onjuiste indexpositie in []:Geboorte index")));
  EXPECT_EQ((*index)[2]->Key, 3u);

  // Unlike the subscript, Delete answers a bad position with false and does not throw.
  EXPECT_FALSE(index->Delete(Index::NotFound, true));
  EXPECT_FALSE(index->Delete(3u, true));
  EXPECT_EQ(index->Count(), 3u);

  // The repair's positional Add overwrites an entry in place.
  index->Add(E(7, 70), 1u);
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{1, 7, 3}));
  try {
    // Position 3 equals Count. The positional form cannot extend the index, so room has to be made
    // with Resize first.
    index->Add(E(8), 3u);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message, u"Onjuiste indexpositie in Add: Geboorte index");
  }

  // Removing the only entry leaves an index that searches as empty.
  auto single = OpenWith(false, {E(1)});
  EXPECT_TRUE(single->Delete(0u, false));
  EXPECT_EQ(single->Count(), 0u);
  EXPECT_EQ(single->Find(E(1)), -1);
}

TEST_F(IndexFileTest, RangeDeleteRemovesFirstUpToLast) {
  // The range is half open: 1..3 removes positions 1 and 2, the keys 2 and 3. An empty range such
  // as 2..2 succeeds without a change, but first must itself be a stored position, so 5..5 is
  // refused, and so is 0..0 on an empty index.
  struct Case {
    uint32_t first;
    uint32_t last;
    bool result;
    std::vector<uint32_t> keys;
  } cases[] = {
      {1, 3, true, {1, 4, 5}},       {2, 2, true, {1, 2, 3, 4, 5}}, {0, 5, true, {}},
      {3, 2, false, {1, 2, 3, 4, 5}}, {0, 6, false, {1, 2, 3, 4, 5}}, {5, 5, false, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    auto index = OpenWith(false, {E(1), E(2), E(3), E(4), E(5)});
    EXPECT_EQ(index->Delete(c.first, c.last, false), c.result);
    EXPECT_EQ(Keys(*index), c.keys);
  }
  auto empty = OpenWith(false, {});
  EXPECT_FALSE(empty->Delete(0, 0, false));
}

TEST_F(IndexFileTest, DirectModeWritesEveryChangeAndMemoryModeTheSameBytesAtTheFlush) {
  const std::string memoryPath = folder_ + "/memory_xpi.qvf";
  testsupport::WriteBytes(memoryPath, "");
  auto memory = NewIndex(false);
  memory->Init(U(memoryPath), u"Geheugen");
  ASSERT_TRUE(memory->Read());
  auto direct = OpenWith(true, {});

  // Every change, made alike to both; the direct file follows memory at once.
  const std::vector<std::function<void(Index&)>> steps{
      [](Index& i) { i.Add(E(8, 1)); },
      [](Index& i) { i.Add(E(3, 2)); },
      [](Index& i) { i.AddRange({E(9, 3), E(1, 4), E(5, 5)}); },
      [](Index& i) { i.Delete(1u, true); },
      [](Index& i) { i.Remove(E(9), true); },
      [](Index& i) { i.Delete(0u, 2u, true); },
      [](Index& i) { i.Add(E(2, 6)); },
  };
  for (size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    steps[step](*memory);
    steps[step](*direct);
    EXPECT_EQ(FileBytes(), KeyEntryFile(Entries(*direct)));
    // The memory-mode file stays at zero bytes through all steps; not even a header appears before
    // the flush.
    EXPECT_EQ(testsupport::ReadBytes(memoryPath), "");
  }
  // The changes in memory have not raised the flag: in these tests it goes up with a write, not
  // with an Add or Delete.
  EXPECT_FALSE(memory->IsDirty());
  // Without force, a memory-mode Write answers true and neither touches the file nor raises a
  // flag.
  EXPECT_TRUE(memory->Write(false));
  EXPECT_EQ(testsupport::ReadBytes(memoryPath), "");
  EXPECT_FALSE(memory->GetChangeFlag());

  memory->Flush();
  EXPECT_EQ(testsupport::ReadBytes(memoryPath), FileBytes());
  EXPECT_EQ(RawKeys(FileBytes()), (std::vector<uint32_t>{2, 8}));
  // The names also show that no "new" or "old" copy stays behind after the writes.
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"memory_xpi.qvf", "tree_xpi.qvf"}));
}

TEST_F(IndexFileTest, WritesRaiseBothChangeFlagsAndLogTheirSteps) {
  auto index = OpenWith(false, {E(1)});
  EXPECT_FALSE(index->IsDirty());
  EXPECT_FALSE(index->GetChangeFlag());
  // On for this one write only, so that the log holds its steps and the setting does not reach
  // later tests.
  DebugLogging = true;
  EXPECT_TRUE(index->Write(true));
  DebugLogging = false;
  EXPECT_TRUE(index->IsDirty());
  EXPECT_TRUE(index->GetChangeFlag());
  const std::string log = ProgramLog();
  const size_t write = log.find("Geboorte index: write");
  const size_t dirty = log.find("Geboorte index: dirty true");
  const size_t realdirty = log.find("Geboorte index: realdirty true");
  EXPECT_NE(write, std::string::npos);
  EXPECT_LT(write, dirty);
  // npos is the largest size_t, so a missing line would still pass as the right-hand side of a
  // less-than. The final check on realdirty closes that gap for the whole chain.
  EXPECT_LT(dirty, realdirty);
  EXPECT_NE(realdirty, std::string::npos);

  // One call lowers both flags, just as one write raised both.
  index->SetDirty(false);
  EXPECT_FALSE(index->IsDirty());
  EXPECT_FALSE(index->GetChangeFlag());
  index->SetDirect(true);
  EXPECT_TRUE(index->IsDirect());
}

TEST_F(IndexFileTest, ExclusiveAccessOfAnotherThreadOrReadOnlyModeRefusesEveryChange) {
  const std::string before = KeyEntryFile({E(1), E(2), E(3)});
  // An owner that is not this thread stands for another thread's access; owner 0 means that nobody
  // may change anything, this thread included.
  for (uint32_t owner : {CurrentThreadId() + 1, 0u}) {
    SCOPED_TRACE(owner == 0 ? "read-only mode" : "another thread's access");
    // Direct mode, so a change that slipped through would be in the file at once and show in the
    // byte comparison below.
    auto index = Open(true, &before);
    {
      ExclusiveScope exclusive(owner);
      EXPECT_EQ(index->Add(E(4)), -1);
      EXPECT_FALSE(index->Delete(0u, true));
      EXPECT_FALSE(index->Remove(E(2), true));
      EXPECT_FALSE(index->Delete(0u, 2u, true));
      EXPECT_FALSE(index->AddRange({E(5)}));
      EXPECT_FALSE(index->Write(true));
      index->Flush();
      // Returns nothing, so the refusal shows only in the flag that stays down.
      index->SetDirty(true);
      EXPECT_FALSE(index->IsDirty());
      // Reading stays open to everyone.
      EXPECT_EQ(index->Find(E(2)), 1);
      EXPECT_EQ((*index)[2]->Key, 3u);
      // Size counts bytes with the header included: 20 + 3 * 8 = 44.
      EXPECT_EQ(index->Size(), before.size());
      EXPECT_TRUE(index->Read());
    }
    EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(FileBytes(), before);
  }
  // The thread that owns the access is not hindered by it: the same Add now gets position 3 and
  // reaches the file.
  ExclusiveScope own(CurrentThreadId());
  auto index = Open(true, &before);
  EXPECT_EQ(index->Add(E(4)), 3);
  EXPECT_EQ(RawKeys(FileBytes()), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(IndexFileTest, AFailedWriteKeepsTheOldFileAndTheEntriesInMemory) {
  const std::string before = KeyEntryFile({E(1)});
  auto index = Open(true, &before);
  // A folder where the new copy must go: the copy cannot be made, as on a full or broken disk.
  ASSERT_TRUE(FileSystem::CreateFolder(U(path_ + "new")));
  DiagCapture diag;
  // The answer is the position in memory and says nothing about the file: it is 1 although the
  // direct write failed.
  EXPECT_EQ(index->Add(E(2)), 1);  // memory is the master copy
  EXPECT_FALSE(index->Write(true));
  EXPECT_EQ(FileBytes(), before);
  // The index stays dirty after the failure, so a caller can still see that there is something to
  // save.
  EXPECT_TRUE(index->IsDirty());
  EXPECT_TRUE(diag.Has("objIndexFile::Write: Schrijven van record niet gelukt voor Geboorte index"));
  EXPECT_NE(ProgramLog().find("Schrijven van record niet gelukt voor Geboorte index"), std::string::npos);

  ASSERT_TRUE(FileSystem::RemoveFolder(U(path_ + "new")));
  // A write stores the whole array, so the entry whose own write failed goes along without being
  // added again.
  EXPECT_TRUE(index->Write(true));
  EXPECT_EQ(RawKeys(FileBytes()), (std::vector<uint32_t>{1, 2}));

  // An index not bound to a file yet writes nowhere.
  EXPECT_FALSE(NewIndex(true)->Write(true));
  EXPECT_FALSE(FileSystem::FileExists(u"new"));
}

TEST_F(IndexFileTest, ReadSortsAFileThatIsOutOfOrder) {
  auto index = OpenWith(false, {E(9, 1), E(5, 2), E(7, 3)});
  // The file order is 9, 5, 7. Searches depend on sorted entries, so Read has to put them right
  // before anyone can call Find.
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{5, 7, 9}));
  EXPECT_EQ(index->Find(E(9)), 2);
  EXPECT_NE(ProgramLog().find("Geboorte index: niet gesorteerd, opnieuw gesorteerd"), std::string::npos);
}

TEST_F(IndexFileTest, InitRequiresTheFileOrPutsBackTheCopyOfAnInterruptedWrite) {
  const std::string one = KeyEntryFile({E(1)});
  const std::string two = KeyEntryFile({E(1), E(2)});
  // A null pointer means that the file is absent. The rows show the precedence: an existing index
  // wins over both copies, then comes a finished new copy, then the old one. A "new" copy next to
  // a usable file is removed, while an "old" one next to the index stays until a write.
  struct Case {
    const char* name;
    const std::string* index;
    const std::string* newCopy;
    const std::string* oldCopy;
    std::vector<uint32_t> keys;  // after Init and Read; empty: Init fails
    std::vector<std::string> left;
  };
  // 25 bytes are the 20 of the header and 5 of the first entry, so this copy breaks off inside an
  // entry.
  const std::string partial = two.substr(0, 25);
  const Case cases[] = {
      {"only the index", &one, nullptr, nullptr, {1}, {"tree_xpi.qvf"}},
      {"index and an unfinished new copy", &one, &partial, nullptr, {1}, {"tree_xpi.qvf"}},
      {"index and a finished new copy", &one, &two, nullptr, {1}, {"tree_xpi.qvf"}},
      {"index and an old copy", &two, nullptr, &one, {1, 2}, {"tree_xpi.qvf", "tree_xpi.qvfold"}},
      {"only a new copy", nullptr, &two, nullptr, {1, 2}, {"tree_xpi.qvf"}},
      {"only an old copy", nullptr, nullptr, &one, {1}, {"tree_xpi.qvf"}},
      {"an unfinished new copy and an old one", nullptr, &partial, &one, {1}, {"tree_xpi.qvf"}},
      {"an unfinished new copy only", nullptr, &partial, nullptr, {}, {"tree_xpi.qvfnew"}},
      {"nothing", nullptr, nullptr, nullptr, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one folder, and what a previous row left there would count as a copy to
    // restore from.
    FileSystem::DeleteTree(U(folder_));
    FileSystem::CreateFolder(U(folder_));
    if (c.index) testsupport::WriteBytes(path_, *c.index);
    if (c.newCopy) testsupport::WriteBytes(path_ + "new", *c.newCopy);
    if (c.oldCopy) testsupport::WriteBytes(path_ + "old", *c.oldCopy);
    DiagCapture diag;
    auto index = NewIndex(false);
    if (c.keys.empty()) {
      try {
        index->Init(U(path_), u"Geboorte index");
        ADD_FAILURE() << "Init did not fail";
      } catch (const Exception& error) {
        EXPECT_EQ(error.Message, U("Bestand " + path_ + " is niet aanwezig"));
      }
      EXPECT_TRUE(diag.Has("Bestand " + path_ + " is niet aanwezig"));
    } else {
      EXPECT_TRUE(index->Init(U(path_), u"Geboorte index"));
      // Also holds for a file that was put back from a copy, not only for one that was there
      // already.
      EXPECT_FALSE(HasWriteBits(path_));
      EXPECT_TRUE(index->Read());
      EXPECT_EQ(Keys(*index), c.keys);
    }
    EXPECT_EQ(FolderNames(folder_), c.left);
  }
  // A leftover "old" copy goes with the next write that succeeds.
  testsupport::WriteBytes(path_, one);
  testsupport::WriteBytes(path_ + "old", two);
  auto index = NewIndex(true);
  index->Init(U(path_), u"Geboorte index");
  ASSERT_TRUE(index->Read());
  // In direct mode this Add rewrites the file, and that write clears the old copy away.
  index->Add(E(3));
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"tree_xpi.qvf"});
}

TEST_F(IndexFileTest, ACrashAtEveryStepOfARewriteLosesNothing) {
  const std::string before = KeyEntryFile({E(1, 10), E(5, 50)});
  // At the first step the copy is written but the index still has its old contents, so the
  // reopened index holds 1 and 5. From the rename on, the new file is in place and 3 is kept. In
  // no case is there a mixture or an unreadable file.
  const struct {
    const char* step;
    bool newEntryKept;
  } steps[] = {{"indexfile-write-copy-written", false},
               {"indexfile-write-renamed", true},
               {"indexfile-write-marked", true}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    FileSystem::DeleteTree(U(folder_));
    FileSystem::CreateFolder(U(folder_));
    testsupport::WriteBytes(path_, before);
    const std::string path = path_;
    const char* step = s.step;
    // The fault point ends the process, so the write runs in a child. The child returning 0 would
    // mean that the step was never reached, which the exit code check catches.
    const int code = testsupport::RunInChildProcess([&path, step] {
      ArmFaultPoint(step);
      auto index = NewIndex(true);
      index->Init(U(path), u"Geboorte index");
      index->Read();
      index->Add(E(3, 30));
      return 0;
    });
    EXPECT_EQ(code, kFaultExitCode);
    // Memory mode, so that the checks on the folder and the bytes see what Init and Read left and
    // not the result of another write.
    auto index = NewIndex(false);
    index->Init(U(path_), u"Geboorte index");
    ASSERT_TRUE(index->Read());
    const std::vector<uint32_t> expected =
        s.newEntryKept ? std::vector<uint32_t>{1, 3, 5} : std::vector<uint32_t>{1, 5};
    EXPECT_EQ(Keys(*index), expected);
    EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"tree_xpi.qvf"});
    const RawIndex raw = ReadRawIndex(FileBytes(), 8);
    EXPECT_TRUE(raw.HeaderIsZero);
    EXPECT_EQ(raw.TrailingBytes, 0u);
    // Each sort field is an offset, a size and whether it is signed: here the unsigned 4-byte key
    // at offset 0.
    EXPECT_TRUE(IsSortedBy(raw, {{0, 4, false}}));
  }
}

TEST_F(IndexFileTest, ResizeKeepsTheEntriesAndFillsNewOnesWithZeros) {
  // Growing puts zero entries at the end, giving 4, 6, 0, 0, which is not in order; shrinking cuts
  // from the end. Neither raises the change flag.
  struct Case {
    uint32_t n;
    std::vector<uint32_t> keys;
  } cases[] = {{2, {4, 6}}, {4, {4, 6, 0, 0}}, {1, {4}}, {0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    auto index = OpenWith(false, {E(4, 40), E(6, 60)});
    EXPECT_TRUE(index->Resize(c.n));
    EXPECT_EQ(Keys(*index), c.keys);
    if (c.n > 2) {
      EXPECT_EQ((*index)[3]->RecordNr, 0u);
    }
    EXPECT_FALSE(index->GetChangeFlag());
  }
  auto index = OpenWith(false, {});
  // The way to fill an index in bulk: make room, overwrite each position in any order, then sort
  // once. Until the Sort, searches have no order to rely on.
  EXPECT_TRUE(index->Resize(3));
  index->Add(E(9), 0u);
  index->Add(E(2), 1u);
  index->Add(E(5), 2u);
  index->Sort();
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{2, 5, 9}));
}

TEST_F(IndexFileTest, SortByAnotherOrderAndBack) {
  auto index = OpenWith(false, {E(1, 30), E(2, 10), E(3, 20)});
  // A position comparison gets two indices and the start of the array, not two entries, so it has
  // to look the entries up itself.
  const PositionComparison byRecord{[](void*, int i, int j, void* entries) -> int16_t {
                                      const auto* e = static_cast<const KeyEntry*>(entries);
                                      return Three(e[i].RecordNr, e[j].RecordNr);
                                    },
                                    nullptr};
  index->Sort(byRecord);
  // The record numbers 10, 20, 30 belong to the keys 2, 3, 1. While this order lasts, a search by
  // key does not work; Sort without an argument restores the index's own order.
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{2, 3, 1}));
  index->Sort();
  EXPECT_EQ(Keys(*index), (std::vector<uint32_t>{1, 2, 3}));
}

namespace {

// The tree's callables for its relation index: found by person, kept in the full order.
int16_t RelatiePersoonKey(void*, const void* key, const void* entry) {
  return CompareRelatiePersoon(*static_cast<const RELATIE_IDX*>(key), *static_cast<const RELATIE_IDX*>(entry));
}
// Compares the same two links on all the fields of the sort order, so it can point out one link
// among several of a person.
int16_t RelatieFullKey(void*, const void* key, const void* entry) {
  return CompareRelatieKoppeling(*static_cast<const RELATIE_IDX*>(key), *static_cast<const RELATIE_IDX*>(entry));
}
// Must give the same order as RelatieFullKey; otherwise a Sort would undo the places that adds
// with the full comparison chose.
int16_t RelatiePositions(void*, int i, int j, void* entries) {
  const auto* e = static_cast<const RELATIE_IDX*>(entries);
  return CompareRelatieKoppeling(e[i], e[j]);
}
void SwapRelaties(void*, int i, int j, void* entries) {
  auto* e = static_cast<RELATIE_IDX*>(entries);
  std::swap(e[i], e[j]);
}

// Fields without a parameter, Volgorde among them, keep what the constructor gives them.
RELATIE_IDX Relatie(uint32_t persoon, uint32_t verwant, int16_t type, int32_t soort, uint32_t huwelijk) {
  RELATIE_IDX link(persoon);
  link.Verwant = verwant;
  link.Type = type;
  link.Soort = soort;
  link.HuwelijkId = huwelijk;
  return link;
}

}  // namespace

TEST_F(IndexFileTest, RelationLinksGoInWithTheFullComparisonAndAreFoundByPerson) {
  IndexFile<RELATIE_IDX> index({RelatiePersoonKey, nullptr}, {RelatiePositions, nullptr}, {SwapRelaties, nullptr}, true);
  const UnicodeString path = U(folder_ + "/tree_kp.qvf");
  ASSERT_TRUE(index.Create(path));
  index.Init(path, u"Koppelingen index");
  ASSERT_TRUE(index.Read());
  // Passed to each Add because the index's own comparison sees only the person: all links of one
  // person would be equal to it, and a new one would simply go in front of them.
  const KeyComparison full{RelatieFullKey, nullptr};
  for (const RELATIE_IDX& link : {Relatie(5, 9, RelatieType::Kind, RelatieSoort::Adoptie, 4),
                                  Relatie(5, 9, RelatieType::Kind, RelatieSoort::Biologisch, 4),
                                  Relatie(5, 3, RelatieType::Partner, 0, 4), Relatie(2, 5, RelatieType::Ouder, 0, 7),
                                  Relatie(5, 9, -1, 0, 0), Relatie(0x80000000u, 1, RelatieType::Ouder, 0, 1)}) {
    EXPECT_GE(index.Add(link, full), 0);
  }
  const RawIndex raw = ReadRawIndex(testsupport::ReadBytes(path.ToUtf8()), 32);
  ASSERT_EQ(raw.Entries.size(), 6u);
  // The order is person, relative, type, kind and marriage. Type and Soort are compared as signed
  // numbers, the others as unsigned.
  EXPECT_TRUE(IsSortedBy(raw, {{0, 4, false}, {4, 4, false}, {12, 2, true}, {20, 4, true}, {8, 4, false}}));
  // As a signed number this person would be negative and come first; being last shows that persons
  // compare as unsigned.
  EXPECT_EQ(U32At(raw.Entries.back(), 0), 0x80000000u);

  // The stored key finds the first link of a person; the full one a single link.
  EXPECT_EQ(index.Find(RELATIE_IDX(5)), 1);
  EXPECT_EQ(index[2]->Type, -1);
  EXPECT_EQ(index.GetPosition(Relatie(5, 9, RelatieType::Kind, RelatieSoort::Adoptie, 4), full), 4);
  EXPECT_FALSE(index.Contains(Relatie(5, 9, RelatieType::Kind, RelatieSoort::Pleeg, 4), full));
}

namespace {

void SortRelaties(void* entries, int count) { SortRelatieIdx(static_cast<RELATIE_IDX*>(entries), count); }
// The leading field of the full order, handed to AppendIfAbsent. It has to agree with the
// comparison: a smaller lead must mean an earlier link.
uint32_t LeadOf(const RELATIE_IDX& link) { return link.Persoon; }
bool Before(const RELATIE_IDX& a, const RELATIE_IDX& b) { return CompareRelatieKoppeling(a, b) < 0; }

// Fetches the links one by one through the const subscript, the way a reader in the program would,
// and not through Entries.
std::vector<RELATIE_IDX> AllOf(const IndexFile<RELATIE_IDX>& index) {
  std::vector<RELATIE_IDX> all;
  for (uint32_t i = 0; i < index.Count(); ++i) all.push_back(*index[i]);
  return all;
}

// Links compared in every field, the reliability and order too: which of two equal links stays.
bool SameLinks(const std::vector<RELATIE_IDX>& a, const std::vector<RELATIE_IDX>& b) {
  // The sizes are compared first because std::equal with three iterators reads as many elements
  // from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RELATIE_IDX& x, const RELATIE_IDX& y) {
           return std::memcmp(&x, &y, sizeof x) == 0;
         });
}

// A sequence of one-at-a-time adds, and what comes between them.
struct AddSequence {
  const char* Name;
  bool SortAll;        // the index sorts the whole array itself, as the tree's does
  uint32_t ReadEvery;  // a read through the const index after every so many adds (0: none)
  // A delete at a random position after every so many adds (0: none).
  uint32_t DeleteEvery;
  uint32_t OtherAddEvery;  // an add by the search-per-add path
};

class IndexFileAppends : public ::testing::TestWithParam<AddSequence> {
 protected:
  std::unique_ptr<IndexFile<RELATIE_IDX>> NewRelaties() const {
    // With null in the third place the index gets no function to sort the whole array and has only
    // the comparison and the swap to order it with.
    const PositionComparison positions{RelatiePositions, nullptr, GetParam().SortAll ? SortRelaties : nullptr};
    return std::make_unique<IndexFile<RELATIE_IDX>>(KeyComparison{RelatiePersoonKey, nullptr}, positions,
                                                    EntrySwap{SwapRelaties, nullptr}, false);
  }
};

}  // namespace

// Links added one at a time, mixed with what else happens to the index, leave it as the same links
// added in one go, and every read on the way sees them in their places.
TEST_P(IndexFileAppends, LeaveTheIndexOfTheSameLinksAddedInOneGo) {
  const AddSequence& sequence = GetParam();
  const KeyComparison full{RelatieFullKey, nullptr};
  auto index = NewRelaties();
  std::vector<RELATIE_IDX> reference;
  std::mt19937 random(11);
  // Enough links that adds wait at the tail, persons that come and links among older ones.
  uint32_t persons = 1500;
  auto randomLink = [&]() {
    const uint32_t kind = random() % 8;
    // Raised before the person is chosen, so the new number exceeds every person stored so far and
    // the link belongs at the very end.
    if (kind < 3) ++persons;  // a new person's link, after every other
    const uint32_t person = kind < 3 ? persons : 1 + random() % persons;
    RELATIE_IDX link = Relatie(person, 1 + random() % persons, static_cast<int16_t>(random() % 4), 0, random() % 3);
    // Not part of the sort order. It gives equal links different bytes, which is how SameLinks
    // sees which of them was kept.
    link.Volgorde = static_cast<uint32_t>(random());
    // Now and then one that is stored already, in another order: refused.
    if (kind == 7 && !reference.empty()) {
      link = reference[random() % reference.size()];
      link.Volgorde += 1;
    }
    return link;
  };
  for (uint32_t n = 0; n < 30000; ++n) {
    const RELATIE_IDX link = randomLink();
    const auto at = std::lower_bound(reference.begin(), reference.end(), link, Before);
    const bool present = at != reference.end() && CompareRelatieKoppeling(*at, link) == 0;
    bool stored = false;
    if (sequence.OtherAddEvery != 0 && n % sequence.OtherAddEvery == 0) {
      ASSERT_EQ(index->AddIfAbsent(link, full, stored), present ? -1 : at - reference.begin()) << n;
    } else {
      // AppendIfAbsent answers only whether the link was added, not where, so its place is checked
      // by the reads and at the end.
      ASSERT_EQ(index->AppendIfAbsent(link, full, LeadOf, stored), !present) << n;
    }
    ASSERT_EQ(stored, present) << n;
    if (!present) reference.insert(at, link);
    if (sequence.ReadEvery != 0 && n % sequence.ReadEvery == 0) {
      const IndexFile<RELATIE_IDX>& reader = *index;
      // A link with just the person sorts ahead of all links of that person, whose relatives are
      // numbered from 1, so the full order finds the same first link as the index's search by
      // person.
      const auto first = std::lower_bound(reference.begin(), reference.end(), RELATIE_IDX(link.Persoon), Before);
      ASSERT_EQ(reader.Find(RELATIE_IDX(link.Persoon)), first - reference.begin()) << n;
      ASSERT_EQ(reader.Count(), reference.size());
      // The link is stored by now, whether it was added in this round or refused as already
      // present, so a position is always expected and never -1.
      ASSERT_EQ(reader.GetPosition(link, full), std::lower_bound(reference.begin(), reference.end(), link, Before) - reference.begin());
    }
    if (sequence.DeleteEvery != 0 && n % sequence.DeleteEvery == 0) {
      // The reference cannot be empty here, since the link of this round is in it.
      const uint32_t position = static_cast<uint32_t>(random() % reference.size());
      ASSERT_TRUE(index->Delete(position, false));
      reference.erase(reference.begin() + position);
    }
  }
  EXPECT_TRUE(SameLinks(AllOf(*index), reference));
  auto inOneGo = NewRelaties();
  // AddRange gets the finished reference, so the two indexes can differ only through the way their
  // links arrived.
  ASSERT_TRUE(inOneGo->AddRange(reference));
  EXPECT_TRUE(SameLinks(inOneGo->Entries(), index->Entries()));
}

// The numbers are ReadEvery, DeleteEvery and OtherAddEvery. The mixed case uses 101, 29 and 7,
// which share no divisor, so the events fall in ever different orders: a read and a delete meet
// only once in 2929 adds. gtest accepts only letters and digits in the generated names.
INSTANTIATE_TEST_SUITE_P(
    Sequences, IndexFileAppends,
    ::testing::Values(AddSequence{"AddsOnly", true, 0, 0, 0}, AddSequence{"ReadAfterEveryAdd", true, 1, 0, 0},
                      AddSequence{"ReadsNowAndThen", true, 997, 0, 0},
                      AddSequence{"DeletesBetween", true, 0, 13, 0},
                      AddSequence{"ReadsDeletesAndOtherAdds", true, 101, 29, 7},
                      AddSequence{"WithoutTheIndexSort", false, 503, 0, 0}),
    [](const ::testing::TestParamInfo<AddSequence>& info) { return std::string(info.param.Name); });

// Readers on several threads at once after a run of adds: each sees every link in its place.
TEST(IndexFileAppendReaders, SeveralThreadsReadingAtOnceAllSeeTheLinksInPlace) {
  const KeyComparison full{RelatieFullKey, nullptr};
  for (const uint32_t added : {100u, 3000u}) {  // put in one by one, and by one sort
    IndexFile<RELATIE_IDX> index({RelatiePersoonKey, nullptr}, {RelatiePositions, nullptr, SortRelaties},
                                 {SwapRelaties, nullptr}, false);
    std::vector<RELATIE_IDX> reference;
    // Gives 2000 persons three links each, already in order: k = 4 is person 2 with relative 2.
    for (uint32_t k = 0; k < 6000; ++k) reference.push_back(Relatie(1 + k / 3, 1 + k % 3, 2, 0, 0));
    ASSERT_TRUE(index.AddRange(reference));
    std::mt19937 random(5);
    for (uint32_t n = 0; n < added; ++n) {
      // The relative 10 + n is used once, so no link is ever refused, and each goes behind the
      // three that its person already has.
      const RELATIE_IDX link = Relatie(1 + random() % 2000, 10 + n, 3, 0, 0);
      bool stored = false;
      ASSERT_TRUE(index.AppendIfAbsent(link, full, LeadOf, stored));
      reference.insert(std::lower_bound(reference.begin(), reference.end(), link, Before), link);
    }
    const IndexFile<RELATIE_IDX>& reader = index;
    // Sized before the threads start: each thread writes only its own element, and the references
    // they hold would break if the vector grew.
    std::vector<std::vector<RELATIE_IDX>> seen(4);
    std::vector<std::thread> threads;
    for (auto& mine : seen) {
      threads.emplace_back([&reader, &mine] {
        // Nothing has read the index since the last add, so the first read after the run, with
        // whatever it must do about waiting links, can come from several threads at once.
        reader.Find(RELATIE_IDX(7));
        mine = AllOf(reader);
      });
    }
    // All threads must be finished before their results are compared, and before the index and the
    // vectors they refer to go out of scope.
    for (std::thread& thread : threads) thread.join();
    for (const auto& mine : seen) EXPECT_TRUE(SameLinks(mine, reference)) << added;
  }
}
