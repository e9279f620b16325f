#pragma once
// The dialog in which one fact of a person is entered or changed: its kind, dates, source and the
// kind's own fields, and for a new fact whether it also goes to the person's relatives. The dialog
// writes no fact; it stores the entered texts in the tree's pools and hands their numbers back in
// the caller's record.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/widgets/Keyboard.h"
#include "personeditor/FactsTab.h"
#include "recordfiles/RecordsFacts.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TImage;
class TLabel;
class TMemo;
class TPageControl;
class TPopupMenu;
class TTabSheet;


namespace FeitSoorten {

// One kind as the kind list shows it.
struct Soort {
  const char16_t* text;
  int32_t code;  // FEIT::Kind
  int page;      // 0 address, 2 value, 3 category
  int pool;      // the pool of the value (an orvf); -1 for the address
};
const std::vector<Soort>& Lijst();
// The list index of a kind code: -1 and 0 give 0; an unknown code gives -1 (leave the list).
int IndexOf(int32_t code);

}  // namespace FeitSoorten

class TDlgFeit : public OrvelinForm {
 public:
  explicit TDlgFeit(TComponent* owner);

  // The tree must be set first.
  Stamboom* Tree = nullptr;
  // Called with the person's number and the fact's when a person of the links menu is chosen.
  std::function<void(uint32_t person, uint32_t fact)> OnKoppelingGekozen;
  std::vector<uint32_t> Koppelingen;

  void SetFeit(FeitInvoer& record, uint32_t mode);
  void GetFeit(FeitInvoer& record);

  void FormShow(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void CmbSoortChange(TObject* sender);
  void EdtStraatChange(TObject* sender);
  void EdtPlaatsKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void ButOKClick(TObject* sender);
  void ButVolgendeClick(TObject* sender);
  void imgKoppelingenMouseDown(TObject* sender);
  void MenuKoppelingenClick(TObject* sender);

  TComboBox* CmbSoort;
  TEdit* EdtVan;
  TEdit* EdtTot;
  TEdit* EdtBron;
  TPageControl* PageControl1;
  TTabSheet* TabAdres;
  TTabSheet* TabReligie;
  TTabSheet* TabSheet1;
  TEdit* EdtStraat;
  TEdit* EdtPostcode;
  TEdit* EdtPlaats;
  TEdit* EdtLand;
  TEdit* EdtOpmAdres;
  TLabel* LblReligie;
  TEdit* EdtReligie;
  TMemo* EdtOpmReligie;
  TComboBox* CmbCategorie;
  TMemo* EdtOv1;
  TLabel* LblToevoegen;
  TCheckBox* ChkOuders;
  TCheckBox* ChkGezin;
  TCheckBox* ChkPartner;
  TCheckBox* ChkKinderen;
  TImage* imgKoppelingen;
  TPopupMenu* pupKoppelingen;
  TButton* ButOK;
  TButton* ButCancel;
  TButton* ButVolgende;

 private:
  void BuildControls();
  void FillSoorten();
  void FillCategories();
  void ShowPage();
  bool CategoryGiven();
  UnicodeString PoolText(int pool, uint32_t id) const;
  uint32_t StoreText(int pool, const UnicodeString& text) const;

  FeitInvoer* record_ = nullptr;
  uint32_t mode_ = 0;
  int valuePool_ = -1;
};

// Makes this dialog the one the facts tab's add and change commands use (FactsTab::SetDialogMaker).
void InstallFactDialog();
