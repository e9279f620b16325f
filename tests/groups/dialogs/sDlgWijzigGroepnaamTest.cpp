/*
 * Works the dialog that edits the name and the conditions of a group. The conditions live in the
 * fixture's `regels`, which the dialog changes in place; adding or changing one opens a second
 * dialog. Tests either run the dialog modally with a scripted user or show it and call its button
 * handlers directly. Answers for inner dialogs are pushed before the handler that opens them.
 */
#include "groups/dialogs/sDlgWijzigGroepnaam.h"

#include <gtest/gtest.h>

#include "groups/dialogs/sCmpSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/groups/dialogs/GroepenVensterFixture.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"

namespace groepenvenstertest {
namespace {

class GroepEigenschappenTest : public GroepenVensterTest {
 protected:
  // The dialog uses both `regels` and the tree, so it must be gone before either is.
  void TearDown() override {
    delete dialog;
    GroepenVensterTest::TearDown();
  }
  // A null group asks for a new one; otherwise the dialog edits the given group with the
  // conditions already in `regels`.
  TDlgWijzigGroepnaam& Dialog(const GROEP* groep) {
    dialog = CreateForm<TDlgWijzigGroepnaam>(nullptr, regels, groep, tree.get());
    return *dialog;
  }
  static Conditie<char16_t> RuleOf(uint32_t groep, const ConditieRegel& regel) {
    Conditie<char16_t> c(groep, 0);
    c.SetRegel(regel);
    return c;
  }
  // The rule dialog answers OK with the rule it was opened with, the value text replaced.
  static void AnswerRule(const char16_t* value) {
    // Only the value is replaced; category, field and operator stay as the dialog was opened. Each
    // call answers one opening.
    Script().PushForm([value](TForm& form) {
      auto& d = dynamic_cast<TDlgSelectie&>(form);
      d.cmpSelectie->TxtWaarde->SetText(value);
      d.ButOK->Click();
    });
  }

  std::vector<Conditie<char16_t>> regels;
  TDlgWijzigGroepnaam* dialog = nullptr;
};

TEST_F(GroepEigenschappenTest, ANewGroupIsProposedByNumberAndStoredWithItsRules) {
  // Three groups exist, so the proposed name is "Groep 4" and the new group gets number 4.
  for (const char16_t* name : {u"A", u"B", u"C"}) Group(name, GroepSoort::Regels);
  TDlgWijzigGroepnaam& d = Dialog(nullptr);
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgWijzigGroepnaam&>(form);
    EXPECT_EQ(d.EdtNaam->Text().ToUtf8(), "Groep 4");
    // A group of this kind needs a rule, so OK is disabled until one has been added.
    EXPECT_FALSE(d.ButOK->Enabled());
    AnswerRule(u"Pieterse");
    d.ButToevoegenClick(nullptr);
    AnswerRule(u"Jan");
    d.ButToevoegenClick(nullptr);
    EXPECT_TRUE(d.ButOK->Enabled());
    // With two rules one may go.
    EXPECT_TRUE(d.ButVerwijderen->Enabled());
    d.ButOK->Click();
  });
  ASSERT_EQ(d.ShowModal(), mrOk);
  const uint32_t groep = d.GetGroep().GetNummer();
  ASSERT_EQ(groep, 4u);
  EXPECT_EQ(tree->Groepen().GetGroep(groep).GetKind(), GroepSoort::Regels);
  EXPECT_EQ(GroupName(groep).ToUtf8(), "Groep 4");
  std::vector<Conditie<char16_t>> stored;
  tree->Groepen().GetCondities(groep, stored);
  ASSERT_EQ(stored.size(), 2u);
  // The second rule started from the first ("Alle gegevens ... bevat"): rules sorted by their text.
  EXPECT_EQ(stored[0].GetRegel().GetWaardeTekst().ToUtf8(), "Jan");
  EXPECT_EQ(stored[1].GetRegel().GetWaardeTekst().ToUtf8(), "Pieterse");
  EXPECT_EQ(stored[0].GetNummer(), groep);
}

