// Kinship searches: nearest-only kinship of 1,000 random pairs in a generated tree of 100,000
// persons (the generator's file imported into a new tree), all-paths kinship in a tree of cousin
// marriages over 20 generations, and all-paths kinship at full depth in a royal-like tree of about
// 3,000 persons in which the dynasties marry among themselves for 40 generations, and at the limits
// 13, 30 and 63 in one of 70 generations, whose lines reach past every limit, and at 13, 30, 50
// and 63 in one of 40 generations whose men also marry women of the generation above. One person
// with everyone gives the sums of each pair; the codes are listed by the pair one at a time.
// Usage: build/bench/KinshipBench [persons]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/GedcomBenchSupport.h"
#include "kinship/ReferentiePersoon.h"
#include "kinship/Verwanten.h"
#include "kinship/thrReference.h"
#include "kinship/Relation.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

using gedcombench::Seconds;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void Report(const char* what, const std::vector<double>& ms, int related) {
  const double max = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  const double p95 = sorted.empty() ? 0 : sorted[sorted.size() * 95 / 100];
  std::printf("%s: %zu pairs, %d related, median %.3f ms, p95 %.3f ms, max %.3f ms\n", what, ms.size(), related,
              Median(ms), p95, max);
}

std::vector<uint32_t> Persons(Stamboom& tree) {
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < tree.Personen().List().CountView(); ++i)
    numbers.push_back(tree.Personen().List().GetViewItem(i)->Number);
  return numbers;
}

void Pairs(Stamboom& tree, const char* what, uint32_t generations, bool nearestOnly, int count) {
  const std::vector<uint32_t> persons = Persons(tree);
  std::mt19937 random(1000);
  std::uniform_int_distribution<size_t> pick(0, persons.size() - 1);
  std::vector<double> ms;
  int related = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t a = persons[pick(random)];
    const uint32_t b = persons[pick(random)];
    const auto start = std::chrono::steady_clock::now();
    const Relation relation(&tree, a, b, generations, nearestOnly);
    ms.push_back(Seconds(start) * 1000);
    related += relation.HasKinCodes();
  }
  Report(what, ms, related);
}

// The re-check of the reference person after an edit: the whole tree numbered again from the
// person, of a sample, who numbers the most ancestors and descendants.
uint32_t Numbered(Stamboom& tree, const std::vector<uint32_t>& persons) {
  uint32_t numbered = 0;
  for (uint32_t person : persons) numbered += tree.Personen().FindPersoonInLijst(person)->GetReferentieNummer() != 0;
  return numbered;
}

uint32_t ReferenceUpdate(Stamboom& tree) {
  const std::vector<uint32_t> persons = Persons(tree);
  uint32_t best = persons.front();
  uint32_t most = 0;
  for (size_t i = 0; i < persons.size(); i += persons.size() / 50 + 1) {
    ReferentiePersoon::Maak(tree, *tree.Personen().FindPersoonInLijst(persons[i]));
    const uint32_t numbered = Numbered(tree, persons);
    if (numbered > most) {
      most = numbered;
      best = persons[i];
    }
  }
  ReferentiePersoon::Maak(tree, *tree.Personen().FindPersoonInLijst(best));
  std::vector<double> ms;
  for (int i = 0; i < 10; ++i) {
    const auto start = std::chrono::steady_clock::now();
    ReferentiePersoon::Update(tree);
    ms.push_back(Seconds(start) * 1000);
  }
  std::printf("reference person update: %zu persons, %u numbered, median %.1f ms\n", persons.size(), most,
              Median(ms));
  return best;
}

