/*
 * Collects the window's controls into two structs for the person panel, a few from window members
 * and the others looked up by name. The window's constructor takes the first set once the main
 * pages exist, and takes it again after the person tabs are built, because the event tabs'
 * controls exist only then. The late set is taken after the relatives' grids and the online result
 * have been made. Nothing is cached: a struct holds what was found at its call, so one taken too
 * early does not pick up controls made later.
 */
#include "app/mainwindow/WindowPanelControls.h"

#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ToolBars.h"

namespace {

// Groups the tool button, its pop-up and an optional menu item of one goto target. A null `menu`
// skips the lookup and leaves that pointer null.
PersoonPanel::GotoControls Goto(const TFrmPersoon& window, const char* button, const char* popup, const char* menu) {
  return {window.Comp<TToolButton>(button), window.Comp<TPopupMenu>(popup),
          menu ? window.Comp<TMenuItem>(menu) : nullptr};
}

// All names are plain strings matched by position, and the last three are looked up as the same
// type, so swapping two of them still compiles and only shows in the layout.
PersoonPanel::EventTab Event(const TFrmPersoon& window, const char* tab, const char* fields, const char* splitter,
                             const char* note, const char* witnesses) {
  return {window.Comp<TTabSheet>(tab), window.Comp<TPanel>(fields), window.Comp<TControl>(splitter),
          window.Comp<TControl>(note), window.Comp<TControl>(witnesses)};
}

}  // namespace

PersoonPanel::Controls WindowPanelControls(const TFrmPersoon& window) {
  const auto& w = window;
  PersoonPanel::Controls c;
  // The frame panels and the page control are direct members of the window, valid as soon as the
  // panels and pages are built.
  c.leftTop = w.PnlLeftTop;
  c.middle = w.PnlMidden;
  c.left = w.PnlLinks;
  c.alignRight = w.PnlAlignRechts;
  c.pages = w.PageMain;
  c.factsTab = w.Comp<TTabSheet>("TabFeit");
  c.miscTab = w.Comp<TTabSheet>("TabDiversen");
  c.miscPanel = w.Comp<TPanel>("PnlDiversen");
  c.debugTab = w.Comp<TTabSheet>("TabDebug");
  c.personTab = w.Comp<TTabSheet>("TabPersoon");
  c.personNotePanel = w.Comp<TWinControl>("pnlPersoonBottom");
  c.sexMenu = w.Comp<TPopupMenu>("pupGeslacht");
  c.burialMenu = w.Comp<TPopupMenu>("pupBegrafenis");
  c.relationMenu = w.Comp<TPopupMenu>("pupHuwelijk");
  // Father and mother have no separate menu item, unlike the three targets below. The names ending
  // in 2 there are menu items, although they begin like the pop-ups.
  c.father = Goto(w, "ButGotoVader", "PupGotoVader", nullptr);
  c.mother = Goto(w, "ButGotoMoeder", "PupGotoMoeder", nullptr);
  c.partner = Goto(w, "ButGotoPartner", "PupGotoPartner", "PupGotoPartner2");
  c.child = Goto(w, "ButGotoKind", "PupGotoKind", "PupGotoKind2");
  c.family = Goto(w, "ButGotoGezin", "PupGotoGezin", "PupGotoGezin2");
  c.birth = Event(w, "TabGeboorte", "pnlGeboorteTop", "splitGeboorteBottom", "pnlGeboorteNotitie", "pnlGeboorteGetuigen");
  c.relation =
      Event(w, "TabPersHuwelijk", "PnlTabHuwelijk", "splitHuwelijkBottom", "pnlHuwelijkNotitie", "pnlHuwelijkGetuigen");
  c.death = Event(w, "TabOverlijden", "pnlOverlijdenTop", "splitterOverlijdenBottom", "pnlOverlijdenNotitie",
                  "pnlOverlijdenGetuigen");
  c.relationPages = w.Comp<TPageControl>("PageHuwelijk");
  // The first and second sub-tabs are the sheets the field events part receives as its banns page
  // and church page, so a renamed sheet must be changed in both places.
  c.firstSubTab = w.Comp<TTabSheet>("TabTHHOndertrouw");
  c.secondSubTab = w.Comp<TTabSheet>("TabTHHKHuwelijk");
  c.endSubTab = w.Comp<TTabSheet>("TabTHHOntbintenis");
  c.bannsPanel = w.Comp<TWinControl>("PnlOndertrouw");
  c.churchPanel = w.Comp<TWinControl>("PnlKerkelijkHuwelijk");
  c.dissolutionPanel = w.Comp<TWinControl>("pnlBeeindiging");
  c.divorcePanel = w.Comp<TWinControl>("PnlScheiding");
  c.groupsTab = w.Comp<TTabSheet>("TabGroep");
  c.kinshipSplitter = w.Comp<TSplitter>("SplitVerwantschap");
  c.kinshipLeftPanel = w.Comp<TControl>("PnlVerwantschapLeft");
  c.kinshipRightPanel = w.Comp<TControl>("PnlVerwantschapRight");
  c.chronology = w.Comp<TPanel>("pnlChronologie");
  c.chronologyAndMaterial = w.Comp<TPanel>("pnlChronologieEnMateriaal");
  c.factsPanel = w.Comp<TPanel>("pnlFeitFeit");
  c.kinshipPanel = w.Comp<TPanel>("PnlVerwantschap");
  c.groupsPanel = w.Comp<TPanel>("pnlGroep");
  c.fileBar = w.Comp<TToolBar>("TBBestand");
  c.gotoBar = w.Comp<TToolBar>("TBGoto");
  c.familyBar = w.Comp<TToolBar>("TBFamilie");
  c.reportBar = w.Comp<TToolBar>("TBOverzicht");
  c.searchBar = w.Comp<TToolBar>("TBZoek");
  c.helpBar = w.Comp<TToolBar>("TBHelp");
  return c;
}

// Has to follow the creation of the grids and of the online result; called earlier, the lookups
// would run before these controls exist.
PersoonPanel::LateControls WindowPanelLateControls(const TFrmPersoon& window) {
  const auto grid = [&](const char* name) { return window.Comp<TAdvStringGrid>(name); };
  PersoonPanel::LateControls c;
  c.partnerPanel = window.Comp<TAdvPanel>("PnlPartner");
  c.childrenPanel = window.Comp<TAdvPanel>("PnlKinderen");
  c.parents = grid("GrdOuder");
  c.partners = grid("GrdPartner");
  c.children = grid("GrdKind");
  c.family = grid("GrdGezin");
  c.witnessed = grid("GrdWasGetuige");
  // The three witness grids and the witnessed grid are the same objects the witnesses part gets
  // from WindowWitnessControls.
  c.birthWitnesses = grid("GrdGetuigen");
  c.relationWitnesses = grid("GrdHuwGetuigen");
  c.deathWitnesses = grid("GrdOvlGetuigen");
  c.groups = grid("GrdGroep");
  c.groupMembers = grid("GrdGroepPersonen");
  c.kinship = grid("GrdVerwanten");
  c.kinshipLeft = grid("GrdVerwantenLeft");
  c.kinshipRight = grid("GrdVerwantenRight");
  c.lifeCourse = grid("GrdLevensloop");
  c.facts = grid("GrdFeit");
  c.onlineResult = window.Comp<TPanel>("ButOnlineResult");
  return c;
}
