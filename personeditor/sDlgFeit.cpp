/*
 * Lets the user edit one fact in a modal dialog and turns the entered texts into pool numbers.
 * SetFeit fills the controls from a record, the user edits them while the dialog is shown, and
 * GetFeit writes them back; the tree has to be set before both, as every text is read from or
 * stored in its pools. The chosen index in the kind list drives the rest: it selects the row of
 * the kind table, and with it the page, the pool and the field of the fact. FeitDialoog wraps
 * these calls for the facts tab and owns the record between them.
 */
#include "personeditor/sDlgFeit.h"

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "personeditor/AutoComplete.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"
#include "ui/objHelp.h"

namespace FeitSoorten {

// The position of a row is also its index in CmbSoort, so ShowPage and GetFeit look a kind up by
// ItemIndex. A row added or moved here also moves kOverig. The table is built at the first call
// and lives on, so references into it stay valid.
const std::vector<Soort>& Lijst() {
  static const std::vector<Soort> kinds = {
      {u"Adres", FeitSoort::Adres, 0, -1},
      {u"Beroep", FeitSoort::Beroep, 2, orvfBeroep},
      {u"Functie", FeitSoort::Functie, 2, orvfFunctie},
      {u"Heerlijkheid", FeitSoort::Heerlijkheid, 2, orvfHeerlijkheid},
      {u"Onderscheiding", FeitSoort::Onderscheiding, 2, orvfOnderscheiding},
      {u"Opleiding", FeitSoort::Opleiding, 2, orvfOpleiding},
      {u"Predikaat", FeitSoort::Predikaat, 2, orvfPredikaat},
      {u"Religie", FeitSoort::Religie, 2, orvfReligie},
      {u"Titel", FeitSoort::Titel, 2, orvfTitel},
      {u"Vermelding", FeitSoort::Vermelding, 2, orvfVermeld},
      {u"Overig", FeitSoort::Categorie, 3, orvfCategorie},
  };
  return kinds;
}

int IndexOf(int32_t code) {
  // A fact without a kind yet opens as an address, which SetFeit matches by filling the address
  // page for -1 as well.
  if (code == -1) return 0;
  const auto& kinds = Lijst();
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].code == code) return static_cast<int>(i);
  return -1;
}

}  // namespace FeitSoorten

namespace {

// The list index, not the kind code, of the category row: ten rows come before it in Lijst.
constexpr int kOverig = 10;
constexpr uint16_t kClearKey = 12;

// The field of the fact that holds the value of a kind.
uint32_t& ValueField(FEIT& fact) {
  // Returns a reference so that SetFeit can read and GetFeit can assign through the same choice.
  // It goes by fact.Kind, so the kind has to be set first: with Beroep the number lands in
  // Occupation, with Titel in Value.
  if (fact.Kind == FeitSoort::Beroep) return fact.Occupation;
  if (fact.Kind == FeitSoort::Religie) return fact.Religion;
  return fact.Value;
}

}  // namespace

