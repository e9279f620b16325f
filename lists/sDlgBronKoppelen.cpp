/*
 * Edits one BronKoppelRecord: ShowRecord copies it into the controls, the user types a source or
 * picks one from the embedded list, and OKBtnClick lets ReadInput bring the result back into
 * record_. The flag input_ tells which way applies: true while the fields are typed, false once a
 * listed source was picked and record_ already holds it whole. From FormShow until it loses
 * activation, the dialog also uses the application's idle event to work through the tree's match
 * queue. That event is a single slot shared by the program, and idleOwner guards its release.
 */
#include "lists/sDlgBronKoppelen.h"

#include <limits>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "lists/sCmpBronEdit.h"
#include "lists/sCmpBronnen.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"
#include "tree/objBron.h"
#include "ui/ControlsBijwerken.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

// The position in this array is the value that counts: ShowRecord uses Soort as the combo index
// and ReadInput stores the combo index as Bron.Kind. Soort 4 therefore shows Huwelijk. A name
// inserted in the middle would give every later number another meaning, so the order must stay.
const char16_t* const kBronSoorten[] = {u"Geboorte",   u"Geboorteaangifte",  u"Doop",      u"Ondertrouw",
                                        u"Huwelijk",   u"KerkelijkHuwelijk", u"Scheiding", u"Overlijden",
                                        u"Overlijdenaangifte", u"Begrafenis", u"Feit",      u"Overig"};

// The dialog that holds the application's idle slot, so that one that goes can free it.
TDlgBronKoppelen* idleOwner = nullptr;

// A deed number as typed: digits only and within 32 bits; an empty field is 0.
bool ParseDeed(const UnicodeString& text, uint32_t& deed) {
  deed = 0;
  uint64_t value = 0;
  for (int i = 1; i <= text.Length(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + static_cast<uint64_t>(text[i] - u'0');
    // Checking after each digit keeps value within 32 bits before the next multiplication, so the
    // 64-bit sum cannot overflow however long the text is. "4294967295" passes; "4294967296" is
    // refused at its last digit.
    if (value > std::numeric_limits<uint32_t>::max()) return false;
  }
  deed = static_cast<uint32_t>(value);
  return true;
}

}  // namespace

TDlgBronKoppelen::TDlgBronKoppelen(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), TreeWindowLink(tree) {
  SetName("DlgBronKoppelen");
  SetCaption(u"Bron");
  SetClientWidth(484);
  SetClientHeight(400);
  SetConstraints({400, 400, 0, 0});
  KeyPreview = true;
  // The controls must exist before SetStamboom runs, because that uses cmpBronnen at once.
  BuildControls();
  SetStamboom(tree);
}

TDlgBronKoppelen::~TDlgBronKoppelen() {
  // Another dialog may have taken the idle slot since, and its handler must stay. When the slot is
  // still ours it has to be emptied, because the handler captures this.
  if (idleOwner == this) {
    idleOwner = nullptr;
    if (Application) Application->OnIdle = nullptr;
  }
}

