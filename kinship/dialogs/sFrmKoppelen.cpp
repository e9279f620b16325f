/*
 * Runs the modal dialog in which a relative is typed in as a new person or picked from the tree's
 * person list. Execute fills the controls through InitDialog, shows the form and returns the
 * answer in the caller's request. The controls drive SearchList, which turns their contents into a
 * search record for the list below them. newPerson_ decides what OK does: typed input is checked
 * and added to the tree, while a picked person is returned as request_ holds it. The flag
 * initialising keeps change handlers quiet while code fills the controls.
 */
#include "kinship/dialogs/sFrmKoppelen.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "lists/sCmpPersonenlijst.h"
#include "personeditor/AutoComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

// Set by the first dialog constructed and cleared by that dialog's destructor; a second dialog
// leaves it alone.
TDlgRelatie* DlgRelatie = nullptr;

namespace {

// Program-wide, as the dialog is: the change handlers stay still while the dialog is filled, and
// "Wis invoer" presets what the last remembered request gave.
bool initialising = false;
// Written by InitDialog when `remember` is set and read by ButWisInvoerClick, so the three values
// outlive a single showing.
uint8_t rememberedSex = kGeslachtNietGekozen;
uint32_t rememberedSurname = 0;
uint32_t rememberedParticle = 0;

constexpr int kHelpContext = 13000000;
constexpr int kLabelLeft = 8;
constexpr int kFieldLeft = 100;
constexpr int kRowHeight = 26;

UnicodeString PoolText(const Stamboom* tree, orvf pool, uint32_t id) {
  return tree ? tree->Teksten().Text(pool, id) : UnicodeString();
}

UnicodeString DateText(uint32_t date) { return date == 0 ? UnicodeString() : PackedDate::Format(PackedDate(date), 0); }

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const char16_t* caption, int top) {
  auto* label = Make<TLabel>(owner, parent, name, kLabelLeft, top + 3, kFieldLeft - kLabelLeft - 4, 13);
  label->SetCaption(caption);
  return label;
}

}  // namespace

TDlgRelatie::TDlgRelatie(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgRelatie");
  SetCaption("Persoon toevoegen");
  SetBorderStyle(bsSizeable);
  SetClientWidth(600);
  SetClientHeight(560);
  HelpContext = kHelpContext;
  // The form has to see keys before the focused field does, or FormKeyDown would miss them.
  KeyPreview = true;
  BuildControls();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  if (!DlgRelatie) DlgRelatie = this;
}

TDlgRelatie::~TDlgRelatie() {
  if (DlgRelatie == this) DlgRelatie = nullptr;
}

// `tag` picks the value list for completion in InvoerKeyUp; the date fields pass 0. A field made
// here searches on key release and, after typing, when it is left.
TEdit* TDlgRelatie::MakeInvoer(const char* name, int tag, int left, int top, int width, const char16_t* hint) {
  auto* edit = Make<TEdit>(this, PnlInvoer, name, left, top, width, 21);
  edit->Tag = tag;
  if (hint) edit->SetHint(hint);
  edit->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { InvoerKeyUp(s, k, sh); };
  edit->OnExit = [this](TObject* s) { InvoerExit(s); };
  return edit;
}