TDlgFeit::TDlgFeit(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgFeit");
  SetCaption("Feit");
  HelpContext = 11415000;
  SetBorderStyle(bsDialog);
  // Lets the form see keys before the focused control does; without it F1 pressed in an edit field
  // would not reach FormKeyDown.
  KeyPreview = true;
  SetClientWidth(437);
  SetClientHeight(355);
  // The control pointers have no initial value, so nothing that touches a control may come before
  // this call.
  BuildControls();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnHide = [this](TObject*) { UntranslateComponent(this); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // FormCreate: the kind decides the page; the pages show no tabs.
  for (int i = 0; i < PageControl1->PageCount(); ++i) PageControl1->Pages(i)->SetTabVisible(false);
  CmbSoort->SetItemIndex(0);
  FillSoorten();
  ShowPage();
}

void TDlgFeit::BuildControls() {
  auto label = [this](TWinControl* parent, const char* name, const char16_t* caption, int left, int top) {
    auto* l = MakeControl<TLabel>(this, parent, name, left, top, 90, 13);
    l->SetCaption(caption);
    return l;
  };
  label(this, "LblSoort", u"Soort", 8, 12);
  CmbSoort = MakeControl<TComboBox>(this, this, "CmbSoort", 100, 8, 180, 21);
  CmbSoort->SetStyle(csDropDownList);
  CmbSoort->SetDropDownCount(15);
  CmbSoort->OnChange = [this](TObject* s) { CmbSoortChange(s); };
  label(this, "LblVan", u"Begindatum", 8, 40);
  EdtVan = MakeControl<TEdit>(this, this, "EdtVan", 100, 36, 120, 21);
  EdtVan->SetMaxLength(31);
  label(this, "LblTot", u"Einddatum", 228, 40);
  EdtTot = MakeControl<TEdit>(this, this, "EdtTot", 300, 36, 120, 21);
  EdtTot->SetMaxLength(31);
  label(this, "LblBron", u"Bron", 8, 68);
  EdtBron = MakeControl<TEdit>(this, this, "EdtBron", 100, 64, 320, 21);
  // The Tag tells EdtPlaatsKeyUp which text pool completes the field. The numbers set in this
  // method have to match the cases there.
  EdtBron->Tag = 9;

  PageControl1 = MakeControl<TPageControl>(this, this, "PageControl1", 8, 92, 420, 180);
  auto sheet = [this](const char* name) {
    auto* s = new TTabSheet(this);
    s->SetName(UnicodeString(name));
    s->SetPageControl(PageControl1);
    return s;
  };
  // The order of creation gives the page indexes that Soort::page refers to: 0 address, 2 value, 3
  // category. The empty sheet keeps index 1 occupied; leaving it out would move the value and
  // category pages down by one.
  TabAdres = sheet("TabAdres");
  sheet("TabLeeg");  // page 1 is no kind's
  TabReligie = sheet("TabReligie");
  TabSheet1 = sheet("TabSheet1");
  label(TabAdres, "LblStraat", u"Straat", 4, 8);
  EdtStraat = MakeControl<TEdit>(this, TabAdres, "EdtStraat", 92, 4, 310, 21);
  EdtStraat->Tag = 8;
  label(TabAdres, "LblPostcode", u"Postcode", 4, 36);
  EdtPostcode = MakeControl<TEdit>(this, TabAdres, "EdtPostcode", 92, 32, 80, 21);
  EdtPostcode->SetMaxLength(15);
  label(TabAdres, "LblPlaats", u"Plaats", 180, 36);
  EdtPlaats = MakeControl<TEdit>(this, TabAdres, "EdtPlaats", 230, 32, 172, 21);
  EdtPlaats->Tag = 4;
  label(TabAdres, "LblLand", u"Land", 4, 64);
  EdtLand = MakeControl<TEdit>(this, TabAdres, "EdtLand", 92, 60, 310, 21);
  EdtLand->Tag = 5;
  label(TabAdres, "LblOpmAdres", u"Notitie", 4, 92);
  EdtOpmAdres = MakeControl<TEdit>(this, TabAdres, "EdtOpmAdres", 92, 88, 310, 21);
  LblReligie = label(TabReligie, "LblReligie", u"Religie", 4, 8);
  EdtReligie = MakeControl<TEdit>(this, TabReligie, "EdtReligie", 92, 4, 310, 21);
  EdtReligie->Tag = 7;
  EdtOpmReligie = MakeControl<TMemo>(this, TabReligie, "EdtOpmReligie", 92, 32, 310, 111);
  label(TabSheet1, "LblCategorie", u"Categorie", 4, 8);
  CmbCategorie = MakeControl<TComboBox>(this, TabSheet1, "CmbCategorie", 92, 4, 310, 21);
  CmbCategorie->SetStyle(csDropDown);
  CmbCategorie->SetSorted(true);
  CmbCategorie->Tag = 10;
  EdtOv1 = MakeControl<TMemo>(this, TabSheet1, "EdtOv1", 92, 32, 310, 111);

  LblToevoegen = label(this, "LblToevoegen", u"Ook toevoegen bij:", 8, 284);
  const struct {
    TCheckBox** member;
    const char* name;
    const char16_t* caption;
    int left;
  } kChecks[] = {{&ChkOuders, "ChkOuders", u"Ouders", 110},
                 {&ChkGezin, "ChkGezin", u"Broers/zusters", 180},
                 {&ChkPartner, "ChkPartner", u"Partner", 290},
                 {&ChkKinderen, "ChkKinderen", u"Kinderen", 360}};
  for (const auto& c : kChecks) {
    *c.member = MakeControl<TCheckBox>(this, this, c.name, c.left, 282, 70, 17);
    (*c.member)->SetCaption(c.caption);
  }
  imgKoppelingen = MakeControl<TImage>(this, this, "imgKoppelingen", 8, 320, 16, 16);
  imgKoppelingen->SetHint(u"Klik op muisknop voor wijzigen van relatievorm");
  imgKoppelingen->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int, int) { imgKoppelingenMouseDown(s); };
  pupKoppelingen = new TPopupMenu(this);
  pupKoppelingen->SetName(u"pupKoppelingen");
  ButVolgende = MakeControl<TButton>(this, this, "ButVolgende", 120, 320, 130, 25);
  ButVolgende->SetCaption("Volgende toevoegen");
  // This button and OK get no ModalResult, unlike ButCancel, because their handlers must be able
  // to refuse to close the dialog.
  ButVolgende->OnClick = [this](TObject* s) { ButVolgendeClick(s); };
  ButOK = MakeControl<TButton>(this, this, "ButOK", 264, 320, 75, 25);
  ButOK->SetCaption("OK");
  ButOK->SetDefault(true);
  ButOK->OnClick = [this](TObject* s) { ButOKClick(s); };
  ButCancel = MakeControl<TButton>(this, this, "ButCancel", 348, 320, 75, 25);
  ButCancel->SetCaption("Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;

  for (TEdit* edit : {EdtVan, EdtTot, EdtBron, EdtStraat, EdtPostcode, EdtPlaats, EdtLand, EdtOpmAdres, EdtReligie})
    edit->OnChange = [this](TObject* s) { EdtStraatChange(s); };
  for (TMemo* memo : {EdtOpmReligie, EdtOv1}) memo->OnChange = [this](TObject* s) { EdtStraatChange(s); };
  for (TEdit* edit : {EdtStraat, EdtPlaats, EdtLand, EdtReligie, EdtBron})
    edit->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { EdtPlaatsKeyUp(s, k, sh); };
  CmbCategorie->OnKeyUp = [this](TObject* s, uint16_t& k, TShiftState sh) { EdtPlaatsKeyUp(s, k, sh); };
}

// Gives an empty text when there is no tree or when the pool is -1, as it is in the address row of
// the kind table.
UnicodeString TDlgFeit::PoolText(int pool, uint32_t id) const {
  return Tree && pool >= 0 ? Tree->Teksten().Text(static_cast<orvf>(pool), id) : UnicodeString();
}

// Blank input becomes number 0 and stores nothing; other text is stored without its outer spaces.
// So "  " gives 0, and " Delft " is stored as "Delft".
uint32_t TDlgFeit::StoreText(int pool, const UnicodeString& text) const {
  const UnicodeString trimmed = text.Trim();
  return Tree && pool >= 0 && !trimmed.IsEmpty() ? Tree->Teksten().StoreText(static_cast<orvf>(pool), trimmed) : 0;
}

// Rebuilds the kind list in the current language and puts the chosen index back afterwards, since
// clearing the list drops the choice. The entries have to stay in the order of Lijst, so this
// combo box must not be sorted.
void TDlgFeit::FillSoorten() {
  const int index = CmbSoort->ItemIndex();
  TranslateComponent(this);
  CmbSoort->Items().Clear();
  for (const FeitSoorten::Soort& kind : FeitSoorten::Lijst()) CmbSoort->Items().Add(Tr(kind.text));
  CmbSoort->SetItemIndex(index);
}

void TDlgFeit::FillCategories() {
  CmbCategorie->Items().Clear();
  // A tree without a category pool leaves the list empty; the pool is tested before its texts are
  // asked for.
  if (!Tree || !Tree->Teksten().HasPool(orvfCategorie)) return;
  CmbCategorie->Items().BeginUpdate();
  for (const UnicodeString& text : Tree->Teksten().Texts(orvfCategorie)) CmbCategorie->Items().Add(text);
  CmbCategorie->Items().EndUpdate();
}

// Brings the page, the title and the value label in line with the chosen kind. Nothing changes
// while no kind is chosen.
void TDlgFeit::ShowPage() {
  const int index = CmbSoort->ItemIndex();
  if (index < 0 || index >= static_cast<int>(FeitSoorten::Lijst().size())) return;
  const FeitSoorten::Soort& kind = FeitSoorten::Lijst()[static_cast<size_t>(index)];
  // Nine kinds share the value page, so the pool for completing EdtReligie has to be remembered
  // here. For Beroep this is orvfBeroep, and the label next to the field takes that kind's name.
  if (kind.page == 2) valuePool_ = kind.pool;
  PageControl1->SetActivePageIndex(kind.page);
  SetCaption(CmbSoort->Items()[index]);
  LblReligie->SetCaption(Caption());
}

void TDlgFeit::CmbSoortChange(TObject*) { ShowPage(); }

// Keeps a pointer to the record as well as reading it, so the record has to outlive the use of the
// dialog: MenuKoppelingenClick reads the fact's number through it later.
void TDlgFeit::SetFeit(FeitInvoer& record, uint32_t mode) {
  record_ = &record;
  mode_ = mode;
  FEIT& fact = record.Feit;
  CmbSoort->SetEnabled(true);
  const int index = FeitSoorten::IndexOf(fact.Kind);
  // An unknown kind code leaves the list as it was, and its value and note are not shown.
  if (index >= 0) CmbSoort->SetItemIndex(index);
  ShowPage();
  // Refilling the list can lose what stands in the combo box, so the text is kept and put back
  // when the record's index points outside the new list.
  const UnicodeString typed = CmbCategorie->Text();
  FillCategories();
  if (record.CategorieIndex >= 0 && record.CategorieIndex < CmbCategorie->Items().Count())
    CmbCategorie->SetItemIndex(record.CategorieIndex);
  else
    CmbCategorie->SetText(typed);
  // The dialog can be filled more than once, so the fields of all pages are emptied first. Text
  // left on a hidden page would reappear when the kind is switched and would count in
  // EdtStraatChange.
  for (TEdit* edit : {EdtStraat, EdtPostcode, EdtPlaats, EdtLand, EdtOpmAdres, EdtReligie}) edit->SetText(UnicodeString());
  EdtOpmReligie->SetText(UnicodeString());
  EdtOv1->SetText(UnicodeString());
  LblToevoegen->SetEnabled(record.Nieuw);
  const std::pair<TCheckBox*, bool> checks[] = {
      {ChkOuders, record.Ouders}, {ChkGezin, record.Gezin}, {ChkPartner, record.Partner}, {ChkKinderen, record.Kinderen}};
  // Only a new fact can go to relatives as well. For an existing one the boxes are disabled and
  // cleared whatever the record says, so GetFeit then returns false for all four.
  for (const auto& [box, flag] : checks) {
    box->SetEnabled(record.Nieuw);
    box->SetChecked(record.Nieuw && flag);
  }
  const UnicodeString note = PoolText(orvfNotitie, fact.Note);
  if (fact.Kind == FeitSoort::Adres || fact.Kind == -1) {
    EdtStraat->SetText(PoolText(orvfStraat, fact.Value));
    EdtPostcode->SetText(fact.GetPostcode());
    EdtPlaats->SetText(PoolText(orvfPlaats, fact.Place));
    EdtLand->SetText(PoolText(orvfLand, fact.Country));
    EdtOpmAdres->SetText(note);
  } else if (fact.Kind == FeitSoort::Categorie) {
    // A new fact keeps the category chosen above from the index or the typed text; only an
    // existing fact shows its stored one.
    if (!record.Nieuw) CmbCategorie->SetText(PoolText(orvfCategorie, fact.Value));
    EdtOv1->SetText(note);
  } else if (index >= 0) {
    EdtReligie->SetText(PoolText(FeitSoorten::Lijst()[static_cast<size_t>(index)].pool, ValueField(fact)));
    EdtOpmReligie->SetText(note);
  }
  EdtBron->SetText(PoolText(orvfBronTekst, fact.Source));
  // A date of 0 means no date and is shown as an empty field; GetFeit turns an empty field back
  // into 0.
  EdtVan->SetText(fact.StartDate ? PackedDate::Format(PackedDate(fact.StartDate)) : UnicodeString());
  EdtTot->SetText(fact.EndDate ? PackedDate::Format(PackedDate(fact.EndDate)) : UnicodeString());
  ButVolgende->SetVisible(record.Nieuw);
  // Sets the state of the buttons for the fields as now filled; the handler does not use its
  // sender, so null will do.
  EdtStraatChange(nullptr);
  // The links icon is hidden again by each SetFeit, so it can only be made visible after this
  // call.
  imgKoppelingen->SetVisible(false);
}

// Refills both lists at each show, so that the kinds appear in the current language and the
// categories are those now in the tree, while the user's choices are kept.
void TDlgFeit::FormShow(TObject*) {
  FillSoorten();
  const int index = CmbCategorie->ItemIndex();
  const UnicodeString text = CmbCategorie->Text();
  FillCategories();
  if (index >= 0 && index < CmbCategorie->Items().Count()) CmbCategorie->SetItemIndex(index);
  // Set after the index, so that a typed category that is not in the list survives the refill.
  CmbCategorie->SetText(text);
  ShowPage();
  if (EdtVan->CanFocus()) EdtVan->SetFocus();
  EdtOv1->SetHeight(111);
  EdtOpmReligie->SetHeight(111);
  const auto colour = static_cast<TColor>(nsOrvelinSettings::PreferencesScreen.ColorPrimary);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TWinControl*>(Components(i));
        control && (dynamic_cast<TEdit*>(control) || dynamic_cast<TMemo*>(control)))
      control->SetColor(colour);
}

