#pragma once
// The kinship window: the proband picked in the left person list, the relative in the right one,
// every kinship path between them (the all-paths search), shown as the overview of the codes
// ("totaal") or as the two ancestor lines of one code ("detail").
#include <cstdint>
#include <functional>
#include <memory>

#include "kinship/Relation.h"
#include "ui/sFrmTreeHost.h"

class TAdvStringGrid;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPanel;
class TSplitter;
class TUpDown;
class TcmpPersonenlijst;
struct PERSOON_REC;

class TfrmVerwantschap : public TFrmTreeHost {
 public:
  TfrmVerwantschap(TComponent* owner, Stamboom* tree);
  ~TfrmVerwantschap() override;

  // The main window's way to a person from the grids.
  std::function<void(uint32_t)> OnGotoPersoon;

  // Select the proband and the relative in the two lists (null: the first row).
  void SetProband(const PERSOON_REC* person);
  void SetVerwant(const PERSOON_REC* person);

  void Bereken();
  void SetMode(bool total);
  void SelectCode(int index);

  void FormShow(TObject* sender) override;
  void FormHide(TObject* sender) override;
  void butBerekenClick(TObject* sender);
  void cmbVerwantschapChange(TObject* sender);
  void edtGeneratiesChange(TObject* sender);
  void PersonSelectionChanged();
  void GrdLinksGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdRechtsGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdLinksSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GridDblClick(TObject* sender);
  void FormResize(TObject* sender);
  // The HTML overview of the result; with Shift held the phrase table.
  void butUitvoerClick(TObject* sender);

  const Relation* GetRelation() const { return relation_.get(); }
  bool IsTotal() const { return total_; }
  int GetCode() const { return code_; }
  uint32_t GetPersonA() const { return personA_; }
  uint32_t GetPersonB() const { return personB_; }
  const AscentList* GetLineA() const { return lineA_.get(); }
  const AscentList* GetLineB() const { return lineB_.get(); }

  TPanel* pnlTop = nullptr;
  TPanel* pnlLeftTop = nullptr;
  TPanel* pnlRightTop = nullptr;
  TSplitter* splTopLeft = nullptr;
  TSplitter* splTop = nullptr;
  TPanel* pnlTopBottom = nullptr;
  TPanel* pnlBottom = nullptr;
  TPanel* pnlLeftBottom = nullptr;
  TPanel* pnlRightBottom = nullptr;
  TSplitter* splBottomLeft = nullptr;
  TAdvStringGrid* GrdLinks = nullptr;
  TAdvStringGrid* GrdRechts = nullptr;
  TButton* butBereken = nullptr;
  TButton* butTotaal = nullptr;
  TButton* butDetail = nullptr;
  TButton* butUitvoer = nullptr;
  TComboBox* cmbVerwantschap = nullptr;
  TLabel* lblVerwantschap = nullptr;
  TLabel* lblOmschrijving = nullptr;
  TLabel* lblNaamLinks = nullptr;
  TLabel* lblNaamRechts = nullptr;
  TLabel* lblGeneraties = nullptr;
  TCheckBox* chkAutomatisch = nullptr;
  TEdit* edtGeneraties = nullptr;
  TUpDown* udGeneraties = nullptr;
  TcmpPersonenlijst* lstLeft = nullptr;
  TcmpPersonenlijst* lstRight = nullptr;

 private:
  void BuildControls();
  TcmpPersonenlijst* MakeList(TPanel* panel, const char* name);
  void ClearResult();
  void BuildLines();
  void SetRowCounts();
  void ApplyVisibility();
  void LayoutMiddle();
  void SplitterMoved(TObject* sender);

  std::unique_ptr<Relation> relation_;
  std::unique_ptr<AscentList> lineA_;
  std::unique_ptr<AscentList> lineB_;
  uint32_t personA_ = 0;
  uint32_t personB_ = 0;
  bool total_ = true;
  int code_ = 0;
  bool quiet_ = false;  // while the code list or the generations are set by code
  int leftPercent_ = 50;  // the left panels' share of the width
  int topPercent_ = 55;   // the person lists' share of the height the middle panel leaves
};
