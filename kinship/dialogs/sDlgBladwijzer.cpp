/*
 * Edits one bookmark in a modal dialog. The caller fills it with SetBladwijzer, shows it and after
 * OK reads the result with GetBladwijzer; the dialog does not write the edits back itself. The
 * chosen colour lives in color_, and SetColor keeps the button's text in that colour.
 */
#include "kinship/dialogs/sDlgBladwijzer.h"

#include "platform/widgets/Buttons.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/StdCtrls.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

TDlgBladwijzer::TDlgBladwijzer(TComponent* owner, Stamboom* tree) : OrvelinForm(owner), tree_(tree) {
  SetName("DlgBladwijzer");
  SetCaption("Bladwijzer");
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  SetClientWidth(360);
  SetClientHeight(112);
  LblBeschrijving = Make<TLabel>(this, this, "LblBeschrijving", 8, 12, 80, 13);
  LblBeschrijving->SetCaption("Beschrijving");
  EdtBeschrijving = Make<TEdit>(this, this, "EdtBeschrijving", 92, 8, 200, 21);
  ButColor = Make<TSpeedButton>(this, this, "ButColor", 298, 7, 54, 23);
  ButColor->SetCaption("kleur");
  ButColor->OnClick = [this](TObject* s) { ButColorClick(s); };
  ChkNietVerwijderen = Make<TCheckBox>(this, this, "ChkNietVerwijderen", 92, 40, 200, 17);
  ChkNietVerwijderen->SetCaption("Niet verwijderen");
  ButOk = Make<TButton>(this, this, "ButOk", 196, 78, 75, 25);
  ButOk->SetCaption("OK");
  ButOk->SetDefault(true);
  ButOk->ModalResult = mrOk;
  ButAnnuleer = Make<TButton>(this, this, "ButAnnuleer", 277, 78, 75, 25);
  ButAnnuleer->SetCaption("Annuleer");
  ButAnnuleer->Cancel = true;
  ButAnnuleer->ModalResult = mrCancel;
  ColorDialog = new TColorDialog(this);
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TDlgBladwijzer::SetColor(uint32_t color) {
  color_ = color;
  ButColor->Font().SetColor(static_cast<TColor>(color));
}

// The fresh name goes into the caller's bookmark as well, so that changes even if the dialog is
// cancelled. Without a tree, or when the person is not found, the stored caption stays.
void TDlgBladwijzer::SetBladwijzer(Bladwijzer& bookmark) {
  if (bookmark.GetIsNaamregel() && tree_)
    if (const PERSOON_REC* person = tree_->Personen().FindPersoonInLijst(bookmark.GetPersoonNr()))
      bookmark.SetCaption(tree_->Teksten().GetPersoonTekst(*person, false));
  EdtBeschrijving->SetText(bookmark.GetCaption());
  SetColor(bookmark.GetColor());
  ChkNietVerwijderen->SetChecked(bookmark.GetLock());
}

Bladwijzer TDlgBladwijzer::GetBladwijzer() const {
  return Bladwijzer(0, EdtBeschrijving->Text(), color_, ChkNietVerwijderen->Checked(), true);
}

void TDlgBladwijzer::ButColorClick(TObject*) {
  // The picker opens on the current colour; cancelling it leaves color_ as it was.
  ColorDialog->Color = static_cast<TColor>(color_);
  if (ColorDialog->Execute()) SetColor(static_cast<uint32_t>(ColorDialog->Color));
}

// The constructor sets the captions untranslated; FormClose undoes this translation, so the two
// calls belong together.
void TDlgBladwijzer::FormShow(TObject*) { TranslateComponent(this); }

void TDlgBladwijzer::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }
