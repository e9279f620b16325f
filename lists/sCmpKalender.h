#pragma once
// The calendar of anniversaries: the birthdays and death days of the persons in the tree's view in
// the order of the calendar year, placed at today's date, and beside it the feast days of every
// year from 4098 down to 326. Cells are formatted on demand from the entries; nothing is stored
// per row. The main window refreshes it after each of its rebuilds; a refresh refills only when
// the tree, its view or the date moved on.
#include <cstdint>
#include <functional>

#include "lists/HoverCard.h"
#include "lists/KalenderItems.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "ui/TreeWindowLink.h"

class TAdvStringGrid;
class TImageList;
class TPageControl;
class TPanel;
class THTMLStatusBar;
class TTabSheet;
class TToolBar;
class TToolButton;

class TcmpKalender : public TFrame, public TreeWindowLink {
 public:
  TcmpKalender(TComponent* owner, Stamboom* tree);
  ~TcmpKalender() override;

  // The host's way to the main window: make a person current (with history), bring it to the front.
  std::function<void(uint32_t)> OnGotoPersoon;
  std::function<void()> OnShowMain;

  void SetStamboom(Stamboom* tree) override;
  // Remembers the selected row and refills, when the tree, its view or the date changed since the
  // last fill.
  void Refresh();
  void ReleaseEntries();
  void FillEntries();
  void RepaintGrids();
  const KalenderItems& Entries() const { return entries_; }
  uint32_t Count() const { return entries_.Count(); }
  const PackedDate& ReferenceDate() const { return referenceDate_; }
  // The entry of the selected row; null for none.
  const KalenderItem* SelectedEntry() const;

  void GrdKalenderClick(TObject* sender);
  void GrdKalenderDblClick(TObject* sender);
  void GrdKalenderKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdKalenderGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdFeestdagenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdKalenderResize(TObject* sender);
  void butUitvoerClick(TObject* sender);
  void ShowPersoonInMain();
  void FollowPersoon(uint32_t person);
  void IdleHover(TObject* sender, bool& done);
  void InstallIdleHover();

  TPanel* ControlBar1 = nullptr;
  TToolBar* ToolBar1 = nullptr;
  TToolButton* butUitvoer = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabPersonen = nullptr;
  TTabSheet* TabFeestdagen = nullptr;
  TAdvStringGrid* GrdKalender = nullptr;
  TAdvStringGrid* GrdFeestdagen = nullptr;
  THTMLStatusBar* StatusBar1 = nullptr;
  TImageList* ImageList1 = nullptr;

 private:
  void BuildControls();
  void FitDateColumn();
  void StretchNameColumn();
  void SelectStartRow();
  // The state a fill was made from; a refresh with the same state keeps the entries.
  struct FillState {
    const Stamboom* tree = nullptr;
    uint64_t changes = 0;
    unsigned today = 0;
    uint32_t bornAfter = 0;
    uint32_t diedAfter = 0;
    bool operator==(const FillState&) const = default;
  };
  FillState CurrentState() const;

  KalenderItems entries_;
  PackedDate referenceDate_;
  int rememberedRow_ = -1;
  bool filled_ = false;
  FillState filledFrom_;
  bool following_ = false;  // the main window's rebuild during FollowPersoon leaves this calendar alone
};
