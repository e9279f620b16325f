// The report-template engine on a large tree: a template that writes every person with events,
// partners and children into one report file, and the person fills of the set tags (the whole
// tree, descendants and ancestors with their numbering).
//
// The shipped Persoonslijst runs over the same tree, and the wizard's website over a tree of
// 3,000 persons.
//
// Usage: ReportBench [persons]   (default 100,000; the generator makes the GEDCOM files)
//        ReportBench --outputs FOLDER [persons]   (default 20,000) writes what every shipped template,
//        the two templates above and the wizard's website make, with the privacy filter off and on,
//        below FOLDER, one folder a run: two builds' folders compare with `diff -r`.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/GedcomBenchSupport.h"
#include "platform/runtime/FileSystem.h"
#include "reports/engine/Sjab.h"
#include "reports/ui/WizardTemplate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/StamboomPersonen.h"

namespace {

using bench::PeakMegabytes;
using bench::Seconds;

// Every person of the tree with birth and death, each partner with the relation start, and the
// children of each relation.
const char16_t* const kEveryPerson =
    u"_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"every-person\")\n"
    u"_SJABFOR\n_LIST(_FAMIFILE)\n_LISTEND\n"
    u"_PERSBEGI\n"
    u"_NAMEFIRS _SURN [&* _BIRTDATE&][& _BIRTPLAC&][&+ _DEATDATE&]\n"
    u"_RELABEGI\n  x _NAMEFIRS _SURN[& _RELASTAR&]\n"
    u"_CHILBEGI\n    - _NAMEFIRS[& _BIRTDATE&]\n_CHILEND\n"
    u"_RELAEND\n"
    u"_PERSEND\n"
    u"_SJABEFOR\n";

// The set fills, counted through the set sizes.
const char16_t* const kFills =
    u"_SETDEF(all)_SETFILL(all,_FAMIFILE)all=_SETAMOU(all)\n"
    u"_SETDEF(d)_SETFILL(d,_DESC)descendants=_SETAMOU(d)\n"
    u"_SETDEF(a)_SETFILL(a,_ASCE)ancestors=_SETAMOU(a)\n"
    u"_SETDEF(t)_SETFILL(t,_FAMITREE)tree=_SETAMOU(t)\n"
    u"_SETDEF(copy)_SETBEGI(all)_SETADD(copy)_SETEND copy=_SETAMOU(copy)\n";

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct Outcome {
  double seconds;
  std::string log;
};

Outcome RunTemplate(Stamboom& tree, const char16_t* source, uint32_t person) {
  UnicodeString text(source);
  UnicodeString log;
  extendedFile in(&text, FileMode::InMemory);
  in.Open("rb");
  extendedFile logFile(&log, FileMode::InMemory);
  logFile.Open("wb");
  Sjab sjab(logFile);
  sjab.SetTree(&tree);
  const PersoonData start = sjab.MakePersonEntry(tree.Personen().GetPersoonRec(person));
  const auto began = std::chrono::steady_clock::now();
  sjab.Run(in, &start);
  return {Seconds(began), log.ToUtf8()};
}

// A template file run as the report thread runs it: the output kind comes from the template.
Outcome RunTemplateFile(Stamboom& tree, const std::string& path, uint32_t person) {
  const UnicodeString text = UnicodeString::FromUtf8(ReadWhole(path));
  return RunTemplate(tree, text.c_str(), person);
}

// The wizard's default website over the whole tree of `persons` persons: the seconds of its run
// and the files it wrote.
void WizardSite(const std::string& work, uint32_t persons) {
  const std::string gedcom = work + "/site-" + std::to_string(persons) + ".ged";
  if (!gedcombench::Generate(persons, gedcom)) return;
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Site.orvf", times);
  if (!tree) return;
  WizardChoices choices;
  choices.outputFolder = Sjab::ReportOutputRoot() + u"site";
  choices.name = u"Site";
  WizardTemplate wizard(choices, UnicodeString::FromUtf8(ORVELIN_SOURCE_DIR "/data/Orvelin-sjablonen/Wizard"));
  if (!wizard.Generate(UnicodeString::FromUtf8(work + "/plugins"))) return;
  const Outcome site = RunTemplateFile(*tree, wizard.TemplatePath().ToUtf8(), 1);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(wizard.OutputFolder().ToUtf8())) files += entry.is_regular_file();
  std::printf("wizard website      %8.2f s   %zu files for %u persons, peak %ld MB   (target < 10 s)\n", site.seconds, files,
              tree->Personen().List().CountView(), PeakMegabytes());
  if (!site.log.empty()) std::printf("  log: %.200s\n", site.log.c_str());
}

