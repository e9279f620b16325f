#pragma once
// The person panel of the main window and its tabs: the panel's fields with their layout and
// completion, the build of the event tabs' fields, and the fill of the panel and its menus.
#include <cstdint>
#include <vector>

#include "app/mainwindow/NamedControls.h"
#include "app/mainwindow/OnlineResultViewService.h"
#include "app/mainwindow/PersoonEventTabs.h"
#include "app/mainwindow/PersoonBladwijzersService.h"
#include "app/mainwindow/PersoonEditMenuService.h"
#include "app/mainwindow/PersoonGroepenService.h"
#include "app/mainwindow/PersoonKinshipService.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "app/mainwindow/PersoonPanelHost.h"
#include "app/mainwindow/PersoonPanelService.h"
#include "app/mainwindow/PersoonTabFeitService.h"
#include "app/mainwindow/PointerView.h"
#include "personeditor/PersonTabs.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/Keyboard.h"

class PersonComplete;
class Stamboom;
class TAdvPanel;
class TAdvStringGrid;
class TControl;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSplitter;
class TTabSheet;
class TToolBar;
class TToolButton;
class TWinControl;

class PersoonPanel final : public PersoonPanelService {
 public:
  // The other parts the panel's menus, tabs and layout reach.
  struct Services {
    PersoonNavigationService& navigation;
    PersoonBladwijzersService& bookmarks;
    OnlineResultViewService& onlineResult;
    PersoonGroepenService& groups;
    PersoonKinshipService& kinship;
    PersoonEditMenuService& editMenu;
    PersoonTabFeitService& facts;
  };
  PersoonPanel(PersoonPanelHost& host, const Services& services, PointerView<Stamboom> tree,
               PointerView<PersonComplete> person)
      : host_(host),
        navigation_(services.navigation),
        bookmarks_(services.bookmarks),
        onlineResult_(services.onlineResult),
        groups_(services.groups),
        kinship_(services.kinship),
        editMenu_(services.editMenu),
        facts_(services.facts),
        tree_(tree),
        persoon(person) {}
  PersoonPanel(const PersoonPanel&) = delete;
  PersoonPanel& operator=(const PersoonPanel&) = delete;

  // A relative's navigation: the tool button, its pop-up menu and the "Ga naar" submenu (none for
  // the parents' two).
  struct GotoControls {
    TToolButton* button = nullptr;
    TPopupMenu* popup = nullptr;
    TMenuItem* menu = nullptr;
  };
  using EventTab = PersoonEventTab;
  // The window's controls the panel lays out, measures and fills, made before the panel's own.
  struct Controls {
    TPanel* leftTop = nullptr;
    TPanel* middle = nullptr;
    TPanel* left = nullptr;
    TPanel* alignRight = nullptr;
    TPageControl* pages = nullptr;
    TTabSheet* personTab = nullptr;
    TWinControl* personNotePanel = nullptr;  // the note of the person tab
    TPopupMenu* sexMenu = nullptr;
    TPopupMenu* burialMenu = nullptr;
    TPopupMenu* relationMenu = nullptr;
    GotoControls father, mother, partner, child, family;
    EventTab birth, relation, death;
    // The relation tab's sub-tabs and the panels on them.
    TPageControl* relationPages = nullptr;
    TWinControl* bannsPanel = nullptr;
    TWinControl* churchPanel = nullptr;
    TWinControl* dissolutionPanel = nullptr;
    TWinControl* divorcePanel = nullptr;
    TTabSheet* groupsTab = nullptr;
    TSplitter* kinshipSplitter = nullptr;
    TControl* kinshipLeftPanel = nullptr;
    TControl* kinshipRightPanel = nullptr;
    // The panels and tool bars whose sizes and places the layout stores.
    TPanel* chronology = nullptr;
    TPanel* chronologyAndMaterial = nullptr;
    TPanel* factsPanel = nullptr;
    TPanel* kinshipPanel = nullptr;
    TPanel* groupsPanel = nullptr;
    TToolBar* fileBar = nullptr;
    TToolBar* gotoBar = nullptr;
    TToolBar* familyBar = nullptr;
    TToolBar* reportBar = nullptr;
    TToolBar* searchBar = nullptr;
    TToolBar* helpBar = nullptr;
  };
  void SetControls(const Controls& controls);
  // What the window makes after the panel's own controls: the relatives' panes, the grids and the
  // online result button.
  struct LateControls {
    TAdvPanel* partnerPanel = nullptr;
    TAdvPanel* childrenPanel = nullptr;
    TAdvStringGrid* parents = nullptr;
    TAdvStringGrid* partners = nullptr;
    TAdvStringGrid* children = nullptr;
    TAdvStringGrid* family = nullptr;
    TAdvStringGrid* witnessed = nullptr;
    TAdvStringGrid* birthWitnesses = nullptr;
    TAdvStringGrid* relationWitnesses = nullptr;
    TAdvStringGrid* deathWitnesses = nullptr;
    TAdvStringGrid* groups = nullptr;
    TAdvStringGrid* groupMembers = nullptr;
    TAdvStringGrid* kinship = nullptr;
    TAdvStringGrid* kinshipLeft = nullptr;
    TAdvStringGrid* kinshipRight = nullptr;
    TAdvStringGrid* lifeCourse = nullptr;
    TPanel* onlineResult = nullptr;
  };
  void SetLateControls(const LateControls& controls) { late_ = controls; }

