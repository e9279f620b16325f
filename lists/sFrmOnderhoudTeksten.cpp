// The commands of the value-list window that change texts: correcting (and so merging), sort-as,
// deleting one unused text, the case switch, and the removal of every superfluous text.
#include <algorithm>
#include <set>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "lists/OnderhoudTekst.h"
#include "lists/sFrmOnderhoud.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/sDlgProgressBar.h"
#include "ui/sDlgtekstEdit.h"
#include "ui/sFrmVenster.h"

namespace {

// Turns a pool kind into the number that GetGebruikteTekstIds expects, by a walk through
// kTextPools. A kind that the table doesn't list gives 0.
uint32_t PoolNumber(orvf pool) {
  for (const TextPoolKind& kind : kTextPools)
    if (kind.Kind == pool) return kind.PoolNumber;
  return 0;
}

// The text dialog with its caption and label, on the window; the trimmed text after OK.
bool AskText(TForm* owner, const UnicodeString& caption, const UnicodeString& text, UnicodeString& answer) {
  // The owning pointer destroys the dialog on each way out, the cancelled one included.
  TOwnedPtr<TDlgTekstEdit> dialog(CreateForm<TDlgTekstEdit>(owner));
  dialog->SetCaption(caption);
  dialog->lblTekst->SetCaption(caption);
  dialog->edtTekst->SetText(text);
  // After a cancel the caller's answer stays untouched. An empty answer after OK still counts as
  // true, because the callers treat it differently: EditTekst stops, SorteerAls takes the sort
  // text away.
  if (dialog->ShowModal() != mrOk) return false;
  answer = OnderhoudTekst::Cleaned(dialog->edtTekst->Text());
  return true;
}

// While a rewrite runs, every registered window (the main window and this one among them) takes
// no input: the progress steps let the user interface run, and a command started meanwhile could
// close the tree or change the records under the walk.
class WindowsDisabled {
 public:
  WindowsDisabled() {
    if (!FrmVensters) return;
    for (int i = 0; i < FrmVensters->Count(); ++i) {
      TForm* form = FrmVensters->Window(i);
      // A window that was disabled already is left out of disabled_, so that the destructor
      // doesn't enable what someone else had switched off. With three windows of which one is
      // disabled, two are disabled here and the same two come back.
      if (!form || !form->Enabled()) continue;
      form->SetEnabled(false);
      disabled_.push_back(form);
    }
  }
  // Runs when the scope ends by an exception too. The list holds plain pointers without owning the
  // windows, so these must outlive the guard.
  ~WindowsDisabled() {
    for (TForm* form : disabled_) form->SetEnabled(true);
  }
  // A copy would enable the windows when the first of the two goes, while the rewrite may still
  // run.
  WindowsDisabled(const WindowsDisabled&) = delete;
  WindowsDisabled& operator=(const WindowsDisabled&) = delete;

 private:
  std::vector<TForm*> disabled_;
};

// The shared progress window for the length of a rewrite; its bar moves at most a few hundred
// times, whatever the number of records.
class RewriteProgress final : public IProgress {
 public:
  // Without the shared window the rewrite simply runs unseen. The range of 100 is a start value,
  // which holds until the walk reports its own maximum through SetRange.
  RewriteProgress() {
    if (!frmProgressbar) return;
    frmProgressbar->SetCaption(u"Bestanden aanpassen");
    frmProgressbar->SetText(u"Zoek en vervang");
    frmProgressbar->SetRange(100, 0);
    frmProgressbar->Show();
  }
  ~RewriteProgress() override {
    if (frmProgressbar) frmProgressbar->Hide();
  }
  RewriteProgress(const RewriteProgress&) = delete;
  RewriteProgress& operator=(const RewriteProgress&) = delete;

  // The constructor and destructor decide when the window shows and what its caption is, so the
  // walk's own calls for these do nothing.
  void Show() override {}
  void Hide() override {}
  void SetCaption(const UnicodeString&) override {}
  void SetText(const UnicodeString& text) override {
    if (frmProgressbar) frmProgressbar->SetText(text);
  }
  // Spreads the records over the bar: 1000 records give every_ = 5 and a bar of 200 steps, 150
  // records give 1 and 150. The bar stays below 400 steps, the highest being 399 records with one
  // step each. A maximum of 0 still gives 1 for both, which keeps the division here and the
  // remainder in StepIt valid.
  void SetRange(int maximum, int) override {
    every_ = std::max(1, maximum / 200);
    seen_ = 0;
    if (frmProgressbar) frmProgressbar->SetRange(std::max(1, maximum / every_), 0);
  }
  void StepIt() override {
    // Counts each record but moves the bar at each every_-th one. With 1003 records and every_ = 5
    // it moves 200 times, and the last three records add nothing.
    if (++seen_ % every_ == 0 && frmProgressbar) frmProgressbar->StepIt();
  }

