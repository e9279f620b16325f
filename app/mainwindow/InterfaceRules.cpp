/*
 * Turns the state of the tree and of the current person into lists of entries, each with a command
 * name and optional enabled, visible and checked values. An empty optional means that the rule
 * says nothing about that state. InterfaceStates picks the table with persons or the one without,
 * and PersonMenuStates adds the rules for one person. The functions keep no state between calls,
 * so equal inputs give an equal list in the same order. A name can occur more than once, so the
 * order of the entries matters to whoever applies them.
 */
#include "app/mainwindow/InterfaceRules.h"

#include <cstring>
#include <initializer_list>

namespace {

using Names = std::initializer_list<const char*>;

// Commands enabled whenever a tree with persons is open.
constexpr Names kAlwaysWithPersons = {
    "MenuBestand", "ActBestandOpen", "menuBestandSluiten", "MitOpslaanAls", "ActBestandVeiligheidskopie",
    "ActBestandGedcomExport", "ActBestandSjabloonExport", "ActBestandInstellingen", "MenuBestandExportGedcom",
    "ActBestandAfsluiten", "MenuBewerken", "MenuStamboomZoek", "MenuPersoon", "ActStamboomZoeken",
    "MenuVensterSamenvatting", "ActVensterSamenvatting", "ActVensterPersonenlijst", "ActVensterGroep",
    "ActVensterKalender", "ActVensterStandaardInstelling", "ActVensterVenster", "ActVensterRapporten",
    "ActVensterVerwantschap", "Rapporten1", "MitGroepen", "MitVerwantschap", "MitMateriaal", "Venster1",
    "SjabloonWizard1", "MitToonLeeftijdoverzicht", "MitToonMateriaal", "MitToonNotitie", "Eigenschappen1",
    "MenuExtraNotities", "ActOvzKSTekst", "ActOvzKSGrafisch", "ActOvzGENTekst", "ActOvzGENGrafisch", "ActOvzPRS",
    "MitPrivacyFilter", "MitPrivacyFilterMH", "mitAutoComplete", "MenuVenster", "MenuTaal", "MenuHelp",
    // The read-only switch itself must stay reachable to be switched off again.
    "mitReadOnly"};

// Commands that change the tree: enabled with persons unless read-only. "MenuItem4" (linking a
// death witness) belongs here like its birth twin: enabled in read-only mode it would change the
// relation index in memory while the file refuses the write.
constexpr Names kWritingWithPersons = {
    "ActBestandNieuw", "ActBestandGedcomImport", "MenuStamboomIntegriteit", "MenuStamboomReparatie",
    "MenuSTamboomTussenvoegselsConverteren", "ActPersoonNieuw", "Onderhoud1", "ActBestandscontrole",
    "ButNieuwPersoon", "ButVerwijderPersoon", "GetuigeGNieuw", "Feittoevoegen1", "MenuStamboomControleer",
    "MenuItem4"};

// The file check and repair, which a damaged tree opened read-only points to.
constexpr const char* kRepair = "MenuStamboomReparatie";

// Set by the person rules; disabled whenever there are no persons.
constexpr Names kPersonCommands = {
    "ActEditUndo", "ActEditCut", "ActEditPaste", "ActEditCopy", "ActEditDelete", "ActEditSelectAll",
    "ActPersoonVerwijder", "ActPersoonFeitNieuw", "ActPersoonFeitWijzig", "ActPersoonFeitVerwijder",
    "ActPersoonReferentieSet", "ActPersoonMateriaalToevoegen", "ActPersoonMateriaalVerwijderen",
    "ActGotoVorige", "ActGotoVolgende", "ActGotoReferentie", "ActGotoVader", "ActGotoMoeder",
    "ActGotoVorigePersoon", "ActGotoVolgendePersoon", "Rapporten2", "Gezin1", "Feit1", "Bestand1", "Groep1",
    "Referentiepersoon2", "Bladwijzer1", "MitPersoonGroep", "MenuPersoonControleer", "MenuPersoonVerwijder",
    "MenuPersoonMaakTab", "MenuPersoonVerwijderTab", "MenuPersoonVerwijderTabNiet", "MenuPersoonBewerkTab",
    "ButGotoVader", "ButGotoMoeder", "ButGotoPartner", "ButGotoKind", "ButGotoGezin"};

// Compares the text, not the pointers, because equal literals need not share an address. The
// comparison is case-sensitive: "mitReadOnly" and "MitReadOnly" are different commands.
bool Contains(Names names, const char* name) {
  for (const char* n : names)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// Adds one entry per name and leaves visible and checked empty, so those states get no verdict
// here. The entry stores the pointer and not a copy of the text, so a name must outlive the list;
// the string literals used here do.
void Enable(std::vector<ControlState>& out, Names names, bool enabled) {
  for (const char* name : names) out.push_back({name, enabled, {}, {}});
}

// Covers three situations: no tree, a tree that is still opening, and an opened tree without
// persons. While a tree is opening (tree true, loaded false), "MitOpslaanAls" is on but
// "ButNieuwPersoon" is off; once loaded is true, both are on, so that a first person can be added.
void NoPersons(const InterfaceInputs& in, std::vector<ControlState>& out) {
  // These lists are static because an initializer_list merely refers to its array, and a constexpr
  // one inside a function needs that array in static storage.
  static constexpr Names always = {"MenuBestand", "ActBestandNieuw", "ActBestandOpen", "ActBestandGedcomImport",
                            "ActBestandInstellingen", "ActBestandAfsluiten", "MenuTaal", "MenuHelp"};
  static constexpr Names withTree = {"MitOpslaanAls", "ActBestandVeiligheidskopie", "menuBestandSluiten",
                              "MenuVenster", "Eigenschappen1", "MenuExtraNotities"};
  static constexpr Names withLoadedTree = {"MenuPersoon", "ActPersoonNieuw", "ButNieuwPersoon"};
  Enable(out, always, true);
  Enable(out, withTree, in.tree);
  Enable(out, withLoadedTree, in.tree && in.loaded);
  // Switches off the names that the three lists above have not dealt with. Without the filter a
  // later "off" would contradict an earlier "on": "ActBestandOpen" is in both kAlwaysWithPersons
  // and always, so it is skipped here and stays on, while "MitGroepen" is in none of the three and
  // goes off.
  auto offUnlessNamed = [&](Names names) {
    for (const char* name : names)
      if (!Contains(always, name) && !Contains(withTree, name) && !Contains(withLoadedTree, name))
        out.push_back({name, false, {}, {}});
  };
  offUnlessNamed(kAlwaysWithPersons);
  // The same filter as offUnlessNamed, written out because one name can be on here: the repair
  // command stays reachable for a damaged tree that has finished opening, even when it holds no
  // persons.
  for (const char* name : kWritingWithPersons) {
    const bool repair = in.tree && in.loaded && in.damaged && std::strcmp(name, kRepair) == 0;
    if (!Contains(always, name) && !Contains(withTree, name) && !Contains(withLoadedTree, name))
      out.push_back({name, repair, {}, {}});
  }
  offUnlessNamed({"ActBestandSave", "Alletabsverwijderen1", "MenuVensterGanaar", "ActReferentieOpheffen"});
  Enable(out, kPersonCommands, false);
  out.push_back({"ActVensterMateriaal", false, {}, {}});
  // False in the third place hides the item as well as disabling it.
  out.push_back({"MitFeiten", false, false, {}});
  out.push_back({"MitBronnen", false, false, {}});
  // Just the visibility is decided here; the empty enabled value leaves that state alone.
  out.push_back({"MitMyHeritageMonitor", {}, in.monitor, {}});
  out.push_back({"MenuPersoonOnlineZoekresultaat", false, in.online, {}});
  // These three are hidden here without looking at in.diag; in WithPersons their visibility
  // follows it.
  out.push_back({"menuOrvelin", {}, false, {}});
  out.push_back({"mitLog", {}, false, {}});
  out.push_back({"TabDebug", {}, false, {}});
}

// The table for an opened tree with at least one person. Commands that change the tree depend on
// writable, while viewing and exporting commands from kAlwaysWithPersons are on in read-only mode
// too.
void WithPersons(const InterfaceInputs& in, std::vector<ControlState>& out) {
  const bool writable = !in.readOnly;
  Enable(out, kAlwaysWithPersons, true);
  // In read-only mode these go off, except for the repair command of a damaged tree. With readOnly
  // and damaged both true, "MenuStamboomReparatie" is on and "ActPersoonNieuw" is off; with
  // readOnly alone, both are off.
  for (const char* name : kWritingWithPersons) {
    const bool repair = in.damaged && std::strcmp(name, kRepair) == 0;
    out.push_back({name, writable || repair, {}, {}});
  }
  // Needs a writable tree as well as unsaved changes, so an unchanged tree leaves it off.
  out.push_back({"ActBestandSave", writable && in.modified, {}, {}});
  out.push_back({"Alletabsverwijderen1", writable && in.bookmarkTabs, {}, {}});
  out.push_back({"MenuVensterGanaar", in.person, {}, {}});
  out.push_back({"ActReferentieOpheffen", writable && in.reference, {}, {}});
  // Enabled needs both a current person and a result for that person, whereas visible depends on
  // online matching alone. The item can therefore be shown but grey.
  out.push_back({"MenuPersoonOnlineZoekresultaat", in.person && in.onlineResult, in.online, {}});
  // Enabled is left empty because the entry from kAlwaysWithPersons has already given it.
  out.push_back({"MitPrivacyFilterMH", {}, in.online, {}});
  out.push_back({"MitMyHeritageMonitor", {}, in.monitor, {}});
  // A second entry for this name, after the one from kAlwaysWithPersons that enables it. Applied
  // in order, this one decides: the switch is locked while the opening's checks run, and its tick
  // follows readOnly.
  out.push_back({"mitReadOnly", !in.checking, {}, in.readOnly});
  out.push_back({"menuOrvelin", {}, in.diag, {}});
  out.push_back({"mitLog", {}, in.diag, {}});
  out.push_back({"TabDebug", {}, in.diag, {}});
}

}  // namespace

// The three flags must hold together for the table with persons; if one fails, the table without
// persons is used.
std::vector<ControlState> InterfaceStates(const InterfaceInputs& in) {
  std::vector<ControlState> out;
  // Room set aside to spare the vector from growing step by step; it is not a limit.
  out.reserve(160);
  if (in.tree && in.loaded && in.persons)
    WithPersons(in, out);
  else
    NoPersons(in, out);
  return out;
}

// Assumes that there is a current person and does not test for one. Nearly all the rules combine a
// fact about the person with w, which is false in read-only mode.
std::vector<ControlState> PersonMenuStates(const PersonInputs& p) {
  const bool w = !p.readOnly;
  std::vector<ControlState> out;
  out.reserve(120);
  Enable(out,
         {"imgGeslacht", "imgBegrafenis", "ActPersoonVerwijder", "ActPersoonFeitNieuw", "ActPersoonReferentieSet",
          "ActPersoonMateriaalToevoegen", "MenuPersoonVerwijder", "MitSelectieAanNieuweGroep", "Feittoevoegen1",
          "GezinToevoegenOuder", "Vader1", "Moeder1", "Ouderverwijderen1", "OuderZeker", "OuderWaarschijnlijk",
          "OuderTwijfelachtig", "OuderOnbetrouwbaar"},
         w);
  // On for a person even in read-only mode. NoPersons switches these names off, so they need an
  // explicit entry here to come back on.
  Enable(out,
         {"Rapporten2", "Gezin1", "Feit1", "Bestand1", "Groep1", "Referentiepersoon2", "Bladwijzer1",
          "MenuVensterSamenvatting", "MitPersoonGroep"},
         true);
  out.push_back({"ActGotoReferentie", p.reference, {}, {}});
  out.push_back({"MenuPersoonControleer", w && !p.excludedFromCheck, {}, {}});
  // Making a tab needs a person without one; the tab commands below need a person who has one. For
  // a person whose tab is locked, making and removing are both off, while editing the tab stays on
  // in a writable tree.
  out.push_back({"MenuPersoonMaakTab", w && !p.hasBookmarkTab, {}, {}});
  out.push_back({"MenuPersoonVerwijderTab", w && p.hasBookmarkTab && !p.bookmarkLocked, {}, {}});
  out.push_back({"MenuPersoonVerwijderTabNiet", w && p.hasBookmarkTab, {}, p.hasBookmarkTab && p.activeBookmarkLocked});
  out.push_back({"MenuPersoonBewerkTab", w && p.hasBookmarkTab, {}, {}});
  out.push_back({"FeitVerwijderen", w && p.hasFacts, {}, {}});
  // This one does not depend on w, so it stays on in read-only mode, unlike the removal on the
  // next line.
  out.push_back({"ActPersoonFeitWijzig", p.factTabShown && p.hasFacts, {}, {}});
  out.push_back({"ActPersoonFeitVerwijder", w && p.factTabShown && p.hasFacts, {}, {}});
  out.push_back({"ActPersoonMateriaalVerwijderen", w && p.personTabShown && p.materialCount > 0, {}, {}});
  // Off at the first linked file, as its twin below is off at the last. With three files, index 0
  // disables the previous button, index 2 disables the next button, and index 1 leaves both on.
  out.push_back({"ToonVorigGekoppeldBestand", !(p.materialCount > 0 && p.materialIndex == 0), {}, {}});
  out.push_back({"ToonVolgendGekoppeldBestand", !(p.materialCount > 0 && p.materialIndex == p.materialCount - 1), {}, {}});
  out.push_back({"MenuGezinVerwijderenOuder", w && p.hasParents, {}, {}});
  out.push_back({"MenuGezinVerwijderenKind", w && p.hasChildren, {}, {}});
  // The menu items and F2 and F3 run the actions: those follow the buttons, or they would stay off
  // from the last moment the tree had no persons.
  Enable(out, {"ButGotoVader", "ActGotoVader", "MenuVensterGanaarVader"}, p.fatherMenuItems > 0);
  Enable(out, {"ButGotoMoeder", "ActGotoMoeder", "MenuVensterGanaarMoeder"}, p.motherMenuItems > 0);
  // Adding a child is closed while the person is marked childless. The mark itself can be changed
  // just while there are no children, so the two rules keep each other consistent. The pair for
  // partners and _RELALESS below works the same way.
  Enable(out, {"KindNieuw", "Zoontoevoegen1", "Dochter1", "KindVerwijderen", "MenuGezinToevoegenKind", "Zoon1", "Dochter2"},
         w && !p.childless);
  out.push_back({"_CHILLESS", w && !p.hasChildren, {}, w && p.childless});
  Enable(out, {"ButGotoKind", "PupGotoKind2"}, p.hasChildren);
  Enable(out, {"KindZeker", "KindWaarschijnlijk", "KindTwijfelachtig", "KindOnbetrouwbaar"}, w && p.hasChildren);
  out.push_back({"_RELALESS", w && !p.hasPartners, {}, w && p.noRelation});
  Enable(out, {"RelatieNieuw", "MenuGezinToevoegenPartner"}, w && !p.noRelation);
  Enable(out,
         {"RelatieVerwijderen", "MenuGezinVerwijderenPartner", "_MARR", "_REGI", "_TOGE", "_OTHE", "_UNRE", "_NORE",
          "_MARR2", "_REGI2", "_TOGE2", "_OTHE2", "_UNRE2", "_NORE2", "PartnerZeker", "PartnerWaarschijnlijk",
          "PartnerTwijfelachtig", "PartnerOnbetrouwbaar"},
         w && p.hasPartners);
  Enable(out, {"ButGotoPartner", "PupGotoPartner2"}, p.hasPartners);
  // More than one item is needed, unlike the father and mother buttons, for which one is enough:
  // one family leaves this off, two turn it on.
  out.push_back({"ButGotoGezin", p.familyMenuItems > 1, {}, {}});
  out.push_back({"PupGotoGezin2", p.familyMenu2Items > 1, {}, {}});
  // Sex 0 enables this group and 1 the next one. The default value 2 leaves both groups off.
  Enable(out, {"Nageslachtvrouwelijkelijn1", "Nageslachtvrouwelijkelijn2", "NageslachtvrouwelijkelijnGrafisch1"},
         p.sex == 0);
  Enable(out, {"GenealogieGrafisch1", "Genealogie1", "GenealogieCBG1"}, p.sex == 1);
  out.push_back({"ActGotoVolgende", p.historyForward, {}, {}});
  out.push_back({"ActGotoVorige", p.historyBack, {}, {}});
  out.push_back({"ActGotoVorigePersoon", p.viewPosition > 0, {}, {}});
  // The test for zero or more is needed because a position of -1, a person outside the view, would
  // otherwise pass: -1 + 1 is less than a count of 5. In a view of 5, position 0 allows the next
  // person but not the previous, and position 4 the reverse.
  out.push_back({"ActGotoVolgendePersoon", p.viewPosition >= 0 && p.viewPosition + 1 < p.viewCount, {}, {}});
  out.push_back({"_INQUVAR1CAT", p.inquiry[0], {}, {}});
  out.push_back({"_INQUVAR2CAT", p.inquiry[1], {}, {}});
  out.push_back({"_INQUVAR3CAT", p.inquiry[2], {}, {}});
  out.push_back({"ButKleur", p.ownColour, {}, {}});
  return out;
}
