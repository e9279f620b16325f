// The saves of the groups window: the persons of the result as a new tree or as a GEDCOM file.
// Both work on the main person list's view, which holds the result for as long as the save runs
// and gets its own persons back at every end.
#include <vector>

#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "gedcom/MatchingPause.h"
#include "groups/dialogs/sFrmGroep.h"
#include "platform/widgets/AdvStringGrid.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "ui/sDlgProgressBar.h"

namespace {

// The view as it was, put back when the save ends however it ends.
class KeptView {
 public:
  explicit KeptView(Stamboom& tree) : tree_(tree) {
    const uint32_t count = tree.Personen().List().CountView();
    numbers_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) numbers_.push_back(tree.Personen().List().GetViewItem(i)->Number);
  }
  ~KeptView() {
    tree_.Personen().List().ClearView();
    for (uint32_t number : numbers_)
      if (PERSOON_REC* person = tree_.Personen().FindPersoonInLijst(number)) tree_.Personen().List().AddToView(person);
  }
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;

 private:
  Stamboom& tree_;
  std::vector<uint32_t> numbers_;
};

// The tree's log is closed while the new tree is written and opened again at its end.
class LogClosed {
 public:
  explicit LogClosed(const UnicodeString& path) : path_(path) {
    if (FrmLog) FrmLog->CloseLog();
  }
  ~LogClosed() {
    if (FrmLog) FrmLog->OpenLog(path_);
  }
  LogClosed(const LogClosed&) = delete;
  LogClosed& operator=(const LogClosed&) = delete;

 private:
  UnicodeString path_;
};

}  // namespace

void TFrmGroep::SetViewToResult() {
  Stamboom* tree = GetStamboom();
  if (!tree) return;
  tree->Personen().List().ClearView();
  if (frmProgressbar) {
    frmProgressbar->SetCaption(Tr(u"Personen selecteren"));
    frmProgressbar->SetText(Tr(u"Personen selecteren"));
    frmProgressbar->SetRange(static_cast<int>(Resultaat().size()), 0);
    frmProgressbar->Show();
  }
  for (const PERSOON_REC& person : Resultaat()) {
    if (PERSOON_REC* found = tree->Personen().FindPersoonInLijst(person.Number))
      tree->Personen().List().AddToView(found);
    if (frmProgressbar) frmProgressbar->StepIt();
  }
  if (frmProgressbar) frmProgressbar->Hide();
}

void TFrmGroep::ButSplitstClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || !OnBewaarAlsStamboom || WorkerRunning() || Resultaat().empty()) return;
  const MatchingPause pause;
  const LogClosed log(tree->GetMap() + tree->GetBestandsnaam() + u".log");
  const KeptView kept(*tree);
  SetViewToResult();
  const PrivacyDecision privacy = AskPrivacyFilter(
      u"Het privacyfilter is actief. Daardoor worden mogelijk niet alle gegevens in de af te splitsen stamboom "
      u"opgenomen. Moet bij het maken van de af te splitsen stamboom rekening gehouden worden met het privacyfilter?");
  if (privacy.Stop()) return;
  OnBewaarAlsStamboom(tree->GetMap() + tree->GetBestandsnaam() + u" [" + Tr(u"selectie") + u"].orvf");
}

void TFrmGroep::ButGedcomClick(TObject*) {
  Stamboom* tree = GetStamboom();
  if (!tree || !OnExporteerGedcom || WorkerRunning() || Resultaat().empty()) return;
  const MatchingPause pause;
  {
    const KeptView kept(*tree);
    SetViewToResult();
    OnExporteerGedcom();
  }
  GrdPersonen->Repaint();
}