// Enables OK and Volgende as soon as one of the fields holds text. Fields on pages that are not
// visible count too.
void TDlgFeit::EdtStraatChange(TObject*) {
  bool any = false;
  for (TEdit* edit : {EdtVan, EdtTot, EdtBron, EdtStraat, EdtPostcode, EdtPlaats, EdtLand, EdtOpmAdres, EdtReligie})
    any = any || !edit->Text().IsEmpty();
  any = any || !EdtOpmReligie->Text().IsEmpty() || !EdtOv1->Text().IsEmpty();
  ButOK->SetEnabled(any);
  ButVolgende->SetEnabled(any);
}

void TDlgFeit::EdtPlaatsKeyUp(TObject* sender, uint16_t& key, TShiftState shift) {
  // Completing after Backspace or Delete would put back the text the user has just removed.
  if (key == VK_BACK || key == kClearKey || key == VK_DELETE || key == VK_END) return;
  if (!AutoComplete::KeyCompletes(key, shift)) return;
  auto* control = dynamic_cast<TWinControl*>(sender);
  if (!control) return;
  int pool = -1;
  switch (control->Tag) {
    case 4: pool = orvfPlaats; break;
    case 5: pool = orvfLand; break;
    // The value field has no fixed pool but follows the kind shown last; valuePool_ is -1 until a
    // value kind has been shown, which the test below catches.
    case 7: pool = valuePool_; break;
    case 8: pool = orvfStraat; break;
    case 9: pool = orvfBronTekst; break;
    case 10: pool = orvfCategorie; break;
    default: return;
  }
  if (Tree && pool >= 0) AutoComplete::CompleteControl(*Tree, static_cast<orvf>(pool), *control);
}