void TDlgRelatie::BuildControls() {
  PnlInvoer = Make<TPanel>(this, this, "PnlInvoer", 0, 0, 600, 250);
  PnlInvoer->SetAlign(alTop);
  PnlInvoer->SetBevelOuter(bvNone);
  PnlKnoppen = Make<TPanel>(this, this, "PnlKnoppen", 0, 520, 600, 40);
  PnlKnoppen->SetAlign(alBottom);
  PnlKnoppen->SetBevelOuter(bvNone);
  PnlLijst = Make<TPanel>(this, this, "PnlLijst", 0, 250, 600, 270);
  PnlLijst->SetAlign(alClient);
  PnlLijst->SetBevelOuter(bvNone);

  int top = 8;
  LblSoort = MakeLabel(this, PnlInvoer, "LblSoort", u"Type", top);
  CmbSoort = Make<TComboBox>(this, PnlInvoer, "CmbSoort", kFieldLeft, top, 250, 21);
  CmbSoort->SetStyle(csDropDownList);
  CmbSoort->OnChange = [this](TObject* s) { CmbSoortChange(s); };
  top += kRowHeight;
  RadGeslachtMan = Make<TRadioButton>(this, PnlInvoer, "RadGeslachtMan", kFieldLeft, top, 60, 17);
  RadGeslachtMan->SetCaption("Man");
  RadGeslachtVrouw = Make<TRadioButton>(this, PnlInvoer, "RadGeslachtVrouw", kFieldLeft + 70, top, 60, 17);
  RadGeslachtVrouw->SetCaption("Vrouw");
  RadGeslachtMV = Make<TRadioButton>(this, PnlInvoer, "RadGeslachtMV", kFieldLeft + 140, top, 60, 17);
  RadGeslachtMV->SetCaption("M/V");
  for (TRadioButton* button : {RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV})
    button->OnClick = [this](TObject* s) { GeslachtClick(s); };
  top += kRowHeight;
  MakeLabel(this, PnlInvoer, "LblCode", u"Code", top);
  EdtCode = MakeInvoer("EdtCode", 10, kFieldLeft, top, 120, u"Eigen code van de persoon");
  top += kRowHeight;
  MakeLabel(this, PnlInvoer, "LblNaam", u"Naam", top);
  EdtNaam = MakeInvoer("EdtNaam", 1, kFieldLeft, top, 200, u"Achternaam");
  EdtTussenvoegsel = MakeInvoer("EdtTussenvoegsel", 2, kFieldLeft + 210, top, 80, u"Tussenvoegsel(s)");
  top += kRowHeight;
  MakeLabel(this, PnlInvoer, "LblVoornaam", u"Voornamen", top);
  EdtVoornaam = MakeInvoer("EdtVoornaam", 3, kFieldLeft, top, 200, u"Voornamen");
  EdtRoepnaam = MakeInvoer("EdtRoepnaam", 3, kFieldLeft + 210, top, 120, u"Roepnaam");
  top += kRowHeight;
  struct EventRow {
    const char* label;
    const char16_t* caption;
    const char* date;
    const char* place;
    TEdit** dateField;
    TEdit** placeField;
  };
  // The table holds the addresses of the members, so that one loop can create the fields and store
  // them.
  const EventRow rows[] = {
      {"LblGeb", u"Geb", "EdtGeborenDatum", "EdtGeborenPlaats", &EdtGeborenDatum, &EdtGeborenPlaats},
      {"LblGed", u"Ged", "EdtDoopDatum", "EdtDoopPlaats", &EdtDoopDatum, &EdtDoopPlaats},
      {"LblOvl", u"Ovl", "EdtOverlijdenDatum", "EdtOverlijdenPlaats", &EdtOverlijdenDatum, &EdtOverlijdenPlaats},
      {"LblBgr", u"Bgr", "EdtBegravenDatum", "EdtBegravenPlaats", &EdtBegravenDatum, &EdtBegravenPlaats}};
  for (const EventRow& row : rows) {
    MakeLabel(this, PnlInvoer, row.label, row.caption, top);
    *row.dateField = MakeInvoer(row.date, 0, kFieldLeft, top, 100, nullptr);
    *row.placeField = MakeInvoer(row.place, 4, kFieldLeft + 110, top, 220, nullptr);
    top += kRowHeight;
  }
  // Both boxes compute their top from a row index: 5 gives 138, the birth row, and 7 gives 190,
  // the death row. A row inserted above them must be counted here too.
  ChkLevenloos = Make<TCheckBox>(this, PnlInvoer, "ChkLevenloos", kFieldLeft + 350, 8 + 5 * kRowHeight, 100, 17);
  ChkLevenloos->SetCaption("Levenloos");
  ChkOvl = Make<TCheckBox>(this, PnlInvoer, "ChkOvl", kFieldLeft + 350, 8 + 7 * kRowHeight, 100, 17);
  ChkOvl->SetCaption("Ovl");

  ButWisInvoer = Make<TButton>(this, PnlKnoppen, "ButWisInvoer", 8, 8, 90, 25);
  ButWisInvoer->SetCaption("Wis invoer");
  ButWisInvoer->OnClick = [this](TObject* s) { ButWisInvoerClick(s); };
  ButKiesUItLijst = Make<TButton>(this, PnlKnoppen, "ButKiesUItLijst", 104, 8, 100, 25);
  ButKiesUItLijst->SetCaption("Kies uit lijst");
  ButKiesUItLijst->OnClick = [this](TObject* s) { ButKiesUItLijstClick(s); };
  ButVolgende = Make<TButton>(this, PnlKnoppen, "ButVolgende", 280, 8, 140, 25);
  ButVolgende->SetCaption("Volgende koppelen");
  // The result closes the dialog, unless OKBtnClick takes it back with mrNone.
  ButVolgende->ModalResult = kModalVolgende;
  ButVolgende->OnClick = [this](TObject* s) { OKBtnClick(s); };
  ButOK = Make<TButton>(this, PnlKnoppen, "ButOK", 426, 8, 80, 25);
  ButOK->SetCaption("OK");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* s) { OKBtnClick(s); };
  CancelBtn = Make<TButton>(this, PnlKnoppen, "CancelBtn", 512, 8, 80, 25);
  CancelBtn->SetCaption("Annuleer");
  CancelBtn->Cancel = true;
  CancelBtn->ModalResult = mrCancel;
  PnlKnoppen->OnResize = [this](TObject*) { PlaceButtons(); };

  // The list in chooser mode: Enter or a double click picks the row.
  PersonList = new TcmpPersonenlijst(this, nullptr, true);
  PersonList->SetParent(PnlLijst);
  PersonList->SetAlign(alClient);
  PersonList->PnlTop->Hide();
  PersonList->StatusBar->Hide();
  PersonList->OnPick = [this] { ButKiesUItLijstClick(this); };
  // The click is kept as a person number, not as a row, because a search can give the row to
  // someone else. OKBtnClick compares it with the current person.
  PersonList->Grid->OnMouseUp = [this](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) rowClicked_ = PersonList->GetCurrentPersonNumber();
  };
}

