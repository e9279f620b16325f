/*
 * Prints a shown form to a PDF through a scripted print dialog and inspects the bytes of the file.
 * Print takes no argument: the accepted dialog decides where the output goes, so Execute has to
 * come first.
 */
#include "platform/widgets/Printing.h"

#include <gtest/gtest.h>

#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using PrintingTest = WidgetTest;

TEST_F(PrintingTest, FormImagePrintsWhereThePrintDialogSent) {
  const std::string pdf = testsupport::ScratchFolder("print") + "/venster.pdf";
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  form->SetClientWidth(300);
  form->SetClientHeight(200);
  auto* panel = new TPanel(form.get());
  panel->SetParent(form.get());
  panel->SetAlign(alClient);
  panel->SetCaption("Afdruk van het venster");
  form->Show();
  Simulate::ProcessEvents();

  TPrintDialog dialog(nullptr);
  dialog.DocumentName = "Venster";
  // Each pushed answer serves one Execute. The first makes it return false, as a cancel does; the
  // second returns true and carries the path of the file.
  Script().PushPrint({false, {}});
  EXPECT_FALSE(dialog.Execute());
  Script().PushPrint({true, UnicodeString::FromUtf8(pdf)});
  ASSERT_TRUE(dialog.Execute());
  form->Print();

  const std::string bytes = testsupport::ReadBytes(pdf);
  ASSERT_GT(bytes.size(), 1000u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // The image went in: a page without it is only a few hundred bytes.
  EXPECT_NE(bytes.find("/Image"), std::string::npos);
}

}  // namespace
