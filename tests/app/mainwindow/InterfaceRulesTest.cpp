/*
 * Fills input structs by hand, passes them to InterfaceStates and PersonMenuStates, and checks by
 * control name which controls come out enabled, visible or checked. No window is made here: the
 * rules return a list of ControlState, and Find folds that list into the one state a name ends up
 * with. The tests start from default inputs or TreeWithPersons, set the fields they are about and
 * call the rules again, since a list already returned does not follow later changes to the inputs.
 */
#include "app/mainwindow/InterfaceRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// The state the rules give one name; the last rule for a name wins, as when they are applied.
ControlState Find(const std::vector<ControlState>& states, const char* name) {
  ControlState found{name, {}, {}, {}};
  for (const ControlState& s : states)
    if (std::strcmp(s.name, name) == 0) {
      // Tests whether the rule says anything, not what it says, so a false is copied too. The
      // three fields merge separately: a rule with only enabled=false followed by one with only
      // visible=true gives a control that is disabled and visible.
      if (s.enabled) found.enabled = s.enabled;
      if (s.visible) found.visible = s.visible;
      if (s.checked) found.checked = s.checked;
    }
  return found;
}

// Stays empty when no rule sets the name. An empty optional equals neither true nor false, so a
// misspelt or dropped control name fails either expectation instead of passing as disabled.
std::optional<bool> Enabled(const std::vector<ControlState>& states, const char* name) {
  return Find(states, name).enabled;
}

// Leaves readOnly and modified at their defaults; SaveFollowsUnsavedChanges relies on that for its
// first expectation.
InterfaceInputs TreeWithPersons() {
  InterfaceInputs in;
  in.tree = in.loaded = in.persons = in.person = true;
  return in;
}

TEST(InterfaceRulesTest, WithoutTreeOnlyFileLanguageAndHelp) {
  const auto states = InterfaceStates(InterfaceInputs{});
  for (const char* on : {"MenuBestand", "ActBestandNieuw", "ActBestandOpen", "ActBestandGedcomImport", "MenuHelp"})
    EXPECT_EQ(Enabled(states, on), true) << on;
  for (const char* off : {"MitOpslaanAls", "MenuPersoon", "ActPersoonNieuw", "ActBestandSave", "MenuBewerken",
                          "ActGotoVorige", "ButGotoVader", "mitReadOnly", "ActVensterMateriaal", "MenuItem4"})
    EXPECT_EQ(Enabled(states, off), false) << off;
  // These two are hidden, not merely disabled, so the visible field is what counts.
  EXPECT_EQ(Find(states, "MitFeiten").visible, false);
  EXPECT_EQ(Find(states, "TabDebug").visible, false);
}

TEST(InterfaceRulesTest, TreeStillLoadingOffersNoNewPerson) {
  InterfaceInputs in;
  // Only tree is set, so this is the stage between opening and loaded: saving under another name
  // is already offered, adding a person is not.
  in.tree = true;
  auto states = InterfaceStates(in);
  EXPECT_EQ(Enabled(states, "MitOpslaanAls"), true);
  EXPECT_EQ(Enabled(states, "ActPersoonNieuw"), false);
  in.loaded = true;  // loaded, still without persons
  states = InterfaceStates(in);
  EXPECT_EQ(Enabled(states, "ActPersoonNieuw"), true);
  EXPECT_EQ(Enabled(states, "ButNieuwPersoon"), true);
  EXPECT_EQ(Enabled(states, "MenuVenster"), true);
  // Export depends on persons being there, not on loading alone, so it is still off here.
  EXPECT_EQ(Enabled(states, "ActBestandGedcomExport"), false);
}

