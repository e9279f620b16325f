/*
 * Builds and runs the dialog for the properties of one open tree. The constructor makes the
 * controls group by group and then hooks up the window events; FormShow fills the controls from
 * the tree each time the window appears. The folder and degree edits are only filled here, never
 * stored, while a click on a case box goes through CaseClick and can change the tree's text lists
 * at once. The tree is held by reference and must outlive the dialog.
 */
#include "settings/dialogs/sDlgEigenschappen.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomTeksten.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"
#include "ui/FreeWindowKeys.h"

namespace {

// These numbers index kCaseLists, and FormShow pairs its own row of boxes with that array by
// position. A new list needs the same place in both.
constexpr int kTussenvoegsel = 0;
constexpr int kAchternaam = 1;
constexpr int kCode = 2;
constexpr orvf kCaseLists[] = {orvfTussenvoegsel, orvfAchternaam, orvfCode};

constexpr int kEditLeft = 96;
constexpr int kEditWidth = 265;
constexpr int kRowHeight = 27;

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const UnicodeString& caption, int top) {
  // The 3 pixels bring the 13-pixel label level with the text of the 21-pixel edit in its row: a
  // row at 20 puts the label at 23.
  auto* label = Make<TLabel>(owner, parent, name, 12, top + 3, 80, 13);
  label->SetCaption(caption);
  return label;
}

TButton* MakeFolderButton(TComponent* owner, TWinControl* parent, const char* name, int top) {
  // The button starts 4 pixels right of the edit, at 96 + 265 + 4 = 365, and ends at 388, inside
  // the 393-pixel group.
  auto* button = Make<TButton>(owner, parent, name, kEditLeft + kEditWidth + 4, top, 23, 21);
  button->SetCaption(u"...");
  return button;
}

}  // namespace

TDlgEigenschappen::TDlgEigenschappen(TComponent* owner, Stamboom& tree) : OrvelinForm(owner), tree_(tree) {
  SetName("DlgEigenschappen");
  SetCaption("Eigenschappen");
  SetBorderStyle(bsDialog);
  KeyPreview = true;
  HelpContext = kHelpContext;
  SetClientWidth(409);
  SetClientHeight(355);
  BuildFolders();
  BuildCaseBoxes();
  butOK = Make<TButton>(this, this, "butOK", 245, 322, 75, 25);
  butOK->SetCaption("OK");
  butOK->SetDefault(true);
  butOK->ModalResult = mrOk;
  Button2 = Make<TButton>(this, this, "Button2", 326, 322, 75, 25);
  Button2->SetCaption("Annuleer");
  Button2->Cancel = true;
  Button2->ModalResult = mrCancel;
  SetTabOrder();

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

void TDlgEigenschappen::BuildFolders() {
  GrpMappen = Make<TGroupBox>(this, this, "GrpMappen", 8, 8, 393, 52);
  GrpMappen->SetCaption("Mappen");
  LblMateriaal = MakeLabel(this, GrpMappen, "LblMateriaal", u"Materiaal", 20);
  EdtMapMateriaal = Make<TEdit>(this, GrpMappen, "EdtMapMateriaal", kEditLeft, 20, kEditWidth, 21);
  ButMapMateriaal = MakeFolderButton(this, GrpMappen, "ButMapMateriaal", 20);
  ButMapMateriaal->OnClick = [this](TObject* sender) { ButMapMateriaalClick(sender); };

  GrpVerwantschap = Make<TGroupBox>(this, this, "GrpVerwantschap", 8, 66, 393, 52);
  GrpVerwantschap->SetCaption("Verwantschap");
  LblVerwantschap = Make<TLabel>(this, GrpVerwantschap, "LblVerwantschap", 12, 23, 180, 13);
  LblVerwantschap->SetCaption("Maximum verwantschapsgraad:");
  edtVerwantschapGeneraties = Make<TEdit>(this, GrpVerwantschap, "edtVerwantschapGeneraties", 200, 20, 50, 21);

  GrpVerwijzingen = Make<TGroupBox>(this, this, "GrpVerwijzingen", 8, 124, 393, 134);
  GrpVerwijzingen->SetCaption("Verwijzingen");
  static const char* const kLabels[] = {"LblOrvelin1", "LblOrvelin2", "LblOrvelin3", "LblOrvelin4"};
  static const char* const kEdits[] = {"EdtOrvelin1", "EdtOrvelin2", "EdtOrvelin3", "EdtOrvelin4"};
  static const char* const kButtons[] = {"ButMapORVELIN1", "ButMapORVELIN2", "ButMapORVELIN3", "ButMapORVELIN4"};
  for (int i = 0; i < 4; ++i) {
    // The rows start at 20, 47, 74 and 101, so the last edit ends at 122 within the 134-pixel
    // group. A fifth row would need a taller group as well as longer arrays.
    const int top = 20 + i * kRowHeight;
    const auto at = static_cast<size_t>(i);
    LblOrvelin[at] = MakeLabel(this, GrpVerwijzingen, kLabels[i], u"$ORVELIN" + IntToStr(i + 1), top);
    EdtOrvelin[at] = Make<TEdit>(this, GrpVerwijzingen, kEdits[i], kEditLeft, top, kEditWidth, 21);
    ButMapORVELIN[at] = MakeFolderButton(this, GrpVerwijzingen, kButtons[i], top);
    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked.
    ButMapORVELIN[at]->OnClick = [this, i](TObject*) { ButMapORVELINClick(i); };
  }
}

void TDlgEigenschappen::BuildCaseBoxes() {
  GrpHoofdletters = Make<TGroupBox>(this, this, "GrpHoofdletters", 8, 264, 393, 48);
  GrpHoofdletters->SetCaption("Hoofdlettergevoelig");
  chkTussenvoegsel = Make<TCheckBox>(this, GrpHoofdletters, "chkTussenvoegsel", 12, 20, 120, 17);
  chkTussenvoegsel->SetCaption("Tussenvoegsel");
  chkAchternaam = Make<TCheckBox>(this, GrpHoofdletters, "chkAchternaam", 140, 20, 120, 17);
  chkAchternaam->SetCaption("Achternaam");
  chkCode = Make<TCheckBox>(this, GrpHoofdletters, "chkCode", 268, 20, 60, 17);
  chkCode->SetCaption("Code");
  // All three boxes must exist here, because the handlers are set through their pointers.
  AttachCaseHandlers(true);
}

// The groups come in the order material folder, degree, alias folders, case boxes; inside the
// last group "Code" follows the buttons, as the dialog has always had it.
void TDlgEigenschappen::SetTabOrder() {
  GrpMappen->SetTabOrder(0);
  GrpVerwantschap->SetTabOrder(1);
  GrpVerwijzingen->SetTabOrder(2);
  GrpHoofdletters->SetTabOrder(3);
  butOK->SetTabOrder(4);
  Button2->SetTabOrder(5);
  // Tab order counts within a parent, so the boxes begin again at 0 inside their own group.
  chkTussenvoegsel->SetTabOrder(0);
  chkAchternaam->SetTabOrder(1);
  chkCode->SetTabOrder(2);
}

void TDlgEigenschappen::AttachCaseHandlers(bool attach) {
  chkTussenvoegsel->OnClick = attach ? TNotifyEvent([this](TObject* s) { chkTussenvoegselClick(s); }) : nullptr;
  chkAchternaam->OnClick = attach ? TNotifyEvent([this](TObject* s) { chkAchternaamClick(s); }) : nullptr;
  chkCode->OnClick = attach ? TNotifyEvent([this](TObject* s) { chkCodeClick(s); }) : nullptr;
}

void TDlgEigenschappen::FormShow(TObject*) {
  TranslateComponent(this);
  // Filling the boxes must not count as clicking them: a handler run by SetChecked would enter
  // CaseClick, which acts on the text list and may show a message.
  AttachCaseHandlers(false);
  // The caption is put together after the general translation, so that the tree's path and name
  // are joined to an already translated word.
  SetCaption(Tr(u"Eigenschappen") + u" " + tree_.GetMap() + tree_.GetBestandsnaam() + tree_.GetExtensie());
  const StamboomSettings& settings = tree_.GetSettings();
  EdtMapMateriaal->SetText(settings.GetFilesPath());
  edtVerwantschapGeneraties->SetText(IntToStr(settings.MaxMainScreen));
  for (size_t i = 0; i < EdtOrvelin.size(); ++i) EdtOrvelin[i]->SetText(settings.Alias[i]);
  TCheckBox* const boxes[] = {chkTussenvoegsel, chkAchternaam, chkCode};
  for (int i = 0; i < 3; ++i) {
    boxes[i]->SetChecked(tree_.Teksten().IsCaseSensitive(kCaseLists[i]));
  }
  AttachCaseHandlers(true);
}

void TDlgEigenschappen::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }

