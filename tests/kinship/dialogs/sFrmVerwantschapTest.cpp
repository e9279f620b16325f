#include "kinship/dialogs/sFrmVerwantschap.h"

#include <gtest/gtest.h>

#include "lists/sCmpPersonenlijst.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/StamboomPersonen.h"

namespace {

class KinshipWindowTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    saved_ = nsProgrammaSettings::Relationship;
    MainThread::Init();
    father = Person(u"Vader", u"Kin", Geslacht::Man);
    mother = Person(u"Moeder", u"Kin", Geslacht::Vrouw);
    a = Child(u"Albert");
    b = Child(u"Bert");
    window.reset(CreateForm<TfrmVerwantschap>(nullptr, tree.get()));
  }
  void TearDown() override {
    window.reset();
    nsProgrammaSettings::Relationship = saved_;
    UiTreeTest::TearDown();
  }
  uint32_t Child(const char16_t* name) {
    const uint32_t c = Person(name, u"Kin", Geslacht::Man);
    Link(c, father, RelatieType::Ouder);
    Link(c, mother, RelatieType::Ouder);
    return c;
  }
  uint32_t father = 0, mother = 0, a = 0, b = 0;
  TOwnedPtr<TfrmVerwantschap> window;

 private:
  nsProgrammaSettings::RelationshipSettings saved_;
};

TEST_F(KinshipWindowTest, FullSiblingsInBothModes) {
  window->SetProband(tree->Personen().FindPersoonInLijst(a));
  window->SetVerwant(tree->Personen().FindPersoonInLijst(b));
  window->edtGeneraties->SetText(u"3");
  window->butBereken->Click();
  ASSERT_NE(window->GetRelation(), nullptr);
  EXPECT_EQ(window->GetPersonA(), a);
  EXPECT_EQ(window->GetPersonB(), b);
  EXPECT_EQ(window->lblVerwantschap->Caption().ToUtf8(), "Verwantschap (2 lijnen) consanguïniteit: 50%");
  EXPECT_EQ(window->cmbVerwantschap->Items().Count(), 2);
  EXPECT_TRUE(window->cmbVerwantschap->Enabled());
  EXPECT_FALSE(window->butBereken->Enabled());
  EXPECT_EQ(window->GrdLinks->RowCount(), 3);
  EXPECT_EQ(window->GrdRechts->RowCount(), 5);  // both lines, the ancestor twice
  window->cmbVerwantschap->SetItemIndex(1);
  window->cmbVerwantschapChange(window->cmbVerwantschap);
  EXPECT_EQ(window->GetCode(), 1);
  EXPECT_EQ(window->GetLineA()->GetPersoonNr(1), mother);
  window->SetMode(false);
  EXPECT_EQ(window->GrdLinks->ColCount(), 2);
  EXPECT_EQ(window->GrdLinks->RowCount(), 3);
  uint32_t gone = 0;
  window->OnGotoPersoon = [&](uint32_t p) { gone = p; };
  window->GrdRechts->SetRow(1);
  window->GridDblClick(window->GrdRechts);
  EXPECT_EQ(gone, mother);
}

// No kinship: the labels stay empty and the code list off.
TEST_F(KinshipWindowTest, NoKinship) {
  const uint32_t stranger = Person(u"Vreemde", u"Anders", Geslacht::Man);
  window->SetProband(tree->Personen().FindPersoonInLijst(a));
  window->SetVerwant(tree->Personen().FindPersoonInLijst(stranger));
  window->Bereken();
  EXPECT_TRUE(window->lblVerwantschap->Caption().IsEmpty());
  EXPECT_FALSE(window->cmbVerwantschap->Enabled());
  EXPECT_EQ(window->GrdLinks->RowCount(), 2);
}

}  // namespace
