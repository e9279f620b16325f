/*
 * Tests JoinFile, which keeps each link as two entries, the link and its mirror, in one sorted
 * index file. The tests open a file in a scratch folder and change it by adding, changing or
 * deleting links. They then compare the entries seen through the object with the bytes on disk,
 * which the raw reader decodes on its own. In direct mode a change reaches the file at once, while
 * in memory mode the file stays as it was until Flush, so the tests choose the mode by which side
 * they look at.
 */
#include "recordfiles/JoinFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ThreadId.h"
#include "recordfiles/FaultInjection.h"
#include "recordfiles/RecordsIndex.h"
#include "tests/recordfiles/IndexFileTesting.h"

using namespace indextest;

namespace {

using Key = std::tuple<uint32_t, int32_t, uint32_t, int32_t>;

// Reduces a link to its four key words, so links of different entry types compare alike and the
// words after the key play no part.
template <class T>
Key KeyOf(const T& link) {
  return {link.Id1, link.ObjectSoort1, link.Id2, link.ObjectSoort2};
}

// Lists the keys by position, unsorted here, so an expected list checks the stored order as well
// as the content.
template <class T>
std::vector<Key> Keys(const JoinFile<T>& links) {
  std::vector<Key> keys;
  for (uint32_t i = 0; i < links.Count(); ++i) keys.push_back(KeyOf(*links[i]));
  return keys;
}

Link L(uint32_t id1, int32_t kind1, uint32_t id2, int32_t kind2) { return Link{id1, kind1, id2, kind2}; }

// Builds an owner of kind 1 linked to a material of kind 5. Material(7, 12, ...) has key (7, 1,
// 12, 5) and its mirror is (12, 5, 7, 1); as 7 < 12, the link stands at position 0 and the mirror
// at 1.
OrderedLink Material(uint32_t owner, uint32_t material, uint32_t order, uint32_t description, uint8_t flags) {
  OrderedLink link;
  link.Id1 = owner;
  link.ObjectSoort1 = 1;
  link.Id2 = material;
  link.ObjectSoort2 = 5;
  link.Volgorde = order;
  link.OmschrijvingId = description;
  link.Flags = flags;
  return link;
}

class JoinFileTest : public ::testing::Test {
 protected:
  // The result of JoinFile::Open is dropped here, so a failed open shows only in the checks that
  // follow.
  template <class T>
  std::unique_ptr<JoinFile<T>> Open(bool direct, const char* name = "Groepkoppelingen") {
    auto links = std::make_unique<JoinFile<T>>(direct);
    links->Open(U(path_), U(name));
    return links;
  }
  std::string FileBytes() const { return testsupport::ReadBytes(path_); }

  // Must stay declared before path_, which is built from it; members are initialised in the order
  // of declaration.
  std::string folder_ = testsupport::ScratchFolder("links");
  std::string path_ = folder_ + "/tree_grkp.qvf";
};

}  // namespace

TEST_F(JoinFileTest, InitMakesAMissingFileAndReadsTheLinks) {
  auto links = Open<Link>(false);
  // Opening alone makes an empty file without write bits; the 20 zero bytes of the header come
  // only with the first Flush.
  EXPECT_EQ(FileBytes(), "");
  EXPECT_FALSE(HasWriteBits(path_));
  EXPECT_EQ(links->Count(), 0u);
  links->Flush();
  EXPECT_EQ(FileBytes(), std::string(20, '\0'));

  EXPECT_TRUE(links->Add(L(3, 1, 4, 6)));
  links->Flush();
  auto again = std::make_unique<JoinFile<Link>>(false);
  EXPECT_TRUE(again->Open(U(path_), u"Groepkoppelingen"));
  EXPECT_EQ(Keys(*again), (std::vector<Key>{{3, 1, 4, 6}, {4, 6, 3, 1}}));
}

TEST_F(JoinFileTest, AddStoresTheLinkAndItsMirrorAndRefusesAnIncompleteKey) {
  auto links = Open<OrderedLink>(true, "Materiaalkoppelingen");
  ASSERT_TRUE(links->Add(Material(7, 12, 2, 33, 1)));
  ASSERT_EQ(links->Count(), 2u);
  EXPECT_EQ(Keys(*links), (std::vector<Key>{{7, 1, 12, 5}, {12, 5, 7, 1}}));
  for (uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ((*links)[i]->Volgorde, 2u);
    EXPECT_EQ((*links)[i]->OmschrijvingId, 33u);
    EXPECT_EQ((*links)[i]->Flags, 1u);
  }
  const RawIndex raw = ReadRawIndex(FileBytes(), 28);
  ASSERT_EQ(raw.Entries.size(), 2u);
  EXPECT_TRUE(EveryLinkHasItsMirror(raw));
  // In a 28-byte entry the key takes bytes 0-15, so Volgorde lies at 16 and OmschrijvingId at 20.
  // Entry 1 is the mirror, which must carry the same words as the link.
  EXPECT_EQ(U32At(raw.Entries[1], 16), 2u);
  EXPECT_EQ(U32At(raw.Entries[1], 20), 33u);

  for (const OrderedLink& incomplete : {Material(0, 12, 0, 0, 0), Material(7, 0, 0, 0, 0)}) {
    EXPECT_FALSE(links->Add(incomplete));
  }
  // A kind of zero makes a key incomplete just as a number of zero does, on either side.
  OrderedLink noKind = Material(7, 13, 0, 0, 0);
  noKind.ObjectSoort2 = 0;
  EXPECT_FALSE(links->Add(noKind));
  noKind.ObjectSoort1 = 0;
  noKind.ObjectSoort2 = 5;
  EXPECT_FALSE(links->Add(noKind));
  EXPECT_EQ(links->Count(), 2u);
}

