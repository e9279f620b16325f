// The main window as built: its named components, the commands without handlers, the shell's own
// commands and the layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/DockPanels.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonStatusBar.h"

// Gives the tests below direct hold of the shell commands behind the form. The handlers run
// without a menu being opened or a menu bar being painted: a look object is passed in, filled by
// the draw handler and then read by the test. The sender is null in each call, so these handlers
// must not depend on who called them.
struct TFrmPersoonTestAccess {
  static void MenuTaalClick(TFrmPersoon& form) { form.ShellCommands().MenuTaalClick(nullptr); }
  static void DrawBuildKind(TFrmPersoon& form, TMenuItemLook& look) {
    form.ShellCommands().DrawBuildKindItem(nullptr, look, false);
  }
  static void DrawDonation(TFrmPersoon& form, TMenuItemLook& look) {
    form.ShellCommands().DrawDonationItem(nullptr, look, false);
  }
  // Hands out a reference to the flag itself, so the same call serves to set it (DrawnMenuBarItems
  // assigns true and false) and to read it after the timer has run.
  static bool& DonationReminder(TFrmPersoon& form) { return form.ShellCommands().donationReminder; }
};

namespace {

// Builds a new main window for each test, without a tree opened. Tests change global settings and
// click the window's own components; what they leave in the form goes with it, but what they leave
// in static or global variables does not.
class MainFormTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The base fixture is set up before the form is made and taken down after the form is freed,
    // so the window lives wholly inside it. Keep the two orders mirrored when adding steps.
    WidgetTest::SetUp();
    form_ = CreateForm<TFrmPersoon>(nullptr);
  }
  void TearDown() override {
    form_->Free();
    // LayoutLock is static and outlives the form.
    // ResizeRaisesShortPanelsOnlyOnceTheLayoutIsUnlocked turns it off and also asserts that it is
    // on at its start, so without this reset the result of a test would depend on which one ran
    // before it in the same process.
    TFrmPersoon::LayoutLock = true;
    WidgetTest::TearDown();
  }
  TFrmPersoon& Form() { return *form_; }
  template <class T>
  T& Get(const char* name) {
    T* component = form_->Comp<T>(name);
    // ADD_FAILURE is used because the fatal ASSERT macros return without a value and so do not
    // compile in a function that returns a reference. The name goes into the message, as the
    // failure is reported from here and not from the line of the test that asked.
    if (!component) ADD_FAILURE() << name << " is missing or of another kind";
    static T* dummy = nullptr;
    return component ? *component : *dummy;
  }

 private:
  TFrmPersoon* form_ = nullptr;
};

// These helpers let the table read as the keys a person presses while the values come from
// ShortCut itself. For example, CtrlShift('I') is ShortCut('I', ssCtrl | ssShift). Letters are
// given as capitals throughout the table.
constexpr TShortCut Ctrl(char16_t k) { return ShortCut(k, ssCtrl); }
constexpr TShortCut CtrlShift(char16_t k) { return ShortCut(k, ssCtrl | ssShift); }
constexpr TShortCut CtrlAlt(char16_t k) { return ShortCut(k, ssCtrl | ssAlt); }
constexpr TShortCut AltShift(char16_t k) { return ShortCut(k, ssAlt | ssShift); }
constexpr TShortCut Alt(uint16_t k) { return ShortCut(k, ssAlt); }
// A key on its own has an empty shift state, which differs from scNone: Key(VK_F9) is a shortcut,
// scNone stands for having none.
constexpr TShortCut Key(uint16_t k) { return ShortCut(k, TShiftState()); }

// The named entries of the main menu as the window is described: the item (or its action), the
// caption and the key. Where an item is linked to an action the action is named.
struct Entry {
  // The component's Name, looked up with FindComponent. It may belong to an action or to a menu
  // item; the test finds out which, so the table needs no column for it.
  const char* name;
  // Compared to the last character, spaces included: "Nieuw... " of ActPersoonNieuw and
  // "Controleer gegevens... " of MenuStamboomControleer end in a space, and trimming them here
  // makes the test fail.
  const char16_t* caption;
  // scNone is an expectation too, so giving such an entry a key in the form fails the test until
  // its row is changed as well.
  TShortCut shortCut;
};
// Each row is found by its name, so the order of the rows does not matter to the test; the order
// of the top-level items is checked apart in MenuBarOrderAndHiddenItems. A new menu entry is not
// noticed here until it gets a row.
const Entry kMenuEntries[] = {
    {"MenuVersieaanduiding", u"Testversie", scNone},
    {"MenuBestand", u"Bestand", scNone},
    {"ActBestandNieuw", u"Nieuw...", scNone},
    {"ActBestandOpen", u"Open...", Ctrl('O')},
    {"menuBestandSluiten", u"Sluiten", scNone},
    {"ActBestandSave", u"Opslaan", Ctrl('S')},
    {"MitOpslaanAls", u"Opslaan als...", scNone},
    {"ActBestandVeiligheidskopie", u"Veiligheidskopie maken...", Ctrl('B')},
    {"ActBestandGedcomImport", u"Importeer GEDCOM...", CtrlShift('I')},
    {"MenuBestandExportGedcom", u"Exporteer GEDCOM...", CtrlShift('E')},
    {"ActBestandZoekStambomen", u"Zoek Orvelin-bestanden...", scNone},
    {"ActBestandAfsluiten", u"Afsluiten", Ctrl('Q')},
    {"MenuBewerken", u"Bewerken", scNone},
    {"ActEditUndo", u"Ongedaan maken", Ctrl('Z')},
    {"ActEditCut", u"Knippen", Ctrl('X')},
    {"ActEditCopy", u"Kopiëren", Ctrl('C')},
    {"ActEditPaste", u"Plakken", Ctrl('V')},
    {"ActEditDelete", u"Verwijderen", scNone},
    {"ActEditSelectAll", u"Alles selecteren", Ctrl('A')},
    {"MenuBeeld", u"Tonen", scNone},
    {"ActVensterPersonenlijst", u"Personenlijst...", CtrlShift('P')},
    {"MitBronnen", u"Bronnen...", CtrlShift('B')},
    {"ActVensterRapporten", u"Rapporten...", CtrlShift('R')},
    {"ActVensterGroep", u"Groepen...", CtrlShift('G')},
    {"MitFeiten", u"Feiten...", CtrlShift('F')},
    {"ActVensterKalender", u"Kalender...", CtrlShift('K')},
    {"ActVensterVerwantschap", u"Verwantschap...", CtrlShift('V')},
    {"MenuExtraNotities", u"Aantekeningen...", CtrlShift('A')},
    {"ActVensterMateriaal", u"Materiaal...", CtrlShift('M')},
    {"MitMyHeritageMonitor", u"MyHeritage Monitor...", scNone},
    {"Venster1", u"Vensters...", Key(VK_F9)},
    {"ActVenserWizard", u"Rapportage Wizard...", CtrlShift('W')},
    {"Knoppenbalk1", u"Knoppenbalk", scNone},
    {"MitToonLeeftijdoverzicht", u"Leeftijdoverzicht", AltShift('L')},
    {"MitToonMateriaal", u"Materiaal", AltShift('M')},
    {"MitToonNotitie", u"Notitie", AltShift('N')},
    {"ActVensterStandaardInstelling", u"Standaardinstelling", Key(VK_F11)},
    {"MenuPersoon", u"Persoon", scNone},
    {"ActPersoonNieuw", u"Nieuw... ", Ctrl('N')},
    {"ActPersoonVerwijder", u"Verwijder...", scNone},
    {"Rapporten2", u"Rapporten", scNone},
    {"ActOvzKSTekst", u"Voorgeslacht", Alt(VK_F1)},
    {"ActOvzKSGrafisch", u"Voorgeslacht (grafisch)", scNone},
    {"ActOvzPRS", u"Persoonskaart", Alt(VK_F2)},
    {"ActOvzGENTekst", u"Nageslacht", Alt(VK_F3)},
    {"ActOvzGENGrafisch", u"Nageslacht (grafisch)", scNone},
    {"Gezin1", u"Gezin", scNone},
    {"ToonVorigGekoppeldBestand", u"Vorig gekoppeld bestand", Key(VK_LEFT)},
    {"ToonVolgendGekoppeldBestand", u"Volgend gekoppeld bestand", Key(VK_RIGHT)},
    {"ActPersoonReferentieSet", u"Maak referentiepersoon", Ctrl('R')},
    {"ActReferentieOpheffen", u"Referentie opheffen", CtrlAlt('R')},
    {"MenuPersoonMaakTab", u"Bladwijzer toevoegen", Ctrl('T')},
    {"MenuPersoonVerwijderTabNiet", u"Bladwijzer niet verwijderen", CtrlAlt('V')},
    {"MenuPersoonBewerkTab", u"Bladwijzer bewerken", CtrlAlt('B')},
    {"MenuPersoonVerwijderTab", u"Bladwijzer verwijderen", CtrlAlt('T')},
    {"MenuPersoonControleer", u"Controleer gegevens", CtrlAlt('C')},
    {"MenuPersoonOnlineZoekresultaat", u"Online zoekresultaat", CtrlAlt('F')},
    {"ActVensterSamenvatting", u"Samenvatting...", Ctrl('K')},
    {"MenuVenster", u"Stamboom", scNone},
    {"MenuVensterGanaar", u"Ga naar", scNone},
    {"ActGotoVorige", u"Vorige persoon in venster", Ctrl(VK_LEFT)},
    {"ActGotoReferentie", u"Referentiepersoon", Ctrl(VK_HOME)},
    {"ActGotoVolgende", u"Volgende persoon in venster", Ctrl(VK_RIGHT)},
    {"ActGotoVorigePersoon", u"Vorige persoon in personenlijst", Ctrl(VK_UP)},
    {"ActGotoVolgendePersoon", u"Volgende persoon in personenlijst", Ctrl(VK_DOWN)},
    {"MenuVensterGanaarVader", u"Vader", Key(VK_F2)},
    {"MenuVensterGanaarMoeder", u"Moeder", Key(VK_F3)},
    {"Onderhoud1", u"Onderhoud", scNone},
    {"ActStamboomZoeken", u"Zoeken...", Ctrl('F')},
    {"MenuStamboomControleer", u"Controleer gegevens... ", CtrlShift('C')},
    {"MenuStamboomIntegriteit", u"Bestand opschonen", CtrlShift('S')},
    {"MenuStamboomReparatie", u"Bestandscontrole en -reparatie", CtrlShift('T')},
    {"MenuSTamboomTussenvoegselsConverteren", u"Tussenvoegsels converteren...", scNone},
    {"Alletabsverwijderen1", u"Alle bladwijzers verwijderen", scNone},
    {"Eigenschappen1", u"Eigenschappen...", Ctrl('E')},
    {"MenuExtra", u"Extra", scNone},
    {"MenuTaal", u"Taal", scNone},
    {"MitPrivacyFilter", u"Algemeen privacyfilter uitzetten", AltShift('P')},
    {"MitPrivacyFilterMH", u"Online privacyfilter uitzetten", scNone},
    {"mitAutoComplete", u"Automatisch aanvullen uitzetten", AltShift('A')},
    {"mitReadOnly", u"Alleen-lezen-modus", AltShift('R')},
    {"ActBestandInstellingen", u"Instellingen...", Ctrl('I')},
    {"Venster", u"Venster", scNone},
    {"MenuHelp", u"Help", scNone},
    {"MenuHelpDocumentatie", u"Documentatie...", Key(VK_F1)},
    {"MenuHelpOnlineSupport", u"Online Support...", scNone},
    {"MitPluginBeheer", u"Versiebeheer Orvelin...", scNone},
    {"MitPluginNieuw", u"Versiebeheer invoegtoepassingen...", scNone},
    {"ActInformatie", u"Informatie...", scNone},
    {"MenuDoneer", u"€ Doneer!", scNone},
    {"menuOrvelin", u"[ORVELIN]", scNone},
    {"mitLog", u"Log stamboom", scNone},
    {"MitDropMatches", u"Drop matches", scNone},
    {"MitPauzeerMatches", u"Pauzeer matches", scNone},
    {"DumpnaarCodeSite1", u"Dump naar CodeSite", Ctrl('D')},
};

TEST_F(MainFormTest, MenuTreeEntriesHaveTheirCaptionsAndKeys) {
  for (const Entry& entry : kMenuEntries) {
    // The comparisons in this loop do not print the entry themselves; the trace adds its name to
    // whatever fails within this round.
    SCOPED_TRACE(entry.name);
    TComponent* component = Form().FindComponent(UnicodeString(entry.name));
    // The kind is decided by trying the casts in turn. A name that is not found gives a null
    // component, and dynamic_cast of null is null again, so it falls through both branches to the
    // failure at the end and the loop goes on with the next row.
    if (auto* action = dynamic_cast<TAction*>(component)) {
      EXPECT_EQ(action->Caption(), UnicodeString(entry.caption));
      EXPECT_EQ(action->ShortCut(), entry.shortCut);
    } else if (auto* item = dynamic_cast<TMenuItem*>(component)) {
      EXPECT_EQ(item->Caption(), UnicodeString(entry.caption));
      EXPECT_EQ(item->ShortCut(), entry.shortCut);
    } else {
      ADD_FAILURE() << "no action or menu item";
    }
  }
  // The items of an action show what the action carries.
  EXPECT_EQ(Get<TMenuItem>("MenuBestandExportGedcom").Action(), &Get<TAction>("ActBestandGedcomExport"));
  EXPECT_EQ(Get<TMenuItem>("Venster1").ShortCut(), Key(VK_F9));
  // Compared by address: the item must be linked to this very action object. An item with the same
  // caption and key but without the link would pass the table above and still fail here.
  EXPECT_EQ(Get<TMenuItem>("MenuStamboomIntegriteit").Action(), &Get<TAction>("ActBestandscontrole"));
  EXPECT_EQ(Get<TMenuItem>("MenuHelpDocumentatie").Action(), &Get<TAction>("ActHelp"));
}

// The top-level order of the menu bar and the hidden items of the form.
TEST_F(MainFormTest, MenuBarOrderAndHiddenItems) {
  const char* const order[] = {"MenuVersieaanduiding", "MenuBestand", "MenuBewerken", "MenuBeeld",
                               "MenuPersoon",          "MenuVenster", "MenuExtra",    "Venster",
                               "MenuHelp",             "MenuDoneer",  "menuOrvelin"};
  TMenuItem* bar = Form().Comp<TMainMenu>("Hoofdmenu")->Items();
  // Fatal on purpose: the loop below reads items 0 to 10, so it must not start on a shorter bar. A
  // new top-level item needs both this number and the loop's bound raised, and its place in the
  // order list.
  ASSERT_EQ(bar->Count(), 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(bar->Items(i)->Name(), UnicodeString(order[i]));
  for (const char* hidden : {"MenuScheidingTaal", "Openbestaandoverzicht1", "MitSelectieUitGroep"})
    EXPECT_FALSE(Get<TMenuItem>(hidden).Visible()) << hidden;
}

// Every command the interface rules set, by kind; and the tabs they show.
TEST_F(MainFormTest, EveryCommandOfTheInterfaceRulesExists) {
  // The lists are split by the class of the component, because Comp<T> is asked for that class.
  // Turning an action into a plain menu item therefore means moving its name from this list to the
  // next, even though the name still exists.
  const char* const actions[] = {
      "ActBestandAfsluiten", "ActBestandGedcomExport", "ActBestandGedcomImport", "ActBestandInstellingen",
      "ActBestandNieuw", "ActBestandOpen", "ActBestandSave", "ActBestandSjabloonExport", "ActBestandVeiligheidskopie",
      "ActBestandscontrole", "ActEditCopy", "ActEditCut", "ActEditDelete", "ActEditPaste", "ActEditSelectAll",
      "ActEditUndo", "ActGotoMoeder", "ActGotoReferentie", "ActGotoVader", "ActGotoVolgende", "ActGotoVolgendePersoon",
      "ActGotoVorige", "ActGotoVorigePersoon", "ActOvzGENGrafisch", "ActOvzGENTekst", "ActOvzKSGrafisch",
      "ActOvzKSTekst", "ActOvzPRS", "ActPersoonFeitNieuw", "ActPersoonFeitVerwijder", "ActPersoonFeitWijzig",
      "ActPersoonMateriaalToevoegen", "ActPersoonMateriaalVerwijderen", "ActPersoonNieuw", "ActPersoonReferentieSet",
      "ActPersoonVerwijder", "ActReferentieOpheffen", "ActStamboomZoeken", "ActVensterGroep", "ActVensterKalender",
      "ActVensterMateriaal", "ActVensterPersonenlijst", "ActVensterRapporten", "ActVensterSamenvatting",
      "ActVensterStandaardInstelling", "ActVensterVenster", "ActVensterVerwantschap"};
  const char* const items[] = {
      "Alletabsverwijderen1", "Bestand1", "Bladwijzer1", "Dochter1", "Dochter2", "Eigenschappen1", "Feit1",
      "FeitVerwijderen", "Feittoevoegen1", "Genealogie1", "GenealogieCBG1", "GenealogieGrafisch1", "GetuigeGNieuw",
      "Gezin1", "GezinToevoegenOuder", "Groep1", "KindNieuw", "KindOnbetrouwbaar", "KindTwijfelachtig",
      "KindVerwijderen", "KindWaarschijnlijk", "KindZeker", "MenuBestand", "MenuBestandExportGedcom", "MenuBewerken",
      "MenuExtraNotities", "MenuGezinToevoegenKind", "MenuGezinToevoegenPartner", "MenuGezinVerwijderenKind",
      "MenuGezinVerwijderenOuder", "MenuGezinVerwijderenPartner", "MenuHelp", "MenuItem4", "MenuPersoon",
      "MenuPersoonBewerkTab", "MenuPersoonControleer", "MenuPersoonMaakTab", "MenuPersoonOnlineZoekresultaat",
      "MenuPersoonVerwijder", "MenuPersoonVerwijderTab", "MenuPersoonVerwijderTabNiet",
      "MenuSTamboomTussenvoegselsConverteren", "MenuStamboomControleer", "MenuStamboomIntegriteit",
      "MenuStamboomReparatie", "MenuStamboomZoek", "MenuTaal", "MenuVenster", "MenuVensterGanaar",
      "MenuVensterGanaarMoeder", "MenuVensterGanaarVader", "MenuVensterSamenvatting", "MitBronnen", "MitFeiten",
      "MitGroepen", "MitMateriaal", "MitOpslaanAls", "MitPersoonGroep", "MitPrivacyFilter",
      "MitPrivacyFilterMH", "MitSelectieAanNieuweGroep", "MitToonLeeftijdoverzicht", "MitToonMateriaal",
      "MitToonNotitie", "MitVerwantschap", "Moeder1", "Nageslachtvrouwelijkelijn1", "Nageslachtvrouwelijkelijn2",
      "NageslachtvrouwelijkelijnGrafisch1", "Onderhoud1", "OuderOnbetrouwbaar", "OuderTwijfelachtig",
      "OuderWaarschijnlijk", "OuderZeker", "Ouderverwijderen1", "PartnerOnbetrouwbaar", "PartnerTwijfelachtig",
      "PartnerWaarschijnlijk", "PartnerZeker", "PupGotoGezin2", "PupGotoKind2", "PupGotoPartner2", "Rapporten1",
      "Rapporten2", "Referentiepersoon2", "RelatieNieuw", "RelatieVerwijderen", "SjabloonWizard1",
      "ToonVolgendGekoppeldBestand", "ToonVorigGekoppeldBestand", "Vader1", "Venster1", "Zoon1", "Zoontoevoegen1",
      "_CHILLESS", "_RELALESS", "_MARR", "_MARR2", "_NORE", "_NORE2", "_OTHE", "_OTHE2", "_REGI", "_REGI2", "_TOGE",
      "_TOGE2", "_UNRE", "_UNRE2", "menuBestandSluiten", "menuOrvelin", "mitAutoComplete", "mitLog", "mitReadOnly",
      "MenuVensterGanaarVorige", "MenuVensterGanaarReferentie", "MenuVensterGanaarVolgende", "_BURI", "_CREM",
      "_SCIE", "_LOST", "_UNBU"};
  const char* const buttons[] = {"ButGotoGezin", "ButGotoKind",    "ButGotoMoeder",      "ButGotoPartner",
                                 "ButGotoVader", "ButNieuwPersoon", "ButVerwijderPersoon"};
  const char* const popups[] = {"PupGotoGezin", "PupGotoMoeder", "PupGotoVader", "PupTB", "PupPartner", "PupKind",
                                "pupBegrafenis", "PupKindKop", "PupPartnerKop", "popEdit", "pupReferentie"};
  // Sheets of more than one page control may stand here, since they are looked up through the
  // form: TabTHHKHuwelijk is not among the ten pages of PageMain that TabsDocksAndStatusBar lists.
  const char* const sheets[] = {"TabDebug", "TabFeit", "TabPersoon", "TabOnlineInformatie", "TabTHHKHuwelijk"};
  // These are non-fatal checks with the name added, so that one run reports all the names that are
  // gone and not just the first.
  for (const char* name : actions) EXPECT_NE(Form().Comp<TAction>(name), nullptr) << name;
  for (const char* name : items) EXPECT_NE(Form().Comp<TMenuItem>(name), nullptr) << name;
  for (const char* name : buttons) EXPECT_NE(Form().Comp<TToolButton>(name), nullptr) << name;
  for (const char* name : popups) EXPECT_NE(Form().Comp<TPopupMenu>(name), nullptr) << name;
  for (const char* name : sheets) EXPECT_NE(Form().Comp<TTabSheet>(name), nullptr) << name;
  EXPECT_NE(Form().Comp<TPageControl>("PageMain"), nullptr);
  EXPECT_NE(Form().Comp<TPageControl>("PageHuwelijk"), nullptr);
}

TEST_F(MainFormTest, ToolBarsWithTheirButtonsHintsAndMenus) {
  const struct {
    const char* bar;
    std::vector<const char*> buttons;
  } bars[] = {{"TBBestand", {"ButNew", "ButOpen", "butBestandBewaren"}},
              {"TBExtra", {"ButVeiligheidskopie", "ButInstellingen"}},
              {"TBPersoon", {"ButNieuwPersoon", "ButVerwijderPersoon"}},
              {"TBGoto", {"ButPrev", "ButHome", "ButNext"}},
              {"TBVenster", {"ButIndex", "ButGroep", "Butkalender", "ButVerwantschap", "ButMateriaal"}},
              {"TBOverzicht",
               {"ButRapporten", "ToolButton1", "ButPrnKwartier", "ButPrnGKwartier", "ButPrnPersoon", "ButPreview",
                "ButPrnGGenealogie"}},
              {"TBFamilie", {"ButGotoVader", "ButGotoMoeder", "ButGotoGezin", "ButGotoPartner", "ButGotoKind"}},
              {"TBZoek", {"ButZoek"}},
              {"TBHelp", {"ButHelp"}}};
  for (const auto& row : bars) {
    auto& bar = Get<TToolBar>(row.bar);
    // The count is exact and fatal: it catches a button added without a row here, and it keeps the
    // loop below from asking the bar for a button it does not have. The loop then compares by
    // position, so swapping two buttons fails too.
    ASSERT_EQ(bar.ButtonCount(), static_cast<int>(row.buttons.size())) << row.bar;
    for (size_t i = 0; i < row.buttons.size(); ++i)
      EXPECT_EQ(bar.Buttons(static_cast<int>(i))->Name(), UnicodeString(row.buttons[i])) << row.bar;
  }
  const std::pair<const char*, const char16_t*> hints[] = {
      {"ButNew", u"Nieuwe stamboom...|4"},          {"ButVeiligheidskopie", u"Veiligheidskopie maken...|6"},
      {"ButInstellingen", u"Instellingen...|4"},    {"ButVerwijderPersoon", u"Persoon verwijderen...|4"},
      {"ButPrev", u"Vorige persoon|4"},             {"ButHome", u"Ga naar referentiepersoon|4"},
      {"ButNext", u"Volgende persoon|4"},           {"ButIndex", u"Personenlijst...|4"},
      {"Butkalender", u"Kalender...|4"},            {"ButPrnKwartier", u"Voorgeslacht (tekst)|3"},
      {"ButPrnGKwartier", u"Voorgeslacht (grafisch)|6"}, {"ButPrnPersoon", u"Persoonskaart|3"},
      {"ButPreview", u"Nageslacht (tekst)|3"},      {"ButPrnGGenealogie", u"Nageslacht (grafisch)|6"},
      {"ButGotoVader", u"Ga naar vader (F2)|4"},    {"ButGotoMoeder", u"Ga naar moeder (F3)|4"},
      {"ButGotoGezin", u"Ga naar broer/zuster|4"},  {"ButGotoPartner", u"Ga naar partner|4"},
      {"ButGotoKind", u"Ga naar kind|4"},           {"ButHelp", u"Help...|4"}};
  // The whole Hint is compared, the bar and the number after it included. Changing either part of
  // a hint in the form means changing it in the table.
  for (const auto& [button, hint] : hints) EXPECT_EQ(Get<TToolButton>(button).Hint(), UnicodeString(hint)) << button;
  EXPECT_EQ(Get<TToolButton>("ButOpen").DropdownMenu(), &Get<TPopupMenu>("PupBestandenlijst"));
  EXPECT_EQ(Get<TToolButton>("ButRapporten").DropdownMenu(), &Get<TPopupMenu>("PupRapport"));
}

TEST_F(MainFormTest, ToolBarMenusNameTheirBarsByTagAndToggleThem) {
  // The rows stand in menu order, and the tag is not the position: the value 1 is not used, so row
  // 1 has tag 2 and row 8 has tag 9. Code that finds a bar must go by the tag and not by the
  // item's index.
  const struct {
    int tag;
    const char16_t* caption;
    const char* bar;
  } rows[] = {{0, u"Bestand", "TBBestand"}, {2, u"Overig", "TBExtra"},     {3, u"Persoon", "TBPersoon"},
              {4, u"Ga naar", "TBGoto"},    {5, u"Vensters", "TBVenster"}, {6, u"Rapport", "TBOverzicht"},
              {7, u"Relaties", "TBFamilie"}, {8, u"Help", "TBHelp"},       {9, u"Zoek", "TBZoek"}};
  TMenuItem* popup = Get<TPopupMenu>("PupTB").Items();
  TMenuItem& view = Get<TMenuItem>("Knoppenbalk1");
  ASSERT_EQ(popup->Count(), 9);
  ASSERT_EQ(view.Count(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(popup->Items(i)->Tag, rows[i].tag);
    EXPECT_EQ(popup->Items(i)->Caption(), UnicodeString(rows[i].caption));
    // The same nine bars appear in the view menu with tags 100 higher, which keeps the two menus
    // apart: TBZoek is 9 in PupTB and 109 under Knoppenbalk1.
    EXPECT_EQ(view.Items(i)->Tag, rows[i].tag + 100);
  }
  // TBZoek (tag 9) hidden through the view menu, shown again through the bar's menu.
  auto& zoek = Get<TToolBar>("TBZoek");
  // Clicking the parent item stands for opening the submenu. The check mark is read after it, and
  // the item below is then clicked to hide the bar.
  view.Click();
  EXPECT_TRUE(view.Items(8)->Checked());
  view.Items(8)->Click();
  EXPECT_FALSE(zoek.Visible());
  // The popup is not really shown; its event is called as opening it would. Its check marks must
  // follow the bars as they are now, so the bar hidden through the other menu is found unchecked
  // here while the first one is still checked.
  Get<TPopupMenu>("PupTB").OnPopup(nullptr);
  EXPECT_FALSE(popup->Items(8)->Checked());
  EXPECT_TRUE(popup->Items(0)->Checked());
  popup->Items(8)->Click();
  EXPECT_TRUE(zoek.Visible());
}

// Covers two questions that are easily mixed up: whether a command can be used at all
// (IsCommandAvailable) and whether its name is known when the interface rules switch it (the
// result of SetCommandEnabled). The two give different answers for the same name in several cases
// below.
TEST_F(MainFormTest, CommandsWithoutHandlersStayDisabled) {
  EXPECT_FALSE(Form().IsCommandAvailable(u"ActBestandSjabloonExport"));
  EXPECT_FALSE(Get<TAction>("ActBestandSjabloonExport").Enabled());
  // The interface rules' entry keeps them off.
  EXPECT_TRUE(Form().SetCommandEnabled(u"ActBestandSjabloonExport", true));
  // The call just above returned true although the action stays off. Its result tells that the
  // name was found, not that the command is now enabled, so a caller must not read it as such.
  EXPECT_FALSE(Get<TAction>("ActBestandSjabloonExport").Enabled());
  // The preferences and the tree properties have their windows.
  for (const char* name : {"ActBestandInstellingen", "MitVoorkeuren", "ButInstellingen", "Eigenschappen1"})
    EXPECT_TRUE(Form().IsCommandAvailable(UnicodeString(name))) << name;
  // The groups have their windows, and their menus are filled when they open.
  for (const char* name : {"MitToevoegenGroepNieuw", "ButGroep", "ActStamboomZoeken", "MitToevoegenGroepBestaand"})
    EXPECT_TRUE(Form().IsCommandAvailable(UnicodeString(name))) << name;

  // The list mixes commands with names that are no commands: a panel (PnlMidden) and a name that
  // nothing carries. These count as available as well, so only a command known to lack a handler
  // is refused, and a misspelt name is not caught by this function.
  for (const char* name : {"ActVensterStandaardInstelling", "ActBestandAfsluiten", "MitToonNotitie", "MenuExtra",
                           "Knoppenbalk1", "MenuPersoon", "MenuTaal", "_BURI", "_CHILLESS", "MenuDoneer",
                           "MenuVersieaanduiding", "PnlMidden", "NoSuchName"})
    EXPECT_TRUE(Form().IsCommandAvailable(UnicodeString(name))) << name;
  // Switched off first, so that the enabled state found two lines on must come from
  // SetCommandEnabled and not from how the form was built.
  Get<TAction>("ActVensterStandaardInstelling").SetEnabled(false);
  EXPECT_TRUE(Form().SetCommandEnabled(u"ActVensterStandaardInstelling", true));
  EXPECT_TRUE(Get<TAction>("ActVensterStandaardInstelling").Enabled());
  // The same unknown name that IsCommandAvailable accepts gives false here, which is the way to
  // notice a misspelt command name.
  EXPECT_FALSE(Form().SetCommandEnabled(u"NoSuchName", true));
}

TEST_F(MainFormTest, TabsDocksAndStatusBar) {
  const std::pair<const char*, const char16_t*> tabs[] = {
      {"TabPersoon", u"Persoon"},   {"TabGeboorte", u"Geboorte"}, {"TabPersHuwelijk", u"Huwelijk"},
      {"TabOverlijden", u"Overlijden"}, {"TabFeit", u"Feiten"},   {"TabSheet1", u"Verwanten"},
      {"TabGroep", u"Groepen"},     {"TabDiversen", u"Diversen"}, {"TabDebug", u"DEBUG"},
      {"TabOnlineInformatie", u"Online informatie"}};
  ASSERT_EQ(Form().Comp<TPageControl>("PageMain")->PageCount(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Form().Comp<TPageControl>("PageMain")->Pages(i)->Name(), UnicodeString(tabs[i].first));
    EXPECT_EQ(Form().Comp<TPageControl>("PageMain")->Pages(i)->Caption(), UnicodeString(tabs[i].second));
  }
  // One help context for each of the first eight pages, in page order, rising by 100000. The pages
  // TabDebug and TabOnlineInformatie after them have no number in this list, hence the loop to 8
  // where the tabs above run to 10.
  const int contexts[] = {12100000, 12200000, 12300000, 12400000, 12500000, 12600000, 12700000, 12800000};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Form().Comp<TPageControl>("PageMain")->Pages(i)->HelpContext, contexts[i]);

  for (const char* host : {"PnlOuder", "PnlPartner", "PnlKinderen", "PnlGezin"})
    EXPECT_NE(Form().Comp<TPanel>(host), nullptr) << host;
  // Panels are numbered in dock order, so asking for the first and the last also pins which panel
  // stands on top and which at the bottom as the form is built. StandardLayout counts on the same
  // last panel after it has moved it.
  EXPECT_EQ(Form().Comp<TMultiDock>("mdPersonen")->PanelCount(), 4);
  EXPECT_EQ(Form().Comp<TMultiDock>("mdPersonen")->Panels(0), Form().Comp<TDockablePanel>("dpPartner"));
  EXPECT_EQ(Form().Comp<TMultiDock>("mdPersonen")->Panels(3), Form().Comp<TDockablePanel>("dpGezin"));

  ASSERT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->PanelCount(), 7);
  const int widths[] = {300, 200, 200, 50, 50, 150};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(i).Width(), widths[i]);
  EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(3).Style(), psImage);
  // The progress panel rests as a plain panel until a long operation shows its bar.
  EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(4).Style(), psText);
  // Showing and resetting belong together: the first turns panel 4 from text into a progress bar,
  // the second must put the text style back, or the panel would keep its bar after the operation.
  Form().Status().ShowStatusProgress();
  EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(4).Style(), psProgress);
  EXPECT_TRUE(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(4).Progress().ShowBorder);
  Form().Status().ResetStatusProgress();
  EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(4).Style(), psText);
  EXPECT_EQ(Form().Comp<THTMLStatusBar>("StatusBar")->Panels(6).Style(), psImage);
  // In milliseconds, so one minute; DonationReminderEndsAfterAMinute steps its clock by 59999 and
  // 1 to land exactly on this value.
  EXPECT_EQ(Form().Comp<TTimer>("TimerDoneerknop")->Interval(), 60000u);
}

// ---- Shell commands ----

TEST_F(MainFormTest, LanguageMenuListsTranslationsAlphabeticallyIgnoringCase) {
  const UnicodeString folder = nsOrvelinFolder::GetLanguageFolder();
  // The folder is made first because the test both reads it empty and writes its files into it
  // further down.
  ASSERT_TRUE(FileSystem::ForceFolders(folder));
  TFrmPersoonTestAccess::MenuTaalClick(Form());
  EXPECT_FALSE(Get<TMenuItem>("MenuTaal").Visible()) << "no translations";
  EXPECT_FALSE(Get<TMenuItem>("MenuScheidingTaal").Visible());

  // The names are chosen for their case. Duits.QTR must be taken in spite of its capital extension
  // and notities.txt must be left out. A plain comparison of characters would sort "engels" after
  // "Zweeds", since small letters follow capitals; ignoring case gives Duits, engels, Zweeds.
  for (const char* name : {"Zweeds.qtr", "engels.qtr", "Duits.QTR", "notities.txt"})
    FileSystem::WriteFileAtomic(folder + UnicodeString(name), "");
  // Set before the menu is built, as the build decides which item gets the check mark.
  nsProgrammaSettings::Language = u"engels";
  TFrmPersoonTestAccess::MenuTaalClick(Form());
  TFrmPersoonTestAccess::MenuTaalClick(Form());  // rebuilt, not added to
  auto& taal = Get<TMenuItem>("MenuTaal");
  // Three and not six after two builds: the list is emptied before it is filled again. Fatal,
  // because items 0 to 2 are read next.
  ASSERT_EQ(taal.Count(), 3);
  EXPECT_EQ(taal.Items(0)->Caption(), UnicodeString(u"Duits"));
  EXPECT_EQ(taal.Items(1)->Caption(), UnicodeString(u"engels"));
  EXPECT_EQ(taal.Items(2)->Caption(), UnicodeString(u"Zweeds"));
  EXPECT_TRUE(taal.Items(1)->Checked());
  EXPECT_FALSE(taal.Items(0)->Checked());
  EXPECT_TRUE(taal.Visible());
  EXPECT_TRUE(Get<TMenuItem>("MenuScheidingTaal").Visible());

  // An empty file gives no table: the window stays Dutch, the choice is kept.
  taal.Items(2)->Click();
  // The click moves both the setting and the check mark at once, without the menu being built
  // again in between.
  EXPECT_EQ(nsProgrammaSettings::Language, UnicodeString(u"Zweeds"));
  EXPECT_TRUE(taal.Items(2)->Checked());
  EXPECT_FALSE(taal.Items(1)->Checked());
  EXPECT_EQ(Get<TMenuItem>("MenuBestand").Caption(), UnicodeString(u"Bestand"));
}

TEST_F(MainFormTest, ExtraMenuSwitchesFollowTheirSettings) {
  // Both switches start in the off position, though they are stored the opposite way round: Active
  // = false means the filter is off, NotAutoComplete = true means completion is off. That is why
  // both captions below offer to turn something on ("aanzetten").
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  nsProgrammaSettings::Main.NotAutoComplete = true;
  // As the interface rules leave them with a tree open.
  for (const char16_t* name : {u"MenuExtra", u"MitPrivacyFilter", u"mitAutoComplete"})
    ASSERT_TRUE(Form().SetCommandEnabled(name, true));
  // Opening the Extra menu is what brings the captions and images in line with the settings. The
  // settings were changed directly above, so without this click the items would still show their
  // former state.
  Get<TMenuItem>("MenuExtra").Click();
  EXPECT_EQ(Get<TMenuItem>("MitPrivacyFilter").Caption(), UnicodeString(u"Algemeen privacyfilter aanzetten"));
  EXPECT_EQ(Get<TMenuItem>("MitPrivacyFilter").ImageIndex(), 95);
  EXPECT_EQ(Get<TMenuItem>("mitAutoComplete").Caption(), UnicodeString(u"Automatisch aanvullen aanzetten"));
  EXPECT_EQ(Get<TMenuItem>("mitAutoComplete").ImageIndex(), 90);

  // This time the menu is not opened again: the item's own click must change its caption and image
  // along with the setting.
  Get<TMenuItem>("mitAutoComplete").Click();
  EXPECT_FALSE(nsProgrammaSettings::Main.NotAutoComplete);
  EXPECT_EQ(Get<TMenuItem>("mitAutoComplete").Caption(), UnicodeString(u"Automatisch aanvullen uitzetten"));
  EXPECT_EQ(Get<TMenuItem>("mitAutoComplete").ImageIndex(), 89);

  // The filter switch saves the settings each time.
  const UnicodeString profile = nsProgrammaSettings::ProfilePath();
  Get<TMenuItem>("MitPrivacyFilter").Click();
  EXPECT_TRUE(nsOrvelinSettings::PreferencesPrivacy.Active);
  ASSERT_TRUE(FileSystem::FileExists(profile));
  // The file from the first save is removed, so that finding it again after the second click
  // proves a second save. Without this the last check would pass on the old file.
  FileSystem::DeleteFile(profile);
  Get<TMenuItem>("MitPrivacyFilter").Click();
  EXPECT_FALSE(nsOrvelinSettings::PreferencesPrivacy.Active);
  EXPECT_TRUE(FileSystem::FileExists(profile));
}

TEST_F(MainFormTest, ViewSwitchesTurnTheirSettingsOver) {
  // The starting values are mixed, two on and one off, so that both directions are covered. A
  // handler that just sets its switch to a fixed value would fail for at least one of the items.
  nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible = true;
  nsOrvelinSettings::PreferencesScreenMain.ShowImages = false;
  nsOrvelinSettings::PreferencesScreenMain.ShowNote = true;
  for (const char16_t* name : {u"MenuBeeld", u"MitToonLeeftijdoverzicht", u"MitToonMateriaal", u"MitToonNotitie"})
    ASSERT_TRUE(Form().SetCommandEnabled(name, true));
  Get<TMenuItem>("MitToonLeeftijdoverzicht").Click();
  Get<TMenuItem>("MitToonMateriaal").Click();
  Get<TMenuItem>("MitToonNotitie").Click();
  EXPECT_FALSE(nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible);
  EXPECT_TRUE(nsOrvelinSettings::PreferencesScreenMain.ShowImages);
  EXPECT_FALSE(nsOrvelinSettings::PreferencesScreenMain.ShowNote);
}

TEST_F(MainFormTest, DrawnMenuBarItems) {
  nsOrvelin::TestBuild = true;
  nsOrvelin::ReleaseCandidate = false;
  // Pairs of font size and the vertical shift of the text in the bar. The shift falls as the font
  // grows, from 3 at size 10 to -3 at size 15, and is still -3 at size 18.
  const std::pair<int, int> offsets[] = {{10, 3}, {11, 3}, {12, 1}, {13, -1}, {14, -2}, {15, -3}, {18, -3}};
  for (const auto& [size, offset] : offsets) {
    nsOrvelinSettings::PreferencesMain.FontSize = size;
    // A new look for each size, so that a value the handler leaves unset shows as its default and
    // not as what the former round put there.
    TMenuItemLook look;
    TFrmPersoonTestAccess::DrawBuildKind(Form(), look);
    EXPECT_EQ(look.TextOffsetY, offset) << size;
    // Size 15 is the one size of this list that gets a pixel of extra width; at 18 it is 0 again,
    // so this is not a rule for "15 and larger".
    EXPECT_EQ(look.ExtraWidth, size == 15 ? 1 : 0) << size;
    EXPECT_EQ(look.Text, UnicodeString(u"Testversie"));
    EXPECT_EQ(look.Background, clWhite);
    EXPECT_EQ(look.TextColor, clBlack);
    EXPECT_TRUE(look.Style & fsBold);
    EXPECT_EQ(look.TextLeft, 1);
  }
  nsOrvelin::TestBuild = false;
  nsOrvelin::ReleaseCandidate = true;
  TMenuItemLook candidate;
  TFrmPersoonTestAccess::DrawBuildKind(Form(), candidate);
  EXPECT_EQ(candidate.Text, UnicodeString(u"RC-versie"));
  EXPECT_EQ(candidate.TextColor, clRed);
  // The flag is global and not part of the form, so it is put back by hand.
  nsOrvelin::ReleaseCandidate = false;

  TFrmPersoonTestAccess::DonationReminder(Form()) = true;
  TMenuItemLook on;
  TFrmPersoonTestAccess::DrawDonation(Form(), on);
  EXPECT_EQ(on.Background, static_cast<TColor>(0xC0DCC0));
  EXPECT_TRUE(on.Style & fsBold);
  EXPECT_EQ(on.Text, UnicodeString(u"€ Doneer!"));
  // The second drawing gets its own look object, as the bold style and the colour of the first
  // would otherwise still be in it. With the reminder off, the item has to blend in with the bar:
  // button face colour, not bold.
  TFrmPersoonTestAccess::DonationReminder(Form()) = false;
  TMenuItemLook off;
  TFrmPersoonTestAccess::DrawDonation(Form(), off);
  EXPECT_EQ(off.Background, clBtnFace);
  EXPECT_FALSE(off.Style & fsBold);
}

TEST_F(MainFormTest, DonationReminderEndsAfterAMinute) {
  // With the clock under the test's control the minute passes at once and the moment is exact:
  // nothing may happen at 59999 ms, and the reminder must be over at 60000.
  TimerTestHooks::UseManualClock(true);
  // The flag and the timer are set separately here to stand for a reminder in progress; the test
  // is about how it ends, not about what starts it.
  TFrmPersoonTestAccess::DonationReminder(Form()) = true;
  Form().Comp<TTimer>("TimerDoneerknop")->SetEnabled(true);
  TimerTestHooks::AdvanceClock(59999);
  EXPECT_TRUE(TFrmPersoonTestAccess::DonationReminder(Form()));
  TimerTestHooks::AdvanceClock(1);
  EXPECT_FALSE(TFrmPersoonTestAccess::DonationReminder(Form()));
  // The timer must stop itself after the first tick. Otherwise it would go on firing every minute
  // for as long as the window exists.
  EXPECT_FALSE(Form().Comp<TTimer>("TimerDoneerknop")->Enabled());
  // The draw handler is taken off the item as well, so the menu draws it like any other item from
  // then on.
  EXPECT_FALSE(static_cast<bool>(Get<TMenuItem>("MenuDoneer").OnDrawItem()));
  // The manual clock is a switch for all timers and not for this form's alone, so it is handed
  // back before the next test.
  TimerTestHooks::UseManualClock(false);
}

TEST_F(MainFormTest, PersonItemsDoNothingWithoutAPersonOrWhileFilling) {
  auto& buri = Get<TMenuItem>("_BURI");
  // No tree has been opened, so there is no person whose data the click could change, and the
  // check mark must not appear either.
  buri.Click();
  EXPECT_FALSE(buri.Checked());
  // Shows that a handler is attached. The item stayed unchecked because the handler declined, not
  // because the click reached nothing.
  EXPECT_TRUE(static_cast<bool>(buri.OnClick));
  {
    // The scope object marks the controls as being filled until the closing brace. The click falls
    // inside that time and must be ignored, as it must when the program itself sets the items; the
    // mark is gone again before the check below.
    ControlsBijwerkenScope filling;
    Get<TMenuItem>("_CHILLESS").Click();
  }
  EXPECT_FALSE(Get<TMenuItem>("_CHILLESS").Checked());
}

// ---- Layout ----

TEST_F(MainFormTest, StoredLayoutComesBackWithLeftAndTopUnderTheirSwappedKeys) {
  // A reference to the global settings, not a copy. StoreLayout writes into this same object, so
  // the values set here are both the input of RestoreLayout and the place where the outcome is
  // read.
  auto& screen = nsProgrammaSettings::MainScreen;
  screen.PanelLeftWidth = 180;
  screen.PanelCenterWidth = 310;
  // The dock order stored here is child 0, parent 75, partner 150, sibling 225. It differs from
  // the standard one, which starts with the partner, so getting it back shows that it was really
  // restored and not just left as built.
  screen.MdPartnerPos = 150;
  screen.MdPartnerHeight = 60;
  screen.MdChildPos = 0;
  screen.MdChildHeight = 70;
  screen.MdParentPos = 75;
  screen.MdParentHeight = 80;
  screen.MdSiblingPos = 225;
  screen.MdSiblingHeight = 90;
  screen.PersonPanelTop = 250;
  screen.BirthPanelTop = 310;
  screen.MarriagePanelTop = 330;
  screen.DeathPanelTop = 320;
  screen.FactPanelTop = 210;
  screen.RelationshipPanelTop = 220;
  screen.GroupPanelTop = 190;
  screen.ToolBarFileLeft = 11;
  screen.ToolBarFileTop = 2;
  screen.ToolBarSearchLeft = 500;
  screen.ToolBarSearchTop = 28;
  // Three of the nine bars are stored as hidden. A restore that showed all bars, or a store that
  // wrote one value for all, would be caught by the checks on these keys at the end.
  screen.ToolBarFileVisible = true;
  screen.ToolBarPersonVisible = false;
  screen.ToolBarExtraVisible = true;
  screen.ToolBarGotoVisible = true;
  screen.ToolBarScreenVisible = false;
  screen.ToolBarReportVisible = true;
  screen.ToolBarFamilyVisible = true;
  screen.ToolBarSearchVisible = true;
  screen.ToolBarHelpVisible = false;
  screen.RelationshipLeftWidth = 190;
  Form().RestoreLayout();
  // Taken now because StoreLayout is about to overwrite the settings. Comparing with this copy
  // asks that storing an untouched layout changes nothing; without it the values would be compared
  // with themselves.
  const nsProgrammaSettings::MainScreenSettings restored = screen;

  Form().SetBounds(123, 45, 640, 480);
  Form().StoreLayout();
  // SetBounds gave 123 as left and 45 as top, and left is found under ScreenTop and top under
  // ScreenLeft. Reading and writing keep to the same swap, so putting the names right on one side
  // alone would move the window, here to 45, 123.
  EXPECT_EQ(screen.ScreenTop, 123) << "the left edge";
  EXPECT_EQ(screen.ScreenLeft, 45) << "the top edge";
  EXPECT_EQ(screen.ScreenWidth, 640);
  EXPECT_EQ(screen.ScreenHeight, 480);
  EXPECT_EQ(screen.PanelLeftWidth, restored.PanelLeftWidth);
  EXPECT_EQ(screen.PanelCenterWidth, restored.PanelCenterWidth);
  EXPECT_EQ(screen.MdPartnerPos, 150);
  EXPECT_EQ(screen.MdChildPos, 0);
  EXPECT_EQ(screen.MdParentPos, 75);
  EXPECT_EQ(screen.MdSiblingPos, 225);
  EXPECT_EQ(screen.MdChildHeight, 70);
  EXPECT_EQ(screen.MdParentHeight, 80);
  // Goes through the seven panel heights by pointer to member, so that each key is read from both
  // the present settings and the copy under one check.
  for (int nsProgrammaSettings::MainScreenSettings::*key :
       {&nsProgrammaSettings::MainScreenSettings::PersonPanelTop, &nsProgrammaSettings::MainScreenSettings::BirthPanelTop,
        &nsProgrammaSettings::MainScreenSettings::MarriagePanelTop,
        &nsProgrammaSettings::MainScreenSettings::DeathPanelTop, &nsProgrammaSettings::MainScreenSettings::FactPanelTop,
        &nsProgrammaSettings::MainScreenSettings::RelationshipPanelTop,
        &nsProgrammaSettings::MainScreenSettings::GroupPanelTop})
    EXPECT_EQ(screen.*key, restored.*key);
  EXPECT_EQ(screen.ToolBarFileLeft, 11);
  EXPECT_EQ(screen.ToolBarFileTop, 2);
  EXPECT_EQ(screen.ToolBarSearchLeft, 500);
  EXPECT_EQ(screen.ToolBarSearchTop, 28);
  EXPECT_FALSE(screen.ToolBarPersonVisible);
  EXPECT_FALSE(screen.ToolBarScreenVisible);
  EXPECT_FALSE(screen.ToolBarHelpVisible);
  EXPECT_TRUE(screen.ToolBarReportVisible);
  EXPECT_EQ(screen.RelationshipLeftWidth, 190);

  // The show event puts the window back where it was.
  Form().SetBounds(0, 0, 300, 300);
  // The window was moved away and made smaller just above, so the position and size found next can
  // come from nowhere but the stored layout.
  Form().PlaceWindowFromLayout();
  EXPECT_EQ(Form().Left(), 123);
  EXPECT_EQ(Form().Top(), 45);
  // Placing takes one off each stored size: 640 becomes 639 and 480 becomes 479. The position is
  // taken as it is.
  EXPECT_EQ(Form().Width(), 639);
  EXPECT_EQ(Form().Height(), 479);
}

TEST_F(MainFormTest, RestoredWindowIsHeldOnTheScreen) {
  const TBounds area = Screen->WorkArea();
  auto& screen = nsProgrammaSettings::MainScreen;
  const struct {
    // Named as the window sees them; the swap of left and top is made where the case is put into
    // the settings. The three cases are a window beyond the top left corner, one wholly beyond the
    // bottom right corner, and one larger than the work area in both directions.
    int left, top, width, height;
  } cases[] = {{-500, -20, 400, 300},
               {area.Left + area.Width + 100, area.Top + area.Height + 50, 400, 300},
               {10, 10, area.Width + 500, area.Height + 500}};
  for (const auto& stored : cases) {
    screen.ScreenTop = stored.left;
    screen.ScreenLeft = stored.top;
    screen.ScreenWidth = stored.width;
    screen.ScreenHeight = stored.height;
    Form().PlaceWindowFromLayout();
    // The lower limit is 0 even where the work area begins at a negative coordinate, as it can
    // with a second screen to the left. In the first case a stored left of -500 must thus come out
    // as 0 or more.
    EXPECT_GE(Form().Left(), std::max(0, area.Left));
    EXPECT_GE(Form().Top(), std::max(0, area.Top));
    // Checked on the right edge and not on the position alone, so the third case passes only if
    // the width has been cut down to the work area.
    EXPECT_LE(Form().Left() + Form().Width(), area.Left + area.Width);
    EXPECT_LE(Form().Top() + Form().Height(), area.Top + area.Height);
  }
}

// The stored size is the window's with its frame: the frame the desktop adds on the first show
// stays inside it, so the window does not grow by its frame at every start.
TEST_F(MainFormTest, TheFirstShowKeepsTheRestoredSizeFrameIncluded) {
  auto& screen = nsProgrammaSettings::MainScreen;
  screen.ScreenTop = 60;
  screen.ScreenLeft = 40;
  // 701 and 501 are chosen for the one that placing takes off, which leaves a round 700 by 500 to
  // be found after the show.
  screen.ScreenWidth = 701;
  screen.ScreenHeight = 501;
  Form().PlaceWindowFromLayout();
  Form().Show();
  // The desktop's answer to the show arrives as events. They must be handled before the bounds are
  // read, or the test would look at the window from before its frame was added.
  Simulate::ProcessEvents();
  EXPECT_EQ(Form().Bounds(), (TBounds{60, 40, 700, 500}));
  EXPECT_LT(Form().ClientWidth(), 700) << "the frame is inside the stored width";
}

TEST_F(MainFormTest, StandardLayout) {
  // The first run is made with the person list hidden, the second near the end with it shown,
  // because the standard widths depend on it. ShowNote starts off so that its being on afterwards
  // is the work of the command.
  nsOrvelinSettings::PreferencesScreenMain.ShowPersons = false;
  nsOrvelinSettings::PreferencesScreenMain.ShowNote = false;
  // An unusual width, so that it can be recognised afterwards as left alone.
  Form().Comp<TPanel>("PnlLinks")->SetWidth(123);
  Get<TToolBar>("TBZoek").Hide();
  auto& help = Get<TToolBar>("TBHelp");  // dragged to where the first bars go
  // Together with the hidden bar above and the dock panel below this upsets the layout before it
  // is reset. The bar lies in the room of the first bars, so placing them one by one must not let
  // it push them aside.
  help.SetBounds(40, 2, help.Width(), help.Height());
  Form().Comp<TDockablePanel>("dpGezin")->SetDockPos(0);
  // The click below goes through the command, which must be enabled to act; a form without a tree
  // does not have to start with it on.
  ASSERT_TRUE(Form().SetCommandEnabled(u"ActVensterStandaardInstelling", true));
  Get<TMenuItem>("MitStandaardInstelling").Click();
  EXPECT_EQ(Form().Width(), 1000);
  EXPECT_EQ(Form().Height(), 724);
  EXPECT_EQ(Form().Comp<TPanel>("PnlMidden")->Width(), 350);
  EXPECT_EQ(Get<TPanel>("pnlChronologie").Width(), 240);
  EXPECT_EQ(Form().Comp<TPanel>("PnlLinks")->Width(), 123) << "the hidden person list keeps its width";
  EXPECT_EQ(nsProgrammaSettings::MainScreen.PanelFotoTitleHeight, 30);
  EXPECT_TRUE(nsOrvelinSettings::PreferencesScreenMain.ShowNote);
  EXPECT_TRUE(nsOrvelinSettings::PreferencesScreenMain.ChronologyVisible);
  EXPECT_TRUE(nsOrvelinSettings::PreferencesScreenMain.ShowImages);

  const char* const order[] = {"TBBestand", "TBExtra",     "TBPersoon", "TBGoto", "TBVenster",
                               "TBOverzicht", "TBFamilie", "TBZoek",    "TBHelp"};
  // The bars must stand in one row without gaps. The first starts at 11, and each next one where
  // the former ends: a first bar 80 wide would put the second at 91. The widths are read from the
  // bars, so the check does not depend on the size of the buttons.
  int right = 11;
  for (const char* name : order) {
    auto& bar = Get<TToolBar>(name);
    EXPECT_TRUE(bar.Visible()) << name;
    EXPECT_EQ(bar.Top(), 2) << name;
    EXPECT_EQ(bar.Left(), right) << name;
    right = bar.Left() + bar.Width();
  }
  // The four panels are set at steps of 75, which also undoes the move of dpGezin to position 0
  // made above: it has to be back at 225 and be the last panel in the dock.
  EXPECT_EQ(Form().Comp<TDockablePanel>("dpPartner")->DockPos(), 0);
  EXPECT_EQ(Form().Comp<TDockablePanel>("dpKinderen")->DockPos(), 75);
  EXPECT_EQ(Form().Comp<TDockablePanel>("dpOuder")->DockPos(), 150);
  EXPECT_EQ(Form().Comp<TDockablePanel>("dpGezin")->DockPos(), 225);
  EXPECT_EQ(Form().Comp<TMultiDock>("mdPersonen")->Panels(3), Form().Comp<TDockablePanel>("dpGezin"));
  const std::pair<const char*, int> heights[] = {
      {"pnlChronologieEnMateriaal", 270}, {"pnlGeboorteTop", 400}, {"PnlTabHuwelijk", 400}, {"pnlOverlijdenTop", 400},
      {"pnlFeitFeit", 233},               {"PnlVerwantschap", 243}, {"pnlGroep", 200}};
  for (const auto& [panel, height] : heights) EXPECT_EQ(Get<TPanel>(panel).Height(), height) << panel;
  EXPECT_EQ(Get<TPanel>("PnlVerwantschapLeft").Width(), 209);

  nsOrvelinSettings::PreferencesScreenMain.ShowPersons = true;
  // With the list shown it gets 200, and the middle panel and the chronology each give up 100
  // compared with the first run: 350 becomes 250 and 240 becomes 140. The handler is called
  // directly here, without the menu item.
  Form().StandaardformaatHoofdschermClick(nullptr);
  EXPECT_EQ(Form().Comp<TPanel>("PnlLinks")->Width(), 200);
  EXPECT_EQ(Form().Comp<TPanel>("PnlMidden")->Width(), 250);
  EXPECT_EQ(Get<TPanel>("pnlChronologie").Width(), 140);
}

// The panes of a tab above each other meet at their splitter: no band of the tab's height between.
TEST_F(MainFormTest, PanesAboveEachOtherMeetAtAThinSplitter) {
  const std::pair<const char*, const char*> pairs[] = {
      {"pnlChronologieEnMateriaal", "pnlPersoonBottom"}, {"pnlGeboorteTop", "pnlGeboorteNotitie"},
      {"pnlOverlijdenTop", "pnlOverlijdenNotitie"},      {"pnlFeitFeit", "pnlFeitGetuige"},
      {"PnlVerwantschap", "PnlVerwantschapslijn"},        {"pnlGroep", "pnlGroepPersonen"},
  };
  for (const auto& [upper, lower] : pairs) {
    // The distance from the bottom edge of the upper pane to the top edge of the lower one. An
    // upper pane at 0 with height 400 and a lower one at 404 give 4. It has to be at least 1, so
    // that there is a splitter to take hold of, and at most 6.
    const int gap = Get<TPanel>(lower).Top() - (Get<TPanel>(upper).Top() + Get<TPanel>(upper).Height());
    EXPECT_GE(gap, 1) << upper;
    EXPECT_LE(gap, 6) << upper;
  }
}

TEST_F(MainFormTest, ResizeRaisesShortPanelsOnlyOnceTheLayoutIsUnlocked) {
  auto& birth = Get<TPanel>("pnlGeboorteTop");
  auto& marriage = Get<TPanel>("PnlTabHuwelijk");
  auto& death = Get<TPanel>("pnlOverlijdenTop");
  // The three heights are chosen around what the resize asks for: 100 and 200 are too low and get
  // raised, 380 is high enough. The 5000 given to the facts panel is far more than its tab can
  // hold.
  birth.SetHeight(100);
  marriage.SetHeight(200);
  death.SetHeight(380);
  auto& facts = Get<TPanel>("pnlFeitFeit");
  facts.SetHeight(5000);
  ASSERT_TRUE(TFrmPersoon::LayoutLock);
  Form().SplitLeftRightMoved(nullptr);
  EXPECT_EQ(birth.Height(), 100) << "locked: nothing happens";
  // A second way in, through the event of a splitter on a tab. Both must respect the lock, which
  // keeps the panels from being changed while it is on.
  Get<TSplitter>("splitGeboorteBottom").OnMoved(nullptr);
  EXPECT_EQ(birth.Height(), 100);

  TFrmPersoon::LayoutLock = false;
  // The splitter moved is the one of the groups tab, yet panels on other tabs change: one move
  // puts all of them right. Birth goes from 100 to 300 and marriage from 200 to 325.
  Get<TSplitter>("splitTabGroep").OnMoved(nullptr);
  EXPECT_EQ(birth.Height(), 300);
  EXPECT_EQ(marriage.Height(), 325);
  EXPECT_EQ(death.Height(), 380) << "taller panels are left alone";
  // One taller than its tab gives way, so that the pane below it keeps its splitter's least room.
  const TSplitter& below = Get<TSplitter>("splitTabFeiten");
  EXPECT_LT(facts.Height(), 5000);
  // What is left of the tab below the facts panel and its splitter must be no less than the
  // splitter's MinSize. In a tab 600 high with a splitter of 4 and a MinSize of 30, the panel
  // could be 566 at most.
  EXPECT_GE(facts.Parent()->ClientHeight() - facts.Height() - below.Height(), below.MinSize);
}

}  // namespace
