#include "checks/repair/objHerstelWerker.h"

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/AtomicFileSet.h"
#include "platform/runtime/CrashHandler.h"
#include "platform/runtime/Diagnostics.h"
#include "recordfiles/RecordFileSupport.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomLijsten.h"
#include "tree/objBron.h"
#include "tree/objFeit.h"

namespace {

// The bars need no more than this many updates a second; the synchronous calls cost the worker a
// round trip each.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

}  // namespace

objHerstelWerker::objHerstelWerker(Stamboom* tree, RepairWindow* window, const char* threadName)
    : tree_(tree), window_(window), threadName_(threadName) {
  ExclusiveOwnerThread = ThreadID();
}

objHerstelWerker::~objHerstelWerker() {
  // The body uses the derived object: it must be over before the derived part goes.
  if (!Suspended()) WaitFor();
}

// ---- The frame of a run ---------------------------------------------------------------------------

void objHerstelWerker::Execute() {
  CrashHandler::RegisterThreadName(threadName_);
  try {
    BeginMemoryRun();
    RunSteps();
    KeepRun();
  } catch (const std::exception& e) {
    ReportError(e);
    return;
  }
  if (stop_) {
    outcome_ = Outcome::Stopped;
    return;
  }
  outcome_ = Outcome::Done;
  fileMax_ = filePos_ = totalMax_ = totalPos_ = 100;
  shownMax_ = UINT32_MAX;
  ShowProgress();
  ShowTotal();
  if (window_) Synchronize([this] { window_->Finish(true); });
}

// Memory mode from a folder that holds what memory holds: a tree that was in memory mode already
// writes its images first, so that dropping the run reads back exactly the state before it.
void objHerstelWerker::BeginMemoryRun() {
  wasDirect_ = tree_->IsDirect();
  if (!wasDirect_) tree_->FlushAll();
  tree_->SetDirecteModus(false, true);
}

// Also after a stop: every step leaves the files consistent where it stops.
void objHerstelWerker::KeepRun() {
  tree_->SetDirecteModus(true, true);
  if (!wasDirect_) tree_->SetDirecteModus(false, true);
}

// The folder is made whole first (a set whose renames failed half-way is completed), then every
// file, list and cache is read back from it.
void objHerstelWerker::DropRun() {
  AtomicFileSet::Recover(tree_->GetDatamap(), WorkFolderState::kSaveMark);
  if (tree_->IsDirect()) {
    // The failure came from the final write: the files are back in direct mode already.
    tree_->SetDirecteModus(false, true);
  }
  tree_->SetDirecteModus(true, false);
  ReloadPersons();
  ReloadFacts();
  ReloadMaterial();
  ReloadSources();
  if (!wasDirect_) tree_->SetDirecteModus(false, true);
}

void objHerstelWerker::ReportError(const std::exception& e) {
  const UnicodeString message = RecordFileSupport::MessageOf(e);
  Diag::SendException(UnicodeString(ErrorSource()) + u"::Execute", e);
  error_ = message;
  try {
    DropRun();
  } catch (const std::exception& again) {
    Diag::SendException(UnicodeString(ErrorSource()) + u"::Execute", again);
    Log(UnicodeString(ErrorSource()) + u": [FOUT] " + RecordFileSupport::MessageOf(again));
  }
  Log(UnicodeString(ErrorSource()) + u": [FOUT] " + message + u" (niets opgeslagen)");
  const UnicodeString text = ErrorTitle() + u"\r\n\r\n" + message + u"\r\n\r\n" +
                             Tr(u"Herstart Orvelin om het probleem op te lossen. Zet een recente "
                                u"veiligheidskopie terug als het probleem zich dan nog steeds voordoet.");
  Synchronize([&text] { ShowError(text); });
  outcome_ = Outcome::Failed;
  fileMax_ = filePos_ = totalMax_ = totalPos_ = 100;
  shownMax_ = UINT32_MAX;
  ShowProgress();
  ShowTotal();
  if (window_) Synchronize([this] { window_->Finish(false); });
}

