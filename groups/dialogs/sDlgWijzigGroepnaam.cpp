/*
 * Edits the name and the rules of one group. The grid holds no texts: it asks for them while
 * drawing, and row r shows regels_[r], as there is no heading row. Rule edits go straight into the
 * caller's vector, while the group record is edited in copy_; Store writes both to the tree.
 * FillGrid has to follow every change of the list to sort it again and to set the row count and
 * the buttons. dirty_ tells OK whether the rules were touched, and while the window is active it
 * holds the application's idle slot for the Ctrl hint.
 */
#include "groups/dialogs/sDlgWijzigGroepnaam.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "groups/SelectieRegel.h"
#include "groups/dialogs/sDlgGroepSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowTranslation.h"
#include "ui/sFrmHint.h"

namespace {

// The window that holds the application's idle slot, so that one that goes frees it.
TDlgWijzigGroepnaam* idleOwner = nullptr;

// Of Bits[2] just the low four bits take part: 0x13 and 0x23 count as equal, because both leave
// 0x03.
bool GelijkeSamenstelling(const GroepSamenstelling& a, const GroepSamenstelling& b) {
  return a.Bits[0] == b.Bits[0] && a.Bits[1] == b.Bits[1] && (a.Bits[2] & 0x0F) == (b.Bits[2] & 0x0F) &&
         a.RelationshipGenerations == b.RelationshipGenerations;
}

// The value texts "Jan" and "JAN" count as equal even in two case-sensitive rules: the flag is
// compared, but it does not change how the texts are compared.
bool GelijkeRegel(const ConditieRegel& a, const ConditieRegel& b) {
  return a.GetRubriek() == b.GetRubriek() && a.GetToken() == b.GetToken() && a.GetOperator() == b.GetOperator() &&
         a.GetWaardeTekst().CompareIC(b.GetWaardeTekst()) == 0 && a.GetWaarde() == b.GetWaarde() &&
         a.IsHoofdletterGevoelig() == b.IsHoofdletterGevoelig() && a.IsHeleWoorden() == b.IsHeleWoorden();
}

// The rule that the first Toevoegen starts from: a "contains" rule with an empty value, neither
// case sensitive nor bound to whole words.
ConditieRegel EersteRegel() {
  return MakeConditionRule(kRubriekAlleGegevens, -983, RegelOperator::Bevat, UnicodeString(), false, false);
}

}  // namespace

