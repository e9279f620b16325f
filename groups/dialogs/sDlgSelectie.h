#pragma once
// The dialog "Selectieregel" around the rule frame: it shows a rule, and after OK holds the rule
// the user made. A value that cannot be converted is refused at OK and the dialog stays open.
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TLabel;
class TPanel;
class TcmpSelectie;

class TDlgSelectie : public OrvelinForm {
 public:
  TDlgSelectie(TComponent* owner, const ConditieRegel& regel, Stamboom* tree);
  ~TDlgSelectie() override;

  const ConditieRegel& GetConditie() const { return regel_; }

  void FormShow(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButOKClick(TObject* sender);

  TLabel* Label1 = nullptr;
  TPanel* pnlSelectie = nullptr;
  TButton* ButOK = nullptr;
  TButton* ButCancel = nullptr;
  TcmpSelectie* cmpSelectie = nullptr;

 private:
  ConditieRegel regel_;
};
