// The controls the window hands its parts: once it is built every one of them is there, so that a
// control looked up under a wrong name or of a wrong kind fails here instead of leaving a feature
// silently without its control.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/sFrmPersoonPartControls.h"
#include "personeditor/RelativeGrids.h"
#include "platform/widgets/Forms.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// The names of a struct's members that hold no control; arrays and lists by element.
class Members {
 public:
  // Any object pointer converts to const void*, so one overload serves every kind of control.
  // Names are kept in the order they were added, and returning the object itself lets the calls be
  // chained.
  Members& Add(const std::string& name, const void* control) {
    if (!control) missing_.push_back(name);
    return *this;
  }
  // Each element goes through the pointer overload under its index, so a null second element of
  // "pair" is reported as "pair[1]".
  template <class T, size_t N>
  Members& Add(const std::string& name, const std::array<T*, N>& controls) {
    for (size_t i = 0; i < N; ++i) Add(name + "[" + std::to_string(i) + "]", controls[i]);
    return *this;
  }
  template <class T>
  Members& Add(const std::string& name, const std::vector<T*>& controls) {
    // An empty list has no elements to test and would pass unnoticed, so the list itself is
    // reported as missing.
    if (controls.empty()) missing_.push_back(name + " (empty)");
    for (size_t i = 0; i < controls.size(); ++i) Add(name + "[" + std::to_string(i) + "]", controls[i]);
    return *this;
  }
  // Returns a copy, so the result outlives the temporary Members object on which most of the
  // checks below are chained.
  std::vector<std::string> Missing() const { return missing_; }

 private:
  std::vector<std::string> missing_;
};

// Needs a variable named c in scope that holds the part's controls. M(birth) becomes Add("birth",
// c.birth), so the reported name cannot drift from the member that is tested. It is undefined
// again after the last check that uses it.
#define M(member) Add(#member, c.member)

// Names are prefixed with the relative, as in "father.button". Without withMenu the menu is not
// looked at, so a null one there is not reported.
Members& GotoMembers(Members& m, const std::string& who, const PersoonPanel::GotoControls& g, bool withMenu) {
  m.Add(who + ".button", g.button).Add(who + ".popup", g.popup);
  return withMenu ? m.Add(who + ".menu", g.menu) : m;
}

// Shared by the birth, relation and death tabs of the panel and by the relation tab's own check.
// The prefix tells them apart in the message, as in "birth.splitter".
Members& EventMembers(Members& m, const std::string& tab, const PersoonPanel::EventTab& e) {
  return m.Add(tab + ".tab", e.tab)
      .Add(tab + ".fields", e.fields)
      .Add(tab + ".splitter", e.splitter)
      .Add(tab + ".notePanel", e.notePanel)
      .Add(tab + ".witnesses", e.witnesses);
}

// The sorting, moving and empty-list items exist for the partners and children only; the
// separators of the moves and before the empty-list item for the children only.
Members& RelativeMenuMembers(Members& m, const std::string& who, const RelativeMenuItems& c, bool sorted,
                             bool separators) {
  // These five are required of partners, children and parents alike; the two flags add the rest.
  m.Add(who + ".menu", c.menu)
      .Add(who + ".headMenu", c.headMenu)
      .Add(who + ".unlink", c.unlink)
      .Add(who + ".mainMenuUnlink", c.mainMenuUnlink)
      .Add(who + ".certainty", c.certainty);
  if (sorted) {
    m.Add(who + ".sortAutomatic", c.sortAutomatic)
        .Add(who + ".sortManual", c.sortManual)
        .Add(who + ".moves", c.moves)
        .Add(who + ".whenEmpty[1]", c.whenEmpty[1]);
  }
  // The two places of whenEmpty are tested under different flags. With sorted true and separators
  // false, as for the partners, whenEmpty[1] must be there and whenEmpty[0] is not checked.
  if (separators) m.Add(who + ".movesSeparator", c.movesSeparator).Add(who + ".whenEmpty[0]", c.whenEmpty[0]);
  return m;
}

