/*
 * Edits one rule in a modal window built around the rule frame. The constructor copies the
 * caller's rule into regel_ and gives it to the frame, whose controls hold the edits until
 * ButOKClick reads them back into regel_. Until then GetConditie still returns the rule that was
 * passed in, so a cancelled dialog changes nothing.
 */
#include "groups/dialogs/sDlgSelectie.h"

#include "core/MessageBoxes.h"
#include "groups/dialogs/sCmpSelectie.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowTranslation.h"

TDlgSelectie::TDlgSelectie(TComponent* owner, const ConditieRegel& regel, Stamboom* tree)
    : OrvelinForm(owner), regel_(regel) {
  SetName("DlgSelectie");
  SetCaption(u"Selectieregel");
  SetBorderStyle(bsDialog);
  KeyPreview = true;
  HelpContext = 11512000;
  SetClientWidth(356);
  SetClientHeight(220);
  Label1 = MakeControl<TLabel>(this, this, "Label1", 12, 10, 330, 13);
  Label1->SetCaption(u"Selecteer de personen waarvoor geldt dat:");
  pnlSelectie = MakeControl<TPanel>(this, this, "pnlSelectie", 12, 30, 332, 146);
  pnlSelectie->SetBevelOuter(bvNone);
  ButOK = MakeControl<TButton>(this, this, "ButOK", 188, 186, 75, 25);
  ButOK->SetCaption(u"OK");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* s) { ButOKClick(s); };
  ButCancel = MakeControl<TButton>(this, this, "ButCancel", 269, 186, 75, 25);
  ButCancel->SetCaption(u"Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;

  // The frame receives the pointer to ButOK, so the button has to exist before this line.
  cmpSelectie = new TcmpSelectie(this, ButOK, tree);
  cmpSelectie->SetParent(pnlSelectie);
  cmpSelectie->SetAlign(alClient);
  cmpSelectie->SetConditie(regel_);

  OnShow = [this](TObject* s) { FormShow(s); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TDlgSelectie::~TDlgSelectie() { UntranslateComponent(this); }

void TDlgSelectie::FormShow(TObject*) {
  TranslateComponent(this);
  cmpSelectie->UpdateLayout();
  // The value box gets the focus for a rule on kRubriekAlleGegevens when it is shown; otherwise
  // CmbParent does. If neither can take it, the focus stays where it is.
  if (regel_.GetRubriek() == kRubriekAlleGegevens && cmpSelectie->TxtWaarde->Visible() &&
      cmpSelectie->TxtWaarde->CanFocus()) {
    FocusControl(cmpSelectie->TxtWaarde);
  } else if (cmpSelectie->CmbParent->CanFocus()) {
    FocusControl(cmpSelectie->CmbParent);
  }
}

void TDlgSelectie::FormKeyDown(TObject*, uint16_t& key, TShiftState) { FreeWindowKeys::HandleKey(*this, key); }

// A value that cannot be converted is refused: the old rule would otherwise be used as if the new
// one had been accepted.
void TDlgSelectie::ButOKClick(TObject*) {
  try {
    // If the conversion throws, the assignment does not take place and regel_ keeps its earlier
    // value.
    regel_ = cmpSelectie->GetConditie();
  } catch (const Exception& error) {
    Diag::SendException(u"TDlgSelectie::ButOKClick", error);
    ShowError(error.Message);
    // The button's own mrOk would close the window; mrNone withdraws it.
    SetModalResult(mrNone);
  }
}