// The relatives list of that person as the main window builds it: the worker's blood relatives
// within 3 generations, the close family, the life course and the ordered list.
void RelativesList(Stamboom& tree, uint32_t person) {
  MainThread::Init();
  std::vector<double> ms;
  uint32_t count = 0;
  size_t lines = 0;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    objVerwantenLijst list(&tree);
    ThreadVerwanten holder;
    holder.Start(&tree, *tree.Personen().FindPersoonInLijst(person), &list, 3, nullptr, nullptr);
    holder.WaitForEnd();
    Verwanten::AddGezinsleden(tree, *tree.Personen().FindPersoonInLijst(person), list, 3);
    lines = Verwanten::BouwLevensloop(tree, *tree.Personen().FindPersoonInLijst(person), list, true).size();
    Verwanten::SortAndPrune(list);
    count = list.Count();
    ms.push_back(Seconds(start) * 1000);
  }
  std::printf("relatives list, 3 generations: %u relatives, %zu life-course lines, median %.1f ms\n", count, lines,
              Median(ms));
}

// Pairs that are related: from a random person up a few generations along random parents, then
// down along random children, so that the timing covers searches that find something.
void RelatedPairs(Stamboom& tree, const char* what, uint32_t generations, int count) {
  const std::vector<uint32_t> persons = Persons(tree);
  std::mt19937 random(2000);
  std::uniform_int_distribution<size_t> pick(0, persons.size() - 1);
  auto step = [&](uint32_t person, int16_t type) {
    const std::vector<RELATIE_IDX> links = tree.Relaties().LinksOfPerson(
        person, [type](const RELATIE_IDX& l) { return l.Type == type && l.Soort == RelatieSoort::Biologisch; });
    return links.empty() ? person : links[random() % links.size()].Verwant;
  };
  std::vector<double> ms;
  int related = 0;
  uint32_t withParents = 0;
  for (uint32_t p : persons) withParents += tree.Relaties().CountOuders(p, RelatieSoort::Biologisch) > 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t a = persons[pick(random)];
    uint32_t b = a;
    for (int up = 0, n = 1 + static_cast<int>(random() % 4); up < n; ++up) b = step(b, RelatieType::Ouder);
    for (int down = 0, n = 1 + static_cast<int>(random() % 4); down < n; ++down) b = step(b, RelatieType::Kind);
    const auto start = std::chrono::steady_clock::now();
    const Relation relation(&tree, a, b, generations, true);
    ms.push_back(Seconds(start) * 1000);
    related += relation.HasKinCodes();
  }
  std::printf("(%u of %zu persons have parents)\n", withParents, persons.size());
  Report(what, ms, related);
}

uint32_t AddPerson(Stamboom& tree, uint8_t sex) {
  PERSOON_REC p;
  p.Sex = sex;
  return tree.Personen().AddPersoon(p, true);
}

void LinkParent(Stamboom& tree, uint32_t child, uint32_t parent) {
  RELATIE_IDX link(child);
  link.Verwant = parent;
  link.Type = RelatieType::Ouder;
  tree.Relaties().AddRelatieKoppeling(&link, false);
}

// The heir of each generation marries his half first cousin, for 20 generations.
void CousinMarriages(Stamboom& tree, uint32_t& heir, uint32_t& wife) {
  auto add = [&](uint8_t sex) { return AddPerson(tree, sex); };
  auto parent = [&](uint32_t child, uint32_t p) { LinkParent(tree, child, p); };
  auto child = [&](uint8_t sex, uint32_t father, uint32_t mother) {
    const uint32_t c = add(sex);
    parent(c, father);
    parent(c, mother);
    return c;
  };
  heir = add(Geslacht::Man);
  wife = add(Geslacht::Vrouw);
  uint32_t uncle = add(Geslacht::Man);
  uint32_t aunt = add(Geslacht::Vrouw);
  for (int g = 1; g <= 20; ++g) {
    const uint32_t nextHeir = child(Geslacht::Man, heir, wife);
    const uint32_t nextUncle = child(Geslacht::Man, heir, add(Geslacht::Vrouw));
    const uint32_t nextWife = child(Geslacht::Vrouw, uncle, aunt);
    heir = nextHeir;
    wife = nextWife;
    uncle = nextUncle;
    aunt = add(Geslacht::Vrouw);
  }
}

