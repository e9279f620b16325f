// The controls the shell gives its parts once they are built, found by their names here so that
// no part looks one up itself.
#include <array>
#include <string>

#include "app/mainwindow/sFrmPersoonPartControls.h"

#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"
#include "personeditor/RelativeGrids.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"

namespace {

// Baptism and burial are entered on two tabs each; each field has its twin on the other.
struct TwinName {
  const char* name;
  const char* twin;
  // True on the date rows and false on the place rows; WindowFieldEventControls passes it on with
  // each pair.
  bool date;
};
// Each pair is listed in both directions, because a row only leads from name to twin. _BAPTDATE
// leads to _BAPTDATE2, and a second row leads back. A new pair therefore needs two rows, or edits
// on one of its tabs would have no twin to go to.
constexpr TwinName kTwins[] = {
    {"_BAPTDATE", "_BAPTDATE2", true},   {"_BAPTDATE2", "_BAPTDATE", true}, {"_BAPTPLAC", "_BAPTPLAC2", false},
    {"_BAPTPLAC2", "_BAPTPLAC", false},  {"_BURIDATE", "_BURIDATE2", true}, {"_BURIDATE2", "_BURIDATE", true},
    {"_BURIPLAC", "_BURIPLAC2", false},  {"_BURIPLAC2", "_BURIPLAC", false},
};


// Bundles the three controls of one goto button in the order button, popup, menu. The menu name
// may be null, as it is for father and mother, and then no lookup is made and the menu pointer is
// null. The button and popup names are looked up without such a test, so they must be given.
PersoonPanel::GotoControls Goto(const TFrmPersoon& window, const char* button, const char* popup, const char* menu) {
  return {window.Comp<TToolButton>(button), window.Comp<TPopupMenu>(popup),
          menu ? window.Comp<TMenuItem>(menu) : nullptr};
}

// Bundles the controls of one event tab. The result is filled by position, so the arguments keep
// the order tab, fields, splitter, note, witnesses. All five names are plain strings, and the
// compiler won't notice two of them changing places.
PersoonPanel::EventTab Event(const TFrmPersoon& window, const char* tab, const char* fields, const char* splitter,
                             const char* note, const char* witnesses) {
  return {window.Comp<TTabSheet>(tab), window.Comp<TPanel>(fields), window.Comp<TControl>(splitter),
          window.Comp<TControl>(note), window.Comp<TControl>(witnesses)};
}

}  // namespace

// Collects the witness grids with their menus for birth, relation and death, plus the grid of
// events the person witnessed. The small lambdas fix the control type, so each line below only
// pairs a field with a name. A control renamed in the form has to be renamed here too.
WitnessControls WindowWitnessControls(const TFrmPersoon& window) {
  const auto grid = [&](const char* name) { return window.Comp<TAdvStringGrid>(name); };
  const auto menu = [&](const char* name) { return window.Comp<TPopupMenu>(name); };
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  // The four items of one menu share a closing character: '7' gives Primairebron7,
  // Secundairebron7, Twijfelachtig7 and Onbetrouwbaar7. Their places in the array run from the
  // strongest source to the weakest, so the order carries meaning.
  const auto certainty = [&](char suffix) {
    const std::string end(1, suffix);
    return std::array<TMenuItem*, 4>{item(("Primairebron" + end).c_str()), item(("Secundairebron" + end).c_str()),
                                     item(("Twijfelachtig" + end).c_str()), item(("Onbetrouwbaar" + end).c_str())};
  };
  WitnessControls c;
  c.birth = grid("GrdGetuigen");
  c.relation = grid("GrdHuwGetuigen");
  c.death = grid("GrdOvlGetuigen");
  c.witnessed = grid("GrdWasGetuige");
  c.birthMenu = menu("PupGebGetuigen");
  c.relationMenu = menu("PupHuwGetuigen");
  c.deathMenu = menu("PupOvlGetuigen");
  c.birthAdd = item("GetuigeGNieuw");
  c.birthUnlink = item("GetuigeGVerwijderen");
  c.birthRegistration = item("GetuigeGAangifte");
  c.birthBaptism = item("GetuigeGDoop");
  c.relationUnlink = item("GetuigeHVerwijderen");
  c.relationCivil = item("GetuigeHBurgerlijk");
  c.relationChurch = item("GetuigeHKerkelijk");
  c.relationBanns = item("GetuigeHOndertrouw");
  c.deathUnlink = item("OvlGVerwijderen");
  c.deathRegistration = item("OvlGAangifte");
  c.deathBurial = item("OvlGBegrafenis");
  // The characters are just the endings of the item names and follow no order: 7 belongs to birth,
  // 5 to relation and 8 to death. Exchanging two would attach the certainty items of one menu to
  // another.
  c.birthCertainty = certainty('7');
  c.relationCertainty = certainty('5');
  c.deathCertainty = certainty('8');
  return c;
}