// Only the category kind needs this check; the other kinds pass at once. A category of spaces
// counts as none, as StoreText would turn it into 0.
bool TDlgFeit::CategoryGiven() {
  if (CmbSoort->ItemIndex() != kOverig || !CmbCategorie->Text().Trim().IsEmpty()) return true;
  ShowError(Tr(u"Er is geen categorie opgegeven"));
  if (CmbCategorie->CanFocus()) CmbCategorie->SetFocus();
  return false;
}

void TDlgFeit::ButOKClick(TObject*) {
  // The dates are not checked until the category is in order, so a missing category is dealt with
  // first.
  if (!CategoryGiven() || !DateFieldsMayBeStored({EdtVan, EdtTot})) return;
  // While ExclusiveAccess is set the dialog closes as if cancelled, so the caller does not see
  // mrOk.
  SetModalResult(ExclusiveAccess.load() ? mrCancel : mrOk);
}

void TDlgFeit::ButVolgendeClick(TObject*) {
  // A result other than those of OK and Annuleer, by which the caller can tell that another fact
  // is to follow.
  if (CategoryGiven() && DateFieldsMayBeStored({EdtVan, EdtTot})) SetModalResult(4);
}

void TDlgFeit::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key != VK_F1) return;
  TComponent* active = ActiveControl();
  // With no active control the help of the form itself is shown.
  objHelp::ShowControlHelp(active ? active : this);
}

