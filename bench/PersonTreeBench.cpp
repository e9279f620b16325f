// A tree of N persons built through the tree's own operations in memory mode: each person with a
// name, a birth record and date, about two thirds with a death, linked to both parents, a relation
// record for most couples, and a fact (an occupation or an address) for half of them. Then the tree is saved, closed and opened again, and the person
// list sorted by every key it offers. Prints the time of every step, the peak memory and the
// container's bytes per person.
//   build/bench/PersonTreeBench [persons...]      (default: 10000 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/BenchMeasure.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using bench::PeakMegabytes;
using bench::Seconds;

UnicodeString Name(std::mt19937& random, const char16_t* const* parts, size_t count, int pieces) {
  UnicodeString name;
  for (int k = 0; k < pieces; ++k) name += parts[random() % count];
  return name.SubString(1, 1).UpperCase() + name.SubString(2, name.Length() - 1);
}

// The targets at a million persons on a quiet 8-core machine: every sort under half a second; from
// 100,000 to 1,000,000 persons the one-at-a-time build and the sort by generation grow at most 12x
// and 13x.
constexpr double kSortTarget = 0.5;
constexpr double kBuildGrowthTarget = 12;
constexpr double kGenerationGrowthTarget = 13;

// The figures that the growth targets compare, by the number of persons.
struct Figures {
  double build = 0;
  double generation = 0;
};
std::map<uint32_t, Figures> figures;

double SortBy(Stamboom& tree, std::initializer_list<int> keys, const char* what) {
  auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
  columns.fill(0);
  size_t k = 0;
  for (int key : keys) columns[k++] = key;
  const auto start = std::chrono::steady_clock::now();
  tree.Personen().SortPersonenLijst();
  const double seconds = Seconds(start);
  std::printf("  sort by %-22s %8.3f s   (target at 1M < %.1f s)\n", what, seconds, kSortTarget);
  return seconds;
}

