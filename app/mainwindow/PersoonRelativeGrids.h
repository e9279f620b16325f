#pragma once
// The relatives grids of the main window made in code: their look, the rebuild's fill, the row
// selected in each and what selecting, double-clicking, right-clicking and Shift+arrow do there;
// the life-course grid; and the idle handler with the hints and person cards of the row under the
// cursor.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "app/mainwindow/PersoonFieldEventsService.h"
#include "app/mainwindow/PersoonGroepenService.h"
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonLinkCommandsService.h"
#include "app/mainwindow/PersoonMatchingService.h"
#include "app/mainwindow/PersoonTabRelatieService.h"
#include "app/mainwindow/PersoonTabFeitService.h"
#include "app/mainwindow/PersoonRelativeGridsHost.h"
#include "app/mainwindow/PersoonRelativeGridsService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class PersonComplete;
class Stamboom;
class TAdvPanel;
class TAdvStringGrid;
class TImageList;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TWinControl;
struct PERSOON_REC;

class PersoonRelativeGrids final : public PersoonRelativeGridsService {
 public:
  // The parts whose handlers and results these grids show.
  struct Services {
    PersoonTabRelatieService& relationTab;
    PersoonTabFeitService& facts;
    PersoonLinkCommandsService& linkCommands;
    PersoonKinshipService& kinship;
    PersoonMatchingService& matching;
    PersoonGroepenService& groups;
    PersoonFieldEventsService& fieldEvents;
  };
  PersoonRelativeGrids(PersoonRelativeGridsHost& host, const Services& services, PointerView<Stamboom> tree,
                       PointerView<PersonComplete> person)
      : host_(host),
        relationTab_(services.relationTab),
        facts_(services.facts),
        linkCommands_(services.linkCommands),
        kinship_(services.kinship),
        matching_(services.matching),
        groups_(services.groups),
        fieldEvents_(services.fieldEvents),
        tree_(tree),
        persoon(person) {}
  PersoonRelativeGrids(const PersoonRelativeGrids&) = delete;
  PersoonRelativeGrids& operator=(const PersoonRelativeGrids&) = delete;

  // Where a grid made in code goes: its panel, its own pop-up menu and the control that shows
  // its hint instead of it (each null for none).
  struct Place {
    TWinControl* panel = nullptr;
    TPopupMenu* popup = nullptr;
    TControl* hintHolder = nullptr;
  };
  // The window's controls around the grids.
  struct Controls {
    std::vector<Place> places;  // one for each grid made in code, in creation order
    TImageList* gridImages = nullptr;
    TPageControl* pages = nullptr;  // the person's tabs
    TAdvPanel* partnerHead = nullptr;  // its caption heads the current relation
    // The relatives' pop-up menus and their unlink items: parents, partners, children.
    TPopupMenu* parentMenu = nullptr;
    TPopupMenu* partnerMenu = nullptr;
    TPopupMenu* childMenu = nullptr;
    TMenuItem* parentUnlink = nullptr;
    TMenuItem* partnerUnlink = nullptr;
    TMenuItem* childUnlink = nullptr;
  };
  void SetControls(const Controls& controls) { controls_ = controls; }
  // A grid this part made, by name; null for none.
  TAdvStringGrid* Grid(std::string_view name) const;

  // The grids made in code: built once, filled by every rebuild.
  void CreateGrids();
  void InitGrid(TAdvStringGrid* grid);
  void FillGrids();
  // The events this part connects on the grids of the person's tabs.
  void ConnectEditGrids();
  // The selected data row of a grid by name (-1 for none), and selecting one.
  int GridRow(const char* grid) const;
  void SelectGridRow(const char* grid, int row);
  void SelectPartnerRow(int row) override;
  // The current grid row, fixed rows counted.
  int GetGrdPartnerRow() const;
  int GetGrdKindRow() const;
  int GetGrdOuderRow() const;
  int GetGrdGetuigenRow() const;
  int GetGrdHuwGetuigenRow() const;
  int GetGrdOvlGetuigenRow() const;
  int GetGrdGroepRow() const;
  int GetGrdGroepPersonenRow() const;
  // The caption of an unlink item: kind 0 parent, 1 partner, 2 child.
  UnicodeString GetOntkoppelCaption(int kind, const PERSOON_REC& person) const;
  void GrdPersonenDblClick(TObject* sender);
  void GrdPartnerSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdKindSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdPartnerMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void GrdPartnerKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdKindKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdOuderRightClickCell(TObject* sender, int row, int col);
  void GrdPartnerRightClickCell(TObject* sender, int row, int col);
  void GrdKindRightClickCell(TObject* sender, int row, int col);
  // The life course: its decoration and column sizes, and emptied and filled again from the
  // relatives with the scroll kept.
  void GrdLevensloopDblClick(TObject* sender);
  void GrdLevensloopGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdLevensloopEndColumnSize(TObject* sender, int col);

  // The idle handler: the family grids' hints, or with Ctrl the person card
  // of the row under the cursor (with Shift as well, a card of its own).
  void AppIdle(TObject* sender, bool& done);
  void InstallAppIdle();
  void EndHover();
  void SetFamilyGridHint();
  // The person of a row of one of the window's person grids; false for a row outside its range.
  bool HoverPerson(const UnicodeString& grid, int row, uint32_t& person) const;
  TAdvStringGrid* GridUnderCursor(std::initializer_list<const char*> names, int& row) const;

 private:
  void ConnectGridEvents();
  void RelativeRightClick(TObject* sender, int row, int col, int kind, TMenuItem* unlinkItem, TPopupMenu* popup);
  int CurrentRow(std::string_view grid) const;

  PersoonRelativeGridsHost& host_;
  PersoonTabRelatieService& relationTab_;
  PersoonTabFeitService& facts_;
  PersoonLinkCommandsService& linkCommands_;
  PersoonKinshipService& kinship_;
  PersoonMatchingService& matching_;
  PersoonGroepenService& groups_;
  PersoonFieldEventsService& fieldEvents_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  std::vector<TAdvStringGrid*> grids_;  // made in code, in creation order; null where no panel was given
};
