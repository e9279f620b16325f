#pragma once
// The value-list maintenance window TFrmString: the texts of one of the tree's value lists (places,
// occupations, sources, group names, ...), searched by typing, corrected once for every record that
// uses them, given a sort-as text, listed with the persons that use them, written as overviews,
// switched between case-sensitive and case-insensitive, and cleared of texts nothing uses.
//
// There is one such window: the main window reuses it (window kind 5). Every command that changes
// the tree is refused while the tree may not be changed (read-only mode, a repair holding the files).
#include <cstdint>
#include <functional>
#include <vector>

#include "lists/TekstGebruik.h"
#include "model/PersoonRegel.h"
#include "platform/widgets/Keyboard.h"
#include "tree/StamboomFiles.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"
#include "ui/sFrmVenster.h"

class StamboomTeksten;
class TAction;
class TActionList;
class TAdvStringGrid;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class THTMLStatusBar;
class TImageList;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TProgressBar;
class TSpeedButton;
class TSplitter;
class TToolBar;
class TToolButton;

class TFrmString : public OrvelinForm, public TreeWindowLink, public RegisteredWindowHooks {
 public:
  TFrmString(TComponent* owner, Stamboom* tree);
  ~TFrmString() override;

  // What the window asks of the main window; each may be left empty.
  std::function<void(uint32_t persoon)> OnGotoPersoon;  // make the person current
  // The main window shows the tab of the field code (TabGeboorte ..., for relations the
  // relation page first).
  std::function<void(uint32_t veld)> OnToonTab;
  std::function<void()> OnShowMain;
  std::function<void()> OnCommitAndRefresh;  // after a correction
  std::function<void()> OnVensterOpbouwen;   // after a sort-as change
  std::function<void()> OnPersonenlijstRepaint;
  std::function<void()> OnUpdateReferentiePersoon;
  // The window's beep (the desktop's sound when left empty).
  std::function<void()> OnBeep;

  // The opener: the list by its chooser index (-1 keeps the last one), with `zoek` for the search
  // field (empty: none).
  void ChooseList(int index, const UnicodeString& zoek = UnicodeString());
  // The pool of the chosen list.
  orvf Pool() const { return ListInfo().Pool; }
  const ValueListInfo& ListInfo() const { return ValueListAt(index_); }
  const std::vector<PersoonRegel>& Resultaat() const { return result_; }
  uint32_t CurrentText() const { return current_; }

