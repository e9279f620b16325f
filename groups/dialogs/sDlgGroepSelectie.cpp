/*
 * Lets the user compose a group from one walk and a set of link boxes, and translates between
 * those controls, a GroepSamenstelling and the remembered settings. Two tables drive this: each
 * row ties an option to its control and its setting, and the same loops build, load and read them.
 * Build must run first, because the other methods use the control arrays without null checks.
 * Showing the form translates it, widens it to fit and may replace the loaded state with the
 * remembered one; hiding it writes the state back. In the form with a name, OK also creates the
 * group record.
 */
#include "groups/dialogs/sDlgGroepSelectie.h"

#include <algorithm>
#include <array>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowTranslation.h"

namespace {

using S = GroepSamenstelling;
using Settings = nsProgrammaSettings::GroupSelectionSettings;

// The largest degree the relatives walk is asked for; a bigger one would search the whole tree.
constexpr uint32_t kMaxGraad = 99;

// Remembered is a pointer to member, so one loop can copy every walk to or from the settings. A
// new row therefore needs its own option and its own bool in GroupSelectionSettings.
struct WalkRow {
  S::Optie Optie;
  const char* Name;
  const char16_t* Caption;
  bool Settings::*Remembered;
  int Top;
};

struct LinkRow {
  S::Optie Optie;
  const char* Name;
  const char16_t* Caption;
  bool Settings::*Remembered;
  int Top;
  S::Optie DependsOn;  // the box it hangs under; itself when none
};

// In the order of the sections of the walk panel.
constexpr WalkRow kWalks[] = {
    {S::Person, "RadPersoon", u"Persoon", &Settings::Person, 40},
    {S::Ancestor, "RadVoorgeslacht", u"Kwartierstaat", &Settings::Ancestor, 96},
    {S::Lineage, "RadStamreeks", u"Stamreeks", &Settings::Lineage, 116},
    {S::Matrilineal, "RadMatrilineaireReeks", u"Matrilineaire reeks", &Settings::Matrilineal, 136},
    {S::AncestorAndDescendant, "RadVoorEnNageslacht", u"Kwartierstaat en Parenteel", &Settings::AncestorAndDescendant,
     192},
    {S::Descendant, "RadNageslacht", u"Parenteel", &Settings::Descendant, 248},
    {S::Genealogy, "RadGenealogie", u"Genealogie", &Settings::Genealogy, 268},
    {S::DescendantFemale, "RadNageslachtVrouwelijkeLijn", u"Nageslacht vrouwelijke lijn", &Settings::DescendantFemale,
     288},
    {S::Relationship, "RadVerwanten", u"Verwanten", &Settings::Relationship, 344},
};

// Each DependsOn names a box that depends on nothing else, so the hierarchy is one level deep and
// UpdateDependents needs a single pass in any order.
constexpr LinkRow kLinks[] = {
    {S::Parent, "ChkOuders", u"Ouders", &Settings::Parent, 32, S::Parent},
    {S::Sibling, "ChkBroersEnZusters", u"Broers en zusters", &Settings::Sibling, 72, S::Sibling},
    {S::SiblingPartner, "ChkPartnersBroersEnZusters", u"Partners van broers en zusters", &Settings::SiblingPartner, 92,
     S::Sibling},
    {S::SiblingParentPartner, "ChkOudersPartnersBroersEnZusters", u"Ouders van partners",
     &Settings::SiblingParentPartner, 112, S::Sibling},
    {S::Partner, "ChkPartners", u"Partners", &Settings::Partner, 152, S::Partner},
    {S::PartnerParent, "ChkOudersPartners", u"Ouders van partners", &Settings::PartnerParent, 172, S::Partner},
    {S::Child, "ChkKinderen", u"Kinderen", &Settings::Child, 212, S::Child},
    {S::ChildPartner, "ChkPartnersKinderen", u"Partners van kinderen", &Settings::ChildPartner, 232, S::Child},
    {S::ChildPartnerParent, "ChkOudersPartnersKinderen", u"Ouders van partners", &Settings::ChildPartnerParent, 252,
     S::Child},
    {S::Witness, "ChkGetuigen", u"Getuigen", &Settings::Witness, 292, S::Witness},
    {S::Connections, "ChkKoppelingenInclusief", u"Inclusief koppelingen van gekoppelde personen",
     &Settings::Connections, 332, S::Connections},
};

struct Section {
  const char16_t* Caption;
  int Top;
};
constexpr Section kWalkSections[] = {{u"Individu", 20},           {u"Voorgeslacht", 76}, {u"Voor- en nageslacht", 172},
                                     {u"Nageslacht", 228},        {u"Overig", 324}};

// ApplyLayoutFlags repeats these sizes as literals: 300 is kWidth - kWalkWidth and 430 is kHeight
// - kTopHeight. Change them together.
constexpr int kWidth = 480;
constexpr int kHeight = 470;
constexpr int kWalkWidth = 180;
constexpr int kTopHeight = 40;

}  // namespace

