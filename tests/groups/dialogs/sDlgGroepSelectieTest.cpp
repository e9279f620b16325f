/*
 * Drives the dialog in which the composition of a group is chosen. It is created either from a
 * stored composition or with a name for a new group, and `GetConditie` turns its controls back
 * into a composition. With a name, the choices start from the program-wide `GroupSelection`
 * settings and are written back there, so the fixture saves and restores these. Modal runs are
 * scripted: the callback has to be pushed before `ShowModal`, which then runs it.
 */
#include "groups/dialogs/sDlgGroepSelectie.h"

#include <gtest/gtest.h>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/groups/dialogs/GroepenVensterFixture.h"
#include "tree/StamboomGroepen.h"

namespace groepenvenstertest {
namespace {

using S = GroepSamenstelling;

class GroepSelectieTest : public GroepenVensterTest {
 protected:
  // The settings outlive a test, so each one begins from the same known state: the person alone,
  // with degree 3.
  void SetUp() override {
    GroepenVensterTest::SetUp();
    saved_ = nsProgrammaSettings::GroupSelection;
    nsProgrammaSettings::GroupSelection = {};
    nsProgrammaSettings::GroupSelection.Person = true;
    nsProgrammaSettings::GroupSelection.RelationshipGenerations = 3;
  }
  // The dialog works on the tree of the base fixture and therefore goes first. A test that deletes
  // the dialog itself must leave a new one or null in `dialog`, or it would be deleted twice.
  void TearDown() override {
    delete dialog;
    nsProgrammaSettings::GroupSelection = saved_;
    GroepenVensterTest::TearDown();
  }
  // Replaces the pointer without freeing an earlier dialog; a test that opens a second one deletes
  // the first itself.
  TDlgGroepSelectie& Named(const char16_t* name, bool showName = true, bool showWalks = true) {
    dialog = CreateForm<TDlgGroepSelectie>(nullptr, UnicodeString(name), true, showName, showWalks, tree.get());
    return *dialog;
  }
  // Toggles the box. Shift is held only during the change, when the dialog reacts to it, and is
  // released at once so that the next click is a plain one.
  static void Click(TCheckBox* box, bool shift) {
    if (shift) KeyState::TestHooks::SetModifiers(ssShift);
    box->SetChecked(!box->Checked());
    KeyState::TestHooks::ClearModifiers();
  }

