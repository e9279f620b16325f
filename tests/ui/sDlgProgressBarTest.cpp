/*
 * Drives the progress window through IProgress on the scaled base form, and checks that
 * frmProgressbar follows its life: set on creation and null again after Free.
 */
#include "ui/sDlgProgressBar.h"

#include <gtest/gtest.h>

#include "tests/ui/FormTestFixture.h"

namespace {

using FrmProgressbarTest = FormTest;

TEST_F(FrmProgressbarTest, TheProgramsProgressWindowOnItsBaseForm) {
  SetFontSize(12);
  auto* window = CreateForm<TfrmProgressbar>(nullptr);
  EXPECT_EQ(frmProgressbar, window);
  // The layer's design, scaled from 10 to 12 points.
  EXPECT_EQ(window->ClientWidth(), 273);
  EXPECT_EQ(window->ClientHeight(), 79);
  EXPECT_EQ(window->pbTotaal->Left(), 21);
  EXPECT_EQ(window->pbTotaal->Width(), 231);
  EXPECT_EQ(window->pbTotaal->Position(), 50);

  IProgress& progress = *window;
  progress.SetCaption(u"Stamboom openen");
  progress.SetText(u"Personen");
  // The bar stands at 50 from the design; after SetRange one StepIt must give 1, not 51.
  progress.SetRange(4, 0);
  progress.Show();
  progress.StepIt();
  EXPECT_EQ(window->Caption(), u"Stamboom openen");
  EXPECT_EQ(window->Label->Caption(), u"Personen");
  EXPECT_EQ(window->pbTotaal->Position(), 1);
  window->Close();  // Alt+F4 does nothing
  EXPECT_TRUE(window->Visible());
  // Hide, unlike Close, does take the window away.
  progress.Hide();
  EXPECT_FALSE(window->Visible());
  window->Free();
  EXPECT_EQ(frmProgressbar, nullptr);
}

}  // namespace