std::vector<std::string> WitnessMissing(const TFrmPersoon& w) {
  const WitnessControls c = WindowWitnessControls(w);
  // The temporary Members lives until the end of the whole expression, so the chain of references
  // into it stays valid until Missing has copied the names out.
  return Members()
      .M(birth).M(relation).M(death).M(witnessed)
      .M(birthMenu).M(relationMenu).M(deathMenu)
      .M(birthAdd).M(birthUnlink).M(birthRegistration).M(birthBaptism)
      .M(relationUnlink).M(relationCivil).M(relationChurch).M(relationBanns)
      .M(deathUnlink).M(deathRegistration).M(deathBurial)
      .M(birthCertainty).M(relationCertainty).M(deathCertainty)
      .Missing();
}

std::vector<std::string> LinkCommandMissing(const TFrmPersoon& w) {
  const LinkCommandControls c = WindowLinkCommandControls(w);
  // A named object this time, because RelativeMenuMembers takes a non-const reference and cannot
  // be given a temporary.
  Members m;
  m.M(partners).M(children).M(parents).M(relationKindMenu).M(relationKind);
  // The flags are sorted and separators: true and false for the partners, both true for the
  // children, both false for the parents.
  RelativeMenuMembers(m, "partnerMenu", c.partnerMenu, true, false);
  RelativeMenuMembers(m, "childMenu", c.childMenu, true, true);
  RelativeMenuMembers(m, "parentMenu", c.parentMenu, false, false);
  return m.Missing();
}

std::vector<std::string> FieldEventMissing(const TFrmPersoon& w) {
  const FieldEventControls c = WindowFieldEventControls(w);
  Members m;
  // The twins are pairs in a struct, which no Add overload accepts, so the loop below passes their
  // two pointers separately. Without this line an empty list would go round that loop zero times
  // and report nothing.
  if (c.twins.empty()) m.Add("twins (empty)", nullptr);
  for (const FieldEventControls::Twin& twin : c.twins) m.Add("twins.field", twin.field).Add("twins.twin", twin.twin);
  return m.M(dissolution).M(factMenu).M(factChange).M(pages).M(pageImages).M(relationPages)
      .M(bannsPage).M(churchPage).M(marriage).M(registration).M(livingTogether).M(burialKind).M(burialMenu)
      .Missing();
}

std::vector<std::string> KinshipMissing(const TFrmPersoon& w) {
  const PersoonKinship::Controls c = WindowKinshipControls(w);
  return Members()
      .M(relativesHead).M(kinshipLine).M(pages).M(relativesTab).M(lifeCourse).M(relatives)
      .M(pathLeft).M(pathRight).M(relativesPlace).M(pathLeftPlace).M(pathRightPlace)
      .Missing();
}

std::vector<std::string> NavigationMissing(const TFrmPersoon& w) {
  const PersoonNavigation::Controls c = WindowNavigationControls(w);
  return Members()
      .M(historyMenu).M(bookmarkTabs).M(statusBar).M(partnerPane).M(childPane).M(parentPane).M(familyPane)
      .M(children).M(parents)
      .Missing();
}

// Each grid's place has the pop-up and hint holder its row in the grid table names, no more.
std::vector<std::string> RelativeGridMissing(const TFrmPersoon& w) {
  const PersoonRelativeGrids::Controls c = WindowRelativeGridControls(w);
  const auto& grids = RelativeGrids::Grids();
  Members m;
  // A null pointer is added just to record the message: a difference in size is reported like a
  // missing control.
  if (c.places.size() != grids.size()) m.Add("places (one for each grid)", nullptr);
  // Runs to the end of the shorter list, so that neither index goes out of range when the sizes
  // differ. The places and the rows of the grid table are matched by position, which means both
  // must keep the same order.
  for (size_t i = 0; i < c.places.size() && i < grids.size(); ++i) {
    const std::string name = std::string("places.") + grids[i].panel;
    m.Add(name, c.places[i].panel);
    // A pop-up or hint holder is required just where the grid's row in the table names one.
    if (grids[i].popup) m.Add(name + ".popup", c.places[i].popup);
    if (grids[i].hintHolder) m.Add(name + ".hintHolder", c.places[i].hintHolder);
  }
  return m.M(gridImages).M(pages).M(partnerHead).M(parentMenu).M(partnerMenu).M(childMenu)
      .M(parentUnlink).M(partnerUnlink).M(childUnlink)
      .Missing();
}

