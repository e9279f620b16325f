/*
 * Asks whether the privacy filter applies to a publication and wraps the answer in a
 * PrivacyDecision. AskPrivacyFilter picks the way to ask: the registered dialog, a plain question
 * box when there is no Application, or a dialog made for one question. With the filter switched
 * off, none of these ways asks anything. Execute fills the texts, runs the window and turns its
 * modal result into the decision; from inside the window the user can open the settings, which may
 * end the question early.
 */
#include "settings/dialogs/sDlgPrivacyFilter.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Glyphs.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

TDlgPrivacyfilter* DlgPrivacyfilter = nullptr;

namespace {

constexpr TColor kGlyphBack = static_cast<TColor>(0x00F0D8B0);
constexpr TColor kGlyphText = static_cast<TColor>(0x00804000);
constexpr int kMenuLeftOfPointer = 20;

TButton* MakeButton(TDlgPrivacyfilter* form, const char* name, const char* caption, int left, int result) {
  auto* button = Make<TButton>(form, form, name, left, 185, 75, 25);
  button->SetCaption(caption);
  button->ModalResult = result;
  return button;
}

}  // namespace

TDlgPrivacyfilter::TDlgPrivacyfilter(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgPrivacyfilter");
  SetCaption("Privacyfilter");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetClientWidth(409);
  SetClientHeight(218);
  // Esc and the window manager's close stop the publication, as Annuleer does.
  CancelResult = mrCancel;

  Image1 = Make<TImage>(this, this, "Image1", 12, 12, 32, 32);
  Image1->Picture() = LetterGlyph(32, 32, kGlyphBack, kGlyphText, u"P");
  Memo = Make<TMemo>(this, this, "Memo", 56, 10, 341, 66);
  Memo->SetReadOnly(true);
  Memo->SetBorderStyle(bsNone);
  Memo->SetColor(clBtnFace);
  Memo->SetTabStop(false);
  Bevel1 = Make<TBevel>(this, this, "Bevel1", 8, 82, 393, 2);
  Label54 = Make<TLabel>(this, this, "Label54", 56, 92, 200, 13);
  Label54->SetCaption("Publiceer een persoon:");
  LblGeboorte = Make<TLabel>(this, this, "LblGeboorte", 72, 110, 220, 13);
  LblRelatie = Make<TLabel>(this, this, "LblRelatie", 72, 126, 220, 13);
  LblOverlijden = Make<TLabel>(this, this, "LblOverlijden", 72, 142, 220, 13);
  ButInstellingen = Make<TButton>(this, this, "ButInstellingen", 302, 108, 95, 25);
  ButInstellingen->SetCaption("Instellingen");
  ButInstellingen->OnClick = [this](TObject* sender) { ButInstellingenClick(sender); };
  imgIniFiles = Make<TImage>(this, this, "imgIniFiles", 381, 140, 16, 16);
  imgIniFiles->Picture() = LetterGlyph(16, 16, kGlyphBack, kGlyphText, u"i");
  imgIniFiles->SetVisible(false);
  imgIniFiles->OnClick = [this](TObject* sender) { imgIniFilesClick(sender); };
  Bevel2 = Make<TBevel>(this, this, "Bevel2", 8, 174, 393, 2);
  BtnJa = MakeButton(this, "BtnJa", "Ja", 164, mrYes);
  BtnJa->SetDefault(true);
  BtnNee = MakeButton(this, "BtnNee", "Nee", 244, mrNo);
  BtnAnnuleer = MakeButton(this, "BtnAnnuleer", "Annuleer", 324, mrCancel);
  BtnAnnuleer->Cancel = true;
  SetActiveControl(BtnJa);

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TDlgPrivacyfilter::AfterConstruction() {
  OrvelinForm::AfterConstruction();
  // The first dialog made becomes the registered one, and later instances leave it in place.
  // BeforeDestruction clears the pointer only for that same instance, so destroying another dialog
  // does not lose it.
  if (!DlgPrivacyfilter) DlgPrivacyfilter = this;
}

void TDlgPrivacyfilter::BeforeDestruction() {
  if (DlgPrivacyfilter == this) DlgPrivacyfilter = nullptr;
  OrvelinForm::BeforeDestruction();
}

// The first argument of the result is true only on cancel; the second carries the answer, or
// nothing when none was given. So Ja gives (false, true), Nee (false, false), Annuleer (true,
// nullopt), and a filter that is off gives (false, nullopt) without a window.
PrivacyDecision TDlgPrivacyfilter::Execute(const UnicodeString& question) {
  if (!nsOrvelinSettings::PreferencesPrivacy.Active) return PrivacyDecision(false, std::nullopt);
  FillDescription();
  Memo->SetText(Tr(question));
  const int result = ShowModal();
  if (result == mrCancel) return PrivacyDecision(true, std::nullopt);
  return PrivacyDecision(false, result == mrYes);
}

void TDlgPrivacyfilter::FillDescription() {
  const auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  LblGeboorte->SetCaption(IntToStr(privacy.YearsAfterBirth) + u" " + Tr(u"jaar na geboorte") + u" " + Tr(u"of"));
  LblRelatie->SetCaption(IntToStr(privacy.YearsAfterRelation) + u" " + Tr(u"jaar na relatie") + u" " + Tr(u"of"));
  LblOverlijden->SetCaption(IntToStr(privacy.YearsAfterDeath) + u" " + Tr(u"jaar na overlijden"));
  imgIniFiles->SetVisible(CountSettingsProfiles() > 1);
}

void TDlgPrivacyfilter::FormShow(TObject*) {
  TranslateComponent(this);
  ClampFormBounds(*this);
  place_.Apply(*this, nsProgrammaSettings::PrivacyFilterDialog);
  if (CountSettingsProfiles() > 1) {
    imgIniFiles->SetVisible(true);
    IniFilesShown = true;
  }
}

void TDlgPrivacyfilter::FormClose(TObject*, TCloseAction&) {
  UntranslateComponent(this);
  place_.Keep(*this, nsProgrammaSettings::PrivacyFilterDialog);
  imgIniFiles->SetVisible(false);
  IniFilesShown = false;
}

void TDlgPrivacyfilter::ButInstellingenClick(TObject*) {
  if (!ExecuteVoorkeuren(this, TVoorkeuren::kPagePrivacy)) return;
  // The settings may have been changed, so the age labels are filled again while the question
  // stays open.
  FillDescription();
  // With the filter now off the publication goes on without it.
  if (!nsOrvelinSettings::PreferencesPrivacy.Active) SetModalResult(mrNo);
}

void TDlgPrivacyfilter::imgIniFilesClick(TObject*) {
  if (!ProfileMenu) return;
  // The menu opens at the pointer, shifted 20 pixels left: with the pointer at x = 500 it starts
  // at 480.
  const TPoint pointer = Screen->CursorPos();
  ProfileMenu->Popup(pointer.x - kMenuLeftOfPointer, pointer.y);
}

PrivacyDecision AskPrivacyFilter(const UnicodeString& question) {
  if (DlgPrivacyfilter) return DlgPrivacyfilter->Execute(question);
  // A program without windows asks the same question through its plain question box.
  if (!Application) {
    // This branch repeats the checks of Execute, since no dialog exists to make them; its three
    // outcomes must stay the same as there.
    if (!nsOrvelinSettings::PreferencesPrivacy.Active) return PrivacyDecision(false, std::nullopt);
    const int answer = AskQuestion(TranslateString(TheTranslate(), question), true);
    if (answer == mrCancel) return PrivacyDecision(true, std::nullopt);
    return PrivacyDecision(false, answer == mrYes);
  }
  // This dialog lives only until the answer is returned. While it exists it can register itself as
  // DlgPrivacyfilter, and its BeforeDestruction clears the pointer again, so the next question
  // does not meet a deleted window.
  TOwnedPtr<TDlgPrivacyfilter> dialog(CreateForm<TDlgPrivacyfilter>(nullptr));
  return dialog->Execute(question);
}
