// The changes that code outside the tree makes to its record files through the stores: each takes
// the tree's write (a thread that holds only a read cannot make it), and what it changes is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

// What the steps of one case hand to each other. The test fills in the two persons; the material
// link and the new title are set only by LinkMaterial. It holds values rather than pointers into
// the tree, because the last step runs after the tree has been reopened.
struct Setting {
  uint32_t a = 0;
  uint32_t b = 0;
  ARCHIVE_KOPPELING material;
  uint32_t title = 0;
};

// Sets just the fields that identify a link, so it serves both to add one and to look one up. With
// the arguments swapped it names the mirror link.
RELATIE_IDX Partner(uint32_t person, uint32_t other) {
  RELATIE_IDX link(person);
  link.Verwant = other;
  link.Type = RelatieType::Partner;
  return link;
}

// The stored link with the identity of `link`, or an empty one.
RELATIE_IDX StoredLink(const Stamboom& tree, const RELATIE_IDX& link) {
  const IndexFile<RELATIE_IDX>& links = tree.Relaties().Links();
  // Compares the identity only, so the caller can see what the other fields hold.
  for (uint32_t i = 0; i < links.Count(); ++i) {
    const RELATIE_IDX& stored = *links[i];
    if (stored.Persoon == link.Persoon && stored.Verwant == link.Verwant && stored.Type == link.Type) return stored;
  }
  return RELATIE_IDX();
}

// Links material 12 to the first person with the description "oud". The text "nieuw" is stored
// here but not used yet, so that the write under test only has to put its id into the link.
void LinkMaterial(recordtest::TreeScope& tree, Setting& s) {
  ARCHIVE item(12);
  item.Path = tree.Text(orvfMateriaalTekst, u"a.jpg");
  s.material.OmschrijvingId = tree.Text(orvfMateriaalTekst, u"oud");
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(s.a, ObjectSoort::Persoon, item, s.material));
  s.title = tree.Text(orvfMateriaalTekst, u"nieuw");
}

// One case in three steps: prepare builds the data, write makes the change and tells whether it
// succeeded, expect checks the result. The test calls write twice, first under a read lock where
// it must throw, so a change made before the exception would spoil the second call.
struct StoreWrite {
  const char* name;
  std::function<void(recordtest::TreeScope&, Setting&)> prepare;
  std::function<bool(Stamboom&, const Setting&)> write;
  // On the tree saved and opened again after the write.
  std::function<void(Stamboom&, const Setting&)> expect;
};

