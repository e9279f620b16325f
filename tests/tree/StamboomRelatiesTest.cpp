/*
 * Checks the relation index of a tree, a sorted list in which a link between two persons stands
 * twice, once from either end, and the queries that turn links into lists of relatives. The
 * fixture links persons in a test tree and compares entries, numbers or links with written-out
 * expectations; the numbers follow the order in which a test creates its persons. Kept asks the
 * same question along several routes and demands one answer. The runs at the end hold the index
 * against a plain sorted vector through thousands of changes, and again after saving and
 * reopening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Memory.h"

#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using persontest::Date;
using persontest::FilesOwnedElsewhere;
using persontest::TreeTest;

class RelationLinks : public TreeTest {
 protected:
  // Every entry of the relation index as (person, other, kind).
  std::vector<std::vector<uint32_t>> Entries() const {
    // Relation id, qualifier and stored order are left out, so links that differ in those alone
    // give equal rows.
    std::vector<std::vector<uint32_t>> entries;
    for (uint32_t i = 0; i < tree->Relaties().Links().Count(); ++i) {
      const RELATIE_IDX& e = *tree->Relaties().Links()[i];
      entries.push_back({e.Persoon, e.Verwant, static_cast<uint32_t>(e.Type)});
    }
    return entries;
  }

  static std::vector<uint32_t> Numbers(const PERSOON_RELATIE& list) {
    std::vector<uint32_t> numbers;
    for (const PEREL& entry : list) numbers.push_back(entry.Persoon.Number);
    return numbers;
  }

  // The relatives `keeps` accepts, as the list query without the privacy decision gives them; the
  // link query must give their links in the very same order.
  std::vector<uint32_t> Kept(uint32_t person, int16_t kind, uint16_t keepOrder,
                             const std::function<bool(uint32_t)>& keeps = [](uint32_t) { return true; }) {
    // The routes are compared with EXPECT, so the later ones still run after a difference. The
    // numbers are returned for the test to hold against its own list.
    PERSOON_RELATIE list;
    const bool listed = tree->Relaties().RelativesUnfiltered(person, kind, keepOrder, keeps, list);
    std::vector<RELATIE_IDX> links;
    EXPECT_EQ(tree->Relaties().RelativeLinksUnfiltered(person, kind, keepOrder, keeps, links), listed);
    std::vector<uint32_t> linked;
    for (const RELATIE_IDX& link : links) {
      EXPECT_EQ(link.Persoon, person);
      linked.push_back(link.Verwant);
    }
    EXPECT_EQ(linked, Numbers(list));
    // And the same links again from the person's links read once, whole.
    std::vector<RELATIE_IDX> personLinks(3);  // what the list held before is dropped
    tree->Relaties().LinksOfPerson(person, personLinks);
    EXPECT_EQ(Described(personLinks), Described(tree->Relaties().LinksOfPerson(person)));
    // And from where the index's search finds the person's first link, without searching.
    if (const int first = tree->Relaties().Links().Find(RELATIE_IDX(person)); first >= 0) {
      std::vector<RELATIE_IDX> fromFirst(1);
      tree->Relaties().LinksOfPersonFrom(static_cast<uint32_t>(first), person, fromFirst);
      EXPECT_EQ(Described(fromFirst), Described(personLinks));
      // A position taken before the index changed (one past the start, one before it, past the
      // end) still gives the person's links.
      for (const uint32_t stale : {uint32_t(first) + 1, uint32_t(first) - 1, tree->Relaties().Links().Count()}) {
        // For a person whose links begin the index, first is 0 and first - 1 wraps to 4294967295,
        // one more position past the end. fromFirst still holds the previous answer, which the
        // call must replace.
        tree->Relaties().LinksOfPersonFrom(stale, person, fromFirst);
        EXPECT_EQ(Described(fromFirst), Described(personLinks)) << "position " << stale;
      }
    }
    std::vector<RELATIE_IDX> taken(2);
    // This form works on links read earlier instead of on a person number. The two entries put in
    // taken beforehand must be gone afterwards.
    tree->Relaties().RelativeLinksUnfiltered(personLinks, kind, keepOrder, keeps, taken);
    EXPECT_EQ(Described(taken), Described(links));
    // And for the same choice among the persons of the list, without the check for gone ones.
    const auto listedKeeps = [&](uint32_t relative) {
      // RelativeLinksListed leaves it to the caller to say who exists, so a missing or emptied
      // record is turned down here before keeps is asked.
      const PERSOON_REC* record = tree->Personen().FindPersoonInLijst(relative);
      return record != nullptr && record->Number != 0 && keeps(relative);
    };
    tree->Relaties().RelativeLinksListed(personLinks, kind, keepOrder, listedKeeps, taken);
    EXPECT_EQ(Described(taken), Described(links));
    return Numbers(list);
  }

  // Each link as (person, other, kind, relation, qualifier).
  static std::vector<std::vector<uint32_t>> Described(const std::vector<RELATIE_IDX>& links) {
    // Rows of plain numbers, so that a failed comparison prints them. Stored order and reliability
    // are not compared.
    std::vector<std::vector<uint32_t>> described;
    for (const RELATIE_IDX& l : links) {
      described.push_back({l.Persoon, l.Verwant, static_cast<uint32_t>(l.Type), l.HuwelijkId,
                           static_cast<uint32_t>(l.Soort)});
    }
    return described;
  }

  std::vector<uint32_t> Query(uint32_t person, int16_t kind, uint16_t keepOrder = 0) {
    // Relatives applies the privacy decision, unlike the queries in Kept.
    PERSOON_RELATIE list;
    tree->Relaties().Relatives(person, kind, keepOrder, list);
    return Numbers(list);
  }

  RELATIE_IDX Entry(uint32_t person, uint32_t other, int16_t type, uint32_t relation = 0, int32_t qualifier = 0) {
    // Builds a link in memory and leaves the index alone; methods that change a link use such a
    // copy to find the stored one.
    RELATIE_IDX link(person);
    link.Verwant = other;
    link.Type = type;
    link.HuwelijkId = relation;
    link.Soort = qualifier;
    return link;
  }
};

TEST_F(RelationLinks, EveryLinkWithItsMirror) {
  const uint32_t child = Person(u"C", u"C");
  const uint32_t parent = Person(u"P", u"P");
  const uint32_t witness = Person(u"W", u"W");
  ASSERT_TRUE(Link(child, parent, RelatieType::Ouder));
  ASSERT_TRUE(Link(child, witness, RelatieType::GetuigeDoop));
  // Sorted by person first, so the halves of a link lie apart. With child 1, parent 2 and witness
  // 3, the row (1, 2, 2) has its mirror (2, 1, 3) in third place. Parent 2 mirrors to child 3,
  // baptism witness 11 to 17.
  EXPECT_EQ(Entries(), (std::vector<std::vector<uint32_t>>{
                           {child, parent, 2}, {child, witness, 11}, {parent, child, 3}, {witness, child, 17}}));
  // The same link again: refused, nothing changes.
  EXPECT_FALSE(Link(child, parent, RelatieType::Ouder));
  // Seen from the other end it is the same link, so this is refused as well.
  EXPECT_FALSE(Link(parent, child, RelatieType::Kind));
  EXPECT_EQ(tree->Relaties().Links().Count(), 4u);
  // Removed from either end, both halves go.
  RELATIE_IDX mirror = Entry(parent, child, RelatieType::Kind);
  EXPECT_TRUE(tree->Relaties().DeleteRelatie(&mirror, false));
  EXPECT_EQ(Entries(), (std::vector<std::vector<uint32_t>>{{child, witness, 11}, {witness, child, 17}}));
  // Absent halves are passed over.
  EXPECT_TRUE(tree->Relaties().DeleteRelatie(&mirror, false));
  // Only the relation id differs: two links.
  EXPECT_TRUE(Link(child, parent, RelatieType::Ouder, 1));
  EXPECT_TRUE(Link(child, parent, RelatieType::Ouder, 2));
  EXPECT_EQ(tree->Relaties().CountOuders(child, 0), 2u);
  SaveAndReopen();
  // Two witness halves and four parent halves make 6, now read back from the file.
  EXPECT_EQ(tree->Relaties().Links().Count(), 6u);
  // Counts links, not persons: the one child hangs on this parent through relations 1 and 2.
  EXPECT_EQ(tree->Relaties().GetAantalKinderen(parent), 2u);
}

// A person's links are found again after the index moved them, lost them or put others before
// them: a lookup kept from before never answers for the index as it stands.
TEST_F(RelationLinks, LinksAreFoundAgainAfterTheIndexChanged) {
  const uint32_t first = Person(u"A", u"A");
  const uint32_t person = Person(u"B", u"B");
  const uint32_t other = Person(u"C", u"C");
  ASSERT_TRUE(Link(person, other, RelatieType::Ouder));
  // Asks the tree anew at every use, so that a remembered position would show if it were out of
  // date.
  const auto links = [&] { return Described(tree->Relaties().LinksOfPerson(person)); };
  EXPECT_EQ(links(), Described({Entry(person, other, RelatieType::Ouder)}));
  // Links of a person before it in the index move its own further on.
  ASSERT_TRUE(Link(first, other, RelatieType::Partner));
  // The links of person 2 began at position 0 and now begin at 2, behind (1, 2) and (1, 3). The
  // new link also goes before the old one: the other person, 1 before 3, weighs more than the
  // type, 17 after 2.
  ASSERT_TRUE(Link(first, person, RelatieType::GetuigeDoop));
  EXPECT_EQ(links(), (Described({Entry(person, first, RelatieType::AlsGetuigeDoop), Entry(person, other, RelatieType::Ouder)})));
  RELATIE_IDX link = Entry(person, other, RelatieType::Ouder);
  ASSERT_TRUE(tree->Relaties().DeleteRelatie(&link, false));
  link = Entry(person, first, RelatieType::AlsGetuigeDoop);
  ASSERT_TRUE(tree->Relaties().DeleteRelatie(&link, false));
  EXPECT_TRUE(links().empty());
  // Holds one entry, so a call that finds nothing must still clear the list.
  std::vector<RELATIE_IDX> collected(1);
  tree->Relaties().LinksOfPerson(person, collected);
  EXPECT_TRUE(collected.empty());
}

TEST_F(RelationLinks, RefusedWhileAnotherThreadOwnsTheFiles) {
  const uint32_t a = Person(u"A", u"A");
  const uint32_t b = Person(u"B", u"B");
  ASSERT_TRUE(Link(a, b, RelatieType::Ouder));
  {
    // Lasts until the end of the block; meanwhile changes to the links must be turned away.
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(Link(b, a, RelatieType::Partner));
    RELATIE_IDX link = Entry(a, b, RelatieType::Ouder);
    // The answer is not checked here. The count after the block shows that both halves are still
    // stored.
    tree->Relaties().DeleteRelatie(&link, false);
  }
  EXPECT_EQ(tree->Relaties().Links().Count(), 2u);
}

TEST_F(RelationLinks, QualifierAndReliability) {
  const uint32_t child = Person(u"C", u"C");
  const uint32_t parent = Person(u"P", u"P");
  ASSERT_TRUE(Link(child, parent, RelatieType::Ouder));
  RELATIE_IDX link = Entry(child, parent, RelatieType::Ouder);
  // Changes both stored halves and the caller's copy: CountOuders reads the child's half below,
  // HeeftKindKoppeling asks from the parent's end.
  ASSERT_TRUE(tree->Relaties().SetRelatieKoppelingSoort(&link, RelatieSoort::Adoptie));
  EXPECT_EQ(link.Soort, RelatieSoort::Adoptie);
  EXPECT_EQ(tree->Relaties().CountOuders(child, RelatieSoort::Adoptie), 1u);
  EXPECT_EQ(tree->Relaties().CountOuders(child, RelatieSoort::Biologisch), 0u);
  EXPECT_TRUE(tree->Relaties().HeeftKindKoppeling(parent, child, RelatieSoort::Adoptie));
  // Passed a pointer into the index itself.
  IndexFile<RELATIE_IDX>& links = TestRepairFiles(*tree).RelatieIdx;
  // A key with just the person filled in leads to that person's first link, here the only one. The
  // call then gets the very entry it changes, so it must not count on its argument keeping the old
  // value while it works.
  RELATIE_IDX* stored = links[static_cast<uint32_t>(links.Find(RELATIE_IDX(child)))];
  ASSERT_TRUE(tree->Relaties().SetRelatieKoppelingSoort(stored, RelatieSoort::Pleeg));
  EXPECT_TRUE(tree->Relaties().HeeftKindKoppeling(parent, child, RelatieSoort::Pleeg));
  EXPECT_EQ(tree->Relaties().Links().Count(), 2u);

  // The last change went through the index entry, so this copy still says Adoptie and is first
  // brought level with the stored link.
  link.Soort = RelatieSoort::Pleeg;
  link.Betrouwbaarheid = Betrouwbaarheid::Twijfelachtig;
  ASSERT_TRUE(tree->Relaties().SetRelatieKoppelingVlaggen(&link));
  // Both halves must carry the reliability, although just the child's half was passed.
  for (uint32_t i = 0; i < tree->Relaties().Links().Count(); ++i) {
    EXPECT_EQ(tree->Relaties().Links()[i]->Betrouwbaarheid, Betrouwbaarheid::Twijfelachtig);
  }
}

TEST_F(RelationLinks, AChildMovesToAnotherRelation) {
  const uint32_t parent = Person(u"P", u"P");
  const uint32_t child = Person(u"C", u"C");
  const uint32_t other = Person(u"O", u"O");
  ASSERT_TRUE(Link(parent, child, RelatieType::Kind, 10));
  ASSERT_TRUE(Link(parent, child, RelatieType::Kind, 11));
  ASSERT_TRUE(Link(parent, child, RelatieType::Kind, 12, RelatieSoort::Stief));
  ASSERT_TRUE(Link(parent, other, RelatieType::Kind, 10));
  RELATIE_IDX link = Entry(parent, child, RelatieType::Kind, 10);
  // The two links without a qualifier, in relations 10 and 11, move together and become one link
  // in relation 20. The Stief link in relation 12 stays, and so does the other child in relation
  // 10.
  ASSERT_TRUE(tree->Relaties().RelinkRelatieKoppeling(&link, 20));
  PERSOON_RELATIE children;
  tree->Relaties().Relatives(parent, RelatieType::Kind, 0, children);
  std::vector<std::pair<uint32_t, uint32_t>> found;
  for (const PEREL& e : children) found.emplace_back(e.Persoon.Number, e.Relatie.HuwelijkId);
  // Sorted here because the order of the query is not what this test is about, and none of these
  // persons has a birth date.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::pair<uint32_t, uint32_t>>{{child, 12}, {child, 20}, {other, 10}}));
  // Four links were eight entries; with two of them merged, 3 x 2 = 6 remain.
  EXPECT_EQ(tree->Relaties().Links().Count(), 6u);
}

TEST_F(RelationLinks, QueriesOfAPersonWithoutLinks) {
  const uint32_t a = Person(u"A", u"A");
  PERSOON_RELATIE list;
  // What the list held before must be gone even when the answer is false.
  list.Add(PEREL());
  EXPECT_FALSE(tree->Relaties().Relatives(a, RelatieType::Partner, 0, list));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(tree->Relaties().GetVader(a), 0u);
  EXPECT_FALSE(tree->Relaties().HeeftRelaties(a));
  RELATIE_IDX out;
  EXPECT_FALSE(tree->Relaties().FindKoppelingVanRelatie(a, 0, out));
}

TEST_F(RelationLinks, ParentsByQualifierThenSex) {
  const uint32_t child = Person(u"C", u"C");
  const uint32_t mother = Person(u"M", u"M", Geslacht::Vrouw);
  const uint32_t father = Person(u"F", u"F", Geslacht::Man);
  const uint32_t unknown = Person(u"U", u"U", Geslacht::Onbekend);
  const uint32_t adoptive = Person(u"A", u"A", Geslacht::Man);
  const uint32_t secondFather = Person(u"G", u"G", Geslacht::Man);
  // Linked as 5, 2, 6, 3, 4, which is neither number order nor the expected one, so the result has
  // to come from sorting.
  ASSERT_TRUE(Link(child, adoptive, RelatieType::Ouder, 0, RelatieSoort::Adoptie));
  ASSERT_TRUE(Link(child, mother, RelatieType::Ouder));
  ASSERT_TRUE(Link(child, secondFather, RelatieType::Ouder));
  ASSERT_TRUE(Link(child, father, RelatieType::Ouder));
  ASSERT_TRUE(Link(child, unknown, RelatieType::Ouder));
  const std::vector<uint32_t> parents = Query(child, RelatieType::Ouder);
  ASSERT_EQ(parents.size(), 5u);
  EXPECT_EQ(Kept(child, RelatieType::Ouder, 0), parents);
  // The qualifier weighs most, which puts the adoptive father last although he is a man. Among the
  // others the unknown sex leads and the mother closes; the two fathers fill places 1 and 2, in an
  // order that is not checked.
  EXPECT_EQ(parents[0], unknown);
  EXPECT_EQ(parents[3], mother);
  EXPECT_EQ(parents[4], adoptive);
  // Two biological fathers: the lower number wins.
  EXPECT_EQ(tree->Relaties().GetVader(child), father);
  EXPECT_EQ(tree->Relaties().GetMoeder(child), mother);
  // A number as last argument ties the search to that person, so the second father is found
  // although father has the lower number. With 0 the search is open.
  EXPECT_EQ(tree->Relaties().FindRelatie(child, RelatieSoort::Biologisch, Geslacht::Man, secondFather), secondFather);
  EXPECT_EQ(tree->Relaties().FindRelatie(child, RelatieSoort::Adoptie, Geslacht::Man, 0), adoptive);
  PERSOON_RELATIE list;
  tree->Relaties().GetOuders(child, list, RelatieSoort::Biologisch);
  // GetOuders gives the parents by person number, 2, 3, 4, 6, and not in the order of Relatives.
  // Number 5, the adoptive father, has another qualifier and is left out.
  EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{mother, father, unknown, secondFather}));
}

TEST_F(RelationLinks, ChildrenByBirthOrTheirStoredOrder) {
  const uint32_t parent = Person(u"P", u"P");
  const uint32_t late = Person(u"L", u"L", Geslacht::Man, Date(1, 1, 1905));
  const uint32_t twinB = Person(u"B", u"B", Geslacht::Man, Date(1, 1, 1900));
  const uint32_t twinA = Person(u"A", u"A", Geslacht::Man, Date(1, 1, 1900));
  // Without a birth date the child sorts before the dated ones.
  const uint32_t unborn = Person(u"U", u"U");
  PERSOON_REC a = Rec(twinA);
  PERSOON_REC timed = a;
  // The twins share a date; twinA's time of 5 puts him behind twinB, who has none.
  timed.BirthTime = 5;
  ASSERT_TRUE(tree->Personen().WritePersoon(a, timed, false));
  for (uint32_t child : {late, twinB, twinA, unborn}) ASSERT_TRUE(Link(parent, child, RelatieType::Kind));
  EXPECT_EQ(Query(parent, RelatieType::Kind), (std::vector<uint32_t>{unborn, twinB, twinA, late}));
  // Without the privacy decision: only the children the caller keeps, in the same orders.
  auto kept = [&](uint16_t keepOrder) {
    return Kept(parent, RelatieType::Kind, keepOrder, [&](uint32_t child) { return child != twinB; });
  };
  EXPECT_EQ(kept(0), (std::vector<uint32_t>{unborn, twinA, late}));
  // The user's own order.
  uint32_t order = 4;
  // order runs down while the loop follows the birth order: unborn gets 4, twinB 3, twinA 2, late
  // 1. The stored order is thus the birth order reversed.
  for (uint32_t child : {unborn, twinB, twinA, late}) {
    RELATIE_IDX link = Entry(parent, child, RelatieType::Kind);
    // Searches with the full comparison, to find this exact link and not just one of the parent's.
    const int position = tree->Relaties().Links().GetPosition(
        link, KeyComparison{[](void*, const void* k, const void* e) {
          return CompareRelatieKoppeling(*static_cast<const RELATIE_IDX*>(k), *static_cast<const RELATIE_IDX*>(e));
        }});
    // Volgorde takes no part in the comparison, so it can be written in place without disturbing
    // the sorting. Only the parent's half gets it, which is the half a query for children goes
    // through.
    TestRepairFiles(*tree).RelatieIdx[static_cast<uint32_t>(position)]->Volgorde = order--;
  }
  EXPECT_EQ(Query(parent, RelatieType::Kind, 1), (std::vector<uint32_t>{late, twinA, twinB, unborn}));
  EXPECT_EQ(kept(1), (std::vector<uint32_t>{late, twinA, unborn}));
  // Brothers and sisters through both parents, each once, the person among them.
  const uint32_t other = Person(u"O", u"O");
  ASSERT_TRUE(Link(other, late, RelatieType::Kind));
  // The seventh person created, hence the bare 7 in the list of siblings below.
  ASSERT_TRUE(Link(other, Person(u"H", u"H", Geslacht::Vrouw, Date(1, 1, 1950)), RelatieType::Kind));
  PERSOON_RELATIE parents;
  tree->Relaties().Relatives(late, RelatieType::Ouder, 0, parents);
  PERSOON_RELATIE siblings;
  tree->Relaties().GetKinderenVanPersonen(parents, siblings, false);
  // late is a child of both parents and still stands here once. The order is by birth again, 1905
  // before 1950.
  EXPECT_EQ(Numbers(siblings), (std::vector<uint32_t>{unborn, twinB, twinA, late, 7}));
}

TEST_F(RelationLinks, PartnersWithTheirRelationData) {
  const uint32_t me = Person(u"M", u"M", Geslacht::Man);
  const uint32_t first = Person(u"F", u"F", Geslacht::Vrouw);
  const uint32_t second = Person(u"S", u"S", Geslacht::Vrouw);
  const uint32_t none = Person(u"N", u"N", Geslacht::Vrouw);
  HUWELIJK church(tree->Relaties().NewHuwelijkId());
  church.ChurchDate = Date(1, 5, 1960);
  church.DivorceDate = Date(1, 1, 1970);
  church.DivorceReason = 3;
  church.Note = 8;
  HUWELIJK banns(tree->Relaties().NewHuwelijkId());
  banns.BannsDate = Date(1, 1, 1955);
  banns.BannsPlace = 6;
  HUWELIJK noRelation(tree->Relaties().NewHuwelijkId());
  // A relation marked as none that has dates all the same: they are left out of the entry, yet
  // count for the order on a publishing thread.
  noRelation.RelationType = HuwelijkType::GeenRelatie;
  noRelation.StartDate = Date(1, 1, 1958);
  noRelation.DivorceDate = Date(1, 1, 1951);
  church.Partner2 = first;
  banns.Partner2 = second;
  noRelation.Partner2 = none;
  for (HUWELIJK* h : {&church, &banns, &noRelation}) {
    h->Partner1 = me;
    ASSERT_TRUE(tree->Relaties().AddHuwelijk(*h));
  }
  // The relation record and the link are stored separately and joined by the relation id. The
  // links are made in another order than the dates, so the list has to be sorted.
  ASSERT_TRUE(Link(me, second, RelatieType::Partner, banns.RelationId));
  ASSERT_TRUE(Link(me, first, RelatieType::Partner, church.RelationId));
  ASSERT_TRUE(Link(me, none, RelatieType::Partner, noRelation.RelationId));
  PERSOON_RELATIE partners;
  {
    nsOrvelin::ThreadPrivacyScope shown(false);
    ASSERT_TRUE(tree->Relaties().Relatives(me, RelatieType::Partner, 0, partners));
    EXPECT_EQ(Kept(me, RelatieType::Partner, 0), Numbers(partners));
  }
  // By relation date: the no-relation partner first (its dates are not taken), then the banns, then
  // the church marriage.
  ASSERT_EQ(Numbers(partners).size(), 3u);
  // Indexed by person number; the highest here is 4, so eight places are enough.
  const PEREL* byNumber[8] = {};
  for (const PEREL& e : partners) byNumber[e.Persoon.Number] = &e;
  // A relation with just a church date takes that as its date, with code 1; one with just banns
  // takes those, with code 2.
  EXPECT_EQ(byNumber[first]->RelationDate, church.ChurchDate);
  EXPECT_EQ(byNumber[first]->EventCode, 1u);
  EXPECT_EQ(byNumber[first]->EndDate, church.DivorceDate);
  // A flag and not the reason itself: the stored reason 3 gives 1.
  EXPECT_EQ(byNumber[first]->DivorceReasonFlag, 1u);
  EXPECT_EQ(byNumber[first]->NoteId, 8u);
  // The divorce date turns the wife into a former one in the text.
  EXPECT_EQ(byNumber[first]->GetRolTekst(1, false), u"ex-echtgenote");
  EXPECT_EQ(byNumber[second]->EventCode, 2u);
  EXPECT_EQ(byNumber[second]->RelationPlace, 6u);
  EXPECT_EQ(byNumber[second]->RelationDate, banns.BannsDate);
  EXPECT_EQ(byNumber[none]->RelationType, HuwelijkType::GeenRelatie);
  EXPECT_EQ(byNumber[none]->RelationDate, 0u);
  EXPECT_EQ(byNumber[none]->EndDate, 0u);
  EXPECT_EQ(Numbers(partners), (std::vector<uint32_t>{none, second, first}));
  // A publishing thread orders by the stored dates: the no-relation partner's start counts.
  nsOrvelin::ThreadPrivacyScope publishing(true);
  tree->Relaties().Relatives(me, RelatieType::Partner, 0, partners);
  // By the stored dates: 1955, 1958, 1960.
  EXPECT_EQ(Numbers(partners), (std::vector<uint32_t>{second, none, first}));
  EXPECT_EQ(Kept(me, RelatieType::Partner, 0), Numbers(partners));
}

TEST_F(RelationLinks, AddingToAListKeepsWhatItHeld) {
  const uint32_t me = Person(u"M", u"M");
  const uint32_t early = Person(u"E", u"E", Geslacht::Man, Date(1, 1, 1900));
  const uint32_t late = Person(u"L", u"L", Geslacht::Man, Date(1, 1, 1990));
  const uint32_t middle = Person(u"D", u"D", Geslacht::Man, Date(1, 1, 1950));
  ASSERT_TRUE(Link(me, late, RelatieType::GetuigeGeboorte));
  // The same type as the link to middle but with another qualifier, so the query for qualifier 0
  // must pass early over.
  ASSERT_TRUE(Link(me, early, RelatieType::GetuigeOverlijden, 0, RelatieSoort::DoopOfBegrafenis));
  ASSERT_TRUE(Link(me, middle, RelatieType::GetuigeOverlijden));
  PERSOON_RELATIE list;
  ASSERT_TRUE(tree->Relaties().AddPerelLijstKoppelingSoort(me, RelatieType::GetuigeGeboorte, 0, list));
  // Adds to what the first call found: middle is placed before late, who was in the list already.
  ASSERT_TRUE(tree->Relaties().AddPerelLijstKoppelingSoort(me, RelatieType::GetuigeOverlijden, 0, list));
  EXPECT_EQ(Numbers(list), (std::vector<uint32_t>{middle, late}));
  // The witnesses' own side.
  PERSOON_RELATIE witnessed;
  // Asked from the witness's end, so the mirror half answers: the entry names me and carries the
  // mirrored type.
  ASSERT_TRUE(tree->Relaties().GetGetuigeKoppelingen(early, witnessed));
  EXPECT_EQ(Numbers(witnessed), std::vector<uint32_t>{me});
  EXPECT_EQ(witnessed[0].Relatie.Type, RelatieType::AlsGetuigeOverlijden);
}

TEST_F(RelationLinks, LinksToAPersonWhoIsGoneAreNoRelatives) {
  const uint32_t me = Person(u"M", u"M");
  // No person 77 exists, and the link is accepted all the same.
  ASSERT_TRUE(Link(me, 77, RelatieType::Kind));
  EXPECT_TRUE(Query(me, RelatieType::Kind).empty());
  EXPECT_TRUE(Kept(me, RelatieType::Kind, 0).empty());
  std::vector<RELATIE_IDX> links;
  // True although no link is kept: the person has a link to look at, where a person without links
  // gets false.
  EXPECT_TRUE(tree->Relaties().RelativeLinksUnfiltered(
      me, RelatieType::Kind, 0, [](uint32_t) { return true; }, links));
  PERSOON_RELATIE all;
  EXPECT_TRUE(tree->Relaties().AllRelatives(me, all));
  EXPECT_TRUE(all.IsEmpty());
  // Counts the links without looking up the persons, so the link to nobody counts too.
  EXPECT_EQ(tree->Relaties().GetAantalKinderen(me), 1u);
}

TEST_F(RelationLinks, AllLinksInLinkOrder) {
  const uint32_t me = Person(u"M", u"M");
  const uint32_t a = Person(u"A", u"A");
  const uint32_t b = Person(u"B", u"B");
  ASSERT_TRUE(Link(me, b, RelatieType::Kind, 5));
  ASSERT_TRUE(Link(me, a, RelatieType::Kind, 5));
  ASSERT_TRUE(Link(me, b, RelatieType::Partner, 5));
  ASSERT_TRUE(Link(me, a, RelatieType::Ouder, 2));
  PERSOON_RELATIE all;
  tree->Relaties().AllRelatives(me, all);
  std::vector<std::vector<uint32_t>> seen;
  for (const PEREL& e : all) seen.push_back({e.Relatie.HuwelijkId, uint32_t(e.Relatie.Type), e.Relatie.Verwant});
  // Sorted by relation id, then type, then the other person. The index puts the other person
  // before the type, so this list has an order of its own.
  EXPECT_EQ(seen, (std::vector<std::vector<uint32_t>>{{2, 2, a}, {5, 1, b}, {5, 3, a}, {5, 3, b}}));
  RELATIE_IDX out;
  ASSERT_TRUE(tree->Relaties().FindKoppelingVanRelatie(me, 5, out));
  // Three links carry relation 5. The answer follows the index, where a (2) comes before b (3),
  // and not the list above, in which b's partner link is the first of that relation.
  EXPECT_EQ(out.Verwant, a);
}

}  // namespace

namespace {

TEST_F(RelationLinks, CommonChildrenOfTwoPersons) {
  const uint32_t a = Person(u"A", u"A", Geslacht::Man);
  const uint32_t b = Person(u"B", u"B", Geslacht::Vrouw);
  const uint32_t late = Person(u"L", u"L", Geslacht::Man, Date(1, 1, 1905));
  const uint32_t early = Person(u"E", u"E", Geslacht::Man, Date(1, 1, 1900));
  const uint32_t onlyA = Person(u"O", u"O");
  const uint32_t twice = Person(u"T", u"T", Geslacht::Man, Date(1, 1, 1910));
  for (uint32_t parent : {a, b}) {
    ASSERT_TRUE(Link(parent, late, RelatieType::Kind, 1));
    ASSERT_TRUE(Link(parent, early, RelatieType::Kind, 1));
  }
  ASSERT_TRUE(Link(a, onlyA, RelatieType::Kind, 1));
  // A child of A through two relations, of B through the second only.
  ASSERT_TRUE(Link(a, twice, RelatieType::Kind, 1));
  ASSERT_TRUE(Link(a, twice, RelatieType::Kind, 2, RelatieSoort::Adoptie));
  ASSERT_TRUE(Link(b, twice, RelatieType::Kind, 2, RelatieSoort::Adoptie));

  PERSOON_RELATIE common;
  common.Add(PEREL());  // what the list held stays
  ASSERT_TRUE(tree->Relaties().CommonChildren(a, b, common, 0));
  // The new entries go before the old empty one and are sorted by birth: 1900, 1905, 1910. The
  // child that A has two links to stands here once.
  EXPECT_EQ(Numbers(common), (std::vector<uint32_t>{early, late, twice, 0}));
  // The entries carry the links of the first person passed.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(common[i].Relatie.Persoon, a);

  PERSOON_RELATIE ofA;
  PERSOON_RELATIE ofB;
  // The second list goes with the second person passed, which is a in this call.
  ASSERT_TRUE(tree->Relaties().CommonChildrenPerParent(b, a, ofA, ofB, 0));
  EXPECT_EQ(Numbers(ofA), (std::vector<uint32_t>{early, late, twice}));
  // The second list stays in the order of the children's numbers.
  EXPECT_EQ(Numbers(ofB), (std::vector<uint32_t>{late, early, twice}));
  EXPECT_EQ(ofB[0].Relatie.Persoon, a);
  // The other way round B has one link to each child: its entries carry B's own links.
  PERSOON_RELATIE ofFirst;
  PERSOON_RELATIE ofSecond;
  ASSERT_TRUE(tree->Relaties().CommonChildrenPerParent(a, b, ofFirst, ofSecond, 0));
  EXPECT_EQ(Numbers(ofFirst), (std::vector<uint32_t>{early, late, twice}));
  ASSERT_EQ(Numbers(ofSecond), (std::vector<uint32_t>{late, early, twice}));
  for (const PEREL& entry : ofSecond) EXPECT_EQ(entry.Relatie.Persoon, b);
  // B has a single link to this child, through relation 2, so the qualifier of that link comes
  // along.
  EXPECT_EQ(ofSecond[2].Relatie.Soort, RelatieSoort::Adoptie);
  EXPECT_EQ(ofSecond[2].Persoon.Number, twice);

  EXPECT_TRUE(tree->Relaties().HeeftRelatieKinderen(a, b, 1));
  // They have no child in relation 3. In the next check onlyA has no children to share.
  EXPECT_FALSE(tree->Relaties().HeeftRelatieKinderen(a, b, 3));
  EXPECT_FALSE(tree->Relaties().HeeftRelatieKinderen(a, onlyA, 1));

  PERSOON_RELATIE parents;
  tree->Relaties().Relatives(early, RelatieType::Ouder, 0, parents);
  PERSOON_RELATIE children;
  ASSERT_TRUE(tree->Relaties().GetKinderenVanPersonen(parents, children, false));
  // Children of either parent count, not just the shared ones: onlyA is among them and, being
  // undated, comes first.
  EXPECT_EQ(Numbers(children), (std::vector<uint32_t>{onlyA, early, late, twice}));
  // The links were made from the parents' end. Found from the child's end, the mirror must
  // therefore carry the same qualifier.
  EXPECT_EQ(tree->Relaties().FindRelatie(twice, RelatieSoort::Adoptie, Geslacht::Man, 0), a);
  EXPECT_EQ(tree->Relaties().FindRelatie(twice, RelatieSoort::Adoptie, Geslacht::Vrouw, 0), b);
  EXPECT_EQ(tree->Relaties().FindRelatie(twice, RelatieSoort::Biologisch, Geslacht::Vrouw, 0), 0u);
  // a would fit, but the search is tied to b, who is not a man, so the answer is 0.
  EXPECT_EQ(tree->Relaties().FindRelatie(twice, RelatieSoort::Adoptie, Geslacht::Man, b), 0u);
}

TEST_F(RelationLinks, ChangingTheTypeOfAWitnessLink) {
  const uint32_t person = Person(u"P", u"P");
  const uint32_t witness = Person(u"W", u"W");
  ASSERT_TRUE(Link(person, witness, RelatieType::GetuigeHuwelijk, 4));
  RELATIE_IDX link = Entry(person, witness, RelatieType::GetuigeHuwelijk, 4);
  // Both halves change, 7 into 8 and its mirror 13 into 14. The caller's link follows, so it still
  // matches the stored one in the next call.
  ASSERT_TRUE(tree->Relaties().SetRelatieKoppelingType(&link, RelatieType::GetuigeRegistratie));
  EXPECT_EQ(link.Type, RelatieType::GetuigeRegistratie);
  EXPECT_EQ(Entries(), (std::vector<std::vector<uint32_t>>{{person, witness, 8}, {witness, person, 14}}));

  // A change onto a link that exists already, or one the files refuse, keeps the link as it was.
  ASSERT_TRUE(Link(person, witness, RelatieType::GetuigeHuwelijk, 4));
  // link is the registration link by now; changed back it would double the marriage link just
  // added.
  EXPECT_FALSE(tree->Relaties().SetRelatieKoppelingType(&link, RelatieType::GetuigeHuwelijk));
  EXPECT_EQ(tree->Relaties().Links().Count(), 4u);
  {
    FilesOwnedElsewhere owned;
    RELATIE_IDX other = Entry(person, witness, RelatieType::GetuigeHuwelijk, 4);
    EXPECT_FALSE(tree->Relaties().SetRelatieKoppelingType(&other, RelatieType::GetuigeGeboorte));
  }
  EXPECT_EQ(Entries(), (std::vector<std::vector<uint32_t>>{
                           {person, witness, 7}, {person, witness, 8}, {witness, person, 13}, {witness, person, 14}}));
}

}  // namespace

namespace {

TEST_F(RelationLinks, LinksTheExportMayWrite) {
  const uint32_t person = Person(u"P", u"P");
  const uint32_t bride = Person(u"B", u"B", Geslacht::Vrouw);
  const uint32_t groom = Person(u"G", u"G", Geslacht::Man);
  const uint32_t outside = Person(u"O", u"O");
  PERSOON_REC hidden;
  hidden.SetFlag(PersoonFlag::NotPublished, true);
  const uint32_t secret = tree->Personen().AddPersoon(hidden, true);
  const uint32_t relation = Couple(bride, groom);
  tree->Personen().FilterPersonenLijst({outside}, {});
  // Only the person's own mark holds anyone back.
  const nsOrvelinSettings::PreferencesPrivacySection saved = nsOrvelinSettings::PreferencesPrivacy;
  nsOrvelinSettings::PreferencesPrivacy = {};
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  nsOrvelinSettings::PreferencesPrivacy.PublishNothing = true;
  const nsOrvelin::ThreadPrivacyScope filter(true);
  EXPECT_TRUE(tree->Relaties().IsKoppelingInFilter(Entry(person, bride, RelatieType::Ouder)));
  EXPECT_FALSE(tree->Relaties().IsKoppelingInFilter(Entry(person, outside, RelatieType::Ouder)));
  EXPECT_FALSE(tree->Relaties().IsKoppelingInFilter(Entry(person, secret, RelatieType::Ouder)));
  // A witness of the bride's marriage: that relation must be hers, and its partner in the view.
  EXPECT_TRUE(tree->Relaties().IsKoppelingInFilter(Entry(person, bride, RelatieType::AlsGetuigeHuwelijk, relation)));
  // The bride is in view, but relation + 1 is not one of hers.
  EXPECT_FALSE(
      tree->Relaties().IsKoppelingInFilter(Entry(person, bride, RelatieType::AlsGetuigeRegistratie, relation + 1)));
  tree->Personen().FilterPersonenLijst({groom}, {});
  // The bride herself is still in view. Her partner no longer is, and that is enough to drop the
  // link to the witness of their marriage.
  EXPECT_FALSE(tree->Relaties().IsKoppelingInFilter(Entry(person, bride, RelatieType::AlsGetuigeHuwelijk, relation)));
  // From this end of a witness link the relation is not looked into: even an id that the bride
  // does not have passes.
  EXPECT_TRUE(tree->Relaties().IsKoppelingInFilter(Entry(person, bride, RelatieType::GetuigeHuwelijk, relation + 1)));
  nsOrvelinSettings::PreferencesPrivacy = saved;
}

// The index sorts with its comparison inlined: the order, of equal links too, is the one the
// comparison and swap callbacks give.
TEST_F(RelationLinks, IndexSortGivesTheOrderOfTheCallbackSort) {
  // A fixed seed gives the same links at every run, so a failure can be repeated. The counts
  // include the empty index and the smallest ones.
  std::mt19937 random(7);
  for (uint32_t count : {0u, 1u, 2u, 3000u}) {
    std::vector<RELATIE_IDX> links(count);
    for (uint32_t k = 0; k < count; ++k) {
      // Few distinct keys: most links compare equal to others and differ only in Volgorde.
      links[k] = Entry(random() % 20, random() % 4, static_cast<int16_t>(random() % 3));
      // The place before sorting. It is no part of the comparison and so shows afterwards how
      // equal links were moved.
      links[k].Volgorde = k;
    }
    // Makes the places first; the links are then copied in unsorted, past the normal way of
    // adding, which keeps the index in order.
    ASSERT_TRUE(TestRepairFiles(*tree).RelatieIdx.Resize(count));
    for (uint32_t k = 0; k < count; ++k) *TestRepairFiles(*tree).RelatieIdx[k] = links[k];
    TestRepairFiles(*tree).RelatieIdx.Sort();
    // Sorts the same links with callbacks. Quicksort does not keep equal elements in their old
    // order, so both sorts have to compare and swap in the same steps to end up alike.
    QuickSort(
        0, static_cast<int>(count),
        [](void* context, int i, int j, void*) -> int16_t {
          const auto& all = *static_cast<std::vector<RELATIE_IDX>*>(context);
          return CompareRelatieKoppeling(all[i], all[j]);
        },
        &links, [](void* context, int i, int j, void*) {
          auto& all = *static_cast<std::vector<RELATIE_IDX>*>(context);
          std::swap(all[i], all[j]);
        },
        &links, nullptr);
    std::vector<uint32_t> expected;
    std::vector<uint32_t> sorted;
    for (uint32_t k = 0; k < count; ++k) {
      expected.push_back(links[k].Volgorde);
      sorted.push_back(tree->Relaties().Links()[k]->Volgorde);
    }
    EXPECT_EQ(sorted, expected) << count;
  }
}

}  // namespace

namespace {

// A run of one-at-a-time link changes in a tree held in memory, and what comes between them.
struct LinkRun {
  const char* Name;
  uint32_t ReadEvery;    // the parents and links of a person read after every so many adds (0: none)
  uint32_t UnlinkEvery;  // a link removed
  uint32_t DeleteEvery;  // a person removed with its links
};

class LinkRuns : public ::testing::TestWithParam<LinkRun> {};

// Strictly before, as the standard searches require; for equal links it is false both ways.
bool LinkBefore(const RELATIE_IDX& a, const RELATIE_IDX& b) { return CompareRelatieKoppeling(a, b) < 0; }

}  // namespace

// Links added one at a time leave the relation index that the same links added in one go give,
// through reads, unlinks and removed persons between them, and the tree writes it so.
TEST_P(LinkRuns, LeaveTheIndexOfTheSameLinksAddedInOneGo) {
  const LinkRun& run = GetParam();
  const UnicodeString path = UnicodeString::FromUtf8(testsupport::ScratchFolder("links") + "/Links.orvf");
  {
    // The maker is destroyed at the end of the block, before the file is opened again below.
    Stamboom maker(nullptr, true);
    ASSERT_TRUE(maker.CreateNew(path, UnicodeString()));
  }
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  ASSERT_TRUE(tree->Open(path, false));
  std::vector<uint32_t> persons;
  for (uint32_t k = 0; k < 1200; ++k) persons.push_back(tree->Personen().AddPersoon(PERSOON_REC(), true));
  // Every link with its mirror, in the index's order.
  std::vector<RELATIE_IDX> expected;
  // Keeps the model in step with the tree. lower_bound gives the place where an insert leaves the
  // vector sorted. Removing a half that is not there does nothing, just as DeleteRelatie passes
  // over absent halves.
  auto expect = [&](const RELATIE_IDX& half, bool add) {
    const auto at = std::lower_bound(expected.begin(), expected.end(), half, LinkBefore);
    if (add) {
      expected.insert(at, half);
    } else if (at != expected.end() && CompareRelatieKoppeling(*at, half) == 0) {
      expected.erase(at);
    }
  };
  auto stored = [&](const RELATIE_IDX& half) {
    return std::binary_search(expected.begin(), expected.end(), half, LinkBefore);
  };
  std::mt19937 random(3);
  std::vector<RELATIE_IDX> added;
  for (uint32_t n = 0; n < 5000; ++n) {
    RELATIE_IDX link(persons[random() % persons.size()]);
    link.Verwant = persons[random() % persons.size()];
    link.Type = random() % 2 == 0 ? RelatieType::Ouder : RelatieType::Partner;
    link.HuwelijkId = random() % 3;
    // A person is not linked to itself. The reads and removals of this round are skipped along
    // with the add.
    if (link.Persoon == link.Verwant) continue;
    RELATIE_IDX mirror = link;
    // Turns the copy into the other half in place: a parent link from 5 to 9 becomes a child link
    // from 9 to 5.
    SpiegelRelatieKoppeling(mirror);
    // Links stored already are refused; the others go in with their mirror.
    const bool refused = stored(link) || stored(mirror);
    ASSERT_EQ(tree->Relaties().AddRelatieKoppeling(&link, false), !refused) << n;
    if (!refused) {
      expect(link, true);
      expect(mirror, true);
      added.push_back(link);
    }
    if (run.ReadEvery != 0 && n % run.ReadEvery == 0) {
      // The person's links in the index's order, and its parents counted from them.
      const auto first = std::lower_bound(expected.begin(), expected.end(), RELATIE_IDX(link.Verwant), LinkBefore);
      std::vector<RELATIE_IDX> own;
      for (auto at = first; at != expected.end() && at->Persoon == link.Verwant; ++at) own.push_back(*at);
      const std::vector<RELATIE_IDX> read = tree->Relaties().LinksOfPerson(link.Verwant);
      // The sizes must agree before the loop below indexes both lists.
      ASSERT_EQ(read.size(), own.size()) << n;
      for (size_t k = 0; k < own.size(); ++k) ASSERT_EQ(CompareRelatieKoppeling(read[k], own[k]), 0) << n;
      const auto parents = std::count_if(own.begin(), own.end(), [](const RELATIE_IDX& l) {
        return l.Type == RelatieType::Ouder && l.Soort == 0;
      });
      ASSERT_EQ(tree->Relaties().CountOuders(link.Verwant, 0), static_cast<uint32_t>(parents)) << n;
    }
    if (run.UnlinkEvery != 0 && n % run.UnlinkEvery == 0 && !added.empty()) {
      // Links are not taken out of added, so the one drawn may be gone already; tree and model
      // both accept that.
      const RELATIE_IDX gone = added[random() % added.size()];
      ASSERT_TRUE(tree->Relaties().DeleteRelatie(&gone, false));
      RELATIE_IDX mirror = gone;
      SpiegelRelatieKoppeling(mirror);
      expect(gone, false);
      expect(mirror, false);
    }
    if (run.DeleteEvery != 0 && n % run.DeleteEvery == 0) {
      const uint32_t gone = persons[random() % persons.size()];
      const PERSOON_REC* record = tree->Personen().FindPersoonInLijst(gone);
      if (!record) continue;
      ASSERT_TRUE(tree->Personen().DeletePersoon(*record));
      // A removed person takes the links from both ends along. The number also leaves persons, so
      // that no later round draws it again.
      std::erase_if(expected, [gone](const RELATIE_IDX& l) { return l.Persoon == gone || l.Verwant == gone; });
      std::erase(persons, gone);
    }
  }
  // An accepted add brings two entries, so 5000 rounds give close to 10000. Unlinking at n = 0,
  // 17, 34 and so on happens at most 295 times and takes away no more than 590.
  ASSERT_GT(expected.size(), 4096u);  // enough that adds wait at the index's tail
  // An ASSERT in here leaves just the lambda: a difference fails the test, but the save and reopen
  // below still run.
  auto same = [&](const IndexFile<RELATIE_IDX>& index) {
    const std::vector<RELATIE_IDX> entries = index.Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t k = 0; k < entries.size(); ++k) {
      ASSERT_EQ(CompareRelatieKoppeling(entries[k], expected[k]), 0) << k;
    }
  };
  same(tree->Relaties().Links());
  ASSERT_TRUE(tree->Save());
  // The assignment destroys the old tree before Open is called, so the second comparison sees what
  // Save wrote.
  tree = std::make_unique<Stamboom>(nullptr, false);
  ASSERT_TRUE(tree->Open(path, false));
  same(tree->Relaties().Links());
}

// The steps 37, 23 and 131 share no factor, so within 5000 rounds the three fall together at n = 0
// alone. The last argument names the runs, for which the names have to be unique.
INSTANTIATE_TEST_SUITE_P(Runs, LinkRuns,
                         ::testing::Values(LinkRun{"AddsOnly", 0, 0, 0}, LinkRun{"ReadAfterEveryAdd", 1, 0, 0},
                                           LinkRun{"UnlinksBetween", 211, 17, 0},
                                           LinkRun{"PersonsRemovedBetween", 0, 0, 97},
                                           LinkRun{"AllMixed", 37, 23, 131}),
                         [](const ::testing::TestParamInfo<LinkRun>& info) { return std::string(info.param.Name); });
