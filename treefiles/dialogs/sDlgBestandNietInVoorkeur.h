#pragma once
// The question when a file linked as material lies outside the tree's material folder: copy it
// there (modal result 1), move it there (4) or leave it (2). The caller acts on the result.
#include "ui/objOrvelinForm.h"

class TButton;
class TImage;
class TLabel;

class TBestandNietInVoorkeur : public OrvelinForm {
 public:
  explicit TBestandNietInVoorkeur(TComponent* owner);

  TImage* Image1;
  TLabel* Label1;
  TButton* ButKopie;
  TButton* ButVerplaats;
  TButton* ButAnnuleer;

  void FormShow(TObject* sender);
};
