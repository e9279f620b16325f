/*
 * Builds a fixed-size question box and refuses to close on an empty answer. Both buttons carry a
 * modal result, so a click on either ends the dialog by itself; the OK handler steps in to take
 * that result back. Texts are translated when the dialog shows and put back when it hides.
 */
#include "ui/sDlgVraagInvoer.h"

#include "core/MessageBoxes.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"

TDlgVraag::TDlgVraag(TComponent* owner) : OrvelinForm(owner) {
  SetName("DlgVraag");
  SetCaption("Vraag");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetFormStyle(fsStayOnTop);
  SetClientWidth(387);
  SetClientHeight(142);

  Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 8, 8, 371, 93);
  Vraag = MakeControl<TLabel>(this, this, "Vraag", 20, 24, 347, 13);
  Antwoord = MakeControl<TEdit>(this, this, "Antwoord", 20, 48, 347, 21);
  Antwoord->SetTabOrder(0);
  butOK = MakeControl<TButton>(this, this, "butOK", 223, 109, 75, 25);
  butOK->SetCaption("OK");
  butOK->SetDefault(true);
  butOK->ModalResult = mrOk;
  butOK->OnClick = [this](TObject* sender) { butOKClick(sender); };
  butCancel = MakeControl<TButton>(this, this, "butCancel", 304, 109, 75, 25);
  butCancel->SetCaption("Annuleer");
  butCancel->Cancel = true;
  butCancel->ModalResult = mrCancel;

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
}

void TDlgVraag::butOKClick(TObject*) {
  if (!Antwoord->Text().IsEmpty()) return;
  ShowError("Geen antwoord ingevoerd");
  // The button's own mrOk is already set when its OnClick runs, so clearing it here keeps the
  // modal loop going.
  SetModalResult(mrNone);
}

void TDlgVraag::FormShow(TObject*) { TranslateComponent(this); }

void TDlgVraag::FormHide(TObject*) { UntranslateComponent(this); }