// EnableInvoer and FormShow work through this list, so a new text field must be added here to be
// locked and coloured with the rest.
std::vector<TEdit*> TDlgRelatie::InvoerVelden() const {
  return {EdtCode,         EdtNaam,          EdtTussenvoegsel, EdtVoornaam,        EdtRoepnaam,
          EdtGeborenDatum, EdtGeborenPlaats, EdtDoopDatum,     EdtDoopPlaats,      EdtOverlijdenDatum,
          EdtOverlijdenPlaats, EdtBegravenDatum, EdtBegravenPlaats};
}

// The dialog and its list must look at the same tree, since numbers taken from the list are looked
// up in tree_.
void TDlgRelatie::SetStamboom(Stamboom* tree) {
  tree_ = tree;
  PersonList->SetStamboom(tree);
}

// M/V is a choice of its own and gives Onbekend. With no button down the answer is
// kGeslachtNietGekozen, which makes FormShow put the focus on the buttons.
uint8_t TDlgRelatie::GetGekozenGeslacht() const {
  if (RadGeslachtMan->Checked()) return Geslacht::Man;
  if (RadGeslachtVrouw->Checked()) return Geslacht::Vrouw;
  if (RadGeslachtMV->Checked()) return Geslacht::Onbekend;
  return kGeslachtNietGekozen;
}

// The old flag is put back rather than cleared, because InitDialog calls this in the middle of its
// own filling. A value other than the three sexes leaves all buttons off.
void TDlgRelatie::SetGeslacht(uint8_t sex) {
  const bool was = initialising;
  initialising = true;
  RadGeslachtMan->SetChecked(false);
  RadGeslachtVrouw->SetChecked(false);
  RadGeslachtMV->SetChecked(false);
  if (sex == Geslacht::Man) RadGeslachtMan->SetChecked(true);
  if (sex == Geslacht::Vrouw) RadGeslachtVrouw->SetChecked(true);
  if (sex == Geslacht::Onbekend) RadGeslachtMV->SetChecked(true);
  initialising = was;
}

RelatieInvoer TDlgRelatie::GetInvoer() const {
  RelatieInvoer in;
  in.Geslacht = GetGekozenGeslacht();
  in.Code = EdtCode->Text();
  in.Achternaam = EdtNaam->Text();
  in.Tussenvoegsel = EdtTussenvoegsel->Text();
  in.Voornamen = EdtVoornaam->Text();
  in.Roepnaam = EdtRoepnaam->Text();
  in.GeborenDatum = EdtGeborenDatum->Text();
  in.GeborenPlaats = EdtGeborenPlaats->Text();
  in.DoopDatum = EdtDoopDatum->Text();
  in.DoopPlaats = EdtDoopPlaats->Text();
  in.OverlijdenDatum = EdtOverlijdenDatum->Text();
  in.OverlijdenPlaats = EdtOverlijdenPlaats->Text();
  in.BegravenDatum = EdtBegravenDatum->Text();
  in.BegravenPlaats = EdtBegravenPlaats->Text();
  in.Overleden = ChkOvl->Checked();
  in.Levenloos = ChkLevenloos->Checked();
  return in;
}