void TDlgEigenschappen::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (FreeWindowKeys::HandleKey(*this, key)) key = 0;
}

// The folder dialog starts at the stored material folder, not at what the edit holds now.
void TDlgEigenschappen::ButMapMateriaalClick(TObject*) {
  UnicodeString folder = tree_.GetSettings().GetFilesPath();
  if (SelectFolder(this, folder)) EdtMapMateriaal->SetText(folder);
}

void TDlgEigenschappen::ButMapORVELINClick(int index) {
  SelectFolderInto(this, EdtOrvelin[static_cast<size_t>(index)]);
}

void TDlgEigenschappen::chkTussenvoegselClick(TObject*) {
  CaseClick(chkTussenvoegsel, kTussenvoegsel, u"Er zijn dubbele tussenvoegsels gevonden");
}
void TDlgEigenschappen::chkAchternaamClick(TObject*) {
  CaseClick(chkAchternaam, kAchternaam, u"Er zijn dubbele achternamen gevonden");
}
void TDlgEigenschappen::chkCodeClick(TObject*) { CaseClick(chkCode, kCode, u"Er zijn dubbele codes gevonden"); }

// The direction comes from the list, not from the box: a list that ignores case is made
// case-sensitive, and otherwise the click is taken as a wish to switch that off. This works
// because FormShow starts the boxes equal to the lists. Without a pool the click changes nothing.
void TDlgEigenschappen::CaseClick(TCheckBox* box, int list, const char16_t* duplicates) {
  StamboomTeksten& texts = tree_.Teksten();
  const orvf pool = kCaseLists[list];
  if (!texts.HasPool(pool)) return;
  if (!texts.IsCaseSensitive(pool)) {
    texts.SetCaseSensitive(pool, true);
    return;
  }
  UnicodeString pair;
  if (!texts.FindDubbeleTeksten(pool, pair)) return;
  ShowInformation(Tr(duplicates) + u" (" + pair + u"). " +
                  Tr(u"Het uitschakelen van de hoofdlettergevoeligheid is nog niet mogelijk"));
  // The box is checked again without its handler. The list still compares case at this point, so a
  // handler run by SetChecked would search for duplicates again and repeat the message.
  const TNotifyEvent handler = box->OnClick;
  box->OnClick = nullptr;
  box->SetChecked(true);
  box->OnClick = handler;
}