void TDlgFeit::GetFeit(FeitInvoer& record) {
  FEIT& fact = record.Feit;
  // Stays 0 for every kind but the category, which sets the real index at the end.
  record.CategorieIndex = 0;
  const int index = CmbSoort->ItemIndex();
  // Without a chosen kind the fact and the relatives' flags stay as they were.
  if (index < 0) return;
  const FeitSoorten::Soort& kind = FeitSoorten::Lijst()[static_cast<size_t>(index)];
  // Has to come before ValueField below, which picks the field by this kind.
  fact.Kind = kind.code;
  fact.StartDate = EdtVan->Text().IsEmpty() ? 0 : PackedDate(EdtVan->Text()).GetValue();
  fact.EndDate = EdtTot->Text().IsEmpty() ? 0 : PackedDate(EdtTot->Text()).GetValue();
  // A changed source is a text of its own: the stored text may be shared by other records.
  if (EdtBron->Text() != PoolText(orvfBronTekst, fact.Source)) fact.Source = StoreText(orvfBronTekst, EdtBron->Text());
  record.Ouders = ChkOuders->Checked();
  record.Gezin = ChkGezin->Checked();
  record.Partner = ChkPartner->Checked();
  record.Kinderen = ChkKinderen->Checked();
  // Only the fields of the chosen kind's page are read; text on the other pages is not stored.
  if (kind.page == 0) {
    fact.Value = StoreText(orvfStraat, EdtStraat->Text());
    fact.Place = StoreText(orvfPlaats, EdtPlaats->Text());
    fact.Country = StoreText(orvfLand, EdtLand->Text());
    fact.SetPostcode(EdtPostcode->Text().Trim());
    fact.Note = StoreText(orvfNotitie, EdtOpmAdres->Text());
  } else if (kind.page == 2) {
    ValueField(fact) = StoreText(kind.pool, EdtReligie->Text());
    fact.Note = StoreText(orvfNotitie, EdtOpmReligie->Text());
  } else {
    const UnicodeString category = CmbCategorie->Text().Trim();
    fact.Value = StoreText(orvfCategorie, category);
    fact.Note = StoreText(orvfNotitie, EdtOv1->Text());
    int found = CmbCategorie->Items().IndexOf(category);  // case ignored
    // A category not yet in the list is added, so that the index always refers to an entry. The
    // list is sorted, so adding one can shift those after it: the index belongs to the list as it
    // stands now.
    if (found < 0) found = CmbCategorie->Items().Add(category);
    record.CategorieIndex = found;
  }
}

