#pragma once
// The question before a file from outside the material folder is linked: copy it into the folder,
// move it there, or cancel. The answer is the dialog's modal result.
#include "ui/objOrvelinForm.h"

class TButton;
class TLabel;

class TBestandNietInVoorkeur : public OrvelinForm {
 public:
  static constexpr int MaakKopie = 1;
  static constexpr int Annuleer = 2;
  static constexpr int Verplaats = 4;

  explicit TBestandNietInVoorkeur(TComponent* owner);

  TLabel* LblTekst;
  TButton* ButKopie;
  TButton* ButVerplaats;
  TButton* ButAnnuleer;
};
