#pragma once
// The dialog that describes which relatives of a start person form a group: one walk (the start
// person alone, ancestors, descendants, relatives up to a degree, ...) and the links to add. In the
// form with a name it also creates the group of kind 2. The controls map one to one onto the bits
// of the stored composition.
#include <cstdint>

#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPanel;
class TRadioButton;

class TDlgGroepSelectie : public OrvelinForm {
 public:
  TDlgGroepSelectie(TComponent* owner, const UnicodeString& naam, bool useRemembered, bool showName, bool showWalks,
                    Stamboom* tree);
  // Changes one stored composition: no name, the walks shown, the remembered settings not used.
  TDlgGroepSelectie(TComponent* owner, const GroepSamenstelling& samenstelling, Stamboom* tree);

  void SetConditie(const GroepSamenstelling& samenstelling);
  GroepSamenstelling GetConditie() const;
  // The group OK created in the form with a name; number 0 when none.
  const GROEP& GetGroep() const { return groep_; }

  void ScaleClientSize() override;

  void FormShow(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButOKClick(TObject* sender);
  void CheckClick(TObject* sender);
  void WalkClick(TObject* sender);

  TPanel* PnlTop = nullptr;
  TEdit* EdtGroepnaam = nullptr;
  TPanel* PnlBottomLeft = nullptr;
  TPanel* PnlBottomRight = nullptr;
  TLabel* LblGraad = nullptr;
  TEdit* EdtGraad = nullptr;
  TButton* ButOK = nullptr;
  TButton* ButCancel = nullptr;

  // The nine walks and the eleven link boxes, in the order of the composition table.
  TRadioButton* Walk(GroepSamenstelling::Optie optie) const;
  TCheckBox* Link(GroepSamenstelling::Optie optie) const;

 private:
  void Build();
  void ApplyLayoutFlags();
  void FitToTexts();
  void WidenColumn(TWinControl& box, TWinControl& panel, int by);
  void ReadRemembered();
  void WriteRemembered() const;
  void UpdateDependents();
  void UpdateDegree();
  uint32_t Degree() const;

  Stamboom* tree_;
  bool showName_ = false;
  bool useRemembered_ = false;
  bool showWalks_ = true;
  bool loading_ = false;
  GROEP groep_;
  TRadioButton* walks_[GroepSamenstelling::OptionCount] = {};
  TCheckBox* links_[GroepSamenstelling::OptionCount] = {};
};
