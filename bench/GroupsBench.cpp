// Automatic groups on a generated tree of N persons (names, birth places and dates, parent links,
// relations, a fact for half of them), built in memory mode: a five-rule group evaluated over every
// person, and what one person's edit costs with that group and with ten such groups in the tree.
//   build/bench/GroupsBench [persons...]      (default: 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchMeasure.h"
#include "groups/GroepenDienst.h"
#include "groups/Selectie.h"
#include "groups/SelectieRegel.h"
#include "platform/runtime/FileSystem.h"
#include "recordfiles/RecordsFacts.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using bench::Seconds;
using namespace RegelOperator;

// Builds one condition from its text operand and its numeric operand; the number is set afterwards
// because the factory call takes only the text. No caller here fills both, so the unused one is
// passed as an empty text or 0.
ConditieRegel Regel(int32_t rubriek, int32_t veld, int16_t op, const char16_t* tekst, uint32_t waarde) {
  ConditieRegel regel = MakeConditionRule(rubriek, veld, op, tekst, false, false);
  regel.SetWaarde(waarde);
  return regel;
}

// Rules on the person record, a text pool, the links and the facts; most persons pass the first
// ones, so that all five are tested for many.
uint32_t FiveRuleGroup(Stamboom& tree) {
  // The number is read from groep only after AddGroep has taken the group, and each condition is
  // then made with that number, which ties the five rules to this group.
  GROEP groep;
  groep.SetKind(GroepSoort::Regels);
  tree.Groepen().AddGroep(groep);
  const ConditieRegel regels[] = {
      Regel(-982, 35, Groter, u"", PackedDate(1, 1, 1650).GetValue()),
      Regel(81, 3, IsNietLeeg, u"", 0),
      Regel(-982, 38, Bevat, u"dam", 0),
      Regel(100, 101, Gelijk, u"", 2),
      Regel(165, -996, GroterGelijk, u"", 0),
  };
  for (const ConditieRegel& regel : regels) {
    Conditie<char16_t> conditie(groep.GetNummer());
    conditie.SetRegel(regel);
    tree.Groepen().AddConditie(conditie);
  }
  return groep.GetNummer();
}

// Fills an open tree with persons in pairs: an even index gets sex 0 and the odd index after it
// sex 1, and the two become a couple. All draws come from the caller's generator, so adding or
// reordering a draw changes the whole tree and the figures measured on it.
void Build(Stamboom& tree, uint32_t persons, std::mt19937& random) {
  // Five of the ten names contain "dam", the text of the third rule of the group.
  static const char16_t* const kPlaces[] = {u"Amsterdam", u"Rotterdam", u"Zwolle", u"Groningen", u"Leeuwarden",
                                            u"Edam", u"Schiedam", u"Leiden", u"Delft", u"Volendam"};
  std::vector<uint32_t> surnames, places;
  // One surname for every ten persons; the extra one keeps the list filled below ten persons, so
  // that the modulo further down never divides by zero.
  for (uint32_t i = 0; i < persons / 10 + 1; ++i) {
    surnames.push_back(tree.Teksten().StoreText(orvfAchternaam, u"Naam" + IntToStr(static_cast<int>(i)), false));
  }
  for (const char16_t* place : kPlaces) places.push_back(tree.Teksten().StoreText(orvfPlaats, place, false));
  const uint32_t beroep = tree.Teksten().StoreText(orvfBeroep, u"Bakker", false);
  std::vector<std::pair<uint32_t, uint32_t>> couples;
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < persons; ++i) {
    PERSOON_REC p;
    p.Sex = static_cast<uint8_t>(i % 2);
    p.Surname = surnames[random() % surnames.size()];
    p.BirthPlace = places[random() % places.size()];
    // The year follows the index instead of chance: with 100000 persons, index 0 gives 1600, 12500
    // gives 1650 and 99999 gives 1999. Parents come from lower indexes, so their birth year is
    // never later than the child's.
    p.BirthDate = PackedDate(1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12),
                             1600 + static_cast<int>(i * 400 / persons))
                      .GetValue();
    const uint32_t number = tree.Personen().AddPersoon(p, true);
    numbers.push_back(number);
    if (i % 2 == 0) {
      FEIT feit;
      feit.Kind = FeitSoort::Beroep;
      feit.Occupation = beroep;
      tree.Feiten().AddFeit(number, ObjectSoort::Persoon, feit, false);
    }
    // The first 1000 persons stay without parents and form the 500 couples to draw from. Only
    // couples completed earlier are in the list, so nobody can become their own ancestor. A tree
    // of 1000 persons or fewer has no parent links.
    if (i >= 1000 && !couples.empty()) {
      const auto& [father, mother] = couples[random() % couples.size()];
      for (uint32_t parent : {father, mother}) {
        RELATIE_IDX link(number);
        link.Verwant = parent;
        link.Type = RelatieType::Ouder;
        tree.Relaties().AddRelatieKoppeling(&link, false);
      }
    }
    // The partner is the person added just before. With an odd number of persons the last one
    // stays single.
    if (i % 2 == 1) {
      HUWELIJK relation(tree.Relaties().NewHuwelijkId());
      relation.Partner1 = numbers[i - 1];
      relation.Partner2 = number;
      tree.Relaties().AddHuwelijk(relation);
      RELATIE_IDX link(numbers[i - 1]);
      link.Verwant = number;
      link.Type = RelatieType::Partner;
      // The link carries the id of the relation record stored above, which joins the two.
      link.HuwelijkId = relation.RelationId;
      tree.Relaties().AddRelatieKoppeling(&link, false);
      couples.emplace_back(numbers[i - 1], number);
    }
  }
}

