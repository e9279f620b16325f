// The main window's catalogue and wizard commands: one catalogue, shown again; the wizard modal.
#include <gtest/gtest.h>

#include "platform/widgets/ActnList.h"
#include "platform/widgets/Forms.h"
#include "reports/ui/sFrmRapporten.h"
#include "reports/ui/sWizRapport.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonReports.h"

namespace {

class ReportCommandsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    form = CreateForm<TFrmPersoon>(nullptr);
  }
  void TearDown() override {
    form->Free();
    // LayoutLock is static and outlives the form, so it is set to true once the form is gone, for
    // whichever test runs next in this process.
    TFrmPersoon::LayoutLock = true;
    WidgetTest::TearDown();
  }
  TFrmPersoon* form = nullptr;
};

TEST_F(ReportCommandsTest, TheCatalogueCommandShowsOneCatalogueAgainAndAgain) {
  auto* action = form->Comp<TAction>("ActVensterRapporten");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(form->IsCommandAvailable(u"ActVensterRapporten"));
  EXPECT_TRUE(form->IsCommandAvailable(u"Rapporten1"));
  // Without a tree the interface rules keep the action off; the command itself works.
  form->Reports().Rapporten1Click(nullptr);
  TFrmRapporten* catalogue = TFrmRapporten::Instance();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_TRUE(catalogue->Visible());
  // Close hides the catalogue without freeing it, so the pointer kept from Instance stays usable;
  // the second command must show that same object.
  catalogue->Close();
  EXPECT_FALSE(catalogue->Visible());
  form->Reports().Rapporten1Click(nullptr);
  EXPECT_EQ(TFrmRapporten::Instance(), catalogue);
  EXPECT_TRUE(catalogue->Visible());
}

TEST_F(ReportCommandsTest, TheWizardCommandShowsTheWizardModally) {
  auto* action = form->Comp<TAction>("ActVenserWizard");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(form->IsCommandAvailable(u"SjabloonWizard1"));
  bool shown = false;
  // The answer is queued before the command runs, because a modal form holds the call until it has
  // a result. mrCancel is set whatever form appears, so a wrong one still closes and the test
  // fails on shown.
  Script().PushForm([&](TForm& wizard) {
    shown = dynamic_cast<TFrmWizzard*>(&wizard) != nullptr;
    wizard.SetModalResult(mrCancel);
  });
  form->Reports().SjabloonWizard1Click(nullptr);
  EXPECT_TRUE(shown);
}

}  // namespace