// About 75 persons a generation for 40 generations: 50 born to random couples of the generation
// above, who marry one another (cousins of every degree) or one of 25 spouses from outside. With
// `across`, one man in four marries a woman of the generation above, so that the lines from a
// person to one ancestor differ in length, as in real royal families.
std::vector<uint32_t> RoyalTree(Stamboom& tree, uint32_t generations, bool across = false) {
  std::mt19937 random(1837);
  auto add = [&](uint8_t sex) { return AddPerson(tree, sex); };
  auto parent = [&](uint32_t child, uint32_t p) { LinkParent(tree, child, p); };
  std::vector<std::pair<uint32_t, uint32_t>> couples;
  for (int i = 0; i < 12; ++i) couples.push_back({add(Geslacht::Man), add(Geslacht::Vrouw)});
  std::vector<uint32_t> born;
  std::vector<uint32_t> aunts;
  for (uint32_t g = 0; g < generations; ++g) {
    std::vector<uint32_t> men;
    std::vector<uint32_t> women;
    std::uniform_int_distribution<size_t> pick(0, couples.size() - 1);
    for (int i = 0; i < 50; ++i) {
      const bool son = random() % 2 == 0;
      const uint32_t child = add(son ? Geslacht::Man : Geslacht::Vrouw);
      const auto [father, mother] = couples[pick(random)];
      // Mothers' links first for every third child, as imports give them.
      if (i % 3 == 0) {
        parent(child, mother);
        parent(child, father);
      } else {
        parent(child, father);
        parent(child, mother);
      }
      (son ? men : women).push_back(child);
      born.push_back(child);
    }
    std::shuffle(men.begin(), men.end(), random);
    std::shuffle(women.begin(), women.end(), random);
    couples.clear();
    size_t w = 0;
    for (uint32_t man : men) {
      if (across && !aunts.empty() && random() % 4 == 0) {
        couples.push_back({man, aunts[random() % aunts.size()]});
        continue;
      }
      const bool inside = w < women.size() && random() % 3 != 0;
      couples.push_back({man, inside ? women[w++] : add(Geslacht::Vrouw)});
    }
    for (; w < women.size(); ++w) couples.push_back({add(Geslacht::Man), women[w]});
    aunts = women;
  }
  return born;
}

// One person with everyone as one batch over the unchanged tree, all paths up to `generations`:
// the sums of each pair, and the codes of a pair only where the sums need them (the pair's own
// search, where the links hold a cycle).
void AllPairsOfOne(Stamboom& tree, const std::vector<uint32_t>& persons, uint32_t proband, uint32_t generations,
                   const char* target) {
  KinshipParents parents(tree);
  KinshipSpreads spreads;
  const auto start = std::chrono::steady_clock::now();
  KinshipBatch batch(parents, proband, generations);
  int related = 0;
  int searched = 0;
  double lines = 0;
  for (uint32_t other : persons) {
    KinshipPathSums sums = batch.Sums(other);
    if (!sums.Complete) {
      const Relation relation(parents, spreads, proband, other, generations, false);
      sums.Lines = relation.GetLines();
      ++searched;
    }
    related += sums.Lines > 0;
    lines += sums.Lines;
  }
  std::printf("all paths, limit %u, all %zu pairs of one person: %.2f s (target < %s); %d related, %.3g lines, "
              "%d pairs searched by their own paths\n",
              generations == 0 ? kMaxKinshipGenerations : generations, persons.size(), Seconds(start), target,
              related, lines, searched);
}