void Run(uint32_t persons, const UnicodeString& folder) {
  static const char16_t* const kSurnameParts[] = {u"jan", u"sen", u"de",   u"vries", u"bak", u"ker",  u"van",
                                                  u"dam", u"berg", u"hof", u"stra",  u"ma",  u"meer", u"wijk",
                                                  u"kamp", u"huis", u"veld", u"bos",  u"ë",   u"ij"};
  static const char16_t* const kFirstNames[] = {u"Jan",   u"Pieter", u"Klaas", u"Hendrik", u"Maria", u"Anna",
                                                u"Johanna", u"Cornelis", u"Willem", u"Geertje", u"Trijntje",
                                                u"Jacob", u"Dirk", u"Aaltje", u"Grietje", u"Émile"};
  static const char16_t* const kOccupations[] = {u"Landbouwer", u"Arbeider", u"Timmerman", u"Smid", u"Bakker",
                                                 u"Schipper", u"Koopman", u"Dienstbode", u"Onderwijzer",
                                                 u"Molenaar", u"Schoenmaker", u"Veehouder"};
  static const char16_t* const kPlaceParts[] = {u"Amster", u"Rotter", u"Zwol", u"Gronin", u"Leeu",
                                                u"dam",    u"gen",    u"le",   u"warden", u"wijk"};
  std::mt19937 random(persons);
  FileSystem::DeleteTree(folder);
  FileSystem::ForceFolders(folder);
  const UnicodeString path = folder + u"/Bench.orvf";
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(path, UnicodeString())) {
      std::printf("cannot create %s\n", path.ToUtf8().c_str());
      return;
    }
  }
  std::printf("%u persons\n", persons);
  // The person list's default order while the tree is built.
  nsProgrammaSettings::PersonsList.ColumnSort.fill(0);
  nsProgrammaSettings::PersonsList.ColumnSort[0] = 2;
  nsProgrammaSettings::PersonsList.ColumnSort[1] = 3;
  auto tree = std::make_unique<Stamboom>(nullptr, false);
  auto start = std::chrono::steady_clock::now();
  tree->Open(path, false);
  StamboomTeksten& texts = tree->Teksten();
  std::vector<uint32_t> surnameIds, firstIds, placeIds, occupationIds;
  for (uint32_t i = 0; i < persons / 10 + 1; ++i) {
    const UnicodeString surname = Name(random, kSurnameParts, 20, 2 + static_cast<int>(random() % 2));
    surnameIds.push_back(texts.StoreText(orvfAchternaam, surname, false));
  }
  for (const char16_t* name : kFirstNames) firstIds.push_back(texts.StoreText(orvfVoornaam, name, false));
  for (const char16_t* name : kOccupations) occupationIds.push_back(texts.StoreText(orvfBeroep, name, false));
  for (uint32_t i = 0; i < 500; ++i)
    placeIds.push_back(texts.StoreText(orvfPlaats, Name(random, kPlaceParts, 10, 2) + IntToStr(i), false));

  // Where the building time goes.
  double inPersons = 0, inEvents = 0, inLinks = 0, inRelations = 0, inFacts = 0;
  auto timed = [](double& total, auto&& step) {
    const auto begin = std::chrono::steady_clock::now();
    step();
    total += Seconds(begin);
  };
  // Generations of couples: every person after the first 1000 is a child of an earlier couple.
  std::vector<uint32_t> numbers;
  std::vector<std::pair<uint32_t, uint32_t>> couples;
  for (uint32_t i = 0; i < persons; ++i) {
    PERSOON_REC p;
    p.Sex = static_cast<uint8_t>(i % 2);
    p.Surname = surnameIds[random() % surnameIds.size()];
    p.FirstNames = firstIds[random() % firstIds.size()];
    p.BirthPlace = placeIds[random() % placeIds.size()];
    p.BirthDate = PackedDate(1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12),
                             1700 + static_cast<int>(i * 300 / persons))
                      .GetValue();
    if (random() % 3 != 0) {
      p.DeathDate = PackedDate(1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12),
                               1760 + static_cast<int>(i * 300 / persons))
                        .GetValue();
      p.SetFlag(PersoonFlag::Deceased, true);
    }
    uint32_t number = 0;
    timed(inPersons, [&] { number = tree->Personen().AddPersoon(p, true); });
    numbers.push_back(number);
    GEBOORTE birth(number);
    birth.BirthTime = 1 + random() % 1000;
    timed(inEvents, [&] {
      tree->Personen().AddGeboorte(birth);
      if (p.DeathDate != 0) tree->Personen().AddOverlijden(OVERLIJDEN(number));
    });
    if (i % 2 == 0) {
      FEIT feit;
      feit.Kind = random() % 2 == 0 ? FeitSoort::Beroep : FeitSoort::Adres;
      feit.Occupation = feit.Kind == FeitSoort::Beroep ? occupationIds[random() % occupationIds.size()] : 0;
      feit.Place = feit.Kind == FeitSoort::Adres ? placeIds[random() % placeIds.size()] : 0;
      feit.StartDate = PackedDate(1, 1, 1720 + static_cast<int>(i * 300 / persons)).GetValue();
      timed(inFacts, [&] { tree->Feiten().AddFeit(number, ObjectSoort::Persoon, feit, false); });
    }
    if (i >= 1000 && !couples.empty()) {
      const auto& [father, mother] = couples[random() % couples.size()];
      for (uint32_t parent : {father, mother}) {
        RELATIE_IDX link(number);
        link.Verwant = parent;
        link.Type = RelatieType::Ouder;
        timed(inLinks, [&] { tree->Relaties().AddRelatieKoppeling(&link, false); });
      }
    }
    if (i % 2 == 1 && random() % 10 != 0) {
      const uint32_t husband = numbers[i - 1];
      HUWELIJK relation(tree->Relaties().NewHuwelijkId());
      relation.Partner1 = husband;
      relation.Partner2 = number;
      relation.StartDate = p.BirthDate;
      timed(inRelations, [&] { tree->Relaties().AddHuwelijk(relation); });
      RELATIE_IDX link(husband);
      link.Verwant = number;
      link.Type = RelatieType::Partner;
      link.HuwelijkId = relation.RelationId;
      timed(inLinks, [&] { tree->Relaties().AddRelatieKoppeling(&link, false); });
      couples.emplace_back(husband, number);
    }
  }
  figures[persons].build = Seconds(start);
  std::printf("  build in memory mode      %8.3f s\n", figures[persons].build);
  std::printf("    persons %.3f s, births and deaths %.3f s, links %.3f s, relation records %.3f s, facts %.3f s\n",
              inPersons, inEvents, inLinks, inRelations, inFacts);

  start = std::chrono::steady_clock::now();
  tree->Save();
  std::printf("  save                      %8.3f s\n", Seconds(start));
  start = std::chrono::steady_clock::now();
  tree.reset();
  std::printf("  close                     %8.3f s\n", Seconds(start));
  start = std::chrono::steady_clock::now();
  tree = std::make_unique<Stamboom>(nullptr, false);
  tree->Open(path, false);
  std::printf("  open                      %8.3f s   (%u persons, %u facts)\n", Seconds(start),
              tree->Personen().List().Count(), tree->Feiten().List().Count());
  SortBy(*tree, {2, 3}, "surname, first names");
  SortBy(*tree, {5}, "birth date");
  SortBy(*tree, {6, 2, 3}, "birth place, names");
  figures[persons].generation = SortBy(*tree, {18}, "generation");
  // Every other key the list offers, each first and followed by the names, as the list sorts.
  SortBy(*tree, {1, 2, 3}, "name prefix, names");
  SortBy(*tree, {3, 2}, "first names, surname");
  SortBy(*tree, {4, 2}, "call name, surname");
  SortBy(*tree, {8, 2, 3}, "death date, names");
  SortBy(*tree, {9, 2, 3}, "death place, names");
  SortBy(*tree, {11, 2, 3}, "to research, names");
  SortBy(*tree, {12, 2, 3}, "sex, names");
  SortBy(*tree, {13, 2, 3}, "code, names");
  SortBy(*tree, {15}, "last change");
  SortBy(*tree, {16}, "number");
  SortBy(*tree, {19, 2, 3}, "match, names");
  SortBy(*tree, {18, 2, 3}, "generation, names");
  const int64_t bytes = FileSystem::FileSize(path);
  std::printf("  peak memory               %8ld MB\n", PeakMegabytes());
  std::printf("  container                 %8.1f bytes per person\n", static_cast<double>(bytes) / persons);
  tree.reset();
  FileSystem::DeleteTree(folder);
}

}  // namespace

int main(int argc, char** argv) {
  // A folder of this run's own: two runs at once must not remove each other's tree.
  const UnicodeString folder =
      UnicodeString::FromUtf8(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                              "/orvelin-persontreebench-" + std::to_string(getpid()));
  std::vector<uint32_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)));
  if (sizes.empty()) sizes = {10'000, 100'000};
  for (uint32_t persons : sizes) Run(persons, folder);
  if (figures.count(100'000) != 0 && figures.count(1'000'000) != 0) {
    const Figures& small = figures[100'000];
    const Figures& large = figures[1'000'000];
    std::printf("growth from 100k to 1M: build %.1fx (target < %.0fx), sort by generation %.1fx (target < %.0fx)\n",
                large.build / small.build, kBuildGrowthTarget, large.generation / small.generation,
                kGenerationGrowthTarget);
  }
  return 0;
}