// Gathers the partner, child and parent grids with the menus that act on their links. Partner and
// child get sorting, moving and empty-list items; the parent menu gets none of these, so those
// fields keep their initial state.
LinkCommandControls WindowLinkCommandControls(const TFrmPersoon& window) {
  const auto menu = [&](const char* name) { return window.Comp<TPopupMenu>(name); };
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  // Here the varying part comes first, unlike the witness items: "Kind" gives KindZeker,
  // KindWaarschijnlijk, KindTwijfelachtig and KindOnbetrouwbaar, from certain to unreliable.
  const auto certainty = [&](const std::string& who) {
    return std::array<TMenuItem*, 4>{item((who + "Zeker").c_str()), item((who + "Waarschijnlijk").c_str()),
                                     item((who + "Twijfelachtig").c_str()), item((who + "Onbetrouwbaar").c_str())};
  };
  // The varying part sits in the middle: "Kind" gives MitKindBovenaan, MitKindNaarboven,
  // MitKindNaaronderen and MitKindOnderaan. The slots mean to the top, one up, one down and to the
  // bottom, in that order.
  const auto moves = [&](const std::string& who) {
    return std::array<TMenuItem*, 4>{item(("Mit" + who + "Bovenaan").c_str()), item(("Mit" + who + "Naarboven").c_str()),
                                     item(("Mit" + who + "Naaronderen").c_str()), item(("Mit" + who + "Onderaan").c_str())};
  };
  LinkCommandControls c;
  c.partners = window.Comp<TAdvStringGrid>("GrdPartner");
  c.children = window.Comp<TAdvStringGrid>("GrdKind");
  c.parents = window.Comp<TAdvStringGrid>("GrdOuder");
  c.partnerMenu.menu = menu("PupPartner");
  c.partnerMenu.headMenu = menu("PupPartnerKop");
  c.partnerMenu.unlink = item("RelatieVerwijderen");
  // The unlink command exists twice, in the grid's own menu and in the main menu, and both items
  // are handed over so that they can be treated together.
  c.partnerMenu.mainMenuUnlink = item("MenuGezinVerwijderenPartner");
  c.partnerMenu.certainty = certainty("Partner");
  c.partnerMenu.sortAutomatic = item("MitPartnerAutomatisch");
  c.partnerMenu.sortManual = item("MitPartnerHandmatig");
  c.partnerMenu.moves = moves("Partner");
  c.partnerMenu.whenEmpty = {nullptr, item("_RELALESS")};  // no separator stands before it
  c.childMenu.menu = menu("PupKind");
  c.childMenu.headMenu = menu("PupKindKop");
  c.childMenu.unlink = item("KindVerwijderen");
  c.childMenu.mainMenuUnlink = item("MenuGezinVerwijderenKind");
  c.childMenu.certainty = certainty("Kind");
  c.childMenu.sortAutomatic = item("MitKindAutomatisch");
  c.childMenu.sortManual = item("MitKindHandmatig");
  // Only the child menu is given a separator for its move items.
  c.childMenu.movesSeparator = item("N6");
  c.childMenu.moves = moves("Kind");
  // The pair is separator first, then item; the partner menu above passes null in the first place.
  c.childMenu.whenEmpty = {item("MenuItem8"), item("_CHILLESS")};
  c.parentMenu.menu = menu("pupOuder");
  c.parentMenu.headMenu = menu("PupOuderKop");
  c.parentMenu.unlink = item("Ouderverwijderen1");
  c.parentMenu.mainMenuUnlink = item("MenuGezinVerwijderenOuder");
  c.parentMenu.certainty = certainty("Ouder");
  c.relationKindMenu = menu("pupHuwelijk");
  // An image and a label stand for the same choice, so both are passed along with the one menu.
  c.relationKind = {window.Comp<TControl>("imgHuwelijk"), window.Comp<TControl>("lblHuwelijk")};
  return c;
}