void TDlgFeit::imgKoppelingenMouseDown(TObject*) {
  // The menu is built anew at each press, so it follows the present contents of Koppelingen.
  pupKoppelingen->Items()->Clear();
  for (uint32_t person : Koppelingen) {
    auto* item = new TMenuItem(pupKoppelingen);
    item->SetCaption(Tree ? Tree->Teksten().GetPersoonTekst(Tree->Personen().GetPersoonRec(person), false)
                          : UnicodeString());
    // The person's number travels in the Tag and is cast back to unsigned in MenuKoppelingenClick.
    item->Tag = static_cast<int>(person);
    item->OnClick = [this](TObject* s) { MenuKoppelingenClick(s); };
    pupKoppelingen->Items()->Add(item);
  }
  const TPoint at = Screen->CursorPos();
  pupKoppelingen->Popup(at.x, at.y);
}

void TDlgFeit::MenuKoppelingenClick(TObject* sender) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  // Needs a callback and an earlier SetFeit; without either the choice has no effect.
  if (item && OnKoppelingGekozen && record_) OnKoppelingGekozen(static_cast<uint32_t>(item->Tag), record_->Feit.Number);
}

namespace {

// The facts tab's view of the dialog: the record the dialog fills lives here between the calls.
class FeitDialoog final : public FactDialog {
 public:
  explicit FeitDialoog(TComponent* owner) : dialog_(CreateForm<TDlgFeit>(owner)) {}
  void SetStamboom(Stamboom* tree) override { dialog_->Tree = tree; }
  void SetFeit(const FeitInvoer& invoer) override {
    // Copied because the dialog keeps a pointer and writes through it, while the caller's record
    // is const and may be gone by then.
    record_ = invoer;
    dialog_->SetFeit(record_, record_.Nieuw ? 0 : 1);
  }
  // Called before SetFeit, which keeps a typed category when no list entry is chosen.
  void SetCategoryText(const UnicodeString& text) override { dialog_->CmbCategorie->SetText(text); }
  int ShowModal() override { return dialog_->ShowModal(); }
  void GetFeit(FeitInvoer& invoer) override {
    // Fills the same record that SetFeit received, so whatever the dialog does not edit, such as
    // the fact's number, comes back unchanged.
    dialog_->GetFeit(record_);
    invoer = record_;
  }

 private:
  TOwnedPtr<TDlgFeit> dialog_;
  FeitInvoer record_;
};

std::unique_ptr<FactDialog> MakeFeitDialoog(TComponent* owner) { return std::make_unique<FeitDialoog>(owner); }

}  // namespace

// Registers only the function that makes the dialog; no dialog is created here.
void InstallFactDialog() { FactsTab::SetDialogMaker(&MakeFeitDialoog); }