// The parents' navigation has no "Ga naar" submenu.
std::vector<std::string> PanelMissing(const TFrmPersoon& w) {
  const PersoonPanel::Controls c = WindowPanelControls(w);
  Members m;
  // The flag says whether the relative has a menu to check: false for father and mother, true for
  // partner, child and family.
  GotoMembers(m, "father", c.father, false);
  GotoMembers(m, "mother", c.mother, false);
  GotoMembers(m, "partner", c.partner, true);
  GotoMembers(m, "child", c.child, true);
  GotoMembers(m, "family", c.family, true);
  EventMembers(m, "birth", c.birth);
  EventMembers(m, "relation", c.relation);
  EventMembers(m, "death", c.death);
  return m.M(leftTop).M(middle).M(left).M(alignRight).M(pages)
      .M(personTab).M(personNotePanel).M(sexMenu).M(burialMenu).M(relationMenu)
      .M(relationPages).M(bannsPanel).M(churchPanel)
      .M(dissolutionPanel).M(divorcePanel).M(groupsTab).M(kinshipSplitter).M(kinshipLeftPanel)
      .M(kinshipRightPanel).M(chronology).M(chronologyAndMaterial).M(factsPanel).M(kinshipPanel)
      .M(groupsPanel).M(fileBar).M(gotoBar).M(familyBar).M(reportBar).M(searchBar).M(helpBar)
      .Missing();
}

std::vector<std::string> PanelLateMissing(const TFrmPersoon& w) {
  // The panel receives its controls in two structs, each with its own entry in the table below, so
  // a failure tells which of the two is incomplete.
  const PersoonPanel::LateControls c = WindowPanelLateControls(w);
  return Members()
      .M(partnerPanel).M(childrenPanel).M(parents).M(partners).M(children).M(family).M(witnessed)
      .M(birthWitnesses).M(relationWitnesses).M(deathWitnesses).M(groups).M(groupMembers).M(kinship)
      .M(kinshipLeft).M(kinshipRight).M(lifeCourse).M(onlineResult)
      .Missing();
}

std::vector<std::string> ShellCommandMissing(const TFrmPersoon& w) {
  const PersoonShellCommands::Controls c = WindowShellCommandControls(w);
  // The members of this struct start with a capital, and the macro repeats the spelling as it
  // stands in the reported names.
  return Members()
      .M(MainMenu).M(LanguageMenu).M(LanguageSeparator).M(ToolBarMenu).M(ViewToolBarMenu).M(ToolBarHost)
      .M(ToolBarPanel).M(DonationTimer).M(DonationItem).M(ToolBars)
      .Missing();
}

std::vector<std::string> KeyMissing(const TFrmPersoon& w) {
  const PersoonKeys::Controls c = WindowKeyControls(w);
  return Members().M(BackButton).M(Sex).M(PreviousPhoto).M(NextPhoto).M(Pages).M(Note).Missing();
}

std::vector<std::string> PreferenceMissing(const TFrmPersoon& w) {
  const PersoonPreferences::Controls c = WindowPreferenceControls(w);
  return Members().M(OnlineTab).M(ExtraBar).M(ProfileButton).M(ProfileMenu).Missing();
}

std::vector<std::string> ReportMissing(const TFrmPersoon& w) {
  const PersoonReports::Controls c = WindowReportControls(w);
  return Members()
      .M(reportPopup).M(userReports).M(textReports).M(graphicReports).M(recentReports).M(facts).M(images)
      .Missing();
}

std::vector<std::string> GroupMissing(const TFrmPersoon& w) {
  const PersoonGroepen::Controls c = WindowGroupControls(w);
  return Members()
      .M(mainMenu).M(selectionToExisting).M(groupMenu).M(addToExisting).M(renewGroup).M(groupsTab)
      .M(groupsPanel).M(membersPanel).M(groups).M(members).M(personHeader)
      .Missing();
}

std::vector<std::string> MaterialMissing(const TFrmPersoon& w) {
  const PersoonMaterial::Controls c = WindowMaterialControls(w);
  return Members()
      .M(chronology).M(material).M(chronologyAndMaterial).M(note).M(splitter).M(noteSplitter)
      .M(showChronology).M(showMaterial).M(boldCaptions).M(title).M(linksMenu).M(save).M(bookmarkTabs).M(pages)
      .Missing();
}

std::vector<std::string> OnlineResultMissing(const TFrmPersoon& w) {
  const OnlineResultView::Controls c = WindowOnlineResultControls(w);
  return Members().M(personPanel).M(namePrefix).M(onlineTab).M(dropMatches).M(blink).Missing();
}