FieldEventControls WindowFieldEventControls(const TFrmPersoon& window) {
  FieldEventControls c;
  // Turns the table of names into controls, one entry per row and in the same order. The first row
  // becomes the edits _BAPTDATE and _BAPTDATE2 with date set to true.
  for (const TwinName& twin : kTwins)
    c.twins.push_back({window.Comp<TEdit>(twin.name), window.Comp<TEdit>(twin.twin), twin.date});
  // The two buttons are told apart by position, with _DIVSPOK first and _DIVREG second.
  c.dissolution = {window.Comp<TRadioButton>("_DIVSPOK"), window.Comp<TRadioButton>("_DIVREG")};
  c.factMenu = window.Comp<TPopupMenu>("PupFeit");
  c.factChange = window.Comp<TMenuItem>("FeitWijzigen");
  c.pages = window.Comp<TPageControl>("PageMain");
  c.pageImages = window.Comp<TImageList>("Images");
  c.relationPages = window.Comp<TPageControl>("PageHuwelijk");
  // WindowTabRelatieControls looks up this tab and the church tab by the same names, so a rename
  // touches both places.
  c.bannsPage = window.Comp<TTabSheet>("TabTHHOndertrouw");
  c.churchPage = window.Comp<TTabSheet>("TabTHHKHuwelijk");
  c.marriage = window.Comp<TMenuItem>("_MARR");
  c.registration = window.Comp<TMenuItem>("_REGI");
  c.livingTogether = window.Comp<TMenuItem>("_TOGE");
  c.burialKind = {window.Comp<TControl>("imgBegrafenis"), window.Comp<TControl>("lblBegrafenis")};
  c.burialMenu = window.Comp<TPopupMenu>("pupBegrafenis");
  return c;
}

// Gathers the controls for kinship: the head panels, the list of relatives, the two path grids and
// the panels that belong to them.
PersoonKinship::Controls WindowKinshipControls(const TFrmPersoon& window) {
  PersoonKinship::Controls c;
  // WindowPanelControls asks for this same panel as a TPanel, so a change of its class must suit
  // both lookups.
  c.relativesHead = window.Comp<TAdvPanel>("PnlVerwantschap");
  c.kinshipLine = window.Comp<TAdvPanel>("PnlVerwantschapslijn");
  // PageMain is handed to several parts. They hold pointers to one control, not copies, so a page
  // change made by one part is seen by the others.
  c.pages = window.Comp<TPageControl>("PageMain");
  c.relativesTab = window.Comp<TTabSheet>("TabSheet1");
  c.lifeCourse = window.Comp<TAdvStringGrid>("GrdLevensloop");
  c.relatives = window.Comp<TAdvStringGrid>("GrdVerwanten");
  c.pathLeft = window.Comp<TAdvStringGrid>("GrdVerwantenLeft");
  c.pathRight = window.Comp<TAdvStringGrid>("GrdVerwantenRight");
  // The three places match the three grids above: Panel3 goes with GrdVerwanten, and the left and
  // right panels go with the left and right path grids.
  c.relativesPlace = window.Comp<TPanel>("Panel3");
  c.pathLeftPlace = window.Comp<TPanel>("PnlVerwantschapLeft");
  c.pathRightPlace = window.Comp<TPanel>("PnlVerwantschapRight");
  return c;
}

// The child and parent grids given here are the same controls that WindowLinkCommandControls and
// WindowPanelLateControls hand out.
PersoonNavigation::Controls WindowNavigationControls(const TFrmPersoon& window) {
  PersoonNavigation::Controls c;
  c.historyMenu = window.Comp<TPopupMenu>("pupReferentie");
  c.bookmarkTabs = window.Comp<TPageControl>("pagTabPersoon");
  c.statusBar = window.Comp<THTMLStatusBar>("StatusBar");
  c.partnerPane = window.Comp<TDockablePanel>("dpPartner");
  c.childPane = window.Comp<TDockablePanel>("dpKinderen");
  c.parentPane = window.Comp<TDockablePanel>("dpOuder");
  c.familyPane = window.Comp<TDockablePanel>("dpGezin");
  c.children = window.Comp<TAdvStringGrid>("GrdKind");
  c.parents = window.Comp<TAdvStringGrid>("GrdOuder");
  return c;
}