const std::vector<StoreWrite>& Writes() {
  static const std::vector<StoreWrite> writes = {
      {"the user's order of a link, its mirror left alone",
       [](recordtest::TreeScope& tree, Setting& s) {
         RELATIE_IDX link = Partner(s.a, s.b);
         ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
       },
       [](Stamboom& tree, const Setting& s) {
         // The order is set first and the links are written as a second step; WriteLinkOrder in
         // the next case does both in one call.
         return tree.Relaties().SetLinkOrder(Partner(s.a, s.b), 5) && tree.Relaties().WriteLinks();
       },
       [](Stamboom& tree, const Setting& s) {
         EXPECT_EQ(StoredLink(tree, Partner(s.a, s.b)).Volgorde, 5u);
         EXPECT_EQ(StoredLink(tree, Partner(s.b, s.a)).Volgorde, 0u);
         // An empty link could pass the check on the order above, so this proves that the mirror
         // was really found.
         EXPECT_EQ(StoredLink(tree, Partner(s.b, s.a)).Persoon, s.b);
       }},
      {"the user's order of several links as one change, the caller's copies with them",
       [](recordtest::TreeScope& tree, Setting& s) {
         RELATIE_IDX link = Partner(s.a, s.b);
         ASSERT_TRUE(tree->Relaties().AddRelatieKoppeling(&link, false));
       },
       [](Stamboom& tree, const Setting& s) {
         RELATIE_IDX copy = Partner(s.a, s.b);
         const bool stored = tree.Relaties().WriteLinkOrder({&copy}, {7});
         // The caller's copy must carry the new order as well, not just the stored link.
         return stored && copy.Volgorde == 7u;
       },
       [](Stamboom& tree, const Setting& s) {
         EXPECT_EQ(StoredLink(tree, Partner(s.a, s.b)).Volgorde, 7u);
         EXPECT_EQ(StoredLink(tree, Partner(s.b, s.a)).Volgorde, 0u);
       }},
      {"a link of material, on both sides", LinkMaterial,
       [](Stamboom& tree, const Setting& s) {
         ARCHIVE_KOPPELING changed = s.material;
         changed.OmschrijvingId = s.title;
         return tree.Materiaal().ChangeLink(changed);
       },
       [](Stamboom& tree, const Setting& s) {
         ARCHIVE_KOPPELING link;
         // The link is looked up from the person and then from the material, as a change on one
         // side only would leave the two in disagreement.
         ASSERT_TRUE(tree.Materiaal().Links().Find(s.a, ObjectSoort::Persoon, 12, ObjectSoort::Materiaal, link));
         EXPECT_EQ(link.OmschrijvingId, s.title);
         ASSERT_TRUE(tree.Materiaal().Links().Find(12, ObjectSoort::Materiaal, s.a, ObjectSoort::Persoon, link));
         EXPECT_EQ(link.OmschrijvingId, s.title);
       }},
      {"material that nothing links to any more",
       [](recordtest::TreeScope& tree, Setting& s) {
         LinkMaterial(tree, s);
         tree->Materiaal().VerwijderMateriaalKoppeling(s.a, ObjectSoort::Persoon, 12);
       },
       [](Stamboom& tree, const Setting&) { return tree.Materiaal().DeleteUnlinked() == 1; },
       [](Stamboom& tree, const Setting&) {
         EXPECT_EQ(tree.Materiaal().List().Count(), 0u);
         ARCHIVE record;
         EXPECT_NE(tree.Materiaal().MaterialRecords().Read(record, 0), 1);
       }},
      {"links filled in place by an import, the room left over dropped", [](recordtest::TreeScope&, Setting&) {},
       [](Stamboom& tree, const Setting& s) {
         StamboomRelaties& relations = tree.Relaties();
         const uint32_t count = relations.Links().Count();
         if (!relations.ReserveLinks(count + 5)) return false;
         // Filled out of order: the end sorts them.
         relations.ReservedLink(count) = Partner(s.b, s.a);
         relations.ReservedLink(count + 1) = Partner(s.a, s.b);
         // Five places are reserved and two are filled, so settling at count + 2 drops the other
         // three. Filling starts at the old count to keep clear of links already there.
         return relations.SettleReservedLinks(count + 2);
       },
       [](Stamboom& tree, const Setting& s) {
         EXPECT_EQ(tree.Relaties().Links().Count(), 2u);
         EXPECT_EQ(tree.Relaties().Links()[0]->Persoon, std::min(s.a, s.b));
         EXPECT_TRUE(tree.Relaties().HeeftRelaties(s.a));
         EXPECT_TRUE(tree.Relaties().HeeftRelaties(s.b));
       }},
      {"the source list sorted again", [](recordtest::TreeScope&, Setting&) {},
       [](Stamboom& tree, const Setting&) {
         // Sorting gives no result to test, so this case rests on the exception under the read
         // lock.
         tree.Feiten().SortSources();
         return true;
       },
       [](Stamboom&, const Setting&) {}},
      {"the material list sorted again", LinkMaterial,
       [](Stamboom& tree, const Setting&) {
         tree.Materiaal().SortList();
         return true;
       },
       [](Stamboom& tree, const Setting&) { EXPECT_EQ(tree.Materiaal().List().Count(), 1u); }},
  };
  return writes;
}

TEST(StoreWrites, EachTakesTheTreesWriteAndIsStored) {
  for (const StoreWrite& w : Writes()) {
    SCOPED_TRACE(w.name);
    recordtest::TreeScope tree;
    Setting s;
    s.a = tree.Persoon(u"Jansen", u"Jan");
    s.b = tree.Persoon(u"Pietersen", u"Marie");
    w.prepare(tree, s);
    {
      // A thread that only reads the tree cannot change it.
      ReadLock read(tree->GetLock());
      // The read lock ends with this block; if it were still held, the write below would be
      // refused too.
      EXPECT_THROW(w.write(*tree, s), Exception);
    }
    EXPECT_TRUE(w.write(*tree, s));
    // The write must have given the lock back.
    EXPECT_FALSE(tree->GetLock().IsWriting());
    // Reopening makes the checks read what was stored instead of what is still in memory.
    tree.Reopen();
    w.expect(*tree, s);
  }
}

}  // namespace