// regels is kept by reference, so the vector has to outlive the dialog, and edits made in it
// remain after Annuleer. A null groep leaves copy_ a default record and makes nieuw_ true, which
// decides in Store whether a group is added or rewritten.
TDlgWijzigGroepnaam::TDlgWijzigGroepnaam(TComponent* owner, std::vector<Conditie<char16_t>>& regels,
                                         const GROEP* groep, Stamboom* tree)
    : OrvelinForm(owner), regels_(regels), nieuw_(groep == nullptr), tree_(tree), standaard_(EersteRegel()) {
  if (groep) copy_ = *groep;
  SetName("DlgWijzigGroepnaam");
  SetCaption(u"Groepeigenschappen");
  SetBorderStyle(bsDialog);
  KeyPreview = true;
  HelpContext = 40011000;
  SetClientWidth(470);
  SetClientHeight(300);
  LblNaam = MakeControl<TLabel>(this, this, "LblNaam", 12, 14, 70, 13);
  LblNaam->SetCaption(u"Groepnaam");
  EdtNaam = MakeControl<TEdit>(this, this, "EdtNaam", 90, 10, 280, 21);
  LblSelectie = MakeControl<TLabel>(this, this, "LblSelectie", 12, 44, 70, 13);
  LblSelectie->SetCaption(u"Selectie");
  GrdConditie = MakeControl<TAdvStringGrid>(this, this, "GrdConditie", 90, 40, 280, 210);
  GrdConditie->SetColCount(1);
  GrdConditie->SetRowCount(1);
  GrdConditie->SetFixedRows(0);
  GrdConditie->SetFixedCols(0);
  GrdConditie->SetOptions(goVertLine | goHorzLine | goRowSelect);
  GrdConditie->SetShowHint(true);
  GrdConditie->OnGetDisplText = [this](TObject* s, int c, int r, UnicodeString& v) {
    GrdConditieGetDisplText(s, c, r, v);
  };
  GrdConditie->OnDblClick = [this](TObject* s) { ButWijzigenClick(s); };
  ButToevoegen = MakeControl<TButton>(this, this, "ButToevoegen", 380, 40, 80, 25);
  ButToevoegen->SetCaption(u"Toevoegen");
  ButToevoegen->OnClick = [this](TObject* s) { ButToevoegenClick(s); };
  ButWijzigen = MakeControl<TButton>(this, this, "ButWijzigen", 380, 70, 80, 25);
  ButWijzigen->SetCaption(u"Wijzigen");
  ButWijzigen->OnClick = [this](TObject* s) { ButWijzigenClick(s); };
  ButVerwijderen = MakeControl<TButton>(this, this, "ButVerwijderen", 380, 100, 80, 25);
  ButVerwijderen->SetCaption(u"Verwijderen");
  ButVerwijderen->OnClick = [this](TObject* s) { ButVerwijderenClick(s); };
  ButOK = MakeControl<TButton>(this, this, "ButOK", 300, 266, 75, 25);
  ButOK->SetCaption(u"OK");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  // FillGrid enables the button once the list holds a rule, so a group without rules cannot be
  // confirmed.
  ButOK->SetEnabled(false);
  ButOK->OnClick = [this](TObject* s) { ButOKClick(s); };
  ButCancel = MakeControl<TButton>(this, this, "ButCancel", 385, 266, 75, 25);
  ButCancel->SetCaption(u"Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;
  OnShow = [this](TObject* s) { FormShow(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// The window may go while it still holds the idle slot; without this call OnIdle would keep a
// handler that points to a destroyed window.
TDlgWijzigGroepnaam::~TDlgWijzigGroepnaam() {
  FormDeactivate(this);
  UntranslateComponent(this);
}

// Person texts and rule values (typed by users or imported) are escaped whole, ampersands too, so
// that a stored "&lt;" shows as typed and no text becomes markup.
UnicodeString TDlgWijzigGroepnaam::RuleDescription(Stamboom& tree, const Conditie<char16_t>& regel) {
  UnicodeString tekst;
  // A composition is seen from one person, so that person's text goes in front of it. FillGrid
  // sorts on this whole string, which brings the compositions of one person together.
  if (regel.GetSoort() == ConditieSoort::Samenstelling)
    tekst =
        HtmlEscape(tree.Teksten().GetPersoonTekst(tree.Personen().GetPersoonRec(regel.GetPersoonNr()), false)) + u": ";
  return tekst + HtmlEscape(GetGroepSamenstellingText(regel));
}

bool TDlgWijzigGroepnaam::Gelijk(const Conditie<char16_t>& a, const Conditie<char16_t>& b) {
  return a.GetNummer() == b.GetNummer() && a.GetPersoonNr() == b.GetPersoonNr() && a.GetRecordNr() == b.GetRecordNr() &&
         a.GetSoort() == b.GetSoort() && GelijkeRegel(a.GetRegel(), b.GetRegel()) &&
         GelijkeSamenstelling(a.GetSamenstelling(), b.GetSamenstelling());
}

// It is the list's view that is counted. When this gives false, the rule handlers drop what the
// rule dialog returned.
bool TDlgWijzigGroepnaam::HasPersons() const { return tree_ && tree_->Personen().List().CountView() > 0; }

void TDlgWijzigGroepnaam::FormShow(TObject*) {
  TranslateComponent(this);
  GrdConditie->SetColWidths(0, GrdConditie->Width() - 5);
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  GrdConditie->SetSelectionColor(static_cast<TColor>(screen.ColorSelection));
  GrdConditie->SetGridLineColor(static_cast<TColor>(screen.ColorFrame));
  if (!nieuw_) {
    // The stored name is filled in just when the box is empty, so showing the window again does
    // not overwrite a name already typed.
    if (EdtNaam->Text().IsEmpty() && tree_) EdtNaam->SetText(PoolText(tree_, orvfGroepNaam, copy_.GetNaamId()));
  } else {
    const uint32_t count = tree_ ? tree_->Groepen().Index().Count() : 0;
    // The proposed name counts on from the number of groups: with three groups it is "Groep 4". It
    // is selected as a whole, so that typing replaces it.
    EdtNaam->SetText(Tr(u"Groep") + u" " + IntToStr(static_cast<int>(count + 1)));
    EdtNaam->SelectAll();
  }
  FillGrid();
}

void TDlgWijzigGroepnaam::FillGrid() {
  if (tree_) {
    // Rules are put in the order of their shown text, without regard to case; the stable sort
    // leaves rules with equal texts in the order they had. Sorting moves the elements, so a
    // pointer from CurrentRule may point to another rule afterwards.
    std::stable_sort(regels_.begin(), regels_.end(), [this](const Conditie<char16_t>& a, const Conditie<char16_t>& b) {
      return nsStringTool::Compare(RuleDescription(*tree_, a), RuleDescription(*tree_, b), nsStringTool::IgnoreCase) < 0;
    });
  }
  // The grid keeps one row even for an empty list. That row belongs to no rule, which is why the
  // row handlers test against regels_.size().
  GrdConditie->SetRowCount(std::max<int>(1, static_cast<int>(regels_.size())));
  GrdConditie->Repaint();
  ButOK->SetEnabled(!regels_.empty());
  // Rules can be added to a new group or to one of kind Regels; a composition group has its
  // existing entries changed or removed.
  ButToevoegen->SetEnabled(nieuw_ || copy_.GetKind() == GroepSoort::Regels);
  ButVerwijderen->SetEnabled(regels_.size() >= 2);
}

void TDlgWijzigGroepnaam::GrdConditieGetDisplText(TObject*, int col, int row, UnicodeString& value) {
  if (!tree_ || col != 0 || row < 0 || static_cast<size_t>(row) >= regels_.size()) return;
  value = u"<FONT>" + RuleDescription(*tree_, regels_[static_cast<size_t>(row)]) + u"</FONT>";
}

// The pointer leads into regels_ itself, so writing through it changes the caller's list. It must
// not be used after a push_back, an erase or FillGrid.
Conditie<char16_t>* TDlgWijzigGroepnaam::CurrentRule() {
  const int row = GrdConditie->Row();
  if (row < 0 || static_cast<size_t>(row) >= regels_.size()) return nullptr;
  return &regels_[static_cast<size_t>(row)];
}

void TDlgWijzigGroepnaam::ButToevoegenClick(TObject*) {
  if (nieuw_ || copy_.GetKind() == GroepSoort::Regels) {
    auto* dialog = CreateForm<TDlgSelectie>(this, standaard_, tree_);
    if (dialog->ShowModal() == mrOk && HasPersons()) {
      // A new group has no number yet, so its rules carry 0 until Store has added the group and
      // calls SetGroep on each of them.
      Conditie<char16_t> regel(nieuw_ ? 0 : copy_.GetNummer(), 0);
      regel.SetRegel(dialog->GetConditie());
      regels_.push_back(regel);
      dirty_ = true;
      // The next Toevoegen opens with the rule just made, which helps when entering a series of
      // similar rules.
      standaard_ = dialog->GetConditie();
    }
    delete dialog;
  }
  FillGrid();
}

// The kind of the rule decides which dialog opens; a double click on the grid arrives here too.
// The result is written through regel before FillGrid, whose sort would move the rules under the
// pointer.
void TDlgWijzigGroepnaam::ButWijzigenClick(TObject*) {
  Conditie<char16_t>* regel = CurrentRule();
  if (!regel) return;
  if (regel->GetSoort() != ConditieSoort::Regel) {
    auto* dialog = CreateForm<TDlgGroepSelectie>(this, regel->GetSamenstelling(), tree_);
    if (tree_)
      dialog->SetCaption(
          tree_->Teksten().GetPersoonTekst(tree_->Personen().GetPersoonRec(regel->GetPersoonNr()), false));
    if (dialog->ShowModal() == mrOk) {
      regel->SetSamenstelling(dialog->GetConditie());
      dirty_ = true;
    }
    delete dialog;
  } else {
    auto* dialog = CreateForm<TDlgSelectie>(this, regel->GetRegel(), tree_);
    if (dialog->ShowModal() == mrOk && HasPersons()) {
      regel->SetRegel(dialog->GetConditie());
      dirty_ = true;
    }
    delete dialog;
  }
  FillGrid();
}

void TDlgWijzigGroepnaam::ButVerwijderenClick(TObject*) {
  if (AskQuestion(Tr(u"Selectieregel verwijderen?")) == 0) return;
  const Conditie<char16_t>* regel = CurrentRule();
  // A group always keeps one rule.
  if (regels_.size() < 2 || !regel) return;
  const Conditie<char16_t> weg = *regel;
  // The search goes by content, so of two equal rules the first one is erased, whichever of their
  // rows was current.
  const auto it = std::find_if(regels_.begin(), regels_.end(),
                               [&weg](const Conditie<char16_t>& r) { return Gelijk(r, weg); });
  if (it != regels_.end()) regels_.erase(it);
  dirty_ = true;
  FillGrid();
}

// A new group whose record cannot be stored gets no rules: they would belong to the next group
// that takes its number.
bool TDlgWijzigGroepnaam::Store() {
  if (!tree_->Teksten().HasPool(orvfGroepNaam)) return false;
  // The record holds the id of the name, not its text, so the text is stored before the record is
  // written.
  copy_.SetNaamId(tree_->Teksten().StoreText(orvfGroepNaam, EdtNaam->Text()));
  if (nieuw_) {
    copy_.SetKind(GroepSoort::Regels);
    // The group goes first, because the rules take the number that copy_ has after this call.
    if (!tree_->Groepen().AddGroep(copy_)) return false;
    for (Conditie<char16_t>& regel : regels_) {
      regel.SetGroep(copy_.GetNummer());
      if (!tree_->Groepen().AddConditie(regel)) return false;
    }
    return true;
  }
  tree_->Groepen().WriteGroep(copy_);
  if (!dirty_) return true;
  // The rules of a changed group are not compared one by one: all stored ones go and the whole
  // list is added again. When an add fails, the rules before it have already been written.
  tree_->Groepen().DeleteGroepCondities(copy_.GetNummer());
  for (Conditie<char16_t>& regel : regels_) {
    regel.SetGroep(copy_.GetNummer());
    if (!tree_->Groepen().AddConditie(regel)) return false;
  }
  return true;
}

// The button's mrOk stands unless this handler replaces it. mrOk tells the caller to compute the
// members again, so a change of name alone ends in mrCancel although the name has been stored.
void TDlgWijzigGroepnaam::ButOKClick(TObject*) {
  if (!tree_) return;
  if (!Store()) {
    ShowError(Tr(u"Groepselectie niet bewaard"));
    // What was stored of a new group goes again; a changed group is rebuilt from what it holds.
    if (nieuw_ && copy_.GetNummer() != 0 && tree_->Groepen().GroepBestaat(copy_.GetNummer())) {
      tree_->Groepen().DeleteGroep(copy_.GetNummer());
      // With the copy reset, GetGroep no longer hands out the number of the group that was just
      // deleted.
      copy_ = GROEP();
      SetModalResult(mrCancel);
    }
    return;
  }
  // Only the name changed: nothing to rebuild.
  if (!nieuw_ && !dirty_) SetModalResult(mrCancel);
}

void TDlgWijzigGroepnaam::FormActivate(TObject*) {
  if (!Application) return;
  idleOwner = this;
  Application->OnIdle = [this](TObject* s, bool& done) { IdleHandler(s, done); };
}

// If another window has taken the idle slot in the meantime, it is left alone; clearing it here
// would silence that window's handler.
void TDlgWijzigGroepnaam::FormDeactivate(TObject*) {
  if (idleOwner != this) return;
  idleOwner = nullptr;
  if (Application) Application->OnIdle = nullptr;
}

void TDlgWijzigGroepnaam::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

// Runs again and again while the program is idle, so it compares the mouse position with hintAt_
// and builds the hint only after a move. The position {-1, -1} stands for "nothing shown yet".
void TDlgWijzigGroepnaam::IdleHandler(TObject*, bool&) {
  const bool ctrl = KeyState::Modifiers().Contains(ssCtrl);
  if (ctrl) {
    // When Ctrl has just been pressed the old position is forgotten, so the hint also appears for
    // a mouse that has not moved.
    if (ctrl != hintCtrl_) hintAt_ = {-1, -1};
    hintCtrl_ = true;
    const TPoint at = Screen->CursorPos();
    if (at.x == hintAt_.x && at.y == hintAt_.y) return;
    hintAt_ = at;
    if (Screen->ControlAtPos(at) == GrdConditie && tree_) {
      const TPoint local = GrdConditie->ScreenToClient(at);
      int col = -1;
      int row = -1;
      GrdConditie->MouseToCell(local.x, local.y, col, row);
      if (row >= 0 && static_cast<size_t>(row) < regels_.size()) {
        if (FrmHint)
          FrmHint->ShowHintLines(at.x + 10, at.y + 10, Application ? Application->OnIdle : TIdleEvent(),
                                 GetGroepSamenstellingText(regels_[static_cast<size_t>(row)]));
        return;
      }
    }
  }
  // Reached when Ctrl is up or the mouse is not over a rule. Clearing the state makes the next
  // idle call with Ctrl look again from the start.
  if (FrmHint && FrmHint->Visible()) FrmHint->Hide();
  hintCtrl_ = false;
  hintAt_ = {-1, -1};
}