void TDlgRelatie::InitDialog(const NieuwPersoon& request, bool remember) {
  initialising = true;
  CmbSoort->Items().Clear();
  const RelationModeInfo info = GetRelationModeInfo(request.Modus);
  if (info.TitelToevoegen) SetCaption(Tr(request.Toevoegen ? info.TitelToevoegen : info.TitelKoppelen));
  for (const char16_t* item : info.Soorten) CmbSoort->Items().Add(Tr(item));
  // Soort is a position in the list here, and ReadInvoer turns the position into a code on the way
  // out. A value outside the list selects nothing.
  const int position = request.Soort;
  CmbSoort->SetItemIndex(position >= 0 && position < CmbSoort->Items().Count() ? position : -1);
  CmbSoort->SetEnabled(!info.Soorten.empty());
  if (info.ToonLevenloos != RelationModeInfo::Levenloos::Ongewijzigd)
    ChkLevenloos->SetVisible(info.ToonLevenloos == RelationModeInfo::Levenloos::Getoond);
  CmbSoort->SetColor(CmbSoort->Enabled() ? clWindow : clBtnFace);
  // FillFields reads request_, and FormShow later takes Toevoegen from it, so it must be set
  // before either runs.
  request_ = request;
  SetGeslacht(request.Persoon.Sex);
  ResetFilter();
  SearchList();
  FillFields();
  // The list is searched again now that the fields hold the request's texts, which SearchList
  // reads from the controls. Without `remember` the presets of "Wis invoer" stay as they were.
  if (remember) {
    ResetFilter();
    SearchList();
    rememberedSex = request.Persoon.Sex;
    rememberedSurname = request.Persoon.Surname;
    rememberedParticle = request.Persoon.NamePrefix;
  }
  initialising = false;
}

void TDlgRelatie::FillFields() {
  const PERSOON& p = request_.Persoon;
  EdtCode->SetText(PoolText(tree_, orvfCode, p.Code));
  EdtNaam->SetText(PoolText(tree_, orvfAchternaam, p.Surname));
  EdtTussenvoegsel->SetText(PoolText(tree_, orvfTussenvoegsel, p.NamePrefix));
  EdtVoornaam->SetText(PoolText(tree_, orvfVoornaam, p.FirstNames));
  EdtRoepnaam->SetText(PoolText(tree_, orvfVoornaam, p.CallName));
  EdtGeborenPlaats->SetText(PoolText(tree_, orvfPlaats, p.BirthPlace));
  EdtDoopPlaats->SetText(PoolText(tree_, orvfPlaats, p.BaptismPlace));
  EdtOverlijdenPlaats->SetText(PoolText(tree_, orvfPlaats, p.DeathPlace));
  EdtBegravenPlaats->SetText(PoolText(tree_, orvfPlaats, p.BurialPlace));
  EdtGeborenDatum->SetText(DateText(p.BirthDate));
  EdtDoopDatum->SetText(DateText(p.BaptismDate));
  EdtOverlijdenDatum->SetText(DateText(p.DeathDate));
  EdtBegravenDatum->SetText(DateText(p.BurialDate));
  ChkOvl->SetChecked(request_.Overleden != 0);
  ChkLevenloos->SetChecked(request_.Levenloos != 0);
}

// The fields are locked while they show a picked person, because ReadInvoer does not read them
// then.
void TDlgRelatie::EnableInvoer(bool on) {
  for (TEdit* field : InvoerVelden()) field->SetEnabled(on);
  for (TWinControl* c : std::initializer_list<TWinControl*>{RadGeslachtMan, RadGeslachtVrouw, RadGeslachtMV, ChkOvl,
                                                            ChkLevenloos})
    c->SetEnabled(on);
}

void TDlgRelatie::ResetFilter() {
  // The filter belongs to the tree's own list, not to this dialog. FormHide therefore clears it
  // too, or it would remain after closing.
  if (tree_) tree_->Personen().List().ResetFilter();
}