TEST(InterfaceRulesTest, ReadOnlyKeepsPublishingAndDisablesWriting) {
  InterfaceInputs in = TreeWithPersons();
  in.readOnly = true;
  // With changes pending, only readOnly can turn ActBestandSave off; without this line it would be
  // off anyway and the check would prove nothing.
  in.modified = true;
  const auto states = InterfaceStates(in);
  for (const char* on : {"MitOpslaanAls", "ActBestandVeiligheidskopie", "ActBestandGedcomExport", "Rapporten1",
                         "ActOvzPRS", "mitReadOnly"})
    EXPECT_EQ(Enabled(states, on), true) << on;
  for (const char* off : {"ActBestandNieuw", "ActPersoonNieuw", "ActBestandSave", "GetuigeGNieuw", "MenuItem4",
                          "Onderhoud1", "MenuStamboomControleer"})
    EXPECT_EQ(Enabled(states, off), false) << off;
  EXPECT_EQ(Find(states, "mitReadOnly").checked, true);
}

TEST(InterfaceRulesTest, SaveFollowsUnsavedChanges) {
  InterfaceInputs in = TreeWithPersons();
  EXPECT_EQ(Enabled(InterfaceStates(in), "ActBestandSave"), false);
  in.modified = true;
  EXPECT_EQ(Enabled(InterfaceStates(in), "ActBestandSave"), true);
}

TEST(InterfaceRulesTest, PersonRules) {
  PersonInputs p;
  auto states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "ActGotoVorige"), false);  // empty history right after opening
  EXPECT_EQ(Enabled(states, "ActGotoVolgende"), false);
  p.historyBack = true;
  p.historyForward = true;
  states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "ActGotoVorige"), true);
  EXPECT_EQ(Enabled(states, "ActGotoVolgende"), true);

  // Childless: no new children; the mark itself only while there are none.
  p = PersonInputs{};
  p.childless = true;
  states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "KindNieuw"), false);
  EXPECT_EQ(Find(states, "_CHILLESS").checked, true);
  // The mark stays enabled while it is set, so that it can be taken off again.
  EXPECT_EQ(Enabled(states, "_CHILLESS"), true);
  p.hasChildren = true;
  EXPECT_EQ(Enabled(PersonMenuStates(p), "_CHILLESS"), false);

  // Previous and next in the list's view.
  p = PersonInputs{};
  p.viewCount = 3;
  // Positions count from 0: with three in the view, 0 has nobody before it and 2, the count less
  // one, has nobody after it.
  p.viewPosition = 0;
  states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "ActGotoVorigePersoon"), false);
  EXPECT_EQ(Enabled(states, "ActGotoVolgendePersoon"), true);
  p.viewPosition = 2;
  states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "ActGotoVorigePersoon"), true);
  EXPECT_EQ(Enabled(states, "ActGotoVolgendePersoon"), false);

  // Material browsing at both ends, and the sex-bound reports.
  p = PersonInputs{};
  p.materialCount = 2;
  // Index 0 of two items: nothing precedes it, one follows.
  p.materialIndex = 0;
  p.sex = 0;
  states = PersonMenuStates(p);
  EXPECT_EQ(Enabled(states, "ToonVorigGekoppeldBestand"), false);
  EXPECT_EQ(Enabled(states, "ToonVolgendGekoppeldBestand"), true);
  EXPECT_EQ(Enabled(states, "Nageslachtvrouwelijkelijn1"), true);
  EXPECT_EQ(Enabled(states, "Genealogie1"), false);

  // Read-only disables every editing command of the person.
  p = PersonInputs{};
  p.readOnly = true;
  // Partners, children and facts are all present, so the commands below are off because of
  // readOnly and not for want of something to act on.
  p.hasPartners = p.hasChildren = p.hasFacts = true;
  p.factTabShown = true;
  states = PersonMenuStates(p);
  for (const char* off : {"ActPersoonVerwijder", "ActPersoonFeitNieuw", "RelatieVerwijderen", "_MARR", "KindZeker",
                          "FeitVerwijderen", "ActPersoonFeitVerwijder", "MenuPersoonMaakTab"})
    EXPECT_EQ(Enabled(states, off), false) << off;
  EXPECT_EQ(Enabled(states, "ActPersoonFeitWijzig"), true);  // looking at a fact changes nothing
  // Going to a relative only navigates, so it stays on as well.
  EXPECT_EQ(Enabled(states, "ButGotoPartner"), true);
}

}  // namespace