// The empty composition is only a starting state: with showName or useRemembered set, FormShow
// overwrites it, and also anything the caller passes to SetConditie before showing the dialog.
TDlgGroepSelectie::TDlgGroepSelectie(TComponent* owner, const UnicodeString& naam, bool useRemembered, bool showName,
                                     bool showWalks, Stamboom* tree)
    : OrvelinForm(owner), tree_(tree), showName_(showName), useRemembered_(useRemembered), showWalks_(showWalks) {
  Build();
  EdtGroepnaam->SetText(naam);
  HelpContext = showName ? 11417100 : 11417200;
  ApplyLayoutFlags();
  SetConditie(GroepSamenstelling());
}

TDlgGroepSelectie::TDlgGroepSelectie(TComponent* owner, const GroepSamenstelling& samenstelling, Stamboom* tree)
    : OrvelinForm(owner), tree_(tree) {
  Build();
  HelpContext = 11417200;
  ApplyLayoutFlags();
  SetConditie(samenstelling);
}

void TDlgGroepSelectie::Build() {
  SetName("DlgGroepSelectie");
  SetCaption(u"Groep");
  SetBorderStyle(bsDialog);
  // The form must see keys before the focused control does, or FormKeyDown would miss those typed
  // in an edit box.
  KeyPreview = true;
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);

  PnlTop = MakeControl<TPanel>(this, this, "PnlTop", 0, 0, kWidth, kTopHeight);
  PnlTop->SetBevelOuter(bvNone);
  MakeControl<TLabel>(this, PnlTop, "LblGroepnaam", 12, 12, 80, 13)->SetCaption(u"Groepnaam");
  EdtGroepnaam = MakeControl<TEdit>(this, PnlTop, "EdtGroepnaam", 100, 8, kWidth - 112, 21);

  const int bottom = kHeight - 40 - kTopHeight;
  PnlBottomLeft = MakeControl<TPanel>(this, this, "PnlBottomLeft", 0, kTopHeight, kWalkWidth, bottom);
  PnlBottomLeft->SetCaption(UnicodeString());
  auto* walkBox = MakeControl<TGroupBox>(this, PnlBottomLeft, "GrpSamenstelling", 8, 0, kWalkWidth - 12, bottom - 4);
  walkBox->SetCaption(u"Samenstelling");
  for (const Section& section : kWalkSections) {
    auto* label = MakeControl<TLabel>(this, walkBox, "", 8, section.Top, 150, 13);
    label->SetCaption(section.Caption);
  }
  for (const WalkRow& row : kWalks) {
    auto* button = MakeControl<TRadioButton>(this, walkBox, row.Name, 16, row.Top, kWalkWidth - 36, 17);
    button->SetCaption(row.Caption);
    button->OnClick = [this](TObject* s) { WalkClick(s); };
    // The array is indexed by option, not by row. Entries for options outside kWalks stay null, so
    // Walk returns null for a link option, and Link does the same for a walk.
    walks_[row.Optie] = button;
  }
  LblGraad = MakeControl<TLabel>(this, walkBox, "LblGraad", 32, 368, 40, 13);
  LblGraad->SetCaption(u"Graad");
  EdtGraad = MakeControl<TEdit>(this, walkBox, "EdtGraad", 80, 364, 40, 21);
  // Whole numbers only: a degree that is no number cannot be typed.
  EdtGraad->SetNumbersOnly(true);
  EdtGraad->SetMaxLength(2);

  PnlBottomRight =
      MakeControl<TPanel>(this, this, "PnlBottomRight", kWalkWidth, kTopHeight, kWidth - kWalkWidth, bottom);
  PnlBottomRight->SetCaption(UnicodeString());
  auto* linkBox =
      MakeControl<TGroupBox>(this, PnlBottomRight, "GrpKoppelingen", 4, 0, kWidth - kWalkWidth - 12, bottom - 4);
  linkBox->SetCaption(u"Inclusief koppelingen met");
  for (const LinkRow& row : kLinks) {
    // A box without a parent stands at 12 and a dependent one at 32. The two "parents of partners"
    // boxes below another dependent box go to 52, though they are enabled by the top box. The
    // width 260 - left keeps all right edges at 260.
    const int indent = row.DependsOn == row.Optie ? 12 : 32;
    const int left = row.Optie == S::SiblingParentPartner || row.Optie == S::ChildPartnerParent ? indent + 20 : indent;
    auto* box = MakeControl<TCheckBox>(this, linkBox, row.Name, left, row.Top, 260 - left, 17);
    box->SetCaption(row.Caption);
    box->OnClick = [this](TObject* s) { CheckClick(s); };
    links_[row.Optie] = box;
  }

  ButOK = MakeControl<TButton>(this, this, "ButOK", kWidth - 168, kHeight - 33, 75, 25);
  ButOK->SetCaption(u"OK");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* s) { ButOKClick(s); };
  ButCancel = MakeControl<TButton>(this, this, "ButCancel", kWidth - 85, kHeight - 33, 75, 25);
  ButCancel->SetCaption(u"Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;

  OnShow = [this](TObject* s) { FormShow(s); };
  // Hooked to hiding rather than to OK, so the choices are remembered after Cancel as well.
  OnHide = [this](TObject*) { WriteRemembered(); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

// Hiding a panel also takes its share off the window: 480 * 300 / 480 leaves 300 wide, 470 * 430 /
// 470 leaves 430 high. The buttons are placed from the new client size, so they must come after
// the resizing; without walks OK lands at 300 - 168 = 132.
void TDlgGroepSelectie::ApplyLayoutFlags() {
  PnlTop->SetVisible(showName_);
  PnlBottomLeft->SetVisible(showWalks_);
  if (!showWalks_) {
    PnlBottomRight->SetLeft(0);
    SetClientWidth(ClientWidth() * 300 / 480);
  }
  if (!showName_) {
    PnlBottomLeft->SetTop(0);
    PnlBottomRight->SetTop(0);
    SetClientHeight(ClientHeight() * 430 / 470);
    ButOK->SetTop(ClientHeight() - 33);
    ButCancel->SetTop(ClientHeight() - 33);
  }
  ButOK->SetLeft(ClientWidth() - 168);
  ButCancel->SetLeft(ClientWidth() - 85);
}

// The font size counts in tenths of the design size: at 12, a width of 480 becomes 576. A size of
// zero or less would collapse the window and is ignored.
void TDlgGroepSelectie::ScaleClientSize() {
  const int n = nsOrvelinSettings::PreferencesMain.FontSize;
  if (n <= 0) return;
  SetClientWidth(ClientWidth() * n / 10);
  SetClientHeight(ClientHeight() * n / 10);
}

TRadioButton* TDlgGroepSelectie::Walk(S::Optie optie) const { return walks_[optie]; }
TCheckBox* TDlgGroepSelectie::Link(S::Optie optie) const { return links_[optie]; }

// loading_ keeps CheckClick out while the boxes are set; with Shift held, a click raised by
// SetChecked would otherwise copy one box's state to all. The enabled states are then worked out
// once, from the final ticks.
void TDlgGroepSelectie::SetConditie(const GroepSamenstelling& samenstelling) {
  loading_ = true;
  for (const WalkRow& row : kWalks) walks_[row.Optie]->SetChecked(samenstelling.GetOption(row.Optie));
  EdtGraad->SetText(IntToStr(static_cast<int>(samenstelling.RelationshipGenerations)));
  for (const LinkRow& row : kLinks) links_[row.Optie]->SetChecked(samenstelling.GetOption(row.Optie));
  loading_ = false;
  UpdateDependents();
  UpdateDegree();
}

// The result lies between 1 and kMaxGraad whatever the box holds: empty text or "0" gives 1, and a
// loaded "120" gives 99.
uint32_t TDlgGroepSelectie::Degree() const {
  int degree = 0;
  if (!EdtGraad->Text().Trim().TryToInt(degree) || degree < 1) return 1;
  return std::min<uint32_t>(static_cast<uint32_t>(degree), kMaxGraad);
}

GroepSamenstelling TDlgGroepSelectie::GetConditie() const {
  GroepSamenstelling s;
  s.RelationshipGenerations = Degree();
  for (const WalkRow& row : kWalks) s.SetOption(row.Optie, showWalks_ ? walks_[row.Optie]->Checked() : false);
  // Hidden walks count as unchecked, so the start person alone is the walk. This must follow the
  // loop, which would clear the option again.
  if (!showWalks_) s.SetOption(S::Person, true);
  // A disabled box keeps its state in the composition; the run ignores it under a cleared parent.
  for (const LinkRow& row : kLinks) s.SetOption(row.Optie, links_[row.Optie]->Checked());
  return s;
}

// Leaves the enabled states as they were; FormShow refreshes them right after this call.
void TDlgGroepSelectie::ReadRemembered() {
  const Settings& remembered = nsProgrammaSettings::GroupSelection;
  loading_ = true;
  for (const WalkRow& row : kWalks) walks_[row.Optie]->SetChecked(remembered.*row.Remembered);
  const int degree = remembered.RelationshipGenerations < 1 ? 1 : remembered.RelationshipGenerations;
  EdtGraad->SetText(IntToStr(degree));
  for (const LinkRow& row : kLinks) links_[row.Optie]->SetChecked(remembered.*row.Remembered);
  loading_ = false;
}

void TDlgGroepSelectie::WriteRemembered() const {
  Settings& remembered = nsProgrammaSettings::GroupSelection;
  for (const WalkRow& row : kWalks) remembered.*row.Remembered = walks_[row.Optie]->Checked();
  remembered.RelationshipGenerations = static_cast<int>(Degree());
  for (const LinkRow& row : kLinks) remembered.*row.Remembered = links_[row.Optie]->Checked();
}

void TDlgGroepSelectie::UpdateDependents() {
  for (const LinkRow& row : kLinks) {
    if (row.DependsOn == row.Optie) continue;
    links_[row.Optie]->SetEnabled(links_[row.DependsOn]->Checked());
  }
}

// The degree matters only to the relatives walk. Its text stays when disabled, and GetConditie
// still passes it on.
void TDlgGroepSelectie::UpdateDegree() {
  const bool relatives = walks_[S::Relationship]->Checked();
  LblGraad->SetEnabled(relatives);
  EdtGraad->SetEnabled(relatives);
}

// A column (the walks, the links) widens by `by` pixels, and what stands right of it moves along.
void TDlgGroepSelectie::WidenColumn(TWinControl& box, TWinControl& panel, int by) {
  // Columns never shrink. If the walk box of 168 needs 190, `by` is 22: the left panel grows to
  // 202, the links move to 202 and the window widens from 480 to 502.
  if (by <= 0) return;
  box.SetWidth(box.Width() + by);
  panel.SetWidth(panel.Width() + by);
  if (&panel == PnlBottomLeft) PnlBottomRight->SetLeft(PnlBottomRight->Left() + by);
  SetClientWidth(ClientWidth() + by);
  PnlTop->SetWidth(PnlTop->Width() + by);
  EdtGroepnaam->SetWidth(EdtGroepnaam->Width() + by);
  for (TControl* button : {static_cast<TControl*>(ButOK), static_cast<TControl*>(ButCancel)})
    button->SetLeft(button->Left() + by);
}

// The columns are as wide as their translated texts need, the layout's widths as the least.
void TDlgGroepSelectie::FitToTexts() {
  // The boxes are found by the names Build gives them; a renamed box would be skipped without a
  // message and its texts could be cut off.
  auto* walkBox = dynamic_cast<TWinControl*>(FindComponent(u"GrpSamenstelling"));
  auto* linkBox = dynamic_cast<TWinControl*>(FindComponent(u"GrpKoppelingen"));
  // Widening the hidden walk column would still push the links aside and stretch the window.
  if (walkBox && showWalks_) WidenColumn(*walkBox, *PnlBottomLeft, NeededBoxWidth(*walkBox) - walkBox->Width());
  if (linkBox) WidenColumn(*linkBox, *PnlBottomRight, NeededBoxWidth(*linkBox) - linkBox->Width());
}

// Translation comes first because the widths are measured on the translated captions. The enabled
// states come last, as they depend on the ticks just read.
void TDlgGroepSelectie::FormShow(TObject*) {
  TranslateComponent(this);
  FitToTexts();
  if (showName_ || useRemembered_) ReadRemembered();
  UpdateDependents();
  UpdateDegree();
}


void TDlgGroepSelectie::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

// A click with Shift gives every link box the new state of the clicked one: ticking one ticks all
// eleven. loading_ stops the clicks this may raise from starting the same loop again.
void TDlgGroepSelectie::CheckClick(TObject* sender) {
  if (loading_) return;
  auto* clicked = dynamic_cast<TCheckBox*>(sender);
  if (clicked && KeyState::Modifiers().Contains(ssShift)) {
    const bool state = clicked->Checked();
    loading_ = true;
    for (const LinkRow& row : kLinks) links_[row.Optie]->SetChecked(state);
    loading_ = false;
  }
  UpdateDependents();
}

// Needs no loading_ test, since it changes only enabled states and SetConditie repeats the call at
// its end.
void TDlgGroepSelectie::WalkClick(TObject*) { UpdateDegree(); }

// Without a name field or a tree nothing is created, and the caller works from GetConditie.
// Nothing here resets the button's mrOk, so after a failure the caller must look at the number in
// GetGroep to see that no group exists.
void TDlgGroepSelectie::ButOKClick(TObject*) {
  if (!showName_ || !tree_) return;
  const bool names = tree_->Teksten().HasPool(orvfGroepNaam);
  groep_ = GROEP();
  groep_.SetKind(GroepSoort::Samenstelling);
  // The name is stored before AddGroep, because the group record holds only the id of its text.
  if (names) groep_.SetNaamId(tree_->Teksten().StoreText(orvfGroepNaam, EdtGroepnaam->Text()));
  // A group that could not be stored has no number of its own: the caller adds nothing under it.
  if (names && tree_->Groepen().AddGroep(groep_)) return;
  // Drops the half-filled record, so GetGroep does not hand out a kind and a name id for a group
  // that was not added.
  groep_ = GROEP();
  ShowError(TranslateString(TheTranslate(), u"Groepselectie niet bewaard"));
}
