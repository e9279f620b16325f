/*
 * Works the editor for one selection rule, inside its dialog and through the controls a user would
 * touch. A chosen field decides which operators or fixed values are offered, and the operator
 * decides whether a value and its check boxes are shown. `SetConditie` fills the controls from a
 * rule and `GetConditie` builds a rule from them; several tests go both ways. OK stays disabled
 * while a needed value is missing.
 */
#include "groups/dialogs/sDlgSelectie.h"

#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "groups/dialogs/sCmpSelectie.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/groups/dialogs/GroepenVensterFixture.h"

namespace groepenvenstertest {
namespace {

class SelectieEditorTest : public GroepenVensterTest {
 protected:
  void TearDown() override {
    delete dialog;
    GroepenVensterTest::TearDown();
  }
  // The reference points into the dialog, so it is valid until TearDown deletes that.
  TcmpSelectie& Editor(const ConditieRegel& regel) {
    dialog = CreateForm<TDlgSelectie>(nullptr, regel, tree.get());
    return *dialog->cmpSelectie;
  }
  // The user picks the item with this text.
  static void Pick(TComboBox* combo, const char16_t* text) {
    const int index = combo->Items().IndexOf(text);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_GE(index, 0) << UnicodeString(text).ToUtf8();
    combo->SetItemIndex(index);
    // Called by hand so that the editor reacts as it does to a choice by the user.
    combo->OnChange(combo);
  }
  TDlgSelectie* dialog = nullptr;
};

TEST_F(SelectieEditorTest, AFixedValueFieldOffersItsValuesAndStoresTheMappedNumber) {
  TcmpSelectie& e = Editor(Regel(kRubriekAlleGegevens, -983, RegelOperator::Bevat));
  Pick(e.CmbParent, u"Persoon");
  // The field is picked after its category, since the category decides which fields are in the
  // list.
  Pick(e.CmbToken, u"Geslacht");
  ASSERT_EQ(e.CmbConditie->Items().Count(), 3);
  EXPECT_EQ(e.CmbConditie->Items()[1].ToUtf8(), "Vrouw");
  Pick(e.CmbConditie, u"Vrouw");
  EXPECT_FALSE(e.TxtWaarde->Visible());
  EXPECT_TRUE(dialog->ButOK->Enabled());
  const ConditieRegel regel = e.GetConditie();
  // For a field with fixed values the condition list holds the values themselves, so the rule
  // carries no operator, only a number. That number is not the position in the list: "Vrouw"
  // stands at index 1 and is stored as 0.
  EXPECT_EQ(regel.GetOperator(), RegelOperator::Geen);
  EXPECT_EQ(regel.GetWaarde(), 0u);  // the stored value of "Vrouw"
  EXPECT_TRUE(regel.IsHeleWoorden());
  // Shown again, the same value is chosen.
  e.SetConditie(regel);
  EXPECT_EQ(e.CmbConditie->Text().ToUtf8(), "Vrouw");
}

TEST_F(SelectieEditorTest, IsLeegNeedsNoValueAndTextOperatorsShowTheirBoxes) {
  TcmpSelectie& e = Editor(Regel(81, 3, RegelOperator::Gelijk, u"Jan"));
  EXPECT_TRUE(e.ChkCase->Visible());
  EXPECT_FALSE(e.ChkWord->Visible());
  Pick(e.CmbConditie, u"bevat");
  EXPECT_TRUE(e.ChkWord->Visible());
  EXPECT_EQ(e.TxtWaarde->Text().ToUtf8(), "Jan");
  e.TxtWaarde->SetText(UnicodeString());
  // "bevat" needs a text, so clearing the box blocks OK; "is leeg" needs none and frees it again.
  EXPECT_FALSE(dialog->ButOK->Enabled());
  Pick(e.CmbConditie, u"is leeg");
  EXPECT_FALSE(e.TxtWaarde->Visible());
  EXPECT_FALSE(e.ChkCase->Visible());
  EXPECT_TRUE(dialog->ButOK->Enabled());
  EXPECT_TRUE(e.GetConditie().GetWaardeTekst().IsEmpty());
  EXPECT_EQ(e.TxtWaarde->MaxLength(), 63);
}

TEST_F(SelectieEditorTest, ADateComparesAsANumberAndMatchesAsATextWithATextOperator) {
  TcmpSelectie& e = Editor(Regel(-982, 35, RegelOperator::Groter, u""));
  e.TxtWaarde->SetText(u"1-1-1950");
  ConditieRegel regel = e.GetConditie();
  // The date goes into the number and the text stays empty. With "begint met" below it is the
  // other way round: "19" is no date and is kept as text.
  EXPECT_EQ(regel.GetWaarde(), PackedDate(1, 1, 1950).GetValue());
  EXPECT_TRUE(regel.GetWaardeTekst().IsEmpty());
  e.SetConditie(regel);
  EXPECT_EQ(e.TxtWaarde->Text(), PackedDate::Format(PackedDate(1, 1, 1950), 0));
  Pick(e.CmbConditie, u"begint met");
  e.TxtWaarde->SetText(u"19");
  regel = e.GetConditie();
  EXPECT_EQ(regel.GetWaardeTekst().ToUtf8(), "19");
  EXPECT_FALSE(regel.IsHoofdletterGevoelig());
  EXPECT_FALSE(regel.IsHeleWoorden());
}

TEST_F(SelectieEditorTest, AFieldWithTheSameOperatorsKeepsTheOperatorAndTheValue) {
  TcmpSelectie& e = Editor(Regel(81, 3, RegelOperator::BegintMet, u"Pie"));
  Pick(e.CmbToken, u"Voornaam");
  EXPECT_EQ(e.CmbConditie->Text().ToUtf8(), "begint met");
  EXPECT_EQ(e.TxtWaarde->Text().ToUtf8(), "Pie");
  // A date field has other operators than a name, so the old value is dropped.
  Pick(e.CmbToken, u"Invoerdatum");
  EXPECT_TRUE(e.TxtWaarde->Text().IsEmpty());
}

// A value that is no date is refused: the dialog stays open and keeps the rule it was given.
TEST_F(SelectieEditorTest, AValueThatCannotBeConvertedKeepsTheDialogOpen) {
  const ConditieRegel start = Regel(-982, 35, RegelOperator::Groter, u"", PackedDate(1, 1, 1900).GetValue());
  Editor(start);
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgSelectie&>(form);
    d.cmpSelectie->TxtWaarde->SetText(u"geen datum");
    // Pushed before the click, because the error box opens while `Click` is still running.
    Script().PushResult(mrOk);  // the error box
    d.ButOK->Click();
    EXPECT_EQ(form.ModalResult(), mrNone);
    // The refused OK left the form open; without this result `ShowModal` would not end.
    form.SetModalResult(mrCancel);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  // The rule given at the start is still there, not a half-converted one.
  EXPECT_EQ(dialog->GetConditie().GetWaarde(), start.GetWaarde());
}

TEST_F(SelectieEditorTest, AnUnknownFieldLeavesTheControlsAsTheyWere) {
  TcmpSelectie& e = Editor(Regel(81, 3, RegelOperator::Gelijk, u"Jan"));
  // The whole rule is ignored, not just its field: the editor still gives field 3.
  e.SetConditie(Regel(81, 99999, RegelOperator::Gelijk, u"x"));
  EXPECT_EQ(e.CmbToken->Text().ToUtf8(), "Achternaam");
  EXPECT_EQ(e.GetConditie().GetToken(), 3);
}

}  // namespace
}  // namespace groepenvenstertest
