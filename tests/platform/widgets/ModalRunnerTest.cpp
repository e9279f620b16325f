/*
 * Checks how filter texts are rewritten for desktop file dialogs, and how the script answers modal
 * dialogs in place of a user. Answers are queued first and each dialog then takes the next one,
 * provided it is of its kind; otherwise the dialog is reported to the unexpected handler and ends
 * as cancelled. Shown keeps the names in the order of running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/ModalRunner.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using ModalRunnerTest = WidgetTest;

TEST_F(ModalRunnerTest, DesktopFilterFromTheProgramsFilter) {
  // Name and pattern alternate around "|", and the ";" between patterns becomes a blank. A name
  // that already ends in its pattern does not get it twice. A name without a pattern gives an
  // empty filter.
  const std::pair<const char*, const char*> cases[] = {
      {"Stambomen|*.orvf", "Stambomen (*.orvf)"},
      {"Stambomen (*.orvf)|*.orvf", "Stambomen (*.orvf)"},
      {"Teksten (*.txt;*.csv)|*.txt;*.csv", "Teksten (*.txt *.csv)"},
      {"Afbeeldingen|*.jpg;*.png|Alle bestanden|*.*", "Afbeeldingen (*.jpg *.png);;Alle bestanden (*.*)"},
      {"", ""},
      {"Zonder patroon", ""},
  };
  for (const auto& [filter, desktop] : cases) EXPECT_EQ(DesktopFileFilter(filter), desktop) << filter;
}

TEST_F(ModalRunnerTest, ScriptAnswersEachDialogInOrder) {
  FileDialogAnswer file;
  file.Accepted = true;
  file.Files = {"/tmp/boom.orvf"};
  file.FilterIndex = 2;
  Script().PushFile(file);
  Script().PushFolder({true, "/tmp/uitvoer"});
  Script().PushColor({true, clMoneyGreen});
  TFont font;
  font.SetName("Courier New");
  Script().PushFont({true, font});
  Script().PushResult(mrYes);

  TheModalRunner();  // the script is installed
  const FileDialogAnswer gotFile = TheModalRunner().RunFileDialog({});
  EXPECT_TRUE(gotFile.Accepted);
  EXPECT_EQ(gotFile.Files, file.Files);
  EXPECT_EQ(gotFile.FilterIndex, 2);
  EXPECT_EQ(TheModalRunner().RunFolderDialog({}).Directory, "/tmp/uitvoer");
  // The request starts from white, so green can only have come from the script.
  EXPECT_EQ(TheModalRunner().RunColorDialog({clWhite, {}}).Color, clMoneyGreen);
  EXPECT_EQ(TheModalRunner().RunFontDialog({}).Font.Name(), "Courier New");
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  EXPECT_EQ(form->ShowModal(), mrYes);
  EXPECT_EQ(Script().Shown(),
            (std::vector<UnicodeString>{"FileDialog", "FolderDialog", "ColorDialog", "FontDialog", "TForm"}));
}

TEST_F(ModalRunnerTest, DialogWithoutItsAnswerIsReportedAndCancelled) {
  std::vector<UnicodeString> unexpected;
  // Collects the reports, which would otherwise fail the test.
  Script().SetUnexpectedHandler([&](const UnicodeString& dialog) { unexpected.push_back(dialog); });
  Script().PushResult(mrOk);  // an answer for a form, not for a colour dialog
  const ColorDialogAnswer color = TheModalRunner().RunColorDialog({clRed, {}});
  EXPECT_FALSE(color.Accepted);
  // A cancelled dialog hands back the colour it was asked with.
  EXPECT_EQ(color.Color, clRed);
  // Clears the queue, so that the mrOk pushed for a form cannot answer the form below.
  Script().Reset();
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  // A form without an answer closes with its own CancelResult.
  form->CancelResult = mrNo;
  EXPECT_EQ(form->ShowModal(), mrNo);
  // The collecting handler refers to a local of this test and must not outlive it.
  Script().SetUnexpectedHandler(
      [](const UnicodeString& dialog) { ADD_FAILURE() << "dialog without a scripted answer: " << dialog; });
  EXPECT_EQ(unexpected, (std::vector<UnicodeString>{"ColorDialog", "TForm"}));
}

}  // namespace