PersoonRelativeGrids::Controls WindowRelativeGridControls(const TFrmPersoon& window) {
  PersoonRelativeGrids::Controls c;
  // Adds one place for each row of RelativeGrids::Grids(), in that order, so an index into places
  // matches the index of the grid. The popup and hint holder are optional: a null name gives a
  // null pointer, and the entry is still added, which keeps the indexes in step.
  for (const RelativeGrids::Grid& grid : RelativeGrids::Grids())
    c.places.push_back({window.Comp<TWinControl>(grid.panel), grid.popup ? window.Comp<TPopupMenu>(grid.popup) : nullptr,
                        grid.hintHolder ? window.Comp<TControl>(grid.hintHolder) : nullptr});
  auto* images = window.Comp<TImageList>("imgGrid");
  // The grids' own image list is preferred; when it isn't found, the general one is used instead.
  c.gridImages = images ? images : window.Comp<TImageList>("Images");
  c.pages = window.Comp<TPageControl>("PageMain");
  c.partnerHead = window.Comp<TAdvPanel>("PnlPartner");
  c.parentMenu = window.Comp<TPopupMenu>("pupOuder");
  c.partnerMenu = window.Comp<TPopupMenu>("PupPartner");
  c.childMenu = window.Comp<TPopupMenu>("PupKind");
  c.parentUnlink = window.Comp<TMenuItem>("Ouderverwijderen1");
  c.partnerUnlink = window.Comp<TMenuItem>("RelatieVerwijderen");
  c.childUnlink = window.Comp<TMenuItem>("KindVerwijderen");
  return c;
}


// Gathers the panels, tabs, goto buttons and toolbars that PersoonPanel works with.
// WindowTabRelatieControls takes the filled result as an argument, so this has to run before it.
PersoonPanel::Controls WindowPanelControls(const TFrmPersoon& window) {
  const auto& w = window;
  PersoonPanel::Controls c;
  c.leftTop = w.Comp<TPanel>("PnlLeftTop");
  c.middle = w.Comp<TPanel>("PnlMidden");
  c.left = w.Comp<TPanel>("PnlLinks");
  c.alignRight = w.Comp<TPanel>("PnlAlignRechts");
  c.pages = w.Comp<TPageControl>("PageMain");
  c.personTab = w.Comp<TTabSheet>("TabPersoon");
  c.personNotePanel = w.Comp<TWinControl>("pnlPersoonBottom");
  c.sexMenu = w.Comp<TPopupMenu>("pupGeslacht");
  c.burialMenu = w.Comp<TPopupMenu>("pupBegrafenis");
  c.relationMenu = w.Comp<TPopupMenu>("pupHuwelijk");
  // Father and mother have no menu item besides the popup, hence the null; partner, child and
  // family name one.
  c.father = Goto(w, "ButGotoVader", "PupGotoVader", nullptr);
  c.mother = Goto(w, "ButGotoMoeder", "PupGotoMoeder", nullptr);
  c.partner = Goto(w, "ButGotoPartner", "PupGotoPartner", "PupGotoPartner2");
  c.child = Goto(w, "ButGotoKind", "PupGotoKind", "PupGotoKind2");
  c.family = Goto(w, "ButGotoGezin", "PupGotoGezin", "PupGotoGezin2");
  c.birth = Event(w, "TabGeboorte", "pnlGeboorteTop", "splitGeboorteBottom", "pnlGeboorteNotitie", "pnlGeboorteGetuigen");
  c.relation =
      Event(w, "TabPersHuwelijk", "PnlTabHuwelijk", "splitHuwelijkBottom", "pnlHuwelijkNotitie", "pnlHuwelijkGetuigen");
  // The splitter's name starts with "splitter" where birth and relation have "split", so these
  // names can't be built from a pattern and are written out in full.
  c.death = Event(w, "TabOverlijden", "pnlOverlijdenTop", "splitterOverlijdenBottom", "pnlOverlijdenNotitie",
                  "pnlOverlijdenGetuigen");
  c.relationPages = w.Comp<TPageControl>("PageHuwelijk");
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
  // TBExtra isn't among these bars; WindowPreferenceControls looks it up.
  c.fileBar = w.Comp<TToolBar>("TBBestand");
  c.gotoBar = w.Comp<TToolBar>("TBGoto");
  c.familyBar = w.Comp<TToolBar>("TBFamilie");
  c.reportBar = w.Comp<TToolBar>("TBOverzicht");
  c.searchBar = w.Comp<TToolBar>("TBZoek");
  c.helpBar = w.Comp<TToolBar>("TBHelp");
  return c;
}

