/*
 * Asks what to do with a file that is not in the preferred location and returns the answer as the
 * modal result. The constructor builds everything; the buttons close the dialog through their
 * ModalResult, so there are no click handlers.
 */
#include "personeditor/sDlgBestandNietInVoorkeur.h"

#include "platform/widgets/StdCtrls.h"
#include "ui/WindowTranslation.h"

TBestandNietInVoorkeur::TBestandNietInVoorkeur(TComponent* owner) : OrvelinForm(owner) {
  SetName("BestandNietInVoorkeur");
  SetCaption("Bestand niet in voorkeurslocatie");
  SetBorderStyle(bsDialog);
  SetClientWidth(400);
  SetClientHeight(110);
  LblTekst = MakeControl<TLabel>(this, this, "LblTekst", 16, 16, 368, 40);
  LblTekst->SetCaption("Het bestand staat niet op de locatie die is opgegeven bij de Eigenschappen.");
  // Each row holds the address of a member, so the loop below both creates a button and fills its
  // pointer; ButKopie and ButAnnuleer can't be used before it.
  const struct {
    TButton** member;
    const char* name;
    const char* caption;
    int result;
    int left;
  } kButtons[] = {{&ButKopie, "ButKopie", "Maak kopie", MaakKopie, 148},
                  {&ButVerplaats, "ButVerplaats", "Verplaats", Verplaats, 228},
                  {&ButAnnuleer, "ButAnnuleer", "Annuleer", Annuleer, 308}};
  for (const auto& b : kButtons) {
    *b.member = MakeControl<TButton>(this, this, b.name, b.left, 72, 75, 25);
    (*b.member)->SetCaption(b.caption);
    (*b.member)->ModalResult = b.result;
  }
  ButKopie->SetDefault(true);
  ButAnnuleer->Cancel = true;
  OnShow = [this](TObject*) { TranslateComponent(this); };
  OnHide = [this](TObject*) { UntranslateComponent(this); };
}
