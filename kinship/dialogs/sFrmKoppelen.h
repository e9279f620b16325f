#pragma once
// The relation dialog: the one dialog through which the user names the person at the other end of
// a new link (a new person, a partner, a parent, a child or a witness), by picking one from the
// embedded person list or by typing a new one, which OK adds to the tree at once. The dialog never
// makes the link: its caller reads the answer back as a request and links the person.
//
// Use: the caller sets the tree, clears the application's idle slot, calls InitDialog, shows the
// dialog modally and, on result 1 (OK) or 4 ("Volgende koppelen"), reads the answer with
// ReadInvoer. Execute does all of that.
#include <cstdint>
#include <vector>

#include "kinship/RelatieVerzoek.h"
#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TRadioButton;
class TcmpPersonenlijst;

// The modal result of "Volgende koppelen" (and "Volgende toevoegen").
inline constexpr int kModalVolgende = 4;

class TDlgRelatie : public OrvelinForm {
 public:
  explicit TDlgRelatie(TComponent* owner);
  ~TDlgRelatie() override;

  void SetStamboom(Stamboom* tree);
  Stamboom* GetStamboom() const { return tree_; }

  // Prepares the dialog for a request; `remember` keeps its sex, surname and particle for "Wis
  // invoer".
  void InitDialog(const NieuwPersoon& request, bool remember);
  // Validates the input and copies the dialog's request out; false (with the error box) when a new
  // person lacks a sex or a name. Once OK has added the person, it answers that same person.
  bool ReadInvoer(NieuwPersoon& out);
  // The whole use by a caller: the modal result, and on 1 or 4 the answer in `request`.
  int Execute(Stamboom* tree, NieuwPersoon& request, bool remember);

  // Event handlers.
  void FormShow(TObject* sender);
  void FormHide(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void OKBtnClick(TObject* sender);
  void ButKiesUItLijstClick(TObject* sender);
  void ButWisInvoerClick(TObject* sender);
  void CmbSoortChange(TObject* sender);
  void GeslachtClick(TObject* sender);
  void InvoerKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void InvoerExit(TObject* sender);
  void AppIdle(TObject* sender, bool& done);

  // Whether the typed data make a new person (cleared by a pick from the list).
  bool IsNewPerson() const { return newPerson_; }

  TPanel* PnlInvoer = nullptr;
  TPanel* PnlKnoppen = nullptr;
  TPanel* PnlLijst = nullptr;
  TLabel* LblSoort = nullptr;
  TComboBox* CmbSoort = nullptr;
  TRadioButton* RadGeslachtMan = nullptr;
  TRadioButton* RadGeslachtVrouw = nullptr;
  TRadioButton* RadGeslachtMV = nullptr;
  TEdit* EdtCode = nullptr;
  TEdit* EdtNaam = nullptr;
  TEdit* EdtTussenvoegsel = nullptr;
  TEdit* EdtVoornaam = nullptr;
  TEdit* EdtRoepnaam = nullptr;
  TEdit* EdtGeborenDatum = nullptr;
  TEdit* EdtGeborenPlaats = nullptr;
  TEdit* EdtDoopDatum = nullptr;
  TEdit* EdtDoopPlaats = nullptr;
  TEdit* EdtOverlijdenDatum = nullptr;
  TEdit* EdtOverlijdenPlaats = nullptr;
  TEdit* EdtBegravenDatum = nullptr;
  TEdit* EdtBegravenPlaats = nullptr;
  TCheckBox* ChkOvl = nullptr;
  TCheckBox* ChkLevenloos = nullptr;
  TButton* ButWisInvoer = nullptr;
  TButton* ButKiesUItLijst = nullptr;
  TButton* ButVolgende = nullptr;
  TButton* ButOK = nullptr;
  TButton* CancelBtn = nullptr;
  TcmpPersonenlijst* PersonList = nullptr;

 private:
  void BuildControls();
  TEdit* MakeInvoer(const char* name, int tag, int left, int top, int width, const char16_t* hint);
  std::vector<TEdit*> InvoerVelden() const;
  RelatieInvoer GetInvoer() const;
  uint8_t GetGekozenGeslacht() const;
  void SetGeslacht(uint8_t sex);
  void FillFields();
  void EnableInvoer(bool on);
  void ResetFilter();
  void SearchList();
  // The OK row keeps its right-hand buttons at the right edge, and the dialog wide enough for all.
  void PlaceButtons();
  int ButtonGap() const;
  int ButtonRowWidth() const;
  // Makes `person` the list's current row, `offset` rows below the top row.
  void ShowInList(uint32_t person, int offset);
  void StepGeslacht();
  void StoreGeometry();

  Stamboom* tree_ = nullptr;
  NieuwPersoon request_;
  bool newPerson_ = true;
  bool typed_ = false;
  uint32_t rowClicked_ = 0;  // the person whose row was clicked last, after any typing
};

// The program's one relation dialog; null until it is made.
extern TDlgRelatie* DlgRelatie;