 private:
  int every_ = 1;
  int seen_ = 0;
};

}  // namespace

// ---- Correcting a text ------------------------------------------------------------------------

void TFrmString::ButModifyClick(TObject*) { EditTekst(); }

// Stores the corrected text first and then compares numbers. The same number means that just the
// spelling changes; another number means that the records must move from the old text to the new
// one. If the new text was in the pool already, the two are merged that way.
void TFrmString::EditTekst() {
  Stamboom* tree = GetStamboom();
  if (!tree || !texts_ || !ListInfo().Edit || texts_->Count(Pool()) == 0 || !MagWijzigen()) return;
  const int row = GrdLijst->Row();
  uint32_t oud = 0;
  const UnicodeString oudeTekst = TextAtRow(row, oud);
  // TextAtRow hands back the number through its second argument; 0 means that the row holds no
  // text.
  if (oud == 0) return;
  UnicodeString nieuweTekst;
  if (!AskText(this, Tr(u"Tekst wijzigen"), oudeTekst, nieuweTekst) || nieuweTekst.IsEmpty()) return;
  if (nieuweTekst == oudeTekst) return;
  try {
    const uint32_t nieuw = texts_->StoreText(Pool(), nieuweTekst);
    // A refused write answers 0: rewriting to 0 would clear the text from every record.
    if (nieuw == 0) throw Exception(u"Orvelin kan de tekst niet schrijven");
    // The pool can find the new spelling under the old number, for example when only capitals
    // differ and the pool ignores case. No record has to change then, so the stored text itself is
    // respelled.
    if (nieuw == oud) {
      if (!texts_->Respell(Pool(), nieuweTekst)) throw Exception(u"Orvelin kan de tekst niet schrijven");
    } else {
      // Correcting text 12 into one that is stored as 40 makes the records that held 12 hold 40.
      ZoekEnVervang(oud, nieuw);
    }
    Stamboom::Log(u"Tekst gewijzigd: " + oudeTekst + u" ->  " + nieuweTekst + u".");
    if (OnPersonenlijstRepaint) OnPersonenlijstRepaint();
    // The groups get both spellings, since a group can depend on the old text as well as on the
    // new one. An exception in the steps above skips this and the commit below.
    tree->Groepen().MarkGroepenNaTekstwijziging(oudeTekst, nieuweTekst);
    if (FrmVensters) FrmVensters->RepaintAll();
    if (OnCommitAndRefresh) OnCommitAndRefresh();
  } catch (const std::exception& e) {
    Diag::SendException(u"TFrmString::EditTekst", e);
    Stamboom::Log(u"Fout bij onderhouden teksten " + UnicodeString::FromUtf8(e.what()));
    ShowError(Tr(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."));
  }
  // Outside the try block, so the list is read again after a failure too and shows what the pool
  // holds at that moment.
  LaadBestand();
  // A merge can leave the list shorter. With 10 rows after loading, row 8 stays selected, while
  // row 9 goes to 8 and row 10 to 9.
  SelectRow(row < GrdLijst->RowCount() - 1 ? row : row - 1);
}

// Moves the records of this list's pool from one text number to another. The caller must rule out
// 0 for nieuw, as EditTekst does.
void TFrmString::ZoekEnVervang(uint32_t oud, uint32_t nieuw) {
  Stamboom* tree = GetStamboom();
  if (!tree || !texts_) return;
  // Usage gathered before the walk would still count records under oud that hold nieuw afterwards.
  gebruik_.Clear();
  // Declared before the progress window, so it is destroyed after it: the progress window hides
  // first and then the windows take input again. The reference person is updated below while both
  // are still in place.
  const WindowsDisabled disabled;
  RewriteProgress progress;
  const TextReplaceResult result = tree->Teksten().ReplaceTextId(ListInfo().Pool, oud, nieuw, &progress);
  if (result.PersonenGewijzigd && OnUpdateReferentiePersoon) OnUpdateReferentiePersoon();
}

// ---- Sort-as ----------------------------------------------------------------------------------

void TFrmString::butSortClick(TObject*) { SorteerAls(); }

// Links a text to another text of the same pool, by which it is sorted. The link is a text number,
// so the sort text has to be stored before it can be linked.
void TFrmString::SorteerAls() {
  Stamboom* tree = GetStamboom();
  const orvf pool = Pool();
  if (!tree || !texts_ || !ListInfo().SortAs || texts_->Count(pool) == 0 || !MagWijzigen()) return;
  uint32_t id = 0;
  uint32_t link = 0;
  const int position = PositionOfRow(GrdLijst->Row());
  // The selected row may have no text behind it, and TextAt must get a position from 0 up to the
  // count minus one.
  if (position < 0 || position >= static_cast<int>(texts_->Count(pool))) return;
  texts_->TextAt(pool, position, id, link);
  if (id == 0) return;
  const UnicodeString vorige = texts_->Text(pool, link);
  UnicodeString nieuw;
  if (!AskText(this, u"Sorteren als", vorige, nieuw)) return;
  // An empty answer means link 0, which removes the sort-as. Otherwise the sort text may enter the
  // pool without a record that uses it, which is why IsInUse and RemoveUnusedTexts also look at
  // sort-as targets.
  uint32_t nieuwLink = nieuw.IsEmpty() ? 0 : texts_->StoreText(pool, nieuw);
  if (!nieuw.IsEmpty() && nieuwLink == 0) {
    ShowError(Tr(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."));
    return;
  }
  // A text that sorts as itself needs no link.
  if (nieuwLink == id) nieuwLink = 0;
  if (!texts_->SetSortAs(pool, id, nieuwLink)) {
    ShowError(Tr(u"Er is een fout geconstateerd bij het aanpassen van de tekst. Probeer het nogmaals."));
    return;
  }
  Stamboom::Log(u"Tekst sortering gewijzigd: " + vorige + u" ->  " + nieuw + u".");
  // The sort text may have added a row to the list.
  SetListRowCount();
  // The person list is sorted anew before the repaints, which would otherwise show the former
  // order.
  tree->Personen().SortPersonenLijst();
  if (OnPersonenlijstRepaint) OnPersonenlijstRepaint();
  if (FrmVensters) FrmVensters->RepaintAll();
  if (OnVensterOpbouwen) OnVensterOpbouwen();
}

// ---- Deleting one text ------------------------------------------------------------------------

bool TFrmString::IsInUse(uint32_t id) {
  Stamboom* tree = GetStamboom();
  // Without a tree or texts the question can't be answered, and the text counts as used so that it
  // isn't deleted.
  if (!tree || !texts_) return true;
  // The users index and the sort-as links are asked first; the tree's whole set of used numbers is
  // gathered only when both find nothing.
  if (!Index().Users(id).empty() || texts_->IsSortAsTarget(Pool(), id)) return true;
  try {
    return tree->Teksten().GetGebruikteTekstIds(static_cast<int>(PoolNumber(ListInfo().Pool))).count(id) > 0;
  } catch (const std::exception&) {
    // Without a whole answer the text counts as used.
    return true;
  }
}

void TFrmString::GrdLijstKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  // Only Delete together with Shift removes a text; the plain key passes without effect here.
  if (key != VK_DELETE || !shift.Contains(ssShift)) return;
  if (!texts_ || texts_->Count(Pool()) == 0 || !MagWijzigen()) return;
  uint32_t id = 0;
  TextAtRow(GrdLijst->Row(), id);
  if (id == 0) return;
  if (IsInUse(id)) {
    ShowError(Tr(u"De tekst is in gebruik en kan daarom niet verwijderd worden."));
    return;
  }
  texts_->DeleteText(Pool(), id);
  if (FrmVensters) FrmVensters->RepaintAll();
  SetListRowCount();
  SelectRow(GrdLijst->Row());
  ShowTextCount();
}

// ---- Case sensitivity -------------------------------------------------------------------------

bool TFrmString::HeeftDubbeleTeksten(UnicodeString& tekst) {
  return GetStamboom() && texts_ && texts_->FindDubbeleTeksten(Pool(), tekst);
}

void TFrmString::chkCaseClick(TObject*) {
  if (!texts_) return;
  // Sets the box to the pool's real state. The click handler is taken off meanwhile, because a
  // change of the box would otherwise enter chkCaseClick again, and it is put back afterwards.
  const auto showState = [this] {
    const TNotifyEvent click = std::move(chkCase->OnClick);
    chkCase->OnClick = nullptr;
    chkCase->SetChecked(texts_->IsCaseSensitive(Pool()));
    chkCase->OnClick = click;
  };
  // The click has already flipped the box, so a refusal must turn it back.
  if (!MagWijzigen()) {
    showState();
    return;
  }
  const int row = GrdLijst->Row();
  // Switching on needs no look for duplicates: texts that differ without regard to case differ
  // with it as well.
  if (!texts_->IsCaseSensitive(Pool())) {
    texts_->SetCaseSensitive(Pool(), true);
  } else {
    UnicodeString pair;
    if (HeeftDubbeleTeksten(pair)) {
      ShowInformation(Tr(u"Er zijn dubbele namen gevonden") + u" (" + pair + u"). " +
                      Tr(u"Het uitschakelen van de hoofdlettergevoeligheid is nog niet mogelijk"));
    }
  }
  showState();
  LaadBestand();
  SelectRow(row);
}

// ---- Removal of superfluous texts -------------------------------------------------------------

void TFrmString::ButOnderhoudClick(TObject*) {
  if (!texts_ || !MagWijzigen()) return;
  int removed = 0;
  try {
    removed = RemoveUnusedTexts();
  } catch (const std::exception& e) {
    // The exception's own text is shown and no count follows.
    Diag::SendException(u"TFrmString::ButOnderhoudClick", e);
    ShowError(UnicodeString::FromUtf8(e.what()));
    return;
  }
  UnicodeString message;
  if (removed == 0) {
    message = Tr(u"Er zijn geen overbodige teksten gevonden.");
  } else if (removed == 1) {
    message = Tr(u"Er is 1 overbodige tekst verwijderd.");
  } else {
    message = Tr(u"Er zijn ") + IntToStr(removed) + Tr(u" overbodige teksten verwijderd.");
  }
  if (removed > 0) message += u" " + Tr(u"Zie het log-bestand voor meer informatie.");
  ShowInformation(message);
}

// Gathers everything that keeps a text, then picks the candidates, then deletes. An exception from
// the usage function leaves before the first delete, so nothing is removed on half an answer.
int TFrmString::RemoveUnusedTexts() {
  Stamboom* tree = GetStamboom();
  if (!tree || !texts_) return 0;
  const orvf pool = Pool();
  const int row = GrdLijst->Row();
  Screen->SetCursor(crHourGlass);
  // Puts the cursor back on each return and also when an exception passes.
  struct CursorBack {
    ~CursorBack() { Screen->SetCursor(crDefault); }
  } cursorBack;
  // Used: what the tree's text-usage function finds (every field of every record) and what the
  // users index lists; kept: every text that another text sorts as.
  const std::set<uint32_t> used = tree->Teksten().GetGebruikteTekstIds(static_cast<int>(PoolNumber(ListInfo().Pool)));
  const TekstGebruikIndex& index = Index();
  const int count = static_cast<int>(texts_->Count(pool));
  // The targets are gathered before anything goes. If unused text 7 sorts as 12, this run removes
  // 7 but keeps 12; a later run can take 12 when nothing else needs it.
  std::set<uint32_t> doelen;
  for (int position = 0; position < count; ++position) {
    uint32_t id = 0;
    uint32_t link = 0;
    texts_->TextAt(pool, position, id, link);
    if (link != 0) doelen.insert(link);
  }
  pbStatus->SetMax(std::max(1, count));
  pbStatus->SetPosition(0);
  pbStatus->SetVisible(true);
  // Collected first and deleted afterwards, since a delete during this walk could shift the
  // positions that TextAt reads by.
  std::set<uint32_t> candidates;
  for (int position = 0; position < count; ++position) {
    uint32_t id = 0;
    texts_->TextAt(pool, position, id);
    if (id != 0 && !used.contains(id) && index.Users(id).empty() && !doelen.contains(id)) candidates.insert(id);
  }
  pbStatus->SetPosition(count);
  int removed = 0;
  for (uint32_t id : candidates) {
    const UnicodeString text = texts_->Text(pool, id);
    texts_->DeleteText(pool, id);
    // A refused delete leaves the text: only what went is logged and counted.
    if (!texts_->Text(pool, id).IsEmpty()) continue;
    Stamboom::Log(u"Tekst (" + IntToStr(id) + u") \"" + text + u"\" verwijderd (wordt niet meer gebruikt).");
    ++removed;
  }
  if (removed > 0) SetListRowCount();
  SelectRow(row);
  GrdLijst->Repaint();
  pbStatus->SetVisible(false);
  Invalidate();
  if (FrmLog) FrmLog->ReopenLog();
  return removed;
}