void TDlgRelatie::SearchList() {
  if (!tree_) return;
  // The earlier cursor is put back instead of a default one, so a wait cursor set by the caller
  // survives.
  const TCursor saved = Screen->Cursor();
  Screen->SetCursor(crHourGlass);
  const PERSOON_REC search = FindPerson(*tree_, GetInvoer());
  PersonList->Refresh(&search);
  Screen->SetCursor(saved);
}

// The constructor's positions give 104 - 8 - 90 = 6.
int TDlgRelatie::ButtonGap() const { return ButKiesUItLijst->Left() - ButWisInvoer->Left() - ButWisInvoer->Width(); }

// The left pair ends at 104 + 100 = 204; four gaps of 6 and widths of 140 + 80 + 80 bring the
// total to 528.
int TDlgRelatie::ButtonRowWidth() const {
  return ButKiesUItLijst->Left() + ButKiesUItLijst->Width() + 4 * ButtonGap() + ButVolgende->Width() + ButOK->Width() +
         CancelBtn->Width();
}

// Works leftwards from the right edge. At a client width of 600 the limit is 592, which puts
// CancelBtn at 512, ButOK at 426 and ButVolgende at 280.
void TDlgRelatie::PlaceButtons() {
  const int gap = ButtonGap();
  int right = PnlKnoppen->ClientWidth() - ButWisInvoer->Left();
  for (TButton* button : {CancelBtn, ButOK, ButVolgende}) {
    right -= button->Width();
    button->SetLeft(right);
    right -= gap;
  }
}

void TDlgRelatie::FormShow(TObject*) {
  const nsProgrammaSettings::WindowGeometry& g = nsProgrammaSettings::Connect;
  // With a width or height of 0 no stored placement is applied and the present one stays.
  if (g.ScreenWidth > 0 && g.ScreenHeight > 0) {
    SetLeft(g.ScreenLeft);
    SetTop(g.ScreenTop);
    SetClientWidth(g.ScreenWidth);
    SetClientHeight(g.ScreenHeight);
    KeepFormOnWorkArea(*this);
  }
  // A stored width can be too small for the buttons, so the form is widened before they are laid
  // out.
  if (ClientWidth() < ButtonRowWidth()) SetClientWidth(ButtonRowWidth());
  PlaceButtons();
  initialising = true;
  TranslateComponent(this);
  const bool linking = request_.Toevoegen == 0;
  ButKiesUItLijst->SetVisible(linking);
  CmbSoort->SetEnabled(linking && CmbSoort->Items().Count() > 0);
  CmbSoort->SetColor(CmbSoort->Enabled() ? clWindow : clBtnFace);
  ButVolgende->SetCaption(Tr(linking ? u"Volgende koppelen" : u"Volgende toevoegen"));
  initialising = false;
  // A showing starts as typed input, also when an earlier one ended on a picked person.
  newPerson_ = true;
  typed_ = false;
  EnableInvoer(true);
  for (TEdit* field : InvoerVelden())
    field->SetColor(static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorPrimary));
  ResetFilter();
  PersonList->SetStamboom(tree_);
  SearchList();
  // The focus goes to what is still to be given: the sex first, then the surname, or the first
  // names when a surname is preset.
  if (GetGekozenGeslacht() == kGeslachtNietGekozen)
    FocusControl(RadGeslachtMan);
  else
    FocusControl(request_.Persoon.Surname != 0 ? EdtVoornaam : EdtNaam);
  // The application has one idle handler, and the dialog takes it over here. FormHide and
  // FormDeactivate clear it again.
  Application->OnIdle = [this](TObject* s, bool& done) { AppIdle(s, done); };
}

// Keeps the match queue moving while the dialog is open, and passes idle time to the list when the
// mouse is over its grid.
void TDlgRelatie::AppIdle(TObject* sender, bool& done) {
  if (tree_) tree_->Matches().ProcessMatchWachtrij();
  TPoint point;
  if (GetCursorPosInWindow(PersonList->Grid, point)) PersonList->IdleHandler(sender, done);
}

// The position is that of the window but the size that of the client area, matching what FormShow
// sets back.
void TDlgRelatie::StoreGeometry() {
  nsProgrammaSettings::WindowGeometry& g = nsProgrammaSettings::Connect;
  g.ScreenLeft = Left();
  g.ScreenTop = Top();
  g.ScreenWidth = ClientWidth();
  g.ScreenHeight = ClientHeight();
}

