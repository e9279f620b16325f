/*
 * Lays out a small question whose outcome is the modal result of the button pressed: mrOk to copy,
 * mrRetry to move, mrCancel to leave the file. It touches no file itself. The constructor sets the
 * Dutch captions, and each showing passes the whole form to the translation.
 */
#include "treefiles/dialogs/sDlgBestandNietInVoorkeur.h"

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"

TBestandNietInVoorkeur::TBestandNietInVoorkeur(TComponent* owner) : OrvelinForm(owner) {
  SetName("BestandNietInVoorkeur");
  SetCaption("Bestand niet in voorkeurslocatie");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetClientWidth(437);
  SetClientHeight(114);
  Image1 = MakeControl<TImage>(this, this, "Image1", 16, 16, 35, 35);
  Label1 = MakeControl<TLabel>(this, this, "Label1", 56, 16, 370, 13);
  // The question is wider than one line of the dialog: it breaks over lines above the buttons.
  Label1->SetWordWrap(true);
  Label1->SetCaption("Het bestand staat niet op de locatie die is opgegeven bij de Eigenschappen.");
  const auto button = [this](const char* name, int left, const char16_t* caption, int result, int tabOrder) {
    auto* b = MakeControl<TButton>(this, this, name, left, 72, 75, 25);
    b->SetCaption(caption);
    b->ModalResult = result;
    b->SetTabOrder(tabOrder);
    return b;
  };
  ButKopie = button("ButKopie", 136, u"Maak kopie", mrOk, 0);
  ButVerplaats = button("ButVerplaats", 224, u"Verplaats", mrRetry, 1);
  ButAnnuleer = button("ButAnnuleer", 312, u"Annuleer", mrCancel, 2);
  // Escape presses this button, so the dialog, which has no close box, can be left from the
  // keyboard with the same result as Annuleer.
  ButAnnuleer->Cancel = true;
  OnShow = [this](TObject* sender) { FormShow(sender); };
}

void TBestandNietInVoorkeur::FormShow(TObject*) { TranslateComponent(this); }