TEST_F(JoinFileTest, ARefusedAddAddsNeitherDirection) {
  auto links = Open<Link>(true);
  ASSERT_TRUE(links->Add(L(1, 1, 2, 6)));
  const std::string before = FileBytes();
  // Neither owner is the running thread. The link named in Del and DelAll does exist, so their
  // false comes from the exclusive access and not from a missing record.
  for (uint32_t owner : {CurrentThreadId() + 1, 0u}) {
    ExclusiveScope exclusive(owner);
    EXPECT_FALSE(links->Add(L(3, 1, 2, 6)));
    EXPECT_FALSE(links->Del(L(1, 1, 2, 6)));
    EXPECT_FALSE(links->DelAll(2, 6));
  }
  EXPECT_EQ(links->Count(), 2u);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(JoinFileTest, AddRangeAddsEveryLinkWithItsMirrorInOneSortedWrite) {
  auto links = Open<Link>(true);
  ASSERT_TRUE(links->Add(L(5, 1, 2, 6)));
  EXPECT_TRUE(links->AddRange({L(9, 1, 2, 6), L(3, 1, 2, 6)}));
  // Item 2 of kind 6 is the second side of all three links, so their mirrors come first, ordered
  // among themselves by the other number: 3, 5, 9.
  EXPECT_EQ(Keys(*links), (std::vector<Key>{{2, 6, 3, 1}, {2, 6, 5, 1}, {2, 6, 9, 1}, {3, 1, 2, 6}, {5, 1, 2, 6},
                                           {9, 1, 2, 6}}));
  const RawIndex raw = ReadRawIndex(FileBytes(), 16);
  EXPECT_EQ(raw.Entries.size(), 6u);
  EXPECT_TRUE(EveryLinkHasItsMirror(raw));
  EXPECT_TRUE(links->AddRange({}));
  // One incomplete key refuses the whole set.
  EXPECT_FALSE(links->AddRange({L(4, 1, 2, 6), L(0, 1, 2, 6)}));
  // The valid link of 4 in the refused set was not added either.
  EXPECT_EQ(links->Count(), 6u);
}

TEST_F(JoinFileTest, ReverseExchangesTheSidesAndTwiceGivesTheLinkBack) {
  // Flags 3 has a bit above bit 0. Reversing through CopyFields into a fresh link would lose it,
  // (0 & 0xFE) | (3 & 1) = 1, so the 3 at the end shows that the words after the key are left
  // alone.
  OrderedLink link = Material(7, 12, 2, 33, 3);
  JoinFile<OrderedLink>::Reverse(link);
  EXPECT_EQ(KeyOf(link), (Key{12, 5, 7, 1}));
  EXPECT_EQ(link.Volgorde, 2u);
  JoinFile<OrderedLink>::Reverse(link);
  EXPECT_EQ(KeyOf(link), (Key{7, 1, 12, 5}));
  EXPECT_EQ(link.Flags, 3u);
}

TEST_F(JoinFileTest, TheLinksOfOneItemComeFromEitherEnd) {
  auto links = Open<Link>(false);
  // Added out of order; the mirrors (4, 6, member, 1) sort by member, which is why FindAll gives
  // 3, 9, 15.
  for (uint32_t member : {9u, 3u, 15u}) links->Add(L(member, 1, 4, 6));
  links->Add(L(3, 1, 5, 6));

  EXPECT_EQ(links->CountLinks(4, 6), 3u);
  std::vector<uint32_t> members;
  EXPECT_TRUE(links->FindAll(4, 6, members));
  EXPECT_EQ(members, (std::vector<uint32_t>{3, 9, 15}));
  EXPECT_EQ(links->CountLinks(3, 1), 2u);

  // Starts with a stray link to show that CollectLinks replaces the contents of the vector and
  // does not append.
  std::vector<Link> found{L(1, 1, 1, 1)};
  EXPECT_TRUE(links->CollectLinks(3, 1, found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(KeyOf(found[0]), (Key{3, 1, 4, 6}));
  EXPECT_EQ(KeyOf(found[1]), (Key{3, 1, 5, 6}));

  // An abort after the first link stops there.
  int asked = 0;
  // The callback returns true to go on. It says yes once and then no, so one collected link means
  // it is asked before a link is taken. The result is false although found is not empty.
  EXPECT_FALSE(links->CollectLinks(4, 6, found, [&asked] { return ++asked == 1; }));
  EXPECT_EQ(found.size(), 1u);

  // An item without links: nothing, and the kind counts.
  EXPECT_EQ(links->CountLinks(5, 1), 0u);
  EXPECT_FALSE(links->FindAll(7, 6, members));
  // A failed search also empties the list; the members of the earlier search must not remain.
  EXPECT_TRUE(members.empty());
  EXPECT_FALSE(links->CollectLinks(4, 1, found));
  EXPECT_TRUE(found.empty());
}

TEST_F(JoinFileTest, FindNeedsAllFourKeyWords) {
  auto links = Open<OrderedLink>(false, "Materiaalkoppelingen");
  links->Add(Material(7, 12, 2, 33, 1));
  OrderedLink out;
  // Preset bits show two things: a failed Find leaves out alone, and a successful one assigns
  // through CopyFields, (0xF0 & 0xFE) | 1 = 0xF1.
  out.Flags = 0xF0;
  EXPECT_FALSE(links->Find(7, 1, 12, 4, out));
  EXPECT_EQ(out.Flags, 0xF0u) << "out is untouched";
  ASSERT_TRUE(links->Find(7, 1, 12, 5, out));
  EXPECT_EQ(out.Volgorde, 2u);
  EXPECT_EQ(out.OmschrijvingId, 33u);
  EXPECT_EQ(out.Flags, 0xF1u) << "the kind's own assignment keeps bits 1-7 of out";

  // Turns the kinds round to ask for the mirror entry (12, 5, 7, 1). This Find fills the same
  // object it takes the key from, and ExistsReverse then looks for (7, 1, 12, 5).
  OrderedLink byKey = Material(12, 7, 0, 0, 0);
  byKey.ObjectSoort1 = 5;
  byKey.ObjectSoort2 = 1;
  EXPECT_TRUE(links->Find(byKey));
  EXPECT_EQ(byKey.OmschrijvingId, 33u);
  EXPECT_TRUE(links->ExistsReverse(byKey));
  EXPECT_FALSE(links->ExistsReverse(Material(7, 13, 0, 0, 0)));
}

TEST_F(JoinFileTest, ChangeReplacesTheFieldsOfBothDirectionsInPlace) {
  for (bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct mode" : "memory mode");
    // Both modes use the same path, so the second round must not find the links of the first.
    FileSystem::DeleteTree(U(folder_));
    FileSystem::CreateFolder(U(folder_));
    auto links = Open<OrderedLink>(direct, "Materiaalkoppelingen");
    // The links are added in memory mode and flushed in both rounds, so the file already holds
    // them before the change under test.
    links->SetDirect(false);
    links->Add(Material(7, 12, 0, 33, 0));
    links->Add(Material(7, 14, 1, 34, 0));
    links->Flush();
    links->SetDirect(direct);
    (*links)[0]->Flags = 0x80;  // a second field in bits 1-7 of a stored flag byte
    const std::vector<Key> order = Keys(*links);
    const std::string before = FileBytes();

    ASSERT_TRUE(links->Change(Material(7, 12, 2, 40, 1)));
    EXPECT_EQ(Keys(*links), order);
    OrderedLink stored;
    ASSERT_TRUE(links->Find(7, 1, 12, 5, stored));
    EXPECT_EQ(stored.Volgorde, 2u);
    // The stored upper bit survives the change: (0x80 & 0xFE) | 1 = 0x81.
    EXPECT_EQ((*links)[0]->Flags, 0x81u);
    ASSERT_TRUE(links->Find(12, 5, 7, 1, stored));
    EXPECT_EQ(stored.OmschrijvingId, 40u);
    EXPECT_EQ(stored.Flags & 1, 1);
    // Only direct mode may have touched the file; in memory mode the change still waits for a
    // Flush.
    EXPECT_EQ(FileBytes() != before, direct);
  }
}

TEST_F(JoinFileTest, ChangeOrDelOfALinkWithoutItsMirrorChangesNothing) {
  auto links = Open<OrderedLink>(false, "Materiaalkoppelingen");
  links->Add(Material(7, 12, 0, 33, 0));
  // Lose the mirror (12, 5, 7, 1), the last entry.
  ASSERT_TRUE(links->DeleteRange(1, 2, false));
  // Made after the setup, so the exact list below holds only the messages of Change and Del.
  DiagCapture diag;
  EXPECT_FALSE(links->Change(Material(7, 12, 3, 50, 0)));
  EXPECT_EQ((*links)[0]->OmschrijvingId, 33u);
  EXPECT_FALSE(links->Del(Material(7, 12, 0, 0, 0)));
  EXPECT_EQ(links->Count(), 1u);
  // The number in the message tells which direction was not found: (1) the link as given, (2) its
  // mirror. A missing mirror must be noticed without leaving the first direction changed or
  // deleted.
  EXPECT_EQ(diag.Texts(), (std::vector<std::string>{"objJoin.h::Change (2) Materiaalkoppelingen record niet gevonden",
                                                     "objJoin.h::Del (2) Materiaalkoppelingen record niet gevonden"}));

  EXPECT_FALSE(links->Change(Material(8, 12, 0, 0, 0)));
  EXPECT_FALSE(links->Del(Material(8, 12, 0, 0, 0)));
  EXPECT_TRUE(diag.Has("objJoin.h::Change (1) Materiaalkoppelingen record niet gevonden"));
  EXPECT_TRUE(diag.Has("objJoin.h::Del (1) Materiaalkoppelingen record niet gevonden"));
  EXPECT_NE(ProgramLog().find("Materiaalkoppelingen record niet gevonden"), std::string::npos);
}

TEST_F(JoinFileTest, DelRemovesBothDirectionsByTheirKeysAlone) {
  auto links = Open<OrderedLink>(true, "Materiaalkoppelingen");
  links->Add(Material(7, 12, 2, 33, 1));
  links->Add(Material(7, 14, 0, 0, 0));
  // Both halves of this key are (7, 1), so its two entries have the same key and Del must remove
  // the pair, not the same one looked up twice.
  OrderedLink self = Material(7, 7, 0, 0, 0);
  self.ObjectSoort2 = 1;  // an item linked to itself is stored twice
  links->Add(self);
  ASSERT_EQ(links->Count(), 6u);

  // Order 9 and description 9 differ from the stored 2 and 33; only the key decides.
  EXPECT_TRUE(links->Del(Material(7, 12, 9, 9, 0)));
  EXPECT_TRUE(links->Del(self));
  EXPECT_EQ(Keys(*links), (std::vector<Key>{{7, 1, 14, 5}, {14, 5, 7, 1}}));
  EXPECT_EQ(FileBytes().size(), 20u + 2 * 28);
}

TEST_F(JoinFileTest, DelAllRemovesTheLinksOfAnItemOnEitherSide) {
  auto links = Open<Link>(true);
  links->Add(L(3, 1, 4, 6));
  links->Add(L(9, 1, 4, 6));
  links->Add(L(3, 1, 5, 6));
  links->Add(L(4, 1, 5, 6));  // person 4, not group 4
  const std::string before = FileBytes();
  // An item without links counts as success and leaves the file bytes as they were.
  EXPECT_TRUE(links->DelAll(8, 6));
  EXPECT_EQ(FileBytes(), before);

  EXPECT_TRUE(links->DelAll(4, 6));
  // Of the eight entries, the four with (4, 6) on either side go. Person 4 shares the number but
  // not the kind and keeps its link.
  EXPECT_EQ(Keys(*links), (std::vector<Key>{{3, 1, 5, 6}, {4, 1, 5, 6}, {5, 6, 3, 1}, {5, 6, 4, 1}}));
  const RawIndex raw = ReadRawIndex(FileBytes(), 16);
  EXPECT_EQ(raw.Entries.size(), 4u);
  EXPECT_TRUE(EveryLinkHasItsMirror(raw));
  EXPECT_TRUE(IsSortedBy(raw, LinkKeyOrder()));
}

TEST_F(JoinFileTest, TheLinkFileKeepsItsOwnName) {
  auto links = Open<Link>(false);
  links->SetDisplayName(u"Groepen");
  EXPECT_EQ(links->DisplayName(), u"Groepen");
  EXPECT_EQ(links->FileName(), U(path_));
  DiagCapture diag;
  links->Del(L(1, 1, 2, 6));
  // Diagnostics use the display name, while the exception for a bad position below still carries
  // the name given to Open.
  EXPECT_EQ(diag.Texts(), std::vector<std::string>{"objJoin.h::Del (1) Groepen record niet gevonden"});
  try {
    (*links)[0];
    ADD_FAILURE() << "no exception";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message, u"Onjuiste indexpositie in []:Groepkoppelingen");
  }
}

TEST_F(JoinFileTest, MemoryAndDirectModeWriteTheSameLinks) {
  const std::string memoryPath = folder_ + "/memory_grkp.qvf";
  auto direct = Open<Link>(true);
  auto memory = std::make_unique<JoinFile<Link>>(false);
  memory->Open(U(memoryPath), u"Groepkoppelingen");
  // The number 0x80000000 sorts last only when compared as unsigned, and kind -1 sorts before 1
  // only when compared as signed, so these steps exercise both halves of the key order.
  const std::vector<std::function<void(JoinFile<Link>&)>> steps{
      [](JoinFile<Link>& j) { j.Add(L(3, 1, 4, 6)); },  [](JoinFile<Link>& j) { j.Add(L(9, 1, 4, 6)); },
      [](JoinFile<Link>& j) { j.Add(L(3, 1, 2, 6)); },  [](JoinFile<Link>& j) { j.Add(L(0x80000000u, 1, 2, 6)); },
      [](JoinFile<Link>& j) { j.Add(L(3, -1, 2, 6)); }, [](JoinFile<Link>& j) { j.Del(L(3, 1, 4, 6)); },
      [](JoinFile<Link>& j) { j.DelAll(9, 1); },        [](JoinFile<Link>& j) { j.Change(L(3, 1, 2, 6)); },
  };
  for (const auto& step : steps) {
    step(*direct);
    step(*memory);
  }
  EXPECT_EQ(testsupport::ReadBytes(memoryPath), "");
  memory->Flush();
  EXPECT_EQ(testsupport::ReadBytes(memoryPath), FileBytes());
  const RawIndex raw = ReadRawIndex(FileBytes(), 16);
  EXPECT_TRUE(raw.HeaderIsZero);
  // Five links make ten entries; Del takes two, DelAll(9, 1) two more, and Change none, which
  // leaves six.
  EXPECT_EQ(raw.Entries.size(), 6u);
  EXPECT_TRUE(EveryLinkHasItsMirror(raw));
  EXPECT_TRUE(IsSortedBy(raw, LinkKeyOrder()));
}

TEST_F(JoinFileTest, ACrashWhileALinkIsAddedLeavesBothDirectionsOrNeither) {
  for (const char* step : {"indexfile-write-copy-written", "indexfile-write-renamed", "indexfile-write-marked"}) {
    SCOPED_TRACE(step);
    FileSystem::DeleteTree(U(folder_));
    FileSystem::CreateFolder(U(folder_));
    // The temporary is destroyed at the end of this statement, so the parent holds no open
    // JoinFile when the child starts.
    Open<Link>(true)->Add(L(3, 1, 4, 6));
    const std::string path = path_;
    const int code = testsupport::RunInChildProcess([&path, step] {
      ArmFaultPoint(step);
      JoinFile<Link> links(true);
      links.Open(U(path), u"Groepkoppelingen");
      links.Add(L(9, 1, 4, 6));
      return 0;
    });
    // Shows that the child ended at the armed step and did not run on to its own return of 0.
    EXPECT_EQ(code, kFaultExitCode);
    auto links = Open<Link>(false);
    EXPECT_EQ(links->CountLinks(3, 1), 1u);
    const uint32_t added = links->CountLinks(9, 1);
    EXPECT_EQ(links->CountLinks(4, 6), 1u + added);
    // Before the rename the old file still stands, so the new link is absent; from the rename on
    // it is there with its mirror. The count for group 4 must agree with this from the other end.
    EXPECT_EQ(added, std::string(step) == "indexfile-write-copy-written" ? 0u : 1u);
    EXPECT_TRUE(EveryLinkHasItsMirror(ReadRawIndex(FileBytes(), 16)));
  }
}

TEST_F(JoinFileTest, TheStoredLinkKindsKeepTheirOwnWordsInBothDirections) {
  JoinFile<BRON_KOPPELING> sources(false);
  sources.Open(U(folder_ + "/tree_bnkp.qvf"), u"Bronnenkoppelingen");
  BRON_KOPPELING source;  // Extra -1 in a new link
  source.Id1 = 7;
  source.ObjectSoort1 = ObjectSoort::Persoon;
  source.Id2 = 3;
  source.ObjectSoort2 = ObjectSoort::Bron;
  ASSERT_TRUE(sources.Add(source));
  sources.Flush();
  const RawIndex raw = ReadRawIndex(testsupport::ReadBytes(folder_ + "/tree_bnkp.qvf"), 20);
  ASSERT_EQ(raw.Entries.size(), 2u);
  // The word after the 16-byte key must be -1 in the mirror as well, not just in the entry as
  // given.
  for (const std::string& entry : raw.Entries) EXPECT_EQ(I32At(entry, 16), -1);
  EXPECT_TRUE(EveryLinkHasItsMirror(raw));

  JoinFile<ARCHIVE_KOPPELING> material(false);
  material.Open(U(folder_ + "/tree_makp.qvf"), u"Materiaalkoppelingen");
  ARCHIVE_KOPPELING link;
  link.Id1 = 7;
  link.ObjectSoort1 = ObjectSoort::Persoon;
  link.Id2 = 12;
  link.ObjectSoort2 = ObjectSoort::Materiaal;
  ASSERT_TRUE(material.Add(link));
  // Writes straight into the stored mirror, as 7 < 12 puts it at position 1. Change then sets bit
  // 0 in each entry on its own: 0x00 becomes 0x01 and 0x06 becomes 0x07.
  material[1]->Flags = 0x06;  // bits 1-7 that nothing interprets
  link.Volgorde = 2;
  link.SetVlag(true);
  ASSERT_TRUE(material.Change(link));
  EXPECT_EQ(material[0]->Flags, 0x01);
  EXPECT_EQ(material[1]->Flags, 0x07);
  EXPECT_EQ(material[1]->Volgorde, 2u);

  JoinFile<GROEP_KOPPELING> groups(false);
  groups.Open(U(folder_ + "/tree_grkp.qvf"), u"Groepkoppelingen");
  groups.Add(GROEP_KOPPELING{9, ObjectSoort::Persoon, 4, ObjectSoort::Groep});
  groups.Add(GROEP_KOPPELING{3, ObjectSoort::Persoon, 4, ObjectSoort::Groep});
  std::vector<uint32_t> members;
  ASSERT_TRUE(groups.FindAll(4, ObjectSoort::Groep, members));
  EXPECT_EQ(members, (std::vector<uint32_t>{3, 9}));
  EXPECT_TRUE(groups.DelAll(4, ObjectSoort::Groep));
  EXPECT_EQ(groups.Count(), 0u);

  JoinFile<FEIT_KOPPELING> facts(false);
  facts.Open(U(folder_ + "/tree_sfkp.qvf"), u"Feitenkoppelingen");
  facts.Add(FEIT_KOPPELING{7, ObjectSoort::Persoon, 30, ObjectSoort::Feit});
  std::vector<FEIT_KOPPELING> owners;
  ASSERT_TRUE(facts.CollectLinks(30, ObjectSoort::Feit, owners));
  ASSERT_EQ(owners.size(), 1u);
  // Searching from the fact returns the mirror entry, so the owner stands on the second side.
  EXPECT_EQ(owners[0].Id2, 7u);
}
