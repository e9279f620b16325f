// The File menu's tree commands on a tree of N persons (each with a name, a birth record and a
// place): open, save and close through the commands, and a backup with its verification and its
// restore. Prints the time of every step and the sizes.
//   build/bench/TreeFilesBench [persons...]      (default: 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchMeasure.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/thrVeiligheidskopie.h"

namespace {

using bench::PeakMegabytes;
using bench::Seconds;

// The main window reduced to what the commands need to run: it owns the tree.
class BenchHost final : public TreeFileHost {
 public:
  Stamboom* GetStamboom() override { return tree.get(); }
  // Taking the pointer destroys whatever tree was held before, and SetGeenStamboom destroys it
  // without a successor. A pointer obtained from GetStamboom is therefore valid only until one of
  // these two runs.
  void SetStamboom(std::unique_ptr<Stamboom> t) override { tree = std::move(t); }
  void SetGeenStamboom() override { tree.reset(); }
  IProgress* GetProgressbar() override { return nullptr; }
  // SetEnabled stores nothing, so this stays true even after a command has asked for the window to
  // be disabled.
  bool GetEnabled() override { return true; }
  void SetEnabled(bool) override {}
  void SetControlsBijwerken(bool) override {}
  void SetCaption(const UnicodeString&) override {}
  // Answers as if the user cancelled and leaves the path untouched. Run passes its paths as
  // arguments to the commands, so no step may depend on this dialog.
  bool ExecuteOpenDialog(const OpenDialogRequest&, UnicodeString&) override { return false; }
  void Close() override {}
  void TerminateApplication() override {}
  void SetPersonenlijsten(Stamboom*) override {}
  // The caller gets a reference, so the condition has to be a real member that lives as long as
  // the host.
  ConditieRegel& GetSearchCondition() override { return zoek; }
  void SetBladwijzersVisible(bool) override {}
  void AddBladwijzerTab(const BladwijzerTab&) override {}
  void AdjustLayout() override {}
  void ApplyColors() override {}
  void SetMovarStopping(bool) override {}
  void SetOnlineMatchingState() override {}
  void GotoPersoon(uint32_t, bool) override {}
  void UpdateReferentiePersoon() override {}
  void UpdateInterface() override {}
  void StopVerwanten() override {}
  void StopPersonenInGroep() override {}
  void StopMovar() override {}
  bool IsWindowVisible(int) override { return false; }
  void CloseAllVensters() override {}
  void HideTreePanels() override {}

  // Public because Run reads it directly: to see whether an open succeeded, to run the format
  // checks and to add a person.
  std::unique_ptr<Stamboom> tree;
  ConditieRegel zoek;
};

// Only the location dialog answers: the restore's target.
class BenchDialogs final : public TreeFileDialogs {
 public:
  // Ignores the request, copies the prepared answer and reports it as confirmed. The answer must
  // be filled in before the restore starts; otherwise the command receives whatever a fresh
  // LocationAnswer holds.
  bool ExecuteLocationDialog(const LocationRequest&, LocationAnswer& answer) override {
    answer = location;
    return true;
  }
  bool ExecuteBackupFileDialog(const BackupFileRequest&, UnicodeString&) override { return false; }
  std::unique_ptr<BackupDialog> CreateBackupDialog() override { return nullptr; }
  bool IsShiftDown() override { return false; }
  // The assignment is also the return value: one expression sets the out parameter to false and
  // returns false.
  bool ExecuteBackupPreferences(bool& available) override { return available = false; }
  bool StartBestandsherstel(bool, bool) override { return false; }
  bool ExecuteEigenschappen(Stamboom&, EigenschappenValues&, bool& available) override { return available = false; }
  bool ShowValueList(const ValueListRequest&) override { return false; }
  bool ShowOverview(const UnicodeString&) override { return false; }
  bool ExecuteGedcomImport(Stamboom*, const UnicodeString&) override { return false; }
  void ExecuteGedcomExport(Stamboom*) override {}
  PrivacyDecision AskPrivacyFilter(const UnicodeString&) override { return PrivacyDecision(false, std::nullopt); }
  UnicodeString ActiveControlName() override { return {}; }
  UnicodeString ActiveControlText() override { return {}; }
  void VeldExit() override {}
  void CommitAndRefresh() override {}
  void RefreshPersonenlijsten(Stamboom*) override {}
  uint32_t CurrentPersoon() override { return 0; }
  void ApplySettings(int, bool) override {}
  void ApplyReadOnly(bool) override {}
  void SetBusy(bool) override {}
  void SetHourglass(bool) override {}
  void EnterNewPersons() override {}