// ---- Reporting ------------------------------------------------------------------------------------

void objHerstelWerker::Log(const UnicodeString& text) {
  Synchronize([&text] { Stamboom::Log(text); });
}

void objHerstelWerker::LogFinding(uint64_t count, const UnicodeString& text) {
  Log(text);
  if (count != 0) findings_.push_back(text);
}

void objHerstelWerker::ShowFile(const UnicodeString& text) {
  if (window_) Synchronize([this, &text] { window_->ShowFile(text); });
}

void objHerstelWerker::ShowProgress() {
  if (!window_) return;
  const auto now = std::chrono::steady_clock::now();
  const bool edge = fileMax_ != shownMax_ || filePos_ == 0 || filePos_ >= fileMax_;
  if (!edge && now - lastProgress_ < kProgressInterval) return;
  lastProgress_ = now;
  shownMax_ = fileMax_;
  const uint32_t maximum = fileMax_;
  const uint32_t position = filePos_;
  Synchronize([this, maximum, position] { window_->ShowProgress(maximum, position); });
}

void objHerstelWerker::ShowTotal() {
  if (!window_) return;
  const uint32_t maximum = totalMax_;
  const uint32_t position = totalPos_;
  Synchronize([this, maximum, position] { window_->ShowTotal(maximum, position); });
}

void objHerstelWerker::DisableStop() {
  if (window_) Synchronize([this] { window_->SetStopEnabled(false); });
}

void objHerstelWerker::EnableStop() {
  if (window_) Synchronize([this] { window_->SetStopEnabled(true); });
}

// ---- The tree's lists -----------------------------------------------------------------------------

void objHerstelWerker::InstallPersonen(std::vector<std::unique_ptr<PERSOON_REC>> personen) {
  Synchronize([this, &personen] {
    objPersonenLijst& list = Files().PersonenLijst;
    list.Clear();
    for (auto& person : personen) {
      if (list.Add(person.get())) {
        person.release();
      } else {
        Stamboom::Log(u"Persoon " + IntToStr(person->Number) + u" staat dubbel in het personenbestand (record " +
                      IntToStr(person->RecordNr) + u")");
      }
    }
    list.Sort(true);
  });
}

// One record per person: a second slot with a number met before is left out, as the opening does.
void objHerstelWerker::ReloadPersons() {
  std::vector<std::unique_ptr<PERSOON_REC>> personen;
  const uint32_t count = Files().filePersoon.Count();
  personen.reserve(count);
  for (uint32_t slot = 0; slot < count; ++slot) {
    auto record = std::make_unique<PERSOON_REC>(0);
    if (Files().filePersoon.LeesRecordUitDataBestand(static_cast<PERSOON&>(*record), slot) != 1) continue;
    record->RecordNr = slot;
    personen.push_back(std::move(record));
  }
  InstallPersonen(std::move(personen));
}

template <class T, class Less>
void objHerstelWerker::ReloadList(DataFile<T>& file, GenericList<T>& target, uint32_t T::*recordNr, Less less) {
  GenericList<T> loaded;
  if (!stamboomlijst::Load(file, loaded, recordNr, less)) {
    throw Exception(u"Kan " + file.DisplayName() + u" niet lezen");
  }
  InstallList(target, loaded);
}

void objHerstelWerker::ReloadFacts() {
  ReloadList(Files().fileFeit, Files().FeitenLijst, &FEIT::RecordNr, CompareFeit(tree_, true));
}

void objHerstelWerker::ReloadMaterial() {
  ReloadList(Files().fileMateriaal, Files().MateriaalLijst, &ARCHIVE::RecordNr, MateriaalVolgorde(tree_));
}

void objHerstelWerker::ReloadSources() {
  ReloadList(Files().fileBron, Files().BronnenLijst, &BRON::RecordNr, CompareBron(tree_));
}