// Filled by position: the tab first, then the fact grid, then the partner grid. The two grids have
// the same type, so exchanging them would still compile.
PersoonTabFeitControls WindowTabFeitControls(const TFrmPersoon& window) {
  return {window.Comp<TTabSheet>("TabFeit"), window.Comp<TAdvStringGrid>("GrdFeit"),
          window.Comp<TAdvStringGrid>("GrdPartner")};
}

PersoonTabDebugControls WindowTabDebugControls(const TFrmPersoon& window) {
  return {window.Comp<TTabSheet>("TabDebug")};
}

PersoonTabDiversenControls WindowTabDiversenControls(const TFrmPersoon& window) {
  return {window.Comp<TTabSheet>("TabDiversen"), window.Comp<TPanel>("PnlDiversen")};
}

// Reuses pointers from the filled panel set, so both parts surely work on the same controls and
// only the three inner tabs need a lookup here. The panel set must be complete when this is
// called, since its pointers are copied as they are at that moment. Values go in by position, and
// the tabs and panels of equal type must keep their order.
PersoonTabRelatieControls WindowTabRelatieControls(const TFrmPersoon& window, const PersoonPanel::Controls& panel) {
  return {panel.pages,
          panel.relation,
          panel.partner.button,
          panel.relationPages,
          window.Comp<TTabSheet>("TabTHHOndertrouw"),
          window.Comp<TTabSheet>("TabTHHKHuwelijk"),
          window.Comp<TTabSheet>("TabTHHOntbintenis"),
          panel.bannsPanel,
          panel.churchPanel,
          panel.dissolutionPanel,
          panel.divorcePanel};
}

// Looks up mostly grids, many of which other parts receive under another field name. GrdGetuigen,
// for instance, is birthWitnesses here and birth in WindowWitnessControls.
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
  c.birthWitnesses = grid("GrdGetuigen");
  c.relationWitnesses = grid("GrdHuwGetuigen");
  c.deathWitnesses = grid("GrdOvlGetuigen");
  c.groups = grid("GrdGroep");
  c.groupMembers = grid("GrdGroepPersonen");
  c.kinship = grid("GrdVerwanten");
  c.kinshipLeft = grid("GrdVerwantenLeft");
  c.kinshipRight = grid("GrdVerwantenRight");
  c.lifeCourse = grid("GrdLevensloop");
  c.onlineResult = window.Comp<TPanel>("ButOnlineResult");
  return c;
}

PersoonShellCommands::Controls WindowShellCommandControls(const TFrmPersoon& window) {
  PersoonShellCommands::Controls c;
  c.MainMenu = window.Comp<TMainMenu>("Hoofdmenu");
  c.LanguageMenu = window.Comp<TMenuItem>("MenuTaal");
  c.LanguageSeparator = window.Comp<TMenuItem>("MenuScheidingTaal");
  c.ToolBarMenu = window.Comp<TPopupMenu>("PupTB");
  c.ViewToolBarMenu = window.Comp<TMenuItem>("Knoppenbalk1");
  c.ToolBarHost = window.Comp<TControlBar>("ControlBar1");
  c.ToolBarPanel = window.Comp<TPanel>("PnlToolbar");
  c.DonationTimer = window.Comp<TTimer>("TimerDoneerknop");
  c.DonationItem = window.Comp<TMenuItem>("MenuDoneer");
  // One toolbar is added for each row, in the order of MainForm::ToolBars(), and no result is
  // tested or skipped. Position i in ToolBars therefore belongs to row i of that table.
  for (const MainForm::ToolBarRow& row : MainForm::ToolBars()) c.ToolBars.push_back(window.Comp<TToolBar>(row.name));
  return c;
}

// Gathers the controls the key handling needs: the back button, the sex label, the photo buttons,
// the pages and the note.
PersoonKeys::Controls WindowKeyControls(const TFrmPersoon& window) {
  PersoonKeys::Controls c;
  c.BackButton = window.Comp<TToolButton>("ButPrev");
  c.Sex = window.Comp<TLabel>("_SEX");
  c.PreviousPhoto = window.Comp<TControl>("ButFotoPrev");
  c.NextPhoto = window.Comp<TControl>("ButFotoNext");
  c.Pages = window.Comp<TPageControl>("PageMain");
  c.Note = window.Comp<TMemo>("_NOTE");
  return c;
}