  LocationAnswer location;
};

// Builds the tree file in two stages, first creating it and then opening it again to fill it, and
// returns false as soon as creating, opening or saving fails. Texts repeat on purpose of the
// modulo: 100,000 persons share 5,000 surnames and 700 places, so each surname is stored for 20
// persons.
bool MakeTree(const UnicodeString& path, uint32_t persons) {
  {
    // The block ends the maker's life before the second Stamboom opens the same path, so the two
    // never hold the file at once.
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(path, UnicodeString())) return false;
  }
  Stamboom tree(nullptr, false);
  if (!tree.Open(path, false)) return false;
  StamboomTeksten& texts = tree.Teksten();
  // Adding is bracketed by this call and EndAddingPersons, with the expected count given up front.
  // The save comes after the closing call; keep that order when adding steps.
  tree.Personen().BeginAddingPersons(persons);
  for (uint32_t i = 0; i < persons; ++i) {
    PERSOON_REC person;
    person.Surname = texts.StoreText(orvfAchternaam, u"Jansen" + IntToStr(static_cast<int>(i % 5000)), false);
    person.BirthPlace = texts.StoreText(orvfPlaats, u"Plaats" + IntToStr(static_cast<int>(i % 700)), false);
    // Days stop at 28, so every combination with a month is a real date, February included. For i
    // = 27 this gives day 28, month 4, year 1727; the years run from 1700 to 1999.
    person.BirthDate = PackedDate(1 + static_cast<int>(i % 28), 1 + static_cast<int>(i % 12), 1700 + static_cast<int>(i % 300))
                           .GetValue();
    // The birth record is keyed by the number that AddPersoon returns, so the person has to be
    // added first.
    const uint32_t number = tree.Personen().AddPersoon(person, true);
    tree.Personen().AddGeboorte(GEBOORTE(number));
  }
  tree.Personen().EndAddingPersons();
  return tree.Save();
}

// Times one full cycle in which each step needs the result of the one before: build, open, check,
// save, back up, close, restore. The folder is deleted with all its contents at the start and
// again at the end, so it must belong to the benchmark alone. An early return leaves it on disk,
// where the next run with the same folder clears it.
void Run(uint32_t persons, const UnicodeString& folder) {
  FileSystem::DeleteTree(folder);
  FileSystem::ForceFolders(folder);
  const UnicodeString path = folder + u"/Bench.orvf";
  std::printf("%u persons\n", persons);
  auto start = std::chrono::steady_clock::now();
  if (!MakeTree(path, persons)) {
    std::printf("cannot make %s\n", path.ToUtf8().c_str());
    return;
  }
  std::printf("  build and save          %8.3f s, container %.1f MB\n", Seconds(start),
              static_cast<double>(FileSystem::FileSize(path)) / 1048576.0);

  BenchHost host;
  BenchDialogs dialogs;
  // Declared after the host and the dialogs, so it is destroyed before both objects it was given.
  TreeFileCommands commands(host);
  commands.SetDialogs(&dialogs);
  start = std::chrono::steady_clock::now();
  commands.OpenBestand(path, false);
  std::printf("  open                    %8.3f s\n", Seconds(start));
  // Success is read from the host, not from the command: the tree arrives through SetStamboom, and
  // an empty pointer means that nothing was opened. The steps below dereference it without a
  // further test.
  if (!host.tree) return;
  start = std::chrono::steady_clock::now();
  const size_t findings = host.tree->CheckFormats().size();
  std::printf("  format checks           %8.3f s%s\n", Seconds(start), findings == 0 ? "" : " (DAMAGE FOUND)");
  // One extra person gives the save a change to write. It is added before the clock restarts, so
  // its cost stays out of the save time.
  PERSOON_REC extra;
  host.tree->Personen().AddPersoon(extra, true);
  start = std::chrono::steady_clock::now();
  commands.MitOpslaanClick();
  std::printf("  save                    %8.3f s\n", Seconds(start));

  const UnicodeString archive = folder + u"/Bench.qvx";
  start = std::chrono::steady_clock::now();
  const bool made = commands.MaakVeiligheidskopie(archive, true);
  std::printf("  backup with verify      %8.3f s%s, archive %.1f MB\n", Seconds(start), made ? "" : " (FAILED)",
              static_cast<double>(FileSystem::FileSize(archive)) / 1048576.0);

  // The original tree is closed before the restore, so the restore starts with no tree in the host
  // and the close gets a time of its own.
  start = std::chrono::steady_clock::now();
  commands.CloseStamboom(false);
  std::printf("  close                   %8.3f s\n", Seconds(start));

  // The restore goes to a subfolder under another name, so it cannot land on the Bench.orvf that
  // the backup was made from. It must be set before OpenVeiligheidskopie, which gets its target
  // through the location dialog.
  dialogs.location = {folder + u"/terug/Hersteld.orvf", UnicodeString(), true, false};
  start = std::chrono::steady_clock::now();
  const UnicodeString restored = commands.OpenVeiligheidskopie(archive);
  // Failure is signalled by the text "0"; any other result counts as restored.
  std::printf("  restore and open        %8.3f s%s\n", Seconds(start), restored == u"0" ? " (FAILED)" : "");
  // The restored tree is open in the host at this point and is closed before its folder is
  // deleted.
  commands.CloseStamboom(false);
  std::printf("  peak memory             %8ld MB\n", PeakMegabytes());
  FileSystem::DeleteTree(folder);
}

}  // namespace

int main(int argc, char** argv) {
  MainThread::Init();
  nsOrvelinSettings::PreferencesBackup.BackupOnExit = false;
  const char* tmp = std::getenv("TMPDIR");
  // An unset and an empty TMPDIR both fall back to /tmp. With TMPDIR=/var/tmp the folder becomes
  // /var/tmp/orvelin-treefiles-bench.
  const UnicodeString folder = UnicodeString::FromUtf8(std::string(tmp && *tmp ? tmp : "/tmp") + "/orvelin-treefiles-bench");
  if (argc < 2) {
    Run(100000, folder);
    return 0;
  }
  // Each argument is a complete cycle in a freshly emptied folder, so "1000 50000" measures two
  // separate trees.
  for (int i = 1; i < argc; ++i) Run(static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 10)), folder);
  return 0;
}
