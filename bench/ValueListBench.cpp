// The value-list window's work on a large tree: the users index of the place list (one pass over
// the records), the overview of every place with its users, and the merge of a place that 10,000
// persons use into another.
//
// Usage: ValueListBench [persons]   (default 100,000; the generator makes the GEDCOM file)
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/BenchMeasure.h"
#include "bench/GedcomBenchSupport.h"
#include "lists/OnderhoudRapporten.h"
#include "lists/TekstGebruik.h"
#include "settings/nsOrvelin.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

using bench::Seconds;

// Gives `count` persons the place `id` as birth place, in one flush.
void UsePlace(Stamboom& tree, uint32_t id, uint32_t count) {
  tree.SetDirecteModus(false, false);
  for (uint32_t i = 0; i < count && i < tree.Personen().List().Count(); ++i) {
    const PERSOON_REC& person = *tree.Personen().List().GetItem(i);
    PERSOON_REC changed = person;
    changed.BirthPlace = id;
    tree.Personen().WritePersoon(person, changed, false);
  }
  tree.SetDirecteModus(true, true);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string work = gedcombench::MakeWorkFolder("valuelistbench");
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return 1;
  nsOrvelin::ThreadPrivacy.Set(false);
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Groot.orvf", times);
  if (!tree) return 1;
  const uint32_t placeCount = tree->Teksten().Count(orvfPlaats);
  std::printf("persons: %u, places: %u, facts: %u\n", tree->Personen().List().Count(), placeCount,
              tree->Feiten().List().Count());

  auto start = std::chrono::steady_clock::now();
  TekstGebruikIndex index;
  index.Build(*tree, orvfPlaats);
  const double indexSeconds = Seconds(start);
  std::printf("users index         %8.3f s\n", indexSeconds);

  std::vector<int> positions;
  for (int i = 0; i < static_cast<int>(placeCount); ++i) positions.push_back(i);
  start = std::chrono::steady_clock::now();
  const UnicodeString body = OnderhoudRapport::TotaalOverzicht(*tree, orvfPlaats, index, positions);
  const double pageSeconds = Seconds(start);
  std::printf("users overview      %8.3f s   (page of every place with its users; %d characters)\n", pageSeconds,
              body.Length());
  std::printf("index and overview  %8.3f s   (target < 2 s)\n", indexSeconds + pageSeconds);

  const uint32_t misspelt = tree->Teksten().StoreText(orvfPlaats, u"Amsterdm (bench)");
  const uint32_t existing = tree->Teksten().StoreText(orvfPlaats, u"Amsterdam (bench)");
  UsePlace(*tree, misspelt, 10000);
  start = std::chrono::steady_clock::now();
  const TextReplaceResult result = tree->Teksten().ReplaceTextId(orvfPlaats, misspelt, existing, nullptr);
  std::printf("merge of a place    %8.3f s   (target < 2 s; %u records rewritten)\n", Seconds(start), result.Records);
  std::printf("peak memory         %8ld MB\n", bench::PeakMegabytes());
  return 0;
}