  // ---- Handlers (Parts of the window: list, users, reports, removal, editing) ----
  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormHide(TObject* sender);
  void FormResize(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void PnlClientResize(TObject* sender);
  void cmbBestandChange(TObject* sender);
  void EdtZoekChange(TObject* sender);
  void actZoekenExecute(TObject* sender);
  void GrdLijstGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdLijstGridHint(TObject* sender, int row, int col, UnicodeString& hint);
  void GrdLijstDblClickCell(TObject* sender, int row, int col);
  void GrdLijstKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ButModifyClick(TObject* sender);
  void butSortClick(TObject* sender);
  void chkCaseClick(TObject* sender);
  void butZoekClick(TObject* sender);
  void permissie(TObject* sender, int col, int row, UnicodeString& value);
  void grdResultaatDblClick(TObject* sender);
  void grdResultaatKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void ToolButton1Click(TObject* sender);
  void ToolButton2Click(TObject* sender);
  void butRapportClick(TObject* sender);
  void ButOnderhoudClick(TObject* sender);
  void IdleHandler(TObject* sender, bool& done);

  // ---- Operations ----
  // Loads the chosen list again; `repaintWindows` also repaints every registered window.
  void LaadBestand(bool repaintWindows = true);
  // Fills `lines` with the users of the text, sorted by their display texts.
  void ZoekGebruikers(std::vector<PersoonRegel>& lines, uint32_t id);
  void GaNaarPersoon(bool toFront);
  void EditTekst();
  void SorteerAls();
  // The rewrite of every record from one text to another; the old text goes.
  void ZoekEnVervang(uint32_t oud, uint32_t nieuw);
  bool HeeftDubbeleTeksten(UnicodeString& tekst);
  void TotaalOverzicht();
  void Overzicht();
  // The number of texts removed.
  int RemoveUnusedTexts();
  // Whether the text of the row is used by any record, or as another text's sort-as text.
  bool IsInUse(uint32_t id);

  // The position in the list of a grid row, and back.
  int FixedRows() const;
  int PositionOfRow(int row) const { return row - FixedRows(); }

  // The registry's refresh after a field of the main window was committed: the list only.
  void RefreshContent() override { LaadBestand(false); }
  void ApplyReadOnly(TComponent* root) override;

  TPanel* PnlTop = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* ToolButton1 = nullptr;
  TToolButton* ToolButton2 = nullptr;
  TToolButton* ButModify = nullptr;
  TToolButton* butSort = nullptr;
  TToolButton* ButOnderhoud = nullptr;
  TToolButton* butZoeken = nullptr;
  TImageList* ImageList1 = nullptr;
  TComboBox* cmbBestand = nullptr;
  TCheckBox* chkCase = nullptr;
  TEdit* EdtZoek = nullptr;
  TPopupMenu* EditMenu = nullptr;
  TSpeedButton* butRapport = nullptr;
  TButton* butZoek = nullptr;
  TPanel* PnlClient = nullptr;
  TAdvStringGrid* GrdLijst = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Tekstwijzigen1 = nullptr;
  TMenuItem* Tekstsorterenals1 = nullptr;
  TMenuItem* Overbodigetekstenverwijderen1 = nullptr;
  TMenuItem* Zoekpersonen1 = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* pnlTree = nullptr;
  TPanel* pnlTreeList = nullptr;
  TAdvStringGrid* grdResultaat = nullptr;
  THTMLStatusBar* StatusBar1 = nullptr;
  TProgressBar* pbStatus = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* actZoeken = nullptr;
  TAction* actZoek = nullptr;

 private:
  void BuildControls();
  void BuildToolBar();
  void PlaceToolBarControls();
  void GiveButtonsImages();
  void BuildMenus();
  void BuildGrids();
  // Whether the tree may be changed now; otherwise shown once and false.
  bool MagWijzigen();
  void SetEditingEnabled();
  void ShowTextCount();
  // The users' list gives the texts' list the room its texts need, down to a width of its own.
  void GiveListItsTextsRoom();
  void Beep();
  void SetListRowCount();
  void SelectRow(int row);
  // The text and id at a grid row; empty and 0 outside the list.
  UnicodeString TextAtRow(int row, uint32_t& id) const;
  // The users index of the chosen list, built again when the tree changed since.
  const TekstGebruikIndex& Index();
  // The rows a report covers: the selection when it holds more than one row, else all.
  std::vector<int> ReportRows(TAdvStringGrid* grid, int firstRow, int lastRow) const;
  UnicodeString ReportHeader(bool metTekst) const;
  void ShowResult();

  int index_ = 0;
  UnicodeString tableName_;
  // The tree's text store while the chosen list is there; null without a tree or its pool.
  StamboomTeksten* texts_ = nullptr;
  std::vector<PersoonRegel> result_;
  uint32_t current_ = 0;
  TekstGebruikIndex gebruik_;
  bool hoverOwner_ = false;
  // The first columns' widths as stored or dragged; the layout gives them where there is room.
  int wantedTextColumn_ = 0;
  int wantedPersonColumn_ = 0;
  // The widths the columns' texts need; the columns take them where the window has room.
  int textContent_ = 0;
  int personContent_ = 0;
  // The list and size textContent_ was measured at.
  const StamboomTeksten* measuredTexts_ = nullptr;
  orvf measuredPool_ = orvf{};
  uint32_t measuredCount_ = 0;
};
