// Person commands of the main window: deleting the current person, and its sex by the label, the
// pop-up menu and the image.
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonNavigation.h"

namespace {

// The person to show once the one at `position` of the view is gone: the one now there, else the
// one before it, else none.
uint32_t PersonAfterDeletion(const objPersonenLijst& list, int position) {
  const int count = static_cast<int>(list.CountView());
  if (count == 0) return 0;
  if (position < 0) position = 0;
  if (position >= count) position = count - 1;
  return list.GetViewItem(static_cast<uint32_t>(position))->Number;
}

}  // namespace

void TFrmPersoon::MenuPersoonVerwijderClick(TObject*) {
  if (!tree_ || !persoon || persoon->PersoonNr == 0) return;
  // The question names whom it is about: the window behind it may show another tab.
  const UnicodeString who = tree_->Teksten().GetPersoonTekst(persoon->Opgeslagen, false);
  if (!AskQuestionDefaultNo(Tr(u"Bent u zeker dat u de persoon in het hoofdvenster uit uw bestand wilt verwijderen? "
                               u"Dit kan niet ongedaan gemaakt worden.") +
                            u"\r\n\r\n" + who))
    return;
  StopWorkers();
  const PERSOON_REC kept = persoon->Opgeslagen;
  persoon_.reset();
  // The position in the view (a filter may hide persons of the list), where the next one is taken.
  const PERSOON_REC* record = tree_->Personen().FindPersoonInLijst(kept.Number);
  const int position = record ? tree_->Personen().List().GetPositie(record) : -1;
  if (tree_->Personen().DeletePersoon(kept)) {
    // The deleted person leaves both histories: going back must not reach it.
    std::erase(historyBack, kept.Number);
    std::erase(historyForward, kept.Number);
    const uint32_t next = PersonAfterDeletion(tree_->Personen().List(), position);
    // The reference numbering may have run through the deleted person: it is checked again with
    // the next person current.
    persoon_ = std::make_unique<PersonComplete>(tree_, next, true);
    Navigation().UpdateReferentiePersoon();
    GotoPersoon(next, false);
  } else {
    GotoPersoon(kept.Number, false);
  }
}

void TFrmPersoon::StepSex(const UnicodeString& next) {
  auto* label = Comp<TLabel>("_SEX");
  if (!label || !persoon || ControlsBijwerken) return;
  CommitVeld(ActiveControl());
  VeldEnter(label);
  label->SetCaption(next);
  VeldExit(label);
}

void TFrmPersoon::_SEXClick(TObject*) {
  auto* label = Comp<TLabel>("_SEX");
  if (!label) return;
  const UnicodeString text = label->Caption();
  if (text == Tr(u"Man"))
    StepSex(Tr(u"Vrouw"));
  else if (text == Tr(u"Vrouw"))
    StepSex(Tr(u"M/V"));
  else
    StepSex(Tr(u"Man"));
}

void TFrmPersoon::_MALEClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item) return;
  static const char16_t* const kWords[] = {u"Vrouw", u"Man", u"M/V"};
  if (item->Tag < 0 || item->Tag > 2) return;
  StepSex(Tr(kWords[item->Tag]));
}