TEST_F(GroepEigenschappenTest, ARenameWithUntouchedRulesIsSavedAndRebuildsNothing) {
  const uint32_t nummer = Group(u"Oud", GroepSoort::Regels);
  Conditie<char16_t> regel = RuleOf(nummer, Regel(81, 3, RegelOperator::Gelijk, u"Pieterse"));
  ASSERT_TRUE(tree->Groepen().AddConditie(regel));
  // Fills `regels` with exactly what is stored, so that the dialog finds no difference in the
  // rules.
  tree->Groepen().GetCondities(nummer, regels);
  const GROEP groep = tree->Groepen().GetGroep(nummer);
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgWijzigGroepnaam&>(form);
    EXPECT_EQ(d.EdtNaam->Text().ToUtf8(), "Oud");
    EXPECT_FALSE(d.ButVerwijderen->Enabled());
    d.EdtNaam->SetText(u"Nieuw");
    d.ButOK->Click();
  });
  // OK was clicked, yet the result is mrCancel: it tells the caller that the rules did not change
  // and the members need no new selection. The new name has been stored all the same, as the next
  // line checks.
  EXPECT_EQ(Dialog(&groep).ShowModal(), mrCancel);
  EXPECT_EQ(GroupName(nummer).ToUtf8(), "Nieuw");
}

TEST_F(GroepEigenschappenTest, RemovingTakesTheFirstRuleEqualIgnoringCaseAndKeepsOne) {
  const uint32_t nummer = Group(u"G", GroepSoort::Regels);
  regels = {RuleOf(nummer, Regel(81, 3, RegelOperator::Gelijk, u"jan")),
            RuleOf(nummer, Regel(81, 3, RegelOperator::Gelijk, u"Jan"))};
  // The two rules differ only in the case of their value and count as equal.
  EXPECT_TRUE(TDlgWijzigGroepnaam::Gelijk(regels[0], regels[1]));
  const GROEP groep = tree->Groepen().GetGroep(nummer);
  TDlgWijzigGroepnaam& d = Dialog(&groep);
  d.Show();
  d.GrdConditie->SetRow(1);
  // The answer to the question that comes before the removal.
  Script().PushResult(mrYes);
  d.ButVerwijderenClick(nullptr);
  ASSERT_EQ(regels.size(), 1u);
  EXPECT_FALSE(d.ButVerwijderen->Enabled());
  Script().PushResult(mrYes);
  // Calling the handler goes past the disabled button; even then the last rule stays.
  d.ButVerwijderenClick(nullptr);
  EXPECT_EQ(regels.size(), 1u);
  EXPECT_TRUE(d.IsDirty());
  d.Hide();
}

TEST_F(GroepEigenschappenTest, AComposedGroupTakesNoNewRulesAndItsCompositionIsChangedInItsDialog) {
  const uint32_t nummer = Group(u"Familie", GroepSoort::Samenstelling);
  regels = {Conditie<char16_t>(nummer, jan, GroepSamenstelling())};
  const GROEP groep = tree->Groepen().GetGroep(nummer);
  TDlgWijzigGroepnaam& d = Dialog(&groep);
  d.Show();
  // Rules cannot be added to a group that is built from a composition.
  EXPECT_FALSE(d.ButToevoegen->Enabled());
  const std::string person = tree->Teksten().GetPersoonTekst(Rec(jan), false).ToUtf8();
  // The row shows the starting person, a colon and then the composition.
  EXPECT_NE(d.GrdConditie->DisplayText(0, 0).ToUtf8().find(person + ": "), std::string::npos);
  Script().PushForm([person](TForm& form) {
    EXPECT_EQ(form.Caption().ToUtf8(), person);
    form.SetModalResult(mrOk);
  });
  d.ButWijzigenClick(nullptr);
  // OK in the inner dialog marks the group as changed, even though no choice was altered there.
  EXPECT_TRUE(d.IsDirty());
  EXPECT_EQ(regels[0].GetSoort(), ConditieSoort::Samenstelling);
  d.Hide();
}

}  // namespace
}  // namespace groepenvenstertest