void TDlgRelatie::FormHide(TObject*) {
  // Deactivation does not always come before the hide (offscreen, or a modal dialog closed by
  // code), and the idle handler must not outlive the dialog.
  Application->OnIdle = nullptr;
  StoreGeometry();
  ResetFilter();
}

void TDlgRelatie::FormDeactivate(TObject*) {
  Application->OnIdle = nullptr;
  StoreGeometry();
}

void TDlgRelatie::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }

// Cycles Man, Vrouw, M/V and back to Man; with nothing chosen it starts at Man.
void TDlgRelatie::StepGeslacht() {
  if (RadGeslachtMan->Checked())
    RadGeslachtVrouw->SetChecked(true);
  else if (RadGeslachtVrouw->Checked())
    RadGeslachtMV->SetChecked(true);
  else
    RadGeslachtMan->SetChecked(true);
}

void TDlgRelatie::FormKeyDown(TObject*, uint16_t& key, TShiftState shift) {
  if (key == VK_F1) {
    FreeWindowKeys::HandleKey(*this, key);
    key = 0;
    return;
  }
  if (!shift.Contains(ssCtrl)) return;
  // With Ctrl and Shift down any further key steps. The two modifiers themselves are excluded, or
  // pressing them together would already step.
  if (key == 71 || key == 103 || (shift.Contains(ssShift) && key != VK_SHIFT && key != VK_CONTROL)) {
    StepGeslacht();
    key = 0;
  }
}

void TDlgRelatie::GeslachtClick(TObject*) {
  if (!initialising) SearchList();
}

void TDlgRelatie::CmbSoortChange(TObject*) {
  if (initialising) return;
  request_.Soort = CmbSoort->ItemIndex();
  // In modes other than Ouder and Kind, a different choice is stored without a new search.
  if (request_.Modus != RelatieModus::Ouder && request_.Modus != RelatieModus::Kind) return;
  ResetFilter();
  SearchList();
}

void TDlgRelatie::InvoerKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  auto* control = dynamic_cast<TWinControl*>(sender);
  if (!control) return;
  // Completion comes first, so that the search below sees the completed text.
  if (tree_ && !nsProgrammaSettings::Main.NotAutoComplete && AutoComplete::KeyCompletes(key, shift))
    if (const auto pool = AutoComplete::ValueList(control->Tag)) AutoComplete::CompleteControl(*tree_, *pool, *control);
  // Tab is released in the field it moved to, so it does not count as typing. Real typing
  // withdraws an earlier click on a row.
  typed_ = key != VK_TAB;
  if (typed_) rowClicked_ = 0;
  SearchList();
}

void TDlgRelatie::InvoerExit(TObject*) {
  // Merely passing through a field leaves the list as it is.
  if (!typed_) return;
  typed_ = false;
  // The field was left for the list, to pick a row: a new search would move the list from under the
  // click.
  for (TControl* c = ActiveControl(); c; c = c->Parent())
    if (c == PersonList) return;
  ResetFilter();
  SearchList();
}

void TDlgRelatie::ButKiesUItLijstClick(TObject*) {
  if (request_.Toevoegen || !tree_) return;
  const uint32_t number = PersonList->GetCurrentPersonNumber();
  const PERSOON_REC* picked = number ? tree_->Personen().FindPersoonInLijst(number) : nullptr;
  if (!picked) return;
  // The distance from the first visible row, taken before InitDialog searches, because that can
  // move the list.
  const int offset = PersonList->Grid->Row() - PersonList->Grid->TopRow();
  NieuwPersoon chosen = request_;
  chosen.Soort = CmbSoort->ItemIndex();
  chosen.Persoon = *picked;
  chosen.Overleden = picked->GetFlag(PersoonFlag::Deceased) ? 1 : 0;
  chosen.Levenloos = picked->GetFlag(PersoonFlag::Stillborn) ? 1 : 0;
  InitDialog(chosen, false);
  // The search for the fields now filled may land on another row: the highlight stays on the choice.
  ShowInList(number, offset);
  // From here on ReadInvoer answers request_ as it stands, without looking at the fields.
  newPerson_ = false;
  EnableInvoer(false);
}