// Pairs one at a time, as the window computes them.
void PairsOneAtATime(Stamboom& tree, const std::vector<uint32_t>& persons, uint32_t proband, uint32_t generations) {
  std::mt19937 random(42);
  std::uniform_int_distribution<size_t> pick(0, persons.size() - 1);
  std::vector<double> ms;
  int related = 0;
  for (int i = 0; i < 300; ++i) {
    const uint32_t a = i % 2 == 0 ? proband : persons[pick(random)];
    const uint32_t b = persons[pick(random)];
    const auto start = std::chrono::steady_clock::now();
    const Relation relation(&tree, a, b, generations, false);
    ms.push_back(Seconds(start) * 1000);
    related += relation.HasKinCodes();
  }
  const std::string what = "all paths, limit " + std::to_string(KinshipGenerations(generations)) +
                           ", one pair at a time (target: max < 10 ms)";
  Report(what.c_str(), ms, related);
}

// The royal-like tree of `generations` generations in a tree of its own.
void RoyalBench(uint32_t generations, const std::vector<uint32_t>& limits, const char* target, bool across = false) {
  Stamboom tree(nullptr, false);
  {
    const std::string work = gedcombench::MakeWorkFolder("kinship-royal");
    const UnicodeString container = UnicodeString::FromUtf8(work + "/Koninklijk.orvf");
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(container, UnicodeString())) return;
    if (!tree.Open(container, false)) return;
  }
  tree.SetDirecteModus(false, true);
  const std::vector<uint32_t> born = RoyalTree(tree, generations, across);
  const std::vector<uint32_t> persons = Persons(tree);
  const uint32_t proband = born.back();
  std::printf("royal-like tree%s: %zu persons, %u generations, proband of the last generation\n",
              across ? " with marriages across generations" : "", persons.size(), generations);
  for (uint32_t limit : limits) AllPairsOfOne(tree, persons, proband, limit, target);
  PairsOneAtATime(tree, persons, proband, 0);
  if (across) PairsOneAtATime(tree, persons, proband, 30);
}

}  // namespace

int main(int argc, char** argv) {
  RoyalBench(40, {0}, "2 s");
  // Lines past every limit: pedigree collapse on each of 70 generations.
  RoyalBench(70, {13, 30, 63}, "1 s");
  // Lines of different lengths to one ancestor, about the size of a real royal family's file.
  RoyalBench(40, {13, 30, 50, 63}, "1 s", true);
  const std::string work = gedcombench::MakeWorkFolder("kinship-bench");
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  if (gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) {
    gedcombench::ImportTimes times;
    auto tree = gedcombench::ImportFile(gedcom, work + "/Gen.orvf", times);
    if (tree) {
      std::printf("tree of %u persons imported in %.1f s\n", tree->Personen().GetPersonCount(), times.Import);
      Pairs(*tree, "nearest-only, 6 generations", 6, true, 1000);
      Pairs(*tree, "nearest-only, 30 generations", 30, true, 1000);
      Pairs(*tree, "nearest-only, full depth (target: max < 1 ms)", 0, true, 1000);
      Pairs(*tree, "all paths, 30 generations", 30, false, 1000);
      RelatedPairs(*tree, "nearest-only, 30 generations, related pairs", 30, 1000);
      RelatedPairs(*tree, "nearest-only, full depth, related pairs (target: max < 1 ms)", 0, 1000);
      RelativesList(*tree, ReferenceUpdate(*tree));
    }
  }
  const UnicodeString container = UnicodeString::FromUtf8(work + "/Neven.orvf");
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(container, UnicodeString())) return 1;
  }
  Stamboom tree(nullptr, false);
  if (!tree.Open(container, false)) return 1;
  uint32_t heir = 0;
  uint32_t wife = 0;
  CousinMarriages(tree, heir, wife);
  std::vector<double> ms;
  uint32_t codes = 0;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Relation relation(&tree, heir, wife, 63, false);
    ms.push_back(Seconds(start) * 1000);
    codes = relation.Count();
    if (relation.IsAfgebroken()) std::printf("all paths aborted\n");
  }
  std::printf("cousin marriages over 20 generations, all paths: %u codes, median %.1f ms\n", codes, Median(ms));
  Pairs(tree, "cousin-marriage tree, all paths, random pairs", 63, false, 200);
  return 0;
}