  TDlgGroepSelectie* dialog = nullptr;
  nsProgrammaSettings::GroupSelectionSettings saved_;
};

// Every option goes to its own control and back: the controls are the stored bits.
TEST_F(GroepSelectieTest, EveryOptionRoundTripsThroughItsControl) {
  for (unsigned o = 0; o < S::OptionCount; ++o) {
    const auto optie = static_cast<S::Optie>(o);
    S s;
    // The walks lie at both ends of the enumeration, with the links between them. A new
    // composition has Person set, so that is cleared before another walk is chosen; when the
    // option is Person itself, the next call sets it again.
    const bool walk = optie <= S::Relationship || optie >= S::Lineage;
    if (walk) s.SetOption(S::Person, false);
    s.SetOption(optie, true);
    s.RelationshipGenerations = 7;
    dialog = CreateForm<TDlgGroepSelectie>(nullptr, s, tree.get());
    const S back = dialog->GetConditie();
    for (unsigned p = 0; p < S::OptionCount; ++p)
      EXPECT_EQ(back.GetOption(static_cast<S::Optie>(p)), s.GetOption(static_cast<S::Optie>(p))) << o << " " << p;
    EXPECT_EQ(back.RelationshipGenerations, 7u);
    // The upper half of the third byte and the whole fourth byte must come back zero, whichever
    // option was set.
    EXPECT_EQ(back.Bits[2] & 0xF0, 0);
    EXPECT_EQ(back.Bits[3], 0);
    // Each round makes its own dialog; the null keeps TearDown from deleting the last one again.
    delete dialog;
    dialog = nullptr;
  }
}

TEST_F(GroepSelectieTest, TheDegreeIsAWholeNumberFromOneToNinetyNine) {
  TDlgGroepSelectie& d = Named(u"");
  EXPECT_EQ(d.GetConditie().RelationshipGenerations, 3u);
  EXPECT_TRUE(d.EdtGraad->NumbersOnly());
  // Zero and an empty box both read back as 1: the lower bound is applied when the composition is
  // read, not while typing.
  for (auto [typed, degree] : {std::pair{u"0", 1u}, {u"", 1u}, {u"12", 12u}, {u"99", 99u}}) {
    d.EdtGraad->SetText(typed);
    EXPECT_EQ(d.GetConditie().RelationshipGenerations, degree) << UnicodeString(typed).ToUtf8();
  }
}

TEST_F(GroepSelectieTest, WithoutTheWalksTheCompositionIsThePersonWithItsLinks) {
  TDlgGroepSelectie& d = Named(u"", false, false);
  // The box can be checked although its panel is hidden, so `GetConditie` has to leave the walk
  // out itself and put Person in its place.
  d.Walk(S::Ancestor)->SetChecked(true);
  d.Link(S::Partner)->SetChecked(true);
  const S s = d.GetConditie();
  EXPECT_TRUE(s.GetOption(S::Person));
  EXPECT_FALSE(s.GetOption(S::Ancestor));
  EXPECT_TRUE(s.GetOption(S::Partner));
  EXPECT_FALSE(d.PnlBottomLeft->Visible());
}

TEST_F(GroepSelectieTest, ShiftClickSetsEveryBoxAndDependentBoxesFollowTheirParent) {
  TDlgGroepSelectie& d = Named(u"");
  // A shift-click gives all link boxes the new state of the clicked one: Witness goes on here, and
  // so do the others.
  Click(d.Link(S::Witness), true);
  for (S::Optie o : {S::Parent, S::Sibling, S::SiblingPartner, S::SiblingParentPartner, S::Partner, S::PartnerParent,
                     S::Child, S::ChildPartner, S::ChildPartnerParent, S::Witness, S::Connections}) {
    EXPECT_TRUE(d.Link(o)->Checked()) << o;
    EXPECT_TRUE(d.Link(o)->Enabled()) << o;
  }
  // A cleared parent disables its boxes but keeps them in the composition.
  Click(d.Link(S::Sibling), false);
  EXPECT_FALSE(d.Link(S::SiblingPartner)->Enabled());
  EXPECT_TRUE(d.GetConditie().GetOption(S::SiblingPartner));
  // Witness was on, so this click turns everything off; PartnerParent is then disabled because
  // Partner is cleared.
  Click(d.Link(S::Witness), true);
  EXPECT_FALSE(d.Link(S::Partner)->Checked());
  EXPECT_FALSE(d.Link(S::PartnerParent)->Enabled());
}

TEST_F(GroepSelectieTest, CancelRemembersTheChoicesForTheNextUse) {
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgGroepSelectie&>(form);
    // Choosing one walk releases the other, which is why Person is expected to be false below.
    d.Walk(S::Descendant)->SetChecked(true);
    d.Link(S::Child)->SetChecked(true);
    d.EdtGraad->SetText(u"0");
    form.SetModalResult(mrCancel);
  });
  EXPECT_EQ(Named(u"Groep").ShowModal(), mrCancel);
  EXPECT_TRUE(nsProgrammaSettings::GroupSelection.Descendant);
  EXPECT_FALSE(nsProgrammaSettings::GroupSelection.Person);
  EXPECT_TRUE(nsProgrammaSettings::GroupSelection.Child);
  // The typed 0 is stored after correction, as 1.
  EXPECT_EQ(nsProgrammaSettings::GroupSelection.RelationshipGenerations, 1);
  delete dialog;
  // The next use starts from them; a stored composition does not.
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgGroepSelectie&>(form);
    EXPECT_TRUE(d.Walk(S::Descendant)->Checked());
    EXPECT_TRUE(d.Link(S::Child)->Checked());
    form.SetModalResult(mrCancel);
  });
  dialog = CreateForm<TDlgGroepSelectie>(nullptr, UnicodeString(), true, false, true, tree.get());
  dialog->ShowModal();
  delete dialog;
  Script().PushForm([](TForm& form) {
    EXPECT_TRUE(dynamic_cast<TDlgGroepSelectie&>(form).Walk(S::Person)->Checked());
    form.SetModalResult(mrCancel);
  });
  // Made from a composition, the dialog shows Person again although the settings now hold
  // Descendant.
  dialog = CreateForm<TDlgGroepSelectie>(nullptr, S(), tree.get());
  dialog->ShowModal();
}

TEST_F(GroepSelectieTest, OkWithANameCreatesAComposedGroupEvenWithAnEmptyName) {
  Script().PushForm([](TForm& form) {
    dynamic_cast<TDlgGroepSelectie&>(form).EdtGroepnaam->SetText(UnicodeString());
    dynamic_cast<TDlgGroepSelectie&>(form).ButOK->Click();
  });
  ASSERT_EQ(Named(u"Pieterse, Jan").ShowModal(), mrOk);
  const GROEP& groep = dialog->GetGroep();
  // A number other than 0 shows that OK has stored the group.
  ASSERT_NE(groep.GetNummer(), 0u);
  EXPECT_EQ(tree->Groepen().GetGroep(groep.GetNummer()).GetKind(), GroepSoort::Samenstelling);
  EXPECT_TRUE(GroupName(groep.GetNummer()).IsEmpty());
  // Without the name, OK only closes.
  delete dialog;
  Script().PushForm([](TForm& form) { dynamic_cast<TDlgGroepSelectie&>(form).ButOK->Click(); });
  ASSERT_EQ(Named(u"", false).ShowModal(), mrOk);
  EXPECT_EQ(dialog->GetGroep().GetNummer(), 0u);
  // Still the one group of the first half; the dialog without a name added none.
  EXPECT_EQ(tree->Groepen().Index().Count(), 1u);
}

}  // namespace
}  // namespace groepenvenstertest
