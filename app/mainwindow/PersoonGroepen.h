#pragma once
// The main window's group commands: the groups window, the tab "Groepen" with its two grids,
// composing a group of the relatives, and the search of the tree with its result window.
#include <cstdint>

#include "app/mainwindow/PersoonGroepenHost.h"
#include "app/mainwindow/PersoonGroepenService.h"
#include "app/mainwindow/PointerView.h"
#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"

class PersonComplete;
class Stamboom;
class TAdvPanel;
class TAdvStringGrid;
class TMainMenu;
class TMenuItem;
class TObject;
class TPanel;
class TPopupMenu;
class TTabSheet;

class PersoonGroepen final : public PersoonGroepenService {
 public:
  PersoonGroepen(PersoonGroepenHost& host, PointerView<Stamboom> tree, PointerView<PersonComplete> person)
      : host_(host), tree_(tree), persoon(person) {}
  PersoonGroepen(const PersoonGroepen&) = delete;
  PersoonGroepen& operator=(const PersoonGroepen&) = delete;

  // The window's controls the group commands fill, follow and place by.
  struct Controls {
    TMainMenu* mainMenu = nullptr;
    TMenuItem* selectionToExisting = nullptr;  // the Person menu's submenu of existing groups
    TPopupMenu* groupMenu = nullptr;           // the menu of the tab's groups grid
    TMenuItem* addToExisting = nullptr;        // its submenu of existing groups
    TMenuItem* renewGroup = nullptr;
    TTabSheet* groupsTab = nullptr;
    TAdvPanel* groupsPanel = nullptr;
    TAdvPanel* membersPanel = nullptr;
    TAdvStringGrid* groups = nullptr;
    TAdvStringGrid* members = nullptr;
    TPanel* personHeader = nullptr;  // a search result stands clear of it
  };

  void MitSelectieAanNieuweGroepClick(TObject* sender);
  void GroepBestaandClick(TObject* sender);
  // The Person menu opens with its submenu of the existing groups filled.
  void MenuPersoonClick(TObject* sender);
  void ActVensterGroepExecute(TObject* sender);
  void PupGroepPopup(TObject* sender);
  void MitGroepVerversenClick(TObject* sender);
  void GrdGroepPersonenDblClick(TObject* sender);
  void GrdGroepPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void ActStamboomZoekenExecute(TObject* sender);
  // Shows the groups window (made on first use) on a group; 0 keeps its choice.
  void OpenGroepVenster(uint32_t group);
  void ConnectGroepen(const Controls& controls);

 private:
  // The groups window, made and registered when it is first needed; not shown.
  class TFrmGroep* GroepVenster();
  // The relatives of the current person into a group, with the composition dialog.
  void ComposeGroep(bool newGroup, uint32_t group);
  void SaveViewAsTree(const UnicodeString& proposal);
  // The rule of the last search, offered again by the next.
  ConditieRegel searchRule_ = StartSearchRule();
  static ConditieRegel StartSearchRule();

 public:
  // The tab "Groepen".
  void FillTabGroepen() override;
  void FillGroepPersonen(uint32_t group);
  void GrdGroepSelectionChanged(TObject* sender, int left, int top, int right, int bottom) override;
  void GrdGroepPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift) override;

 private:
  PersoonGroepenHost& host_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
};