void TDlgRelatie::ButWisInvoerClick(TObject*) {
  // The list stays where the person was looking: a click that follows lands on the row it aims at.
  const uint32_t shown = PersonList->GetCurrentPersonNumber();
  const int offset = PersonList->Grid->Row() - PersonList->Grid->TopRow();
  // A fresh request drops typed and picked data alike; the mode, the kind and the choice between
  // adding and linking are carried over.
  NieuwPersoon cleared;
  cleared.Modus = request_.Modus;
  cleared.Soort = request_.Soort;
  cleared.Toevoegen = request_.Toevoegen;
  cleared.Persoon.Sex = rememberedSex;
  cleared.Persoon.Surname = rememberedSurname;
  cleared.Persoon.NamePrefix = rememberedParticle;
  InitDialog(cleared, false);
  // Needed after a picked person, for whom the fields were disabled.
  EnableInvoer(true);
  ResetFilter();
  SearchList();
  ShowInList(shown, offset);
  newPerson_ = true;
}

void TDlgRelatie::ShowInList(uint32_t person, int offset) {
  const PERSOON_REC* record = tree_ && person ? tree_->Personen().FindPersoonInLijst(person) : nullptr;
  if (!record || tree_->Personen().List().CountView() == 0) return;
  TAdvStringGrid* grid = PersonList->Grid;
  // Positions start at 0 below one heading row, so position 11 is grid row 12. With an offset of 4
  // the top row becomes 8; near the start of the list the fixed rows are the lower limit.
  const int row = tree_->Personen().List().GetPositie(record) + 1;
  grid->SetRow(row);
  // Comes after SetRow, which may itself scroll the grid to bring the row into view.
  grid->SetTopRow(std::max(grid->FixedRows(), row - offset));
  grid->ClearRowSelect();
  grid->SelectRows(row, 1);
}

bool TDlgRelatie::ReadInvoer(NieuwPersoon& out) {
  // The code is derived from the list position, not from the kind stored earlier, so a second
  // reading gives the same result.
  request_.Soort = GetSoortCode(request_.Modus, CmbSoort->ItemIndex());
  if (newPerson_) {
    const RelatieInvoer invoer = GetInvoer();
    // On incomplete input `out` stays untouched and the false result stops the caller.
    if (!IsInvoerComplete(invoer)) {
      ShowError(kInvoerOnvolledig);
      return false;
    }
    if (!tree_) return false;
    FillPerson(*tree_, invoer, request_.Persoon);
    request_.Overleden = invoer.Overleden ? 1 : 0;
    request_.Levenloos = invoer.Levenloos ? 1 : 0;
  }
  out = request_;
  return true;
}

void TDlgRelatie::OKBtnClick(TObject*) {
  // A row clicked after the typing is the person meant, as "Kies uit lijst" would take it.
  if (newPerson_ && !request_.Toevoegen && rowClicked_ != 0 && rowClicked_ == PersonList->GetCurrentPersonNumber())
    ButKiesUItLijstClick(nullptr);
  // Checked for typed input alone, since a picked person's dates are not read from the fields.
  // mrNone keeps the dialog open for correction.
  if (newPerson_ && !DateFieldsMayBeStored({EdtGeborenDatum, EdtDoopDatum, EdtOverlijdenDatum, EdtBegravenDatum})) {
    SetModalResult(mrNone);
    return;
  }
  NieuwPersoon answer;
  if (!ReadInvoer(answer)) {
    SetModalResult(mrNone);
    return;
  }
  // A picked person is in the tree already, so nothing is added.
  if (!newPerson_) return;
  if (!tree_ || !AddNewPerson(*tree_, answer)) {
    SetModalResult(mrNone);
    return;
  }
  // The person is in the tree now: a second reading answers this person, numbered as it is.
  request_ = answer;
  // With this flag off, the ReadInvoer call in Execute returns the added person instead of filling
  // one from the fields again.
  newPerson_ = false;
}

// InitDialog must come before ShowModal, because FormShow reads the request and the controls
// filled there. A result other than mrOk or kModalVolgende leaves the caller's `request` as it
// was.
int TDlgRelatie::Execute(Stamboom* tree, NieuwPersoon& request, bool remember) {
  SetStamboom(tree);
  Application->OnIdle = nullptr;
  rowClicked_ = 0;
  InitDialog(request, remember);
  const int result = ShowModal();
  if (result != mrOk && result != kModalVolgende) return result;
  // OKBtnClick read into a local answer; this second reading is the one that reaches the caller.
  return ReadInvoer(request) ? result : static_cast<int>(mrCancel);
}