void TDlgBronKoppelen::BuildControls() {
  auto* top = MakeControl<TPanel>(this, this, "PnlTop", 0, 0, 484, 190);
  top->SetAlign(alTop);
  top->SetBevelOuter(bvNone);
  CmbBrontype = MakeControl<TComboBox>(this, top, "CmbBrontype", 3, 3, 200, 21);
  CmbBrontype->SetStyle(csDropDownList);
  for (const char16_t* kind : kBronSoorten) CmbBrontype->Items().Add(kind);
  PnlBronEdit = MakeControl<TPanel>(this, top, "PnlBronEdit", 0, 28, 484, 125);
  PnlBronEdit->SetBevelOuter(bvNone);
  // The host reads the fields itself; a changed field needs nothing more here.
  cmpBronEdit = new TCmpBronEdit(this, [](TObject*) {});
  cmpBronEdit->SetParent(PnlBronEdit);
  cmpBronEdit->SetAlign(alClient);
  ButWisInvoer = MakeControl<TSpeedButton>(this, top, "ButWisInvoer", 3, 160, 90, 22);
  ButWisInvoer->SetCaption(u"Wis invoer");
  ButWisInvoer->OnClick = [this](TObject* s) { ButWisInvoerClick(s); };
  ButKiesUitLijst = MakeControl<TSpeedButton>(this, top, "ButKiesUitLijst", 96, 160, 90, 22);
  ButKiesUitLijst->SetCaption(u"Kies uit lijst");
  ButKiesUitLijst->OnClick = [this](TObject* s) { ButKiesUItLijstClick(s); };
  ChkAlleenSelectie = MakeControl<TCheckBox>(this, top, "ChkAlleenSelectie", 200, 162, 180, 18);
  ChkAlleenSelectie->SetCaption(u"Alleen selectie zichtbaar");
  ChkAlleenSelectie->SetVisible(false);
  auto* bottom = MakeControl<TPanel>(this, this, "PnlBottom", 0, 360, 484, 40);
  bottom->SetAlign(alBottom);
  bottom->SetBevelOuter(bvNone);
  ButVolgende = MakeControl<TButton>(this, bottom, "ButVolgende", 150, 8, 110, 25);
  // Both this button and OKBtn run OKBtnClick. Only the modal result differs: mrRetry tells the
  // caller that the user wants to go on with a next one.
  ButVolgende->ModalResult = mrRetry;
  ButVolgende->OnClick = [this](TObject* s) { OKBtnClick(s); };
  OKBtn = MakeControl<TButton>(this, bottom, "OKBtn", 265, 8, 100, 25);
  OKBtn->SetCaption(u"OK");
  OKBtn->SetDefault(true);
  OKBtn->ModalResult = mrOk;
  OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
  CancelBtn = MakeControl<TButton>(this, bottom, "CancelBtn", 370, 8, 100, 25);
  CancelBtn->SetCaption(u"Annuleer");
  CancelBtn->Cancel = true;
  CancelBtn->ModalResult = mrCancel;
  PnlCenterCenter = MakeControl<TPanel>(this, this, "PnlCenterCenter", 0, 190, 484, 170);
  PnlCenterCenter->SetAlign(alClient);
  PnlCenterCenter->SetBevelOuter(bvNone);
  cmpBronnen = new TCmpBronnen(this, true);
  cmpBronnen->SetParent(PnlCenterCenter);
  cmpBronnen->SetAlign(alClient);
  // A pick in the list follows the same path as the button; the sender is ignored there.
  cmpBronnen->OnPick = [this] { ButKiesUItLijstClick(cmpBronnen); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnHide = [this](TObject* s) { FormHide(s); };
  OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
  OnKeyDown = [this](TObject* s, uint16_t& key, TShiftState shift) { FormKeyDown(s, key, shift); };
}

void TDlgBronKoppelen::SetStamboom(Stamboom* tree) {
  TreeWindowLink::SetStamboom(tree);
  // The list keeps its own link to the tree, so it has to follow the dialog's link before it is
  // refreshed.
  cmpBronnen->SetStamboom(tree);
  cmpBronnen->Refresh();
}

void TDlgBronKoppelen::ShowRecord(const BronKoppelRecord& record) {
  ControlsBijwerkenScope filling;
  record_ = record;
  SetCaption(GetBronSoortTekst(static_cast<int32_t>(record.Soort)));
  // A kind beyond the list selects nothing instead of a wrong name: with twelve items, Soort 11
  // shows Overig and Soort 12 gives -1.
  CmbBrontype->SetItemIndex(static_cast<int>(record.Soort) < CmbBrontype->Items().Count()
                                ? static_cast<int>(record.Soort)
                                : -1);
  Stamboom* tree = GetStamboom();
  // Bron.Archive is the number of a text in the orvfNotitie pool, not the text itself, so without
  // a tree the field stays empty.
  cmpBronEdit->EdtArchief->SetText(tree ? PoolText(tree, orvfNotitie, record.Bron.Archive) : UnicodeString());
  // Deed number 0 means none and shows as an empty field, which ParseDeed turns into 0 again.
  cmpBronEdit->EdtAkte->SetText(record.Bron.DeedNumber == 0 ? UnicodeString()
                                                            : IntToStr(static_cast<int64_t>(record.Bron.DeedNumber)));
}

void TDlgBronKoppelen::EnableFields(bool enabled) {
  for (TEdit* edit : {cmpBronEdit->EdtArchief, cmpBronEdit->EdtAkte, cmpBronEdit->EdtVraagteken})
    edit->SetEnabled(enabled);
}

void TDlgBronKoppelen::FormShow(TObject*) {
  const auto& bounds = nsProgrammaSettings::Connect;
  SetLeft(bounds.ScreenLeft);
  SetTop(bounds.ScreenTop);
  // A stored width or height of 0 counts as not stored and gives the default size. The bounds are
  // clamped only after position and size are both set.
  SetClientWidth(bounds.ScreenWidth == 0 ? 484 : bounds.ScreenWidth);
  SetClientHeight(bounds.ScreenHeight == 0 ? 400 : bounds.ScreenHeight);
  ClampFormBounds(*this);
  {
    ControlsBijwerkenScope filling;
    TranslateComponent(this);
    ChkAlleenSelectie->SetChecked(false);
    // Picking an existing source only makes sense when linking. AddMode looks at the low byte
    // alone, so a Mode of 0x101 also counts as adding.
    ButKiesUitLijst->SetVisible(!record_.AddMode());
    ButVolgende->SetCaption(Tr(record_.AddMode() ? u"Volgende toevoegen" : u"Volgende koppelen"));
  }
  // Each showing starts in typing mode, whatever the previous one ended with.
  input_ = true;
  EnableFields(true);
  if (cmpBronEdit->EdtArchief->CanFocus()) cmpBronEdit->EdtArchief->SetFocus();
  if (Application) {
    idleOwner = this;
    // The handler asks for the tree on every call, so it follows a later SetStamboom and does
    // nothing while there is no tree.
    Application->OnIdle = [this](TObject*, bool&) {
      if (Stamboom* tree = GetStamboom()) tree->Matches().ProcessMatchWachtrij();
    };
  }
}

void TDlgBronKoppelen::ButWisInvoerClick(TObject*) {
  BronKoppelRecord cleared;
  // Only Mode survives the clearing, since it decides between adding and linking. ShowRecord then
  // makes this otherwise default record the new record_.
  cleared.Mode = record_.Mode;
  ShowRecord(cleared);
  EnableFields(true);
  input_ = true;
}

void TDlgBronKoppelen::ButKiesUItLijstClick(TObject*) {
  Stamboom* tree = GetStamboom();
  const uint32_t number = cmpBronnen->GetCurrentBron();
  const BRON* source = tree && number != 0 ? tree->Feiten().Sources().Get(number) : nullptr;
  if (!source) return;
  // Starting from the current record keeps Soort and Mode; only the source itself is replaced.
  BronKoppelRecord picked = record_;
  picked.Bron = *source;
  ShowRecord(picked);
  // From here ReadInput accepts record_ as it stands and no longer looks at the fields, so they
  // are disabled too. ButWisInvoerClick returns the dialog to typing.
  input_ = false;
  EnableFields(false);
}

// Returns true when record_ is ready for the caller. All checks come before the first assignment,
// so refused input leaves both record_ and the text pool as they were.
bool TDlgBronKoppelen::ReadInput() {
  if (!input_) return true;
  const UnicodeString archive = cmpBronEdit->EdtArchief->Text().Trim();
  const UnicodeString deedText = cmpBronEdit->EdtAkte->Text().Trim();
  if (archive.IsEmpty() && deedText.IsEmpty()) {
    ShowError(Tr(u"Voer minimaal een van de velden in."));
    return false;
  }
  // A pasted text or a number beyond 32 bits is refused here, before anything is written.
  uint32_t deed = 0;
  if (!ParseDeed(deedText, deed)) {
    ShowError(Tr(u"Alleen cijfers zijn toegestaan."));
    return false;
  }
  Stamboom* tree = GetStamboom();
  if (!tree || !tree->Teksten().HasPool(orvfNotitie)) return false;
  record_.Bron.Kind = CmbBrontype->ItemIndex();
  // The archive name goes into the pool and the record keeps only the number that StoreText
  // returns; ShowRecord does the reverse with PoolText.
  record_.Bron.Archive = tree->Teksten().StoreText(orvfNotitie, archive);
  record_.Bron.DeedNumber = deed;
  return true;
}

void TDlgBronKoppelen::OKBtnClick(TObject*) {
  // The clicked button carries mrOk or mrRetry; putting mrNone in its place keeps the dialog open
  // so the user can correct the input.
  if (!ReadInput()) SetModalResult(mrNone);
}

void TDlgBronKoppelen::StoreBounds() {
  auto& bounds = nsProgrammaSettings::Connect;
  bounds.ScreenLeft = Left();
  bounds.ScreenTop = Top();
  // Client sizes are stored because FormShow restores client sizes; mixing in the outer size would
  // make the window grow by its borders at each showing.
  bounds.ScreenWidth = ClientWidth();
  bounds.ScreenHeight = ClientHeight();
}

void TDlgBronKoppelen::FormHide(TObject*) {
  StoreBounds();
  if (Stamboom* tree = GetStamboom()) tree->Personen().List().ResetFilter();
}

void TDlgBronKoppelen::FormDeactivate(TObject*) {
  // The slot is given back only if this dialog still holds it, as in the destructor.
  if (idleOwner == this) {
    idleOwner = nullptr;
    if (Application) Application->OnIdle = nullptr;
  }
  StoreBounds();
}

void TDlgBronKoppelen::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }
