// The main window's actions, main menu and pop-up menus, built from tables.
#include <cstring>

#include "platform/widgets/ActnList.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonBladwijzers.h"
#include "app/mainwindow/PersoonChecks.h"
#include "app/mainwindow/PersoonRepair.h"
#include "app/mainwindow/sFrmPersoonFormTables.h"
#include "app/mainwindow/OnlineResultView.h"
#include "app/mainwindow/PersoonGroepen.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonMatching.h"
#include "app/mainwindow/PersoonMaterial.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonEditMenu.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTabFeit.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "app/mainwindow/PersoonReports.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonWindows.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/PersoonTreeFiles.h"

namespace MainForm {
namespace {

using F = TFrmPersoon;
using S = PersoonShellCommands;
using W = PersoonWindows;

// Actions, grouped as the menus show them. The two keys the form gave twice are decided here:
// Ctrl+Shift+I is the import's alone (the export keeps Ctrl+Shift+E, which its menu item shows),
// and Ctrl+Shift+V is the kinship window's (the window list keeps F9, which its menu item shows).
constexpr ActionRow kActions[] = {
    {"ActBestandNieuw", u"Nieuw...", scNone, u"Nieuwe stamboom...|4", 0, 0, On<&PersoonTreeFiles::MenuBestandNieuwClick>},
    {"ActBestandOpen", u"Open...", Ctrl('O'), u"Stamboom openen...|4", 8, 0, On<&PersoonTreeFiles::MenuBestandOpenClick>},
    {"ActBestandSave", u"Opslaan", Ctrl('S'), u"Opslaan|4", 12, 0, On<&PersoonTreeFiles::MitOpslaanClick>},
    {"ActBestandVeiligheidskopie", u"Veiligheidskopie maken...", Ctrl('B'), u"Veiligheidskopie maken...|6", 15, 0,
     On<&PersoonTreeFiles::Veiligheidskopiemaken1Click>},
    {"ActBestandGedcomImport", u"Importeer GEDCOM...", CtrlShift('I'), u"Importeer GEDCOM...|4", 56, 0, On<&PersoonTreeFiles::Import1Click>},
    {"ActBestandGedcomExport", u"Exporteer GEDCOM...", CtrlShift('E'), u"Exporteer GEDCOM...|4", 57, 0, On<&PersoonTreeFiles::MitExportGedcomClick>},
    {"ActBestandSjabloonExport", u"Exporteer met sjabloon...", scNone, u"Exporteer met sjabloon...|4", -1, 0,
     nullptr},
    {"ActBestandZoekStambomen", u"Zoek Orvelin-bestanden...", scNone, u"Zoek Orvelin-bestanden...|4", 47, 0,
     On<&W::ActBestandZoekStambomenExecute>},
    {"ActBestandAfsluiten", u"Afsluiten", Ctrl('Q'), u"Afsluiten|4", 50, 0, On<&S::MenuBestandAfsluitenClick>},
    {"ActBestandInstellingen", u"Instellingen...", Ctrl('I'), u"Instellingen...|4", 16, 0,
     On<&PersoonPreferences::ActBestandInstellingenExecute>},
    {"ActBestandscontrole", u"Bestand opschonen", CtrlShift('S'), u"Bestand opschonen|4", 55, 0,
     On<&PersoonRepair::MenuStamboomIntegriteitClick>},
    {"ActEditUndo", u"Ongedaan maken", Ctrl('Z'), u"Ongedaan maken|4", 13, 0, On<&PersoonEditMenu::MenuBewerkenOngedaanMakenClick>},
    {"ActEditCut", u"Knippen", Ctrl('X'), u"Knippen|4", 11, 0, On<&PersoonEditMenu::MenuBewerkenKnipClick>},
    {"ActEditCopy", u"Kopiëren", Ctrl('C'), u"Kopiëren|4", 10, 0, On<&PersoonEditMenu::MenuBewerkenKopieClick>},
    {"ActEditPaste", u"Plakken", Ctrl('V'), u"Plakken|4", 14, 0, On<&PersoonEditMenu::MenuBewerkenPlakClick>},
    {"ActEditDelete", u"Verwijderen", scNone, u"Verwijderen|4", 9, 0, On<&PersoonEditMenu::MenuBewerkenVerwijderClick>},
    {"ActEditSelectAll", u"Alles selecteren", Ctrl('A'), u"Alles selecteren|4", 20, 0,
     On<&PersoonEditMenu::MenuBewerkenAllesSelecterenClick>},
    {"ActVensterPersonenlijst", u"Personenlijst...", CtrlShift('P'), u"Personenlijst...|4", 26, 0,
     On<&PersoonNavigation::MenuVensterPersonenlijstClick>},
    {"ActVensterRapporten", u"Rapporten...", CtrlShift('R'), u"Rapporten...|4", 31, 0, On<&PersoonReports::Rapporten1Click>},
    {"ActVensterGroep", u"Groepen...", CtrlShift('G'), u"Groepen...|4", 27, 0, On<&PersoonGroepen::ActVensterGroepExecute>},
    {"ActVensterKalender", u"Kalender...", CtrlShift('K'), u"Kalender...|4", 28, 0, On<&W::ActVensterKalenderExecute>},
    {"ActVensterVerwantschap", u"Verwantschap...", CtrlShift('V'), u"Verwantschap...|4", 29, 0,
     On<&PersoonKinship::MitVerwantschapClick>},
    {"ActVensterMateriaal", u"Materiaal...", CtrlShift('M'), u"Materiaal...|4", 30, 0, On<&PersoonMaterial::ActVensterMateriaalExecute>},
    {"ActVensterVenster", u"Vensters...", Key(VK_F9), u"Vensters...|4", 52, 0, On<&W::Venster1Click>},
    {"ActVenserWizard", u"Rapportage Wizard...", CtrlShift('W'), u"Rapportage Wizard...|4", -1, 0,
     On<&PersoonReports::SjabloonWizard1Click>},
    {"ActVensterStandaardInstelling", u"Standaardinstelling", Key(VK_F11), u"Standaardinstelling|4", -1, 0,
     On<&F::StandaardformaatHoofdschermClick>},
    {"ActVensterSamenvatting", u"Samenvatting...", Ctrl('K'), u"Samenvatting...|4", 53, 0,
     On<&PersoonNavigation::MenuVensterSamenvattingClick>},
    {"ActStamboomZoeken", u"Zoeken...", Ctrl('F'), u"Zoeken...|4", 47, 0, On<&PersoonGroepen::ActStamboomZoekenExecute>},
    {"ActPersoonNieuw", u"Nieuw... ", Ctrl('N'), u"Nieuwe persoon...|4", 17, 0, On<&PersoonLinkCommands::MenuPersoonNieuwClick>},
    {"ActPersoonVerwijder", u"Verwijder...", scNone, u"Persoon verwijderen...|4", 18, 0, On<&F::MenuPersoonVerwijderClick>},
    {"ActPersoonFeitNieuw", u"Feit toevoegen...", scNone, u"Nieuw feit...", 40, 0, On<&PersoonTabFeit::Feittoevoegen1Click>},
    {"ActPersoonFeitWijzig", u"Feit wijzigen...", scNone, u"Wijzig feit...", 39, 0, On<&PersoonTabFeit::FeitWijzigenClick>},
    {"ActPersoonFeitVerwijder", u"Feit verwijderen...", scNone, u"Verwijder feit...", 41, 0, On<&PersoonTabFeit::FeitVerwijderenClick>},
    {"ActPersoonMateriaalToevoegen", u"Toevoegen afbeelding, video of geluid...", scNone, u"Bestand koppelen...", 42,
     0, On<&PersoonMaterial::MitMatToevoegenClick>},
    {"ActPersoonMateriaalVerwijderen", u"Verwijderen afbeelding, video of geluid", scNone, u"Bestand ontkoppelen", 43,
     0, On<&PersoonMaterial::MitMatVerwijderenClick>},
    {"ActPersoonReferentieSet", u"Maak referentiepersoon", Ctrl('R'), u"Maak referentiepersoon|4", 25, 0,
     On<&PersoonNavigation::MenuPersoonMaakReferentiepersoonClick>},
    {"ActReferentieOpheffen", u"Referentie opheffen", CtrlAlt('R'), u"Referentie opheffen|4", -1, 0,
     On<&PersoonNavigation::MenuStamboomReferentieOpheffenClick>},
    {"ActOvzKSTekst", u"Voorgeslacht", Alt(VK_F1), u"Voorgeslacht (tekst)|3", 32, 0, On<&PersoonReports::Kwartierstaat1Click>},
    {"ActOvzKSGrafisch", u"Voorgeslacht (grafisch)", scNone, u"Voorgeslacht (grafisch)|6", 33, 1, On<&PersoonReports::Kwartierstaat1Click>},
    {"ActOvzPRS", u"Persoonskaart", Alt(VK_F2), u"Persoonskaart|3", 34, 0, On<&PersoonReports::MenuOverzichtenTekstPersoonskaartClick>},
    {"ActOvzGENTekst", u"Nageslacht", Alt(VK_F3), u"Nageslacht (tekst)|3", 35, 0, On<&PersoonReports::MenuOverzichtenTekstGenealogieClick>},
    {"ActOvzGENGrafisch", u"Nageslacht (grafisch)", scNone, u"Nageslacht (grafisch)|6", 36, 1, On<&PersoonReports::MenuOverzichtenTekstGenealogieClick>},
    {"ActGotoVorige", u"Vorige persoon in venster", Ctrl(VK_LEFT), u"Vorige persoon|4", 19, 0, On<&PersoonNavigation::ButPrevOudClick>},
    {"ActGotoReferentie", u"Referentiepersoon", Ctrl(VK_HOME), u"Ga naar referentiepersoon|4", 25, 0,
     On<&PersoonNavigation::ButHomeOldClick>},
    {"ActGotoVolgende", u"Volgende persoon in venster", Ctrl(VK_RIGHT), u"Volgende persoon|4", 24, 0, On<&PersoonNavigation::ButNextClick>},
    {"ActGotoVorigePersoon", u"Vorige persoon in personenlijst", Ctrl(VK_UP), u"Vorige persoon in personenlijst|4",
     -1, 0, On<&PersoonNavigation::ActGotoVorigePersoonExecute>},
    {"ActGotoVolgendePersoon", u"Volgende persoon in personenlijst", Ctrl(VK_DOWN),
     u"Volgende persoon in personenlijst|4", -1, 0, On<&PersoonNavigation::ActGotoVolgendePersoonExecute>},
    {"ActGotoVader", u"Vader", Key(VK_F2), u"Ga naar vader (F2)|4", 37, 0, On<&PersoonNavigation::ActGotoVaderExecute>},
    {"ActGotoMoeder", u"Moeder", Key(VK_F3), u"Ga naar moeder (F3)|4", 38, 0, On<&PersoonNavigation::ActGotoMoederExecute>},
    {"ActHelp", u"Documentatie...", Key(VK_F1), u"Help...|4", 48, 0, On<&W::ActHelpExecute>},
    {"ActInformatie", u"Informatie...", scNone, u"Informatie...|4", 49, 0, On<&W::ActInformatieExecute>},
};

// Stands in the shortcut column of rows that have no key of their own. Each row linked to an
// action uses it, because the key is kept with the action: Ctrl+S belongs to ActBestandSave, and
// MitBestandOpslaan has kNone. Rows without an action give their key directly, as MitBronnen does
// with Ctrl+Shift+B. A new key must therefore be checked against both kActions and kMainMenu; the
// pop-up rows carry no keys at all.
constexpr TShortCut kNone = scNone;

// The main menu, top-level items first, each item's sub-items after it in menu order.
constexpr MenuRow kMainMenu[] = {
    // The build-kind and donation items are drawn by their own handlers.
    {"MenuVersieaanduiding", "", u"Testversie", nullptr, kNone, -1, 0, false, nullptr},
    {"MenuBestand", "", u"Bestand", nullptr, kNone, -1, 0, true, nullptr},
    // Opened, the menu shows what the focused field allows now (the clipboard may have changed).
    {"MenuBewerken", "", u"Bewerken", nullptr, kNone, -1, 0, true, On<&PersoonEditMenu::EditChange>},
    {"MenuBeeld", "", u"Tonen", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoon", "", u"Persoon", nullptr, kNone, -1, 0, true, On<&PersoonGroepen::MenuPersoonClick>},
    {"MenuVenster", "", u"Stamboom", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuExtra", "", u"Extra", nullptr, kNone, -1, 0, true, On<&S::MenuExtraClick>},
    {"Venster", "", u"Venster", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuHelp", "", u"Help", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuDoneer", "", u"€ Doneer!", nullptr, kNone, -1, 0, true, On<&S::MenuDoneerClick>},
    {"menuOrvelin", "", u"[ORVELIN]", nullptr, kNone, -1, 0, false, nullptr},

    {"MitBestandNieuw", "MenuBestand", u"Nieuw...", "ActBestandNieuw", kNone, -1, 0, true, nullptr},
    {"MitBestandOpen", "MenuBestand", u"Open...", "ActBestandOpen", kNone, -1, 0, true, nullptr},
    {"menuBestandSluiten", "MenuBestand", u"Sluiten", nullptr, kNone, -1, 0, true, On<&PersoonTreeFiles::menuBestandSluitenClick>},
    {"", "MenuBestand", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitBestandOpslaan", "MenuBestand", u"Opslaan", "ActBestandSave", kNone, -1, 0, true, nullptr},
    {"MitOpslaanAls", "MenuBestand", u"Opslaan als...", nullptr, kNone, -1, 0, true, On<&PersoonTreeFiles::MitOpslaanAlsClick>},
    {"MitVeiligheidskopie", "MenuBestand", u"Veiligheidskopie maken...", "ActBestandVeiligheidskopie", kNone, -1, 0,
     true, nullptr},
    {"MitVeiligheidskopieTerugzetten", "MenuBestand", u"Veiligheidskopie terugzetten...", nullptr, kNone, -1, 0, true,
     On<&PersoonTreeFiles::MitVeiligheidskopieTerugzettenClick>},
    {"", "MenuBestand", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuBestandImportGedcom", "MenuBestand", u"Importeer GEDCOM...", "ActBestandGedcomImport", kNone, -1, 0, true,
     nullptr},
    {"MenuBestandExportGedcom", "MenuBestand", u"Exporteer GEDCOM...", "ActBestandGedcomExport", kNone, -1, 0, true,
     nullptr},
    {"", "MenuBestand", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitZoekStambomen", "MenuBestand", u"Zoek Orvelin-bestanden...", "ActBestandZoekStambomen", kNone, -1, 0, true,
     nullptr},
    {"", "MenuBestand", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuBestandAfsluiten", "MenuBestand", u"Afsluiten", "ActBestandAfsluiten", kNone, -1, 0, true, nullptr},

    {"MitEditUndo", "MenuBewerken", u"Ongedaan maken", "ActEditUndo", kNone, -1, 0, true, nullptr},
    {"", "MenuBewerken", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitEditCut", "MenuBewerken", u"Knippen", "ActEditCut", kNone, -1, 0, true, nullptr},
    {"MitEditCopy", "MenuBewerken", u"Kopiëren", "ActEditCopy", kNone, -1, 0, true, nullptr},
    {"MenuBewerkenPlak", "MenuBewerken", u"Plakken", "ActEditPaste", kNone, -1, 0, true, nullptr},
    {"MitEditDelete", "MenuBewerken", u"Verwijderen", "ActEditDelete", kNone, -1, 0, true, nullptr},
    {"", "MenuBewerken", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitEditSelectAll", "MenuBewerken", u"Alles selecteren", "ActEditSelectAll", kNone, -1, 0, true, nullptr},

    {"MenuVensterPersonenlijst", "MenuBeeld", u"Personenlijst...", "ActVensterPersonenlijst", kNone, -1, 0, true,
     nullptr},
    {"MitBronnen", "MenuBeeld", u"Bronnen...", nullptr, CtrlShift('B'), -1, 0, true, On<&S::MitBronnenClick>},
    {"Rapporten1", "MenuBeeld", u"Rapporten...", "ActVensterRapporten", kNone, -1, 0, true, nullptr},
    {"MitGroepen", "MenuBeeld", u"Groepen...", "ActVensterGroep", kNone, -1, 0, true, nullptr},
    {"MitFeiten", "MenuBeeld", u"Feiten...", nullptr, CtrlShift('F'), -1, 0, true, nullptr},
    {"Kalender1", "MenuBeeld", u"Kalender...", "ActVensterKalender", kNone, -1, 0, true, nullptr},
    {"MitVerwantschap", "MenuBeeld", u"Verwantschap...", "ActVensterVerwantschap", kNone, -1, 0, true, nullptr},
    {"MenuExtraNotities", "MenuBeeld", u"Aantekeningen...", nullptr, CtrlShift('A'), 54, 0, true, On<&PersoonMaterial::MenuExtraNotitiesClick>},
    {"MitMateriaal", "MenuBeeld", u"Materiaal...", "ActVensterMateriaal", kNone, -1, 0, true, nullptr},
    {"MitMyHeritageMonitor", "MenuBeeld", u"MyHeritage Monitor...", nullptr, kNone, -1, 0, true,
     On<&PersoonMatching::MitMyHeritageMonitorClick>},
    {"Venster1", "MenuBeeld", u"Vensters...", "ActVensterVenster", kNone, -1, 0, true, nullptr},
    {"", "MenuBeeld", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"SjabloonWizard1", "MenuBeeld", u"Rapportage Wizard...", "ActVenserWizard", kNone, -1, 0, true, nullptr},
    {"", "MenuBeeld", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Hoofdvenster1", "MenuBeeld", u"Hoofdvenster", nullptr, kNone, -1, 0, true, nullptr},
    {"Knoppenbalk1", "Hoofdvenster1", u"Knoppenbalk", nullptr, kNone, -1, 0, true, On<&S::ToolBarMenuPopup>},
    {"", "MenuBeeld", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitToonLeeftijdoverzicht", "MenuBeeld", u"Leeftijdoverzicht", nullptr, AltShift('L'), -1, 0, true,
     On<&S::MitToonLeeftijdoverzichtClick>},
    {"MitToonMateriaal", "MenuBeeld", u"Materiaal", nullptr, AltShift('M'), -1, 0, true, On<&S::MitToonMateriaalClick>},
    {"MitToonNotitie", "MenuBeeld", u"Notitie", nullptr, AltShift('N'), -1, 0, true, On<&S::MitToonNotitieClick>},
    {"", "MenuBeeld", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"", "MenuBeeld", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitStandaardInstelling", "MenuBeeld", u"Standaardinstelling", "ActVensterStandaardInstelling", kNone, -1, 0,
     true, nullptr},

    {"MitPersoonNieuw", "MenuPersoon", u"Nieuw... ", "ActPersoonNieuw", kNone, -1, 0, true, nullptr},
    {"MenuPersoonVerwijder", "MenuPersoon", u"Verwijder...", "ActPersoonVerwijder", kNone, -1, 0, true, nullptr},
    {"", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Rapporten2", "MenuPersoon", u"Rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"Voorgeslacht1", "Rapporten2", u"Voorgeslacht", "ActOvzKSTekst", kNone, -1, 0, true, nullptr},
    {"Voorgeslacht2", "Rapporten2", u"Voorgeslacht (grafisch)", "ActOvzKSGrafisch", kNone, -1, 0, true,
     nullptr},
    {"Persoonskaart1", "Rapporten2", u"Persoonskaart", "ActOvzPRS", kNone, -1, 0, true, nullptr},
    {"Nageslacht1", "Rapporten2", u"Nageslacht", "ActOvzGENTekst", kNone, -1, 0, true, nullptr},
    {"Nageslachtgrafisch1", "Rapporten2", u"Nageslacht (grafisch)", "ActOvzGENGrafisch", kNone, -1, 0, true, nullptr},
    {"", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Gezin1", "MenuPersoon", u"Gezin", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuGezinToevoegen", "Gezin1", u"Gezin koppelen", nullptr, kNone, -1, 0, true, nullptr},
    {"GezinToevoegenOuder", "MenuGezinToevoegen", u"Ouder...", nullptr, kNone, -1, 2, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},
    {"Vader1", "MenuGezinToevoegen", u"Vader...", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},
    {"Moeder1", "MenuGezinToevoegen", u"Moeder...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},
    {"", "MenuGezinToevoegen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuGezinToevoegenPartner", "MenuGezinToevoegen", u"Partner...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::RelatieNieuwClick>},
    {"", "MenuGezinToevoegen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuGezinToevoegenKind", "MenuGezinToevoegen", u"Kind...", nullptr, kNone, -1, 2, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"Zoon1", "MenuGezinToevoegen", u"Zoon...", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"Dochter2", "MenuGezinToevoegen", u"Dochter...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"MenuGezinVerwijderen", "Gezin1", u"Gezin ontkoppelen", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuGezinVerwijderenOuder", "MenuGezinVerwijderen", u"Ouder", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::Ouderverwijderen1Click>},
    {"MenuGezinVerwijderenPartner", "MenuGezinVerwijderen", u"Partner", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::RelatieVerwijderenClick>},
    {"MenuGezinVerwijderenKind", "MenuGezinVerwijderen", u"Kind", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::KindVerwijderenClick>},
    {"", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Feit1", "MenuPersoon", u"Feit", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoonFeitToevoegen", "Feit1", u"Feit toevoegen...", "ActPersoonFeitNieuw", kNone, -1, 0, true, nullptr},
    {"MenuPersoonFeitWijzigen", "Feit1", u"Feit wijzigen...", "ActPersoonFeitWijzig", kNone, -1, 0, true, nullptr},
    {"MenuPersoonFeitVerwijderen", "Feit1", u"Feit verwijderen...", "ActPersoonFeitVerwijder", kNone, -1, 0, true,
     nullptr},
    {"Bestand1", "MenuPersoon", u"Bestand", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoonMateriaalToevoegen", "Bestand1", u"Bestand koppelen...", "ActPersoonMateriaalToevoegen", kNone, -1,
     0, true, nullptr},
    {"MenuPersoonMateriaalVerwijderen", "Bestand1", u"Bestand ontkoppelen", "ActPersoonMateriaalVerwijderen", kNone,
     -1, 0, true, nullptr},
    {"", "Bestand1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"ToonVorigGekoppeldBestand", "Bestand1", u"Vorig gekoppeld bestand", nullptr, Key(VK_LEFT), -1, 0, true,
     On<&PersoonMaterial::ToonVorigGekoppeldBestandClick>},
    {"ToonVolgendGekoppeldBestand", "Bestand1", u"Volgend gekoppeld bestand", nullptr, Key(VK_RIGHT), -1, 0, true,
     On<&PersoonMaterial::ToonVolgendGekoppeldBestandClick>},
    {"Groep1", "MenuPersoon", u"Groep", nullptr, kNone, -1, 0, true, nullptr},
    {"MitSelectieAanNieuweGroep", "Groep1", u"Toevoegen aan nieuwe groep...", nullptr, kNone, -1, 0, true,
     On<&PersoonGroepen::MitSelectieAanNieuweGroepClick>},
    {"MitSelectieAanBestaandeGroep", "Groep1", u"Toevoegen aan bestaande groep", nullptr, kNone, -1, 0, true,
     nullptr},
    {"MitSelectieUitGroep", "Groep1", u"Verwijderen uit groep", nullptr, kNone, -1, 0, false, nullptr},
    {"MitPersoonGroep", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Referentiepersoon2", "MenuPersoon", u"Referentiepersoon", nullptr, kNone, -1, 0, true, nullptr},
    {"MitMaakReferentie", "Referentiepersoon2", u"Maak referentiepersoon", "ActPersoonReferentieSet", kNone, -1, 0,
     true, nullptr},
    {"MitReferentieOpheffen", "Referentiepersoon2", u"Referentie opheffen", "ActReferentieOpheffen", kNone, -1, 0,
     true, nullptr},
    {"Bladwijzer1", "MenuPersoon", u"Bladwijzer", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoonMaakTab", "Bladwijzer1", u"Bladwijzer toevoegen", nullptr, Ctrl('T'), -1, 0, true,
     On<&PersoonBladwijzers::MenuPersoonMaakTabClick>, u"Toevoegen tab"},
    {"MenuPersoonVerwijderTabNiet", "Bladwijzer1", u"Bladwijzer niet verwijderen", nullptr, CtrlAlt('V'), -1, 0, true,
     On<&PersoonBladwijzers::MenuPersoonVerwijderTabNietClick>},
    {"MenuPersoonBewerkTab", "Bladwijzer1", u"Bladwijzer bewerken", nullptr, CtrlAlt('B'), -1, 0, true,
     On<&PersoonBladwijzers::MenuPersoonBewerkTabClick>},
    {"MenuPersoonVerwijderTab", "Bladwijzer1", u"Bladwijzer verwijderen", nullptr, CtrlAlt('T'), -1, 0, true,
     On<&PersoonBladwijzers::MenuPersoonVerwijderTabClick>, u"Verwijderen tab"},
    {"", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoonControleer", "MenuPersoon", u"Controleer gegevens", nullptr, CtrlAlt('C'), -1, 0, true, On<&PersoonChecks::MenuPersoonControleerClick>,
     u"Controleer gegevens"},
    {"", "MenuPersoon", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuPersoonOnlineZoekresultaat", "MenuPersoon", u"Online zoekresultaat", nullptr, CtrlAlt('F'), -1, 0, true,
     On<&OnlineResultView::MenuPersoonOnlineZoekresultaatClick>},
    {"MenuVensterSamenvatting", "MenuPersoon", u"Samenvatting...", "ActVensterSamenvatting", kNone, -1, 0, true,
     nullptr},

    {"MenuVensterGanaar", "MenuVenster", u"Ga naar", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuVensterGanaarVorige", "MenuVensterGanaar", u"Vorige persoon in venster", "ActGotoVorige", kNone, -1, 0, true,
     nullptr},
    {"MenuVensterGanaarReferentie", "MenuVensterGanaar", u"Referentiepersoon", "ActGotoReferentie", kNone, -1, 0, true,
     nullptr},
    {"MenuVensterGanaarVolgende", "MenuVensterGanaar", u"Volgende persoon in venster", "ActGotoVolgende", kNone, -1, 0,
     true, nullptr},
    {"", "MenuVensterGanaar", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuVensterGanaarVorigePersoon", "MenuVensterGanaar", u"Vorige persoon in personenlijst", "ActGotoVorigePersoon",
     kNone, -1, 0, true, nullptr},
    {"MenuVensterGanaarVolgendePersoon", "MenuVensterGanaar", u"Volgende persoon in personenlijst",
     "ActGotoVolgendePersoon", kNone, -1, 0, true, nullptr},
    {"", "MenuVensterGanaar", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuVensterGanaarVader", "MenuVensterGanaar", u"Vader", "ActGotoVader", kNone, -1, 0, true, nullptr},
    {"MenuVensterGanaarMoeder", "MenuVensterGanaar", u"Moeder", "ActGotoMoeder", kNone, -1, 0, true, nullptr},
    {"", "MenuVensterGanaar", u"-", nullptr, kNone, -1, 0, true, nullptr},
    // Filled with the relatives at run time.
    {"PupGotoGezin2", "MenuVensterGanaar", u"Gezin", nullptr, kNone, -1, 0, true, nullptr},
    {"PupGotoPartner2", "MenuVensterGanaar", u"Partner", nullptr, kNone, -1, 0, true, nullptr},
    {"PupGotoKind2", "MenuVensterGanaar", u"Kind", nullptr, kNone, -1, 0, true, nullptr},
    {"", "MenuVenster", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Onderhoud1", "MenuVenster", u"Onderhoud", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudHuidigeVeld", "Onderhoud1", u"Huidige veld...", nullptr, CtrlShift('O'), -1, 0, true, On<&PersoonTreeFiles::Onderhoud1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudCode", "Onderhoud1", u"Code...", nullptr, kNone, -1, 0, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"Voorenroepnaam1", "Onderhoud1", u"Voor- en roepnaam...", nullptr, kNone, -1, 1, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudTussenvoegsel", "Onderhoud1", u"Tussenvoegsel...", nullptr, kNone, -1, 2, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudAchternaam", "Onderhoud1", u"Achternaam...", nullptr, kNone, -1, 3, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudVermeld", "Onderhoud1", u"Vermeld...", nullptr, kNone, -1, 4, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudStraat", "Onderhoud1", u"Straat...", nullptr, kNone, -1, 5, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudPlaats", "Onderhoud1", u"Plaats...", nullptr, kNone, -1, 6, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudLand", "Onderhoud1", u"Land...", nullptr, kNone, -1, 7, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudHeerlijkheid", "Onderhoud1", u"Heerlijkheid...", nullptr, kNone, -1, 8, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudOnderscheiding", "Onderhoud1", u"Onderscheiding...", nullptr, kNone, -1, 9, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudPredikaat", "Onderhoud1", u"Predikaat...", nullptr, kNone, -1, 10, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudTitel", "Onderhoud1", u"Titel...", nullptr, kNone, -1, 11, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudOpleiding", "Onderhoud1", u"Opleiding...", nullptr, kNone, -1, 12, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudBeroep", "Onderhoud1", u"Beroep...", nullptr, kNone, -1, 13, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudFunctie", "Onderhoud1", u"Functie...", nullptr, kNone, -1, 14, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudReligie", "Onderhoud1", u"Religie...", nullptr, kNone, -1, 15, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudOorzaakOverlijden", "Onderhoud1", u"Oorzaak overlijden...", nullptr, kNone, -1, 16, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudRedenScheiding", "Onderhoud1", u"Reden scheiding...", nullptr, kNone, -1, 17, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudUitzoeken", "Onderhoud1", u"Uitzoeken...", nullptr, kNone, -1, 18, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, false, nullptr},
    {"OnderhoudBronnen", "Onderhoud1", u"Bronnen...", nullptr, kNone, -1, 19, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudNotities", "Onderhoud1", u"Notities...", nullptr, kNone, -1, 20, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudCategorie", "Onderhoud1", u"Categorie...", nullptr, kNone, -1, 21, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "Onderhoud1", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OnderhoudMateriaal", "Onderhoud1", u"Materiaal...", nullptr, kNone, -1, 22, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"OnderhoudGroepen", "Onderhoud1", u"Groepen...", nullptr, kNone, -1, 23, true, On<&PersoonTreeFiles::Voorenroepnaam1Click>},
    {"", "MenuVenster", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuStamboomZoek", "MenuVenster", u"Zoeken...", "ActStamboomZoeken", kNone, -1, 0, true, nullptr},
    {"MenuStamboomControleer", "MenuVenster", u"Controleer gegevens... ", nullptr, CtrlShift('C'), -1, 0, true,
     On<&PersoonChecks::MenuStamboomControleerClick>},
    {"MenuStamboomIntegriteit", "MenuVenster", u"Bestand opschonen", "ActBestandscontrole", kNone, -1, 0, true,
     nullptr},
    {"MenuStamboomReparatie", "MenuVenster", u"Bestandscontrole en -reparatie", nullptr, CtrlShift('T'), -1, 0, true,
     On<&PersoonRepair::MenuStamboomReparatieClick>},
    {"", "MenuVenster", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuSTamboomTussenvoegselsConverteren", "MenuVenster", u"Tussenvoegsels converteren...", nullptr, kNone, -1, 0,
     true, On<&PersoonTreeFiles::MenuSTamboomTussenvoegselsConverterenClick>},
    {"", "MenuVenster", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Alletabsverwijderen1", "MenuVenster", u"Alle bladwijzers verwijderen", nullptr, kNone, -1, -2, true,
     On<&PersoonBladwijzers::Alletabsverwijderen1Click>},
    {"", "MenuVenster", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Eigenschappen1", "MenuVenster", u"Eigenschappen...", nullptr, Ctrl('E'), -1, 0, true, On<&PersoonTreeFiles::Eigenschappen1Click>},

    {"MenuTaal", "MenuExtra", u"Taal", nullptr, kNone, 51, 0, true, nullptr},
    {"MenuScheidingTaal", "MenuExtra", u"-", nullptr, kNone, -1, 0, false, nullptr},
    {"Openbestaandoverzicht1", "MenuExtra", u"Open bestaand overzicht...", nullptr, kNone, -1, 0, false, On<&PersoonReports::Openbestaandoverzicht1Click>},
    {"", "MenuExtra", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitPrivacyFilter", "MenuExtra", u"Algemeen privacyfilter uitzetten", nullptr, AltShift('P'), 94, 0, true,
     On<&S::MitPrivacyFilterClick>},
    {"MitPrivacyFilterMH", "MenuExtra", u"Online privacyfilter uitzetten", nullptr, kNone, 94, 0, true, nullptr},
    {"mitAutoComplete", "MenuExtra", u"Automatisch aanvullen uitzetten", nullptr, AltShift('A'), 89, 0, true,
     On<&S::mitAutoCompleteClick>},
    {"", "MenuExtra", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"mitReadOnly", "MenuExtra", u"Alleen-lezen-modus", nullptr, AltShift('R'), -1, 0, true, On<&PersoonTreeFiles::mitReadOnlyClick>},
    {"", "MenuExtra", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitVoorkeuren", "MenuExtra", u"Instellingen...", "ActBestandInstellingen", kNone, -1, 0, true, nullptr},

    {"MenuHelpDocumentatie", "MenuHelp", u"Documentatie...", "ActHelp", kNone, -1, 0, true, nullptr},
    {"MenuHelpOnlineSupport", "MenuHelp", u"Online Support...", nullptr, kNone, -1, 0, true,
     On<&S::MenuHelpOnlineSupportClick>},
    {"", "MenuHelp", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitPluginBeheer", "MenuHelp", u"Versiebeheer Orvelin...", nullptr, kNone, -1, 0, true, On<&PersoonPlugins::MitPluginBeheerClick>},
    {"MitPluginNieuw", "MenuHelp", u"Versiebeheer invoegtoepassingen...", nullptr, kNone, -1, 0, true, On<&PersoonPlugins::MitPluginNieuwClick>},
    {"", "MenuHelp", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitInformatie", "MenuHelp", u"Informatie...", "ActInformatie", kNone, -1, 0, true, nullptr},

    {"mitLog", "menuOrvelin", u"Log stamboom", nullptr, kNone, -1, 0, true, On<&W::mitLogClick>},
    {"", "menuOrvelin", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitDropMatches", "menuOrvelin", u"Drop matches", nullptr, kNone, -1, 0, true, nullptr},
    {"MitPauzeerMatches", "menuOrvelin", u"Pauzeer matches", nullptr, kNone, -1, 0, true, nullptr},
    {"", "menuOrvelin", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"DumpnaarCodeSite1", "menuOrvelin", u"Dump naar CodeSite", nullptr, Ctrl('D'), -1, 0, true, nullptr},
};

// Each name becomes an empty TPopupMenu before any pop-up item is made. A parent named in
// kPopupItems must be either one of these or an item in an earlier row, spelled the same way; the
// prefixes here differ in case (popEdit, PupRapport, pupOuder). Some menus, such as PupTB,
// PupIniFile and pupTabPerson, have no rows below, so this list is the only reason they get made.
// A new pop-up menu needs its name here first and its rows second.
constexpr const char* kPopupMenus[] = {
    "PupTB",          "popEdit",       "PupBestandenlijst", "PupIniFile",      "PupRapport",
    "PupVoorgeslacht", "PupGrafischVoorgeslacht", "PupPersoonskaart", "PupNageslacht", "PupGrafischNageslacht",
    "PupGotoVader",   "PupGotoMoeder", "PupGotoGezin",      "PupGotoPartner",  "PupGotoKind",
    "pupOuder",       "PupOuderKop",   "PupPartner",        "PupPartnerKop",   "PupKind",
    "PupKindKop",     "pupGeslacht",   "pupBegrafenis",     "pupHuwelijk",     "PupGebGetuigen",
    "PupHuwGetuigen", "PupOvlGetuigen", "PupFeit",          "PupGroep",        "PupFoto",
    "pupKoppelingen", "pupReferentie", "pupTabPerson",
};

// The fixed items of the pop-up menus. Menus filled at run time (the relatives, the recent files,
// the profiles, the linked persons, the bookmarks) start empty. The tool-bar menu's items are made
// from the tool-bar table.
constexpr MenuRow kPopupItems[] = {
    {"popEditUndo", "popEdit", u"Ongedaan maken", "ActEditUndo", kNone, -1, 0, true, nullptr},
    {"", "popEdit", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"popEditCut", "popEdit", u"Knippen", "ActEditCut", kNone, -1, 0, true, nullptr},
    {"popEditCopy", "popEdit", u"Kopiëren", "ActEditCopy", kNone, -1, 0, true, nullptr},
    {"popEditPaste", "popEdit", u"Plakken", "ActEditPaste", kNone, -1, 0, true, nullptr},
    {"popEditDelete", "popEdit", u"Verwijderen", "ActEditDelete", kNone, -1, 0, true, nullptr},
    {"", "popEdit", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"popEditSelectAll", "popEdit", u"Alles selecteren", "ActEditSelectAll", kNone, -1, 0, true, nullptr},

    {"MenuOverzichtenTekst", "PupRapport", u"Standaard tekstrapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuOverzichtenGrafisch", "PupRapport", u"Standaard grafische rapporten", nullptr, kNone, -1, 1, true, nullptr},
    {"", "PupRapport", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuGebruiker", "PupRapport", u"Overige rapporten", nullptr, kNone, -1, 2, true, nullptr},
    {"", "PupRapport", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MenuRecenteRapporten", "PupRapport", u"Recente rapporten", nullptr, kNone, -1, 0, true, nullptr},

    {"VoorgeslachtOrvelin", "PupVoorgeslacht", u"Orvelin-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"Afstammingsreeks1", "VoorgeslachtOrvelin", u"Afstammingsreeks", nullptr, kNone, -1, 0, true, nullptr},
    {"Kwartierstaat1", "VoorgeslachtOrvelin", u"Kwartierstaat", nullptr, kNone, -1, 0, true, nullptr},
    {"Matrilineairereeks1", "VoorgeslachtOrvelin", u"Matrilineaire reeks", nullptr, kNone, -1, 0, true, nullptr},
    {"Naamreeks1", "VoorgeslachtOrvelin", u"Naamreeks", nullptr, kNone, -1, 0, true, nullptr},
    {"Stamreeks1", "VoorgeslachtOrvelin", u"Stamreeks", nullptr, kNone, -1, 0, true, nullptr},
    {"VoorgeslachtCBG", "PupVoorgeslacht", u"CBG-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"AfstammingsreeksCBG1", "VoorgeslachtCBG", u"Afstammingsreeks (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"KwartierstaatCBG1", "VoorgeslachtCBG", u"Kwartierstaat (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"KwartierstaatStamreeksenCBG1", "VoorgeslachtCBG", u"Kwartierstaat in stamreeksen (CBG)", nullptr, kNone, -1, 0,
     true, nullptr},
    {"MatrilineairereeksCBG1", "VoorgeslachtCBG", u"Matrilineaire reeks (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"NaamreeksCBG1", "VoorgeslachtCBG", u"Naamreeks (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"StamreeksCBG1", "VoorgeslachtCBG", u"Stamreeks (CBG)", nullptr, kNone, -1, 0, true, nullptr},

    {"AfstammingsreeksGrafisch1", "PupGrafischVoorgeslacht", u"Afstammingsreeks (Grafisch)", nullptr, kNone, -1, 1,
     true, nullptr},
    {"KwartierstaatGrafisch1", "PupGrafischVoorgeslacht", u"Kwartierstaat (Grafisch)", nullptr, kNone, -1, 1, true,
     nullptr},
    {"MatrilineairereeksGrafisch1", "PupGrafischVoorgeslacht", u"Matrilineaire reeks (Grafisch)", nullptr, kNone, -1,
     1, true, nullptr},
    {"NaamreeksGrafisch1", "PupGrafischVoorgeslacht", u"Naamreeks (Grafisch)", nullptr, kNone, -1, 1, true, nullptr},
    {"StamreeksGrafisch1", "PupGrafischVoorgeslacht", u"Stamreeks (Grafisch)", nullptr, kNone, -1, 1, true, nullptr},

    {"PersoonskaartOrvelin", "PupPersoonskaart", u"Orvelin-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"PersoonskaartRapport1", "PersoonskaartOrvelin", u"Persoonskaart", nullptr, kNone, -1, 0, true, nullptr},
    {"PersoonskaartCBG", "PupPersoonskaart", u"CBG-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"GezinsbladCBG1", "PersoonskaartCBG", u"Gezinsblad (CBG)", nullptr, kNone, -1, 0, true, nullptr},

    {"NageslachtOrvelin", "PupNageslacht", u"Orvelin-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"Genealogie1", "NageslachtOrvelin", u"Genealogie", nullptr, kNone, -1, 0, true, nullptr},
    {"Naamgenealogie1", "NageslachtOrvelin", u"Naamgenealogie", nullptr, kNone, -1, 0, true, nullptr},
    {"Nageslachtvrouwelijkelijn1", "NageslachtOrvelin", u"Nageslacht vrouwelijke lijn", nullptr, kNone, -1, 0, true,
     nullptr},
    {"Parenteel1", "NageslachtOrvelin", u"Parenteel", nullptr, kNone, -1, 0, true, nullptr},
    {"NageslachtCBG", "PupNageslacht", u"CBG-rapporten", nullptr, kNone, -1, 0, true, nullptr},
    {"GenealogieCBG1", "NageslachtCBG", u"Genealogie (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"NaamgenealogieCBG1", "NageslachtCBG", u"Naamgenealogie (CBG)", nullptr, kNone, -1, 0, true, nullptr},
    {"Nageslachtvrouwelijkelijn2", "NageslachtCBG", u"Nageslacht vrouwelijke lijn (CBG)", nullptr, kNone, -1, 0, true,
     nullptr},
    {"ParenteelCBG1", "NageslachtCBG", u"Parenteel (CBG)", nullptr, kNone, -1, 0, true, nullptr},

    {"GenealogieGrafisch1", "PupGrafischNageslacht", u"Genealogie (Grafisch)", nullptr, kNone, -1, 1, true, nullptr},
    {"NaamgenealogieGrafisch1", "PupGrafischNageslacht", u"Naamgenealogie (Grafisch)", nullptr, kNone, -1, 1, true,
     nullptr},
    {"NageslachtvrouwelijkelijnGrafisch1", "PupGrafischNageslacht", u"Nageslacht vrouwelijke lijn (Grafisch)", nullptr,
     kNone, -1, 1, true, nullptr},
    {"ParenteelGrafisch1", "PupGrafischNageslacht", u"Parenteel (Grafisch)", nullptr, kNone, -1, 1, true, nullptr},

    {"Ouderverwijderen1", "pupOuder", u"Ouder ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::Ouderverwijderen1Click>},
    {"", "pupOuder", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OuderBiologisch", "pupOuder", u"Biologisch", nullptr, kNone, -1, 4, false, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderAdoptie", "pupOuder", u"Adoptie", nullptr, kNone, -1, 5, false, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderPleeg", "pupOuder", u"Pleeg", nullptr, kNone, -1, 6, false, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderStief", "pupOuder", u"Stief", nullptr, kNone, -1, 7, false, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderWettig", "pupOuder", u"Wettig", nullptr, kNone, -1, 8, false, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderZeker", "pupOuder", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderWaarschijnlijk", "pupOuder", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderTwijfelachtig", "pupOuder", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonNavigation::OuderZekerClick>},
    {"OuderOnbetrouwbaar", "pupOuder", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonNavigation::OuderZekerClick>},
    {"MenuItem10", "PupOuderKop", u"Ouder koppelen...", nullptr, kNone, -1, 4, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},
    {"MenuItem14", "PupOuderKop", u"Vader koppelen...", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},
    {"MenuItem15", "PupOuderKop", u"Moeder koppelen...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::Oudertoevoegen1Click>},

    {"RelatieVerwijderen", "PupPartner", u"Partner ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::RelatieVerwijderenClick>},
    {"", "PupPartner", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"_MARR", "PupPartner", u"Huwelijk", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_REGI", "PupPartner", u"Geregistreerd partnerschap", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_TOGE", "PupPartner", u"Samenleven", nullptr, kNone, -1, 2, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_OTHE", "PupPartner", u"Relatie", nullptr, kNone, -1, 3, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_UNRE", "PupPartner", u"Onbekende relatievorm", nullptr, kNone, -1, 5, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_NORE", "PupPartner", u"Geen relatie", nullptr, kNone, -1, 4, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"", "PupPartner", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"PartnerZeker", "PupPartner", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonNavigation::PartnerZekerClick>},
    {"PartnerWaarschijnlijk", "PupPartner", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonNavigation::PartnerZekerClick>},
    {"PartnerTwijfelachtig", "PupPartner", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonNavigation::PartnerZekerClick>},
    {"PartnerOnbetrouwbaar", "PupPartner", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonNavigation::PartnerZekerClick>},
    {"", "PupPartner", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitPartnerBovenaan", "PupPartner", u"Bovenaan", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerBovenaanClick>},
    {"MitPartnerNaarboven", "PupPartner", u"Naar boven", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerNaarbovenClick>},
    {"MitPartnerNaaronderen", "PupPartner", u"Naar onderen", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerNaaronderenClick>},
    {"MitPartnerOnderaan", "PupPartner", u"Onderaan", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerOnderaanClick>},
    {"RelatieNieuw", "PupPartnerKop", u"Partner koppelen...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::RelatieNieuwClick>},
    {"_RELALESS", "PupPartnerKop", u"Ongehuwd", nullptr, kNone, -1, 0, true, On<&S::MenuClick>},
    {"", "PupPartnerKop", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitPartnerAutomatisch", "PupPartnerKop", u"Automatisch sorteren", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerAutomatischClick>},
    {"MitPartnerHandmatig", "PupPartnerKop", u"Handmatig sorteren", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitPartnerHandmatigClick>},

    {"KindVerwijderen", "PupKind", u"Kind ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::KindVerwijderenClick>},
    {"", "PupKind", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"KindBiologisch", "PupKind", u"Biologisch", nullptr, kNone, -1, 4, false, On<&PersoonNavigation::KindZekerClick>},
    {"KindAdoptie", "PupKind", u"Adoptie", nullptr, kNone, -1, 5, false, On<&PersoonNavigation::KindZekerClick>},
    {"KindPleeg", "PupKind", u"Pleeg", nullptr, kNone, -1, 6, false, On<&PersoonNavigation::KindZekerClick>},
    {"KindStief", "PupKind", u"Stief", nullptr, kNone, -1, 7, false, On<&PersoonNavigation::KindZekerClick>},
    {"KindWettig", "PupKind", u"Wettig", nullptr, kNone, -1, 8, false, On<&PersoonNavigation::KindZekerClick>},
    {"KindZeker", "PupKind", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonNavigation::KindZekerClick>},
    {"KindWaarschijnlijk", "PupKind", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonNavigation::KindZekerClick>},
    {"KindTwijfelachtig", "PupKind", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonNavigation::KindZekerClick>},
    {"KindOnbetrouwbaar", "PupKind", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonNavigation::KindZekerClick>},
    {"N6", "PupKind", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitKindBovenaan", "PupKind", u"Bovenaan", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindBovenaanClick>},
    {"MitKindNaarboven", "PupKind", u"Naar boven", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindNaarbovenClick>},
    {"MitKindNaaronderen", "PupKind", u"Naar onderen", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindNaaronderenClick>},
    {"MitKindOnderaan", "PupKind", u"Onderaan", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindOnderaanClick>},
    {"KindNieuw", "PupKindKop", u"Kind koppelen...", nullptr, kNone, -1, 2, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"Zoontoevoegen1", "PupKindKop", u"Zoon koppelen...", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"Dochter1", "PupKindKop", u"Dochter koppelen...", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::KindNieuwClick>},
    {"MenuItem8", "PupKindKop", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"_CHILLESS", "PupKindKop", u"Kinderloos", nullptr, kNone, -1, 0, true, On<&S::MenuClick>},
    {"", "PupKindKop", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitKindAutomatisch", "PupKindKop", u"Automatisch sorteren", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindAutomatischClick>},
    {"MitKindHandmatig", "PupKindKop", u"Handmatig sorteren", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::MitKindHandmatigClick>},

    {"_MALE", "pupGeslacht", u"Man", nullptr, kNone, -1, 1, true, On<&F::_MALEClick>},
    {"_FEMA", "pupGeslacht", u"Vrouw", nullptr, kNone, -1, 0, true, On<&F::_MALEClick>},
    {"_SEXUN", "pupGeslacht", u"M/V", nullptr, kNone, -1, 2, true, On<&F::_MALEClick>},

    // The disposal kinds: the tag is the kind's code.
    {"_BURI", "pupBegrafenis", u"Begrafenis", nullptr, kNone, -1, 1, true, On<&S::MenuClick>},
    {"_CREM", "pupBegrafenis", u"Crematie", nullptr, kNone, -1, 0, true, On<&S::MenuClick>},
    {"_SCIE", "pupBegrafenis", u"Wetenschap", nullptr, kNone, -1, 2, true, On<&S::MenuClick>},
    {"_LOST", "pupBegrafenis", u"Vermist", nullptr, kNone, -1, 3, true, On<&S::MenuClick>},
    {"_UNBU", "pupBegrafenis", u"Onbekend", nullptr, kNone, -1, 4, true, On<&S::MenuClick>},

    {"_MARR2", "pupHuwelijk", u"Huwelijk", nullptr, kNone, -1, 0, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_REGI2", "pupHuwelijk", u"Geregistreerd partnerschap", nullptr, kNone, -1, 1, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_TOGE2", "pupHuwelijk", u"Samenleven", nullptr, kNone, -1, 2, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_OTHE2", "pupHuwelijk", u"Relatie", nullptr, kNone, -1, 3, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_UNRE2", "pupHuwelijk", u"Onbekende relatievorm", nullptr, kNone, -1, 5, true, On<&PersoonLinkCommands::_MARR2Click>},
    {"_NORE2", "pupHuwelijk", u"Geen relatie", nullptr, kNone, -1, 4, true, On<&PersoonLinkCommands::_MARR2Click>},

    {"GetuigeGNieuw", "PupGebGetuigen", u"Getuige koppelen", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::GetuigeGNieuwClick>},
    {"GetuigeGVerwijderen", "PupGebGetuigen", u"Getuige ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::GetuigeGVerwijderenClick>},
    {"", "PupGebGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Primairebron7", "PupGebGetuigen", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"Secundairebron7", "PupGebGetuigen", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"Twijfelachtig7", "PupGebGetuigen", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"Onbetrouwbaar7", "PupGebGetuigen", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"", "PupGebGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"GetuigeGAangifte", "PupGebGetuigen", u"Aangifte", nullptr, kNone, -1, 4, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"GetuigeGDoop", "PupGebGetuigen", u"Doop", nullptr, kNone, -1, 5, true, On<&PersoonWitnesses::Primairebron7Click>},
    {"GetuigeHNieuw", "PupHuwGetuigen", u"Getuige koppelen", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::GetuigeHNieuwClick>},
    {"GetuigeHVerwijderen", "PupHuwGetuigen", u"Getuige ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::GetuigeHVerwijderenClick>},
    {"", "PupHuwGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Primairebron5", "PupHuwGetuigen", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"Secundairebron5", "PupHuwGetuigen", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"Twijfelachtig5", "PupHuwGetuigen", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"Onbetrouwbaar5", "PupHuwGetuigen", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"", "PupHuwGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"GetuigeHBurgerlijk", "PupHuwGetuigen", u"Burgerlijk", nullptr, kNone, -1, 4, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"GetuigeHKerkelijk", "PupHuwGetuigen", u"Kerkelijk", nullptr, kNone, -1, 5, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"GetuigeHOndertrouw", "PupHuwGetuigen", u"Ondertrouw", nullptr, kNone, -1, 6, true, On<&PersoonWitnesses::Primairebron5Click>},
    {"MenuItem4", "PupOvlGetuigen", u"Getuige koppelen", nullptr, kNone, -1, 1, true, On<&PersoonWitnesses::GetuigeOvlNieuwClick>},
    {"OvlGVerwijderen", "PupOvlGetuigen", u"Getuige ontkoppelen", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::GetuigeOvlVerwijderenClick>},
    {"", "PupOvlGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"Primairebron8", "PupOvlGetuigen", u"Zeker", nullptr, kNone, -1, 0, true, On<&PersoonWitnesses::Primairebron8Click>},
    {"Secundairebron8", "PupOvlGetuigen", u"Waarschijnlijk", nullptr, kNone, -1, 1, true, On<&PersoonWitnesses::Primairebron8Click>},
    {"Twijfelachtig8", "PupOvlGetuigen", u"Twijfelachtig", nullptr, kNone, -1, 2, true, On<&PersoonWitnesses::Primairebron8Click>},
    {"Onbetrouwbaar8", "PupOvlGetuigen", u"Onbetrouwbaar", nullptr, kNone, -1, 3, true, On<&PersoonWitnesses::Primairebron8Click>},
    {"", "PupOvlGetuigen", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"OvlGAangifte", "PupOvlGetuigen", u"Aangifte", nullptr, kNone, -1, 4, true, On<&PersoonWitnesses::Primairebron8Click>},
    {"OvlGBegrafenis", "PupOvlGetuigen", u"Begrafenis", nullptr, kNone, -1, 5, true, On<&PersoonWitnesses::Primairebron8Click>},

    {"Feittoevoegen1", "PupFeit", u"Feit toevoegen", nullptr, kNone, 40, 0, true, On<&PersoonTabFeit::Feittoevoegen1Click>},
    {"FeitWijzigen", "PupFeit", u"Feit wijzigen", nullptr, kNone, 39, 0, true, On<&PersoonTabFeit::FeitWijzigenClick>},
    {"FeitVerwijderen", "PupFeit", u"Feit verwijderen", nullptr, kNone, 41, 0, true, On<&PersoonTabFeit::FeitVerwijderenClick>},

    {"MitGroepVerversen", "PupGroep", u"Groep vernieuwen", nullptr, kNone, -1, 0, true, On<&PersoonGroepen::MitGroepVerversenClick>},
    {"", "PupGroep", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitToevoegenGroepNieuw", "PupGroep", u"Persoon toevoegen aan nieuwe groep...", nullptr, kNone, -1, 0, true,
     On<&PersoonGroepen::MitSelectieAanNieuweGroepClick>},
    {"MitToevoegenGroepBestaand", "PupGroep", u"Persoon toevoegen aan bestaande groep", nullptr, kNone, -1, 0, true,
     nullptr},

    {"MitMatToevoegen", "PupFoto", u"Bestand koppelen...", nullptr, kNone, 42, 0, true, On<&PersoonMaterial::MitMatToevoegenClick>},
    {"MitMatVerwijderen", "PupFoto", u"Bestand ontkoppelen...", nullptr, kNone, 43, 0, true, On<&PersoonMaterial::MitMatVerwijderenClick>},
    {"", "PupFoto", u"-", nullptr, kNone, -1, 0, true, nullptr},
    {"MitMatVooraan", "PupFoto", u"Vooraan", nullptr, kNone, -1, 0, true, On<&PersoonMaterial::MitMatVooraanClick>},
    {"MitMatNaarvoren", "PupFoto", u"Naar voren", nullptr, kNone, -1, 0, true, On<&PersoonMaterial::MitMatNaarvorenClick>},
    {"MitMatNaarachteren", "PupFoto", u"Naar achteren", nullptr, kNone, -1, 0, true, On<&PersoonMaterial::MitMatNaarachterenClick>},
    {"MitMatAchteraan", "PupFoto", u"Achteraan", nullptr, kNone, -1, 0, true, On<&PersoonMaterial::MitMatAchteraanClick>},
};

}  // namespace

// The table is walked twice: BuildActions makes the components, and ConnectHandlers later finds
// them again by name and attaches the handlers. The name is the only link between the two passes,
// so a row may move without breaking either. A null handler is allowed and marks a command that
// ConnectHandlers records as unavailable. The span views a constant array with static lifetime, so
// callers may keep it.
std::span<const ActionRow> Actions() { return kActions; }
// Row order carries meaning here: a parent has to stand before its sub-items, and siblings appear
// in the order of their rows. HasSubItems takes begin and end from two separate calls, which works
// because both spans view the same static array. Returning a container by value instead would give
// it iterators from two different objects.
std::span<const MenuRow> MainMenuItems() { return kMainMenu; }
// The items of all pop-up menus stand in one run, each row naming its menu or an earlier item. No
// row here may leave the parent empty: that means top level in the main menu, and BuildPopupMenus
// has no such level to offer. ConnectHandlers treats these rows exactly as it does those of the
// main menu, so the rules for handlers, actions and unavailable commands hold for both.
std::span<const MenuRow> PopupMenuItems() { return kPopupItems; }
// The menu names are kept apart from the item rows because a menu without fixed items would
// otherwise have nothing to be made from. A menu needs no more than its name here, as every one of
// them gets the same image list. The names are plain character strings, as the parent column of
// the item rows is, so the two can be compared by eye.
std::span<const char* const> PopupMenus() { return kPopupMenus; }

}  // namespace MainForm

namespace {

// Makes one item of a row; it joins the menu or item its row names.
TMenuItem* MakeItem(TFrmPersoon& form, const MainForm::MenuRow& row, TMenuItem* parent) {
  // The form is the owner, which is why nothing here frees the item and why it can later be found
  // on the form by name. Its place in a menu is a separate matter, settled by the parent it is
  // added to at the end. Moving an item to another parent in the table therefore does not change
  // how handlers or the enabling code reach it.
  auto* item = new TMenuItem(&form);
  // Rows with an empty name stay nameless, so no lookup can reach them, and ConnectHandlers passes
  // over them by the same test. A separator that other code must reach needs a name, as
  // MenuScheidingTaal and MitPersoonGroep have. Menu items share the form with its actions and
  // controls, so a name chosen here has to differ from theirs as well.
  if (row.name[0] != '\0') item->SetName(UnicodeString(row.name));
  // A caption of a single hyphen makes the item a separator, and ConnectHandlers recognises
  // separators by exactly that text. For a linked row this caption is set before the action, so
  // whatever caption the link brings replaces it. The two texts need not agree:
  // MenuPersoonMateriaalToevoegen has "Bestand koppelen..." here, while its action has "Toevoegen
  // afbeelding, video of geluid...".
  item->SetCaption(row.caption);
  // The tag tells apart the items that share one handler, which receives the chosen item as its
  // sender. The items of Onderhoud1 that lead to Voorenroepnaam1Click run from 0 to 23, each
  // number once, so a new item there needs a number of its own. Vader1 and Moeder1 likewise share
  // Oudertoevoegen1Click and differ by 1 and 0. Changing a tag changes what the handler is told,
  // though nothing in the table shows it.
  item->Tag = row.tag;
  // The number is an index into the form's Images list, which both builders give to their menus;
  // -1 stands for no image. Linked rows all have -1, since their image number is kept with the
  // action. Where a pop-up item repeats a command without linking to its action, the number is
  // repeated by hand: FeitWijzigen and ActPersoonFeitWijzig both have 39, and the two should
  // change together.
  item->SetImageIndex(row.image);
  // This has to come before the action is set. A linked row has kNone in this column, and writing
  // that afterwards would wipe out the key the link had brought. For the rows without an action it
  // is the only place their key is set, as with Ctrl+T on MenuPersoonMaakTab.
  item->SetShortCut(row.shortCut);
  // Rows that leave out the last column have no hint and skip this, so null never reaches SetHint.
  // The three rows that do give one, such as MenuPersoonMaakTab with "Toevoegen tab", have no
  // action, so their text does not compete with a hint from a link.
  if (row.hint) item->SetHint(row.hint);
  // The action must already exist, so BuildActions has to run before either menu builder. The link
  // is what lets one call steer several items: disabling ActEditCut reaches both MitEditCut in the
  // main menu and popEditCut in the pop-up menu. No row has both an action and a handler;
  // ConnectHandlers gives a linked item no click handler of its own and only notes whether its
  // action is available.
  if (row.action) item->SetAction(form.Comp<TAction>(row.action));
  // This follows the action so that the row has the last word on visibility, whatever the link may
  // have set. Items that start hidden are still created, named and connected, so showing one later
  // takes no more than a change of this property; OuderBiologisch and the other kinds of parent
  // begin that way. Hiding menuOrvelin is enough for its whole sub-menu, whose own rows all say
  // true.
  item->SetVisible(row.visible);
  // Adding puts the item after those already there, which is why the table order is the order on
  // screen. It is done last, so the item enters the menu with its caption, key, action and
  // visibility settled. When the parent is itself an item, this call is what turns it into a
  // sub-menu; no row is marked as one.
  parent->Add(item);
  // Both builders drop this pointer, and no list of the items is kept. Code that needs an item
  // later looks it up by name on the form, as ConnectHandlers does for each named row that is not
  // a separator.
  return item;
}

// The menu a row names: a menu of the form, or an item made before it.
TMenuItem* ParentOf(TFrmPersoon& form, const char* parent, TMenuItem* mainItems) {
  // An empty parent means the top level. In the main menu that is the bar itself, so MenuBestand,
  // MenuBewerken and the like land there. The pop-up builder passes null for mainItems, so this
  // branch has nothing to return for it; its rows must all name a parent.
  if (parent[0] == '\0') return mainItems;
  // Menus are tried before items because the parent column may hold either. For "popEdit" this
  // finds the pop-up menu and returns its root, so the item appears at the first level. The search
  // is by the base type TMenu, although the menus were made as TPopupMenu. For "MenuBestand" it
  // finds no menu, since that name belongs to an item, and the search goes on below.
  if (auto* menu = form.Comp<TMenu>(parent)) return menu->Items();
  // Here the parent is an item made from an earlier row. Afstammingsreeks1 names
  // VoorgeslachtOrvelin, which is an item of PupVoorgeslacht, so it ends up one level down.
  // Putting the child's row above its parent's would leave nothing to find at this moment.
  // MakeItem uses the result without testing it, so a parent's name must be spelled exactly as in
  // its own row.
  return form.Comp<TMenuItem>(parent);
}

}  // namespace

// Must run after BuildImages, because it reads Images, and before the menu builders, because their
// rows look the actions up by name. It makes the actions and fills in their looks, keys and tags,
// but leaves the handler column alone: until ConnectHandlers has run, an action does nothing when
// chosen. Whether a command is enabled is not decided here either; that belongs to ConnectHandlers
// and SetCommandEnabled.
void TFrmPersoon::BuildActions() {
  // The list is kept in a member of the form as well as being owned by it. It has to exist before
  // the loop, since each action is attached to it as soon as it is made.
  ActionList1 = new TActionList(this);
  ActionList1->SetName(u"ActionList1");
  // The same image list goes to the main menu and the pop-up menus, so an image number means the
  // same picture in each of them. Setting it before the loop means that the list already has its
  // pictures when the first action with an image number joins it.
  ActionList1->SetImages(Images);
  // One row gives one action, and no row depends on another, so unlike the menu tables this one
  // may be reordered freely. The grouping by menu only helps the reader. A command that appears in
  // several places still has a single row here: ActEditPaste serves both the Bewerken menu and the
  // pop-up menu of the text fields.
  for (const MainForm::ActionRow& row : MainForm::Actions()) {
    // The owner is the form and not ActionList1. That matters for every later lookup:
    // SetCommandEnabled calls the form's FindComponent, and the menu builders and ConnectHandlers
    // ask the form for the action by name. Owned by the list, the action would not be among the
    // form's own components.
    auto* action = new TAction(this);
    // This name is what ties the action to the rest of the window: the action column of the menu
    // rows, the six names the Edit menu switches, and the record of unavailable commands all use
    // it. Its spelling must be copied as it stands, also where it is unusual: SjabloonWizard1
    // finds its action only under ActVenserWizard. Renaming an action therefore means changing
    // each of those places too.
    action->SetName(UnicodeString(row.name));
    // Joining the list is separate from being owned: the form keeps the action alive and findable,
    // while the list groups it with the others and supplies the pictures its image number refers
    // to.
    action->SetActionList(ActionList1);
    // This text need not be the one in the linked menu row, so a change of wording has to be made
    // in both tables to keep them alike. For most of the Bestand items the two are equal; for the
    // commands that link and unlink a file they differ.
    action->SetCaption(row.caption);
    action->SetShortCut(row.shortCut);
    // The text is passed on whole, including the part after the bar that many rows have; nothing
    // here splits it. Rows without a bar, such as "Nieuw feit...", are equally valid. Unlike the
    // hint of a menu row, this one is set without a test for null, so an action row must always
    // give a text.
    action->SetHint(row.hint);
    // The value -1 means the action has no picture, as for ActVensterStandaardInstelling. Other
    // values count positions in the program's image table, so inserting a picture in the middle of
    // that table would shift the pictures of all later numbers. Two actions may share a number:
    // the one for searching files and the one for searching the tree both have 47.
    action->SetImageIndex(row.image);
    // Two actions can lead to the same handler and differ only here. ActOvzKSTekst has 0 and
    // ActOvzKSGrafisch has 1, and both run Kwartierstaat1Click; the two for Nageslacht are paired
    // in the same way. The linked menu items do not repeat the number: Voorgeslacht2 has tag 0
    // although its action has 1, so the action's tag is the one to rely on.
    action->Tag = row.tag;
  }
}

// Needs Images and the actions, so BuildImages and BuildActions come first. One pass over the
// table is enough, because each parent stands before its children. Clicks are not connected here,
// and neither is the custom drawing of MenuVersieaanduiding and MenuDoneer; ConnectHandlers adds
// both, and it finds the items by the names given in this pass.
void TFrmPersoon::BuildMainMenu() {
  // The menu is kept in a member as well as owned by the form. Top-level rows do not refer to it
  // by name: they leave the parent empty, and the loop below hands ParentOf this menu's root for
  // that case.
  Hoofdmenu = new TMainMenu(this);
  Hoofdmenu->SetName(u"Hoofdmenu");
  // Set before any item is added, so the image numbers in the rows have a list to refer to from
  // the start. MenuTaal, with image 51, is one of the items that use it directly and not through
  // an action.
  Hoofdmenu->SetImages(Images);
  // Groups the many additions that follow into one update, so the menu need not be brought up to
  // date for every single row. Each BeginUpdate needs its EndUpdate, so a new way out of this
  // method must not come between them.
  Hoofdmenu->BeginUpdate();
  // The first rows have an empty parent and go to the root, which forms the bar. MitBestandNieuw
  // then names MenuBestand, which by now exists as an item, and is added under it. Knoppenbalk1
  // goes one level deeper in the same way, below Hoofdvenster1, so depth needs no code of its own.
  for (const MainForm::MenuRow& row : MainForm::MainMenuItems())
    MakeItem(*this, row, ParentOf(*this, row.parent, Hoofdmenu->Items()));
  // Closes the update before the menu is handed to the window, so that the window is given a
  // finished menu and not one whose changes are still held back.
  Hoofdmenu->EndUpdate();
  // Left to the end on purpose of order: until this call the menu belongs to the form but is not
  // its menu bar. Attached earlier, it would be the window's menu while still being filled.
  SetMenu(Hoofdmenu);
}

// Works in two passes, first all menus and then all items, because an item looks for its menu by
// name and must find it. BuildActions has to come first here too, since the items of popEdit are
// linked to the Edit actions. The method does not tie a menu to the control it opens on; it only
// makes the menus available under their names.
void TFrmPersoon::BuildPopupMenus() {
  // The order of the names has no effect, as no menu refers to another and the items are added
  // only after this loop is done.
  for (const char* name : MainForm::PopupMenus()) {
    // The pointer lives only for this round of the loop, and no member is set from it. The form
    // owns the menu, so it remains after the loop.
    auto* menu = new TPopupMenu(this);
    // Without the name the menu would be out of reach, because it is the only handle left after
    // this loop. The second pass uses it to find the parent of each row, and ConnectHandlers uses
    // it to hand PupIniFile to the part that deals with the tree files.
    menu->SetName(UnicodeString(name));
    // Menus that start empty get the image list as well, so items put in them at run time can use
    // the same image numbers. Among the fixed items, those of PupFeit and PupFoto have numbers of
    // their own.
    menu->SetImages(Images);
  }
  // Null takes the place of the main menu's root because a pop-up row has no top level to fall
  // back on. The row of Genealogie1 shows the way through: its parent NageslachtOrvelin is not a
  // menu, so ParentOf returns the item of that name, which the row just before it made under
  // PupNageslacht.
  for (const MainForm::MenuRow& row : MainForm::PopupMenuItems())
    MakeItem(*this, row, ParentOf(*this, row.parent, nullptr));
}