// The report output folder emptied before a run, and copied below `into` after it.
void CopyOutputs(const std::string& into) {
  const std::filesystem::path root = Sjab::ReportOutputRoot().ToUtf8();
  std::filesystem::create_directories(into);
  if (std::filesystem::exists(root))
    std::filesystem::copy(root, into, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void ClearOutputs() {
  const std::filesystem::path root = Sjab::ReportOutputRoot().ToUtf8();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

int WriteOutputs(const std::string& folder, const std::string& persons) {
  const std::string work = gedcombench::MakeWorkFolder("reportbench-outputs");
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return 1;
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Uitvoer.orvf", times);
  if (!tree) return 1;
  const uint32_t count = tree->Personen().List().CountView();
  if (count == 0) return 1;
  const uint32_t middle = tree->Personen().List().GetViewItem(count / 2)->Number;
  std::vector<std::filesystem::path> templates;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ORVELIN_SOURCE_DIR "/data/Orvelin-sjablonen")) {
    if (entry.path().extension() == ".qsj") templates.push_back(entry.path());
  }
  std::sort(templates.begin(), templates.end());
  for (const bool privacy : {false, true}) {
    // With the filter on, the generator's persons of the last centuries are hidden (their names kept).
    auto& rules = nsOrvelinSettings::PreferencesPrivacy;
    rules.Active = privacy;
    rules.YearsAfterBirth = 300;
    rules.YearsAfterDeath = 300;
    rules.YearsAfterRelation = 300;
    rules.PublishName = true;
    nsOrvelin::ThreadPrivacy.Set(privacy);
    const std::string under = folder + (privacy ? "/privacy-on/" : "/privacy-off/");
    const auto run = [&](const std::string& name, const char16_t* source, uint32_t person) {
      ClearOutputs();
      const Outcome outcome = RunTemplate(*tree, source, person);
      CopyOutputs(under + name);
      std::ofstream(under + name + ".log", std::ios::binary) << outcome.log;
    };
    run("every-person", kEveryPerson, middle);
    run("fills", kFills, 1);
    for (const auto& path : templates) {
      const UnicodeString text = UnicodeString::FromUtf8(ReadWhole(path.string()));
      for (const uint32_t person : {middle, 1u}) run(path.stem().string() + "-" + std::to_string(person), text.c_str(), person);
    }
    WizardChoices choices;
    choices.outputFolder = Sjab::ReportOutputRoot() + u"site";
    choices.name = u"Site";
    WizardTemplate wizard(choices, UnicodeString::FromUtf8(ORVELIN_SOURCE_DIR "/data/Orvelin-sjablonen/Wizard"));
    if (!wizard.Generate(UnicodeString::FromUtf8(work + "/plugins"))) return 1;
    const UnicodeString site = UnicodeString::FromUtf8(ReadWhole(wizard.TemplatePath().ToUtf8()));
    run("wizard-site", site.c_str(), 1);
  }
  std::printf("outputs of %zu templates and the wizard's website over %u persons written below %s\n",
              templates.size() + 2, count, folder.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--outputs") return WriteOutputs(argv[2], argc > 3 ? argv[3] : "20000");
  const std::string persons = argc > 1 ? argv[1] : "100000";
  const std::string work = gedcombench::MakeWorkFolder("reportbench");
  const std::string gedcom = work + "/gen-" + persons + ".ged";
  if (!gedcombench::Generate(static_cast<uint32_t>(std::stoul(persons)), gedcom)) return 1;
  nsOrvelin::ThreadPrivacy.Set(false);
  gedcombench::ImportTimes times;
  auto tree = gedcombench::ImportFile(gedcom, work + "/Groot.orvf", times);
  if (!tree) return 1;
  const uint32_t count = tree->Personen().List().CountView();
  std::printf("persons: %u, families: %u, import %.2f s, peak %ld MB before the reports\n", count,
              gedcombench::Families(*tree), times.Import, PeakMegabytes());
  if (count == 0) return 1;
  // A person in the middle of the generations has both ancestors and descendants.
  const uint32_t middle = tree->Personen().List().GetViewItem(count / 2)->Number;

  const Outcome every = RunTemplate(*tree, kEveryPerson, middle);
  const std::string output = Sjab::ReportOutputRoot().ToUtf8() + "every-person.txt";
  const auto bytes = std::filesystem::exists(output) ? std::filesystem::file_size(output) : 0;
  size_t unbuilt = 0;
  if (bytes != 0) {
    const std::string written = ReadWhole(output);
    for (size_t at = 0; (at = written.find("NogNietKlaar", at)) != std::string::npos; ++at) ++unbuilt;
  }
  std::printf("every person        %8.2f s   %llu bytes written, peak %ld MB   (target < 5 s, peak < 2 GB)\n",
              every.seconds, static_cast<unsigned long long>(bytes), PeakMegabytes());
  if (!every.log.empty()) std::printf("  log: %.200s\n", every.log.c_str());
  if (unbuilt) std::printf("  %zu tags without a case of their own yet (\"NogNietKlaar\" in the output)\n", unbuilt);

  // The first person the generator wrote stands at the top of its families.
  const Outcome fills = RunTemplate(*tree, kFills, 1);
  std::printf("set fills           %8.2f s   peak %ld MB\n  %s", fills.seconds, PeakMegabytes(), fills.log.c_str());

  const Outcome list =
      RunTemplateFile(*tree, ORVELIN_SOURCE_DIR "/data/Orvelin-sjablonen/Orvelin-rapporten/Persoonslijst.qsj", middle);
  std::printf("shipped Persoonslijst %6.2f s   peak %ld MB   (target at 100k < 5 s)\n", list.seconds, PeakMegabytes());
  if (!list.log.empty()) std::printf("  log: %.200s\n", list.log.c_str());

  WizardSite(work, 3000);
  return 0;
}