PersoonPreferences::Controls WindowPreferenceControls(const TFrmPersoon& window) {
  PersoonPreferences::Controls c;
  c.OnlineTab = window.Comp<TTabSheet>("TabOnlineInformatie");
  c.ExtraBar = window.Comp<TToolBar>("TBExtra");
  c.ProfileButton = window.Comp<TToolButton>("ButInstellingen");
  c.ProfileMenu = window.Comp<TPopupMenu>("PupIniFile");
  return c;
}

// Filled by position with four menu items side by side: user, text, graphical and recent reports.
// Exchanging two of them would compile and yet put reports under the wrong menu.
PersoonReports::Controls WindowReportControls(const TFrmPersoon& window) {
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  return {window.Comp<TPopupMenu>("PupRapport"), item("MenuGebruiker"), item("MenuOverzichtenTekst"),
          item("MenuOverzichtenGrafisch"), item("MenuRecenteRapporten"), window.Comp<TAdvStringGrid>("GrdFeit"),
          window.Comp<TImageList>("Images")};
}

// The order must follow the fields of PersoonGroepen::Controls. Menu items, panels and grids each
// occur more than once, and two of the same type can change places without a compile error.
PersoonGroepen::Controls WindowGroupControls(const TFrmPersoon& window) {
  const auto item = [&](const char* name) { return window.Comp<TMenuItem>(name); };
  return {window.Comp<TMainMenu>("Hoofdmenu"),
          item("MitSelectieAanBestaandeGroep"),
          window.Comp<TPopupMenu>("PupGroep"),
          item("MitToevoegenGroepBestaand"),
          item("MitGroepVerversen"),
          window.Comp<TTabSheet>("TabGroep"),
          window.Comp<TAdvPanel>("pnlGroep"),
          window.Comp<TAdvPanel>("pnlGroepPersonen"),
          window.Comp<TAdvStringGrid>("GrdGroep"),
          window.Comp<TAdvStringGrid>("GrdGroepPersonen"),
          window.Comp<TPanel>("PnlLeftTop")};
}

// Gathers the panels, splitters and menu items for the chronology and the material, together with
// the title memo and the save action.
PersoonMaterial::Controls WindowMaterialControls(const TFrmPersoon& window) {
  const auto panel = [&](const char* name) { return window.Comp<TAdvPanel>(name); };
  PersoonMaterial::Controls c;
  // Asked for here as a TAdvPanel, while WindowPanelControls fetches it as a TPanel; its class
  // must satisfy both.
  c.chronology = panel("pnlChronologie");
  c.material = panel("pnlMateriaal");
  c.chronologyAndMaterial = window.Comp<TPanel>("pnlChronologieEnMateriaal");
  c.note = panel("pnlPersoonBottom");
  c.splitter = window.Comp<TControl>("SplitterChronologieEnMateriaal");
  c.noteSplitter = window.Comp<TControl>("spliPersoonBottom");
  c.showChronology = window.Comp<TMenuItem>("MitToonLeeftijdoverzicht");
  c.showMaterial = window.Comp<TMenuItem>("MitToonMateriaal");
  // The first panel is the one already stored as note, so that panel is reachable through two
  // fields.
  c.boldCaptions = {panel("pnlPersoonBottom"), panel("PnlPartner"), panel("PnlKinderen"), panel("PnlOuder"),
                    panel("PnlGezin")};
  c.title = window.Comp<TMemo>("_PHOTTITL");
  c.linksMenu = window.Comp<TPopupMenu>("pupKoppelingen");
  c.save = window.Comp<TAction>("ActBestandSave");
  c.bookmarkTabs = window.Comp<TPageControl>("pagTabPersoon");
  c.pages = window.Comp<TPageControl>("PageMain");
  return c;
}

// PnlLeftTop also goes to the panel and group parts, so its layout is shared with them.
OnlineResultView::Controls WindowOnlineResultControls(const TFrmPersoon& window) {
  return {window.Comp<TPanel>("PnlLeftTop"), window.Comp<TEdit>("_NAMEPREF"), window.Comp<TTabSheet>("TabOnlineInformatie"),
          window.Comp<TMenuItem>("MitDropMatches"), window.Comp<TTimer>("TimerMovar")};
}
