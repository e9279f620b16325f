#pragma once
// The properties of the open tree that live with the tree: its material folder, the four folders
// that "$ORVELIN1".."$ORVELIN4" stand for, the main window's kinship degree, and whether the
// surname-prefix, surname and code lists compare case. The caller reads the folders and the degree
// from the edits after OK; the case boxes act on the lists at once, and the caller puts them back
// on Annuleer.
#include <array>

#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;

class TDlgEigenschappen : public OrvelinForm {
 public:
  TDlgEigenschappen(TComponent* owner, Stamboom& tree);

  static constexpr int kHelpContext = 11515000;

  TGroupBox* GrpMappen;
  TLabel* LblMateriaal;
  TEdit* EdtMapMateriaal;
  TButton* ButMapMateriaal;
  TGroupBox* GrpVerwantschap;
  TLabel* LblVerwantschap;
  TEdit* edtVerwantschapGeneraties;
  TGroupBox* GrpVerwijzingen;
  std::array<TLabel*, 4> LblOrvelin{};
  std::array<TEdit*, 4> EdtOrvelin{};
  std::array<TButton*, 4> ButMapORVELIN{};
  TGroupBox* GrpHoofdletters;
  TCheckBox* chkTussenvoegsel;
  TCheckBox* chkAchternaam;
  TCheckBox* chkCode;
  TButton* butOK;
  TButton* Button2;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void ButMapMateriaalClick(TObject* Sender);
  void ButMapORVELINClick(int index);
  void chkTussenvoegselClick(TObject* Sender);
  void chkAchternaamClick(TObject* Sender);
  void chkCodeClick(TObject* Sender);

 private:
  void BuildFolders();
  void BuildCaseBoxes();
  void SetTabOrder();
  void AttachCaseHandlers(bool attach);
  // Makes the list of `box` follow the box; when the list cannot become case-insensitive the box
  // is checked again and `duplicates` is shown with the two texts.
  void CaseClick(TCheckBox* box, int list, const char16_t* duplicates);


  Stamboom& tree_;
};