std::vector<std::string> TabFeitMissing(const TFrmPersoon& w) {
  const PersoonTabFeitControls c = WindowTabFeitControls(w);
  return Members().M(tab).M(facts).M(partners).Missing();
}

std::vector<std::string> TabDebugMissing(const TFrmPersoon& w) {
  const PersoonTabDebugControls c = WindowTabDebugControls(w);
  return Members().M(tab).Missing();
}

std::vector<std::string> TabDiversenMissing(const TFrmPersoon& w) {
  const PersoonTabDiversenControls c = WindowTabDiversenControls(w);
  return Members().M(tab).M(panel).Missing();
}

std::vector<std::string> TabRelatieMissing(const TFrmPersoon& w) {
  // This tab's controls are derived partly from the panel's, so the panel's struct is collected
  // first and passed in.
  const PersoonTabRelatieControls c = WindowTabRelatieControls(w, WindowPanelControls(w));
  Members m;
  EventMembers(m, "relation", c.relation);
  return m.M(pages).M(partnerButton).M(relationPages).M(firstSubTab).M(secondSubTab).M(endSubTab).M(bannsPanel)
      .M(churchPanel).M(dissolutionPanel).M(divorcePanel)
      .Missing();
}

#undef M

// Pairs the name printed in the failure message with the function that lists the part's missing
// controls.
struct PartControls {
  const char* part;
  std::function<std::vector<std::string>(const TFrmPersoon&)> missing;
};

// The test runs just the checks listed here. A new check function has to be added to this table,
// or its part is not tested.
const std::vector<PartControls> kParts = {
    {"witnesses", WitnessMissing},        {"link commands", LinkCommandMissing},
    {"field events", FieldEventMissing},  {"kinship", KinshipMissing},
    {"navigation", NavigationMissing},    {"relative grids", RelativeGridMissing},
    {"panel", PanelMissing},              {"panel, late", PanelLateMissing},
    {"shell commands", ShellCommandMissing}, {"keys", KeyMissing},
    {"preferences", PreferenceMissing},   {"reports", ReportMissing},
    {"groups", GroupMissing},             {"material", MaterialMissing},
    {"online result", OnlineResultMissing}, {"tab Feiten", TabFeitMissing},
    {"tab Debug", TabDebugMissing},       {"tab Diversen", TabDiversenMissing},
    {"tab Huwelijk", TabRelatieMissing},
};

class PartControlsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Created without an owner, so the fixture itself has to free the window.
    window_ = CreateForm<TFrmPersoon>(nullptr);
  }
  void TearDown() override {
    // The window goes before the base fixture is taken down, while the widget environment it was
    // made in still exists.
    window_->Free();
    // LayoutLock is a static member and outlives the window, so it is set here for whichever test
    // runs next.
    TFrmPersoon::LayoutLock = true;
    WidgetTest::TearDown();
  }
  // The checks get a const window: they collect pointers to its controls and change nothing. Valid
  // from the end of SetUp until TearDown.
  const TFrmPersoon& Window() const { return *window_; }

 private:
  TFrmPersoon* window_ = nullptr;
};

TEST_F(PartControlsTest, EveryPartIsGivenEveryOneOfItsControls) {
  for (const PartControls& part : kParts) {
    // Comparing with an empty list makes a failure print the missing names themselves. EXPECT lets
    // the loop go on, so one run reports every incomplete part and not just the first.
    EXPECT_EQ(part.missing(Window()), std::vector<std::string>{}) << "controls missing for the " << part.part;
  }
}

// The check itself names what is missing, down to an element of an array or a list.
TEST(PartControlsCheck, NamesEachMissingControl) {
  // The address of a plain int will do as a control, because Add compares the pointer with null
  // and does not look at what it points to. No window is needed, hence TEST without the fixture.
  int control = 0;
  const std::array<int*, 2> pair{&control, nullptr};
  const std::vector<int*> none;
  // "present" and pair[0] point to something and stay out of the result. The null pointer, the
  // second element of the pair and the empty list each leave one name, in the order in which they
  // were added.
  EXPECT_EQ(Members().Add("present", &control).Add("absent", nullptr).Add("pair", pair).Add("list", none).Missing(),
            (std::vector<std::string>{"absent", "pair[1]", "list (empty)"}));
}

}  // namespace