  // Makes the person's fields on `pane`, owned by the part's owner.
  void BuildFields(TWinControl* pane);

  // The person panel at the top: its fields laid out in code, and the date rows the person needs.
  // `widen`: the pane may widen for its fields' texts (when the window's layout changes); a new
  // person leaves its width as it is, so that the tabs beside it do not move from person to person.
  void LayoutPersoonPanel(bool widen = true);
  // Widens the pane (never narrows it) until the person's fields show their texts whole; whether
  // it did.
  bool WidenPaneForFields();
  void ArrangeDatumRegels();
  void FillBegrafenisSoort();
  void ConnectFieldHandlers();
  // A mark clicked on a tab: stored and committed.
  void CheckClick(TObject* sender) override;
  // Completion from the value list of the field's Tag while the user types.
  void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift) override;
  void AutoCompleteVeld(TWinControl& control);
  // The person panel, the navigation menus and the layout.
  void FillPersoonPanel();
  void FillOudersMenus();
  void FillPartnerPanel();
  void FillKinderenPanel();
  void FillGezinMenus();
  void AdjustLayout();
  uint32_t GetCurrentMateriaalId() const;
  // The fields of the tabs "Geboorte", "Huwelijk" and "Overlijden" and of the person's note; each
  // tab's part fills and lays them out.
  void BuildPersonTabs();
  // The controls the panel made or was given, by name: the relation tab's part finds its own there.
  const NamedControls& TabControls() const { return named_; }
  void SplitVerwantschapMoved(TObject* sender);
  // The image of a tab that shows whether its note holds text.
  void SetNoteImage(const char* tab, const char* memo) override;

 private:
  // One of the controls the part made, or of the window's that the layouts place, by its name and
  // kind; null when there is none.
  template <class T>
  T* Own(const char* name) const {
    return named_.Find<T>(name);
  }
  void Adopt(const std::vector<TControl*>& controls);
  void PlaceRow(std::initializer_list<const char*> names, int top) const;
  void ShowRow(std::initializer_list<const char*> names, bool visible) const;

  PersoonPanelHost& host_;
  PersoonNavigationService& navigation_;
  PersoonBladwijzersService& bookmarks_;
  OnlineResultViewService& onlineResult_;
  PersoonGroepenService& groups_;
  PersoonKinshipService& kinship_;
  PersoonEditMenuService& editMenu_;
  PersoonTabFeitService& facts_;
  PointerView<Stamboom> tree_;
  PointerView<PersonComplete> persoon;
  Controls controls_;
  LateControls late_;
  NamedControls named_;
  void ConnectTabField(const char* name);
};
