#pragma once
// The dialog that asks for one line of text: the caller sets the caption and the question (the
// label Vraag), shows it modally and reads Antwoord when the result is OK. An empty answer is
// refused with an error box and the dialog stays open; a single blank counts as an answer.
#include "ui/objOrvelinForm.h"

class TBevel;
class TButton;
class TEdit;
class TLabel;

class TDlgVraag : public OrvelinForm {
 public:
  explicit TDlgVraag(TComponent* owner);

  TBevel* Bevel1;
  TLabel* Vraag;
  TEdit* Antwoord;
  TButton* butOK;
  TButton* butCancel;

  void butOKClick(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
};