// One person's edit through the tree, which re-evaluates that person's automatic memberships.
double EditOnce(Stamboom& tree, uint32_t person, uint32_t surname) {
  // The write takes both the old and the new record, so the stored one is copied before the
  // surname is changed. Reading and copying stay outside the timing.
  const PERSOON_REC stored = tree.Personen().GetPersoonRec(person);
  PERSOON_REC changed = stored;
  changed.Surname = surname;
  const auto start = std::chrono::steady_clock::now();
  tree.Personen().WritePersoon(stored, changed, false);
  return Seconds(start);
}

void MeasureEdits(Stamboom& tree, std::mt19937& random, uint32_t persons, const char* what) {
  // The new surname is stored once, before the loop, so that no edit's time includes adding a
  // text.
  const uint32_t surname = tree.Teksten().StoreText(orvfAchternaam, u"Bewerkt", false);
  double total = 0, worst = 0;
  constexpr int kEdits = 200;
  for (int k = 0; k < kEdits; ++k) {
    const uint32_t person = tree.Personen().List().GetItem(random() % persons)->Number;
    const double seconds = EditOnce(tree, person, surname);
    total += seconds;
    worst = std::max(worst, seconds);
  }
  std::printf("  one edit, %-22s %8.3f ms mean, %8.3f ms worst (%d edits)\n", what, 1000 * total / kEdits,
              1000 * worst, kEdits);
}

void Run(uint32_t persons, const UnicodeString& folder) {
  // Seeding with the size gives the same draws for the same number of persons, which keeps runs
  // comparable.
  std::mt19937 random(persons);
  FileSystem::DeleteTree(folder);
  FileSystem::ForceFolders(folder);
  const UnicodeString path = folder + u"/Bench.orvf";
  {
    // The block ends the maker's life before the same path is opened below.
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(path, UnicodeString())) {
      std::printf("cannot create %s\n", path.ToUtf8().c_str());
      return;
    }
  }
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  tree->Open(path, false);
  tree->SetDirecteModus(false, true);
  auto start = std::chrono::steady_clock::now();
  Build(*tree, persons, random);
  std::printf("%u persons\n  build in memory mode        %8.3f s\n", tree->Personen().List().Count(), Seconds(start));

  const uint32_t groep = FiveRuleGroup(*tree);
  start = std::chrono::steady_clock::now();
  // The selection is built inside the timed part, so the figure covers its preparation as well as
  // the matching.
  const Selectie selectie(*tree, groep);
  uint32_t members = 0;
  for (uint32_t i = 0; i < tree->Personen().List().Count(); ++i) {
    if (selectie.Matches(*tree->Personen().List().GetItem(i))) ++members;
  }
  std::printf("  five rules, every person    %8.3f s   (%u members)\n", Seconds(start), members);

  MeasureEdits(*tree, random, persons, "one automatic group");
  // Nine more copies of the same five rules, ten groups with the first.
  for (int k = 0; k < 9; ++k) FiveRuleGroup(*tree);
  MeasureEdits(*tree, random, persons, "ten automatic groups");
  std::printf("  peak memory                 %8ld MB\n", bench::PeakMegabytes());
  // The tree is destroyed before the folder that holds its file is deleted.
  tree.reset();
  FileSystem::DeleteTree(folder);
}

}  // namespace

int main(int argc, char** argv) {
  // Privacy settings and the groups service are set up before the first tree is made, and hold for
  // every size.
  nsOrvelin::ThreadPrivacy.Set(false);
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  InstallGroupsService();
  const UnicodeString folder = UnicodeString::FromUtf8(
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/orvelin-groupsbench");
  std::vector<uint32_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)));
  if (sizes.empty()) sizes = {100'000};
  for (uint32_t persons : sizes) Run(persons, folder);
  return 0;
}
