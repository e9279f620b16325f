/*
 * Five of the six tests put a dialog component on a form, queue the answer a person would give
 * with one of the Script().Push calls, and then run Execute. The answer has to be queued before
 * the Execute that uses it. Afterwards the request recorded by the script shows what the dialog
 * asked, and the dialog's own fields show what it took over. A declined answer must leave those
 * fields as they were. The last test runs no dialog and looks at ownership and at reading and
 * writing texts by property name.
 */
#include "platform/widgets/Dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/Forms.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using DialogsTest = WidgetTest;

// Builds an accepted answer. A cancelled one is pushed as {}, which relies on Accepted being false
// by default.
FileDialogAnswer Chosen(std::vector<UnicodeString> files, int filterIndex = 1) {
  FileDialogAnswer answer;
  answer.Accepted = true;
  answer.Files = std::move(files);
  answer.FilterIndex = filterIndex;
  return answer;
}

TEST_F(DialogsTest, OpenDialogAsksWhatItWasGivenAndTakesTheChoice) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* open = new TOpenDialog(form.get());
  open->Title = "Open stamboom";
  open->InitialDir = "/data/bomen";
  open->Filter = "Stambomen (*.orvf)|*.orvf|Alle bestanden (*.*)|*.*";
  open->FilterIndex = 2;
  open->DefaultExt = "orvf";
  open->Options = ofAllowMultiSelect | ofFileMustExist;
  // The three names cover three cases: jansen has no extension and gets .orvf, smit.orvf has it
  // already, and in de.boer the part after the dot counts as an extension. Filter index 1 differs
  // from the 2 set above, so the check at the end can tell the answer from the old value.
  Script().PushFile(Chosen({"/data/bomen/jansen", "/data/bomen/smit.orvf", "/data/bomen/de.boer"}, 1));
  ASSERT_TRUE(open->Execute());

  const FileDialogRequest& asked = Script().LastFileRequest();
  EXPECT_EQ(asked.DialogKind, FileDialogRequest::Open);
  EXPECT_EQ(asked.Title, "Open stamboom");
  EXPECT_EQ(asked.InitialDir, "/data/bomen");
  EXPECT_EQ(asked.Filter, open->Filter);
  // The request holds the index from before the answer, 2, while the dialog's own index has become
  // 1 by now.
  EXPECT_EQ(asked.FilterIndex, 2);
  EXPECT_TRUE(asked.MultiSelect);
  EXPECT_TRUE(asked.FileMustExist);
  EXPECT_FALSE(asked.OverwritePrompt);
  // A name without an extension gets the default one; names that have one keep it.
  EXPECT_EQ(open->Files(),
            (std::vector<UnicodeString>{"/data/bomen/jansen.orvf", "/data/bomen/smit.orvf", "/data/bomen/de.boer"}));
  // FileName is the first of the chosen files, with the default extension already added.
  EXPECT_EQ(open->FileName, "/data/bomen/jansen.orvf");
  EXPECT_EQ(open->FilterIndex, 1);
}

TEST_F(DialogsTest, CancelledFileDialogsChangeNothing) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* save = new TSaveDialog(form.get());
  save->FileName = "/uit/rapport.html";
  save->FilterIndex = 3;
  save->Options = ofOverwritePrompt;
  // An empty answer stands for a cancelled dialog.
  Script().PushFile({});
  EXPECT_FALSE(save->Execute());
  EXPECT_EQ(Script().LastFileRequest().DialogKind, FileDialogRequest::Save);
  EXPECT_TRUE(Script().LastFileRequest().OverwritePrompt);
  EXPECT_EQ(Script().LastFileRequest().FileName, "/uit/rapport.html");
  EXPECT_EQ(save->FileName, "/uit/rapport.html");
  EXPECT_EQ(save->FilterIndex, 3);
  // Files stays empty although FileName is set: the name proposed to the user is not reported as a
  // choice.
  EXPECT_TRUE(save->Files().empty());
}

TEST_F(DialogsTest, FolderDialogTakesTheChosenFolderAndKeepsItsOwnOnCancel) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* folder = new TFolderDialog(form.get());
  folder->Caption = "Selecteer map";
  folder->Title = "Selecteer of maak de gewenste map";
  folder->Directory = "/data/materiaal";
  folder->AllowCreate = false;
  // The declined answer carries a folder all the same, so the test fails if Execute copies the
  // directory without looking at the acceptance.
  Script().PushFolder({false, "/elders"});
  EXPECT_FALSE(folder->Execute());
  EXPECT_EQ(folder->Directory, "/data/materiaal");
  const FolderDialogRequest& asked = Script().LastFolderRequest();
  EXPECT_EQ(asked.Caption, "Selecteer map");
  EXPECT_EQ(asked.Title, "Selecteer of maak de gewenste map");
  EXPECT_EQ(asked.Directory, "/data/materiaal");
  EXPECT_FALSE(asked.AllowCreate);

  Script().PushFolder({true, "/data/foto's"});
  EXPECT_TRUE(folder->Execute());
  EXPECT_EQ(folder->Directory, "/data/foto's");
}

TEST_F(DialogsTest, ColorDialogReadsAndWritesTheCustomColourLines) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* colors = new TColorDialog(form.get());
  colors->Color = clRed;
  // Each line is a name and a hexadecimal colour; the first line fills slot 0, the second slot 1,
  // and so on.
  colors->CustomColors.Add("ColorA=CCFFFF");
  colors->CustomColors.Add("ColorB=FFCCFF");
  // Neither this text nor the next can be used as a colour: one is not hexadecimal, the other is
  // one more than the highest value, FFFFFF. Both are offered as white.
  colors->CustomColors.Add("ColorC=geen kleur");
  colors->CustomColors.Add("ColorD=1000000");  // beyond a colour value

  ColorDialogAnswer answer{true, clMoneyGreen};
  // Two colours come back for four lines, so ColorA and ColorB are rewritten and the lines after
  // them must stay.
  answer.CustomColors = {0x123456, 0xABCDEF};
  Script().PushColor(answer);
  ASSERT_TRUE(colors->Execute());

  const std::vector<TColor>& asked = Script().LastColorRequest().CustomColors;
  // The request has 16 slots whatever the number of lines; slots without a line, such as 15, are
  // white.
  ASSERT_EQ(asked.size(), 16u);
  EXPECT_EQ(asked[0], static_cast<TColor>(0xCCFFFF));
  EXPECT_EQ(asked[1], static_cast<TColor>(0xFFCCFF));
  EXPECT_EQ(asked[2], clWhite);
  EXPECT_EQ(asked[3], clWhite);
  EXPECT_EQ(asked[15], clWhite);
  EXPECT_EQ(Script().LastColorRequest().Color, clRed);
  EXPECT_EQ(colors->Color, clMoneyGreen);
  // Colours are written back as six hexadecimal digits without a prefix, the form in which they
  // are read.
  EXPECT_EQ(colors->CustomColors.Values("ColorA"), "123456");
  EXPECT_EQ(colors->CustomColors.Values("ColorB"), "ABCDEF");
  // A line without an answer keeps its text, even one that could not be read as a colour.
  EXPECT_EQ(colors->CustomColors.Values("ColorC"), "geen kleur");

  Script().PushColor({false, clBlue});
  EXPECT_FALSE(colors->Execute());
  EXPECT_EQ(colors->Color, clMoneyGreen);
}

TEST_F(DialogsTest, FontDialogTakesTheFontOnlyWhenConfirmed) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* fonts = new TFontDialog(form.get());
  fonts->Font.SetName("Tahoma");
  TFont chosen;
  chosen.SetName("Courier New");
  chosen.SetSize(12);
  // The same font is offered twice and differs only in being accepted or not, so the acceptance
  // alone decides the outcome.
  Script().PushFont({false, chosen});
  EXPECT_FALSE(fonts->Execute());
  EXPECT_EQ(fonts->Font.Name(), "Tahoma");
  Script().PushFont({true, chosen});
  EXPECT_TRUE(fonts->Execute());
  EXPECT_EQ(fonts->Font, chosen);
}

TEST_F(DialogsTest, DialogsAreOwnedComponentsWithTheirTexts) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* open = new TOpenDialog(form.get());
  open->Filter = "Teksten (*.txt)|*.txt";
  auto* folder = new TFolderDialog(form.get());
  folder->Caption = "Selecteer map";
  // The form lists its components in the order they were made, which the two indexes below rely
  // on.
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(0)->ClassName(), "TOpenDialog");
  EXPECT_EQ(form->Components(1)->ClassName(), "TFolderDialog");
  UnicodeString value;
  ASSERT_TRUE(open->GetTextProperty("Filter", value));
  EXPECT_EQ(value, "Teksten (*.txt)|*.txt");
  // Property names are matched without regard to case: "filter" reaches Filter.
  EXPECT_TRUE(open->SetTextProperty("filter", "Texts (*.txt)|*.txt"));
  EXPECT_EQ(open->Filter, "Texts (*.txt)|*.txt");
  // An open dialog has no Caption text, so the lookup returns false; the folder dialog does have
  // one.
  EXPECT_FALSE(open->GetTextProperty("Caption", value));
  ASSERT_TRUE(folder->GetTextProperty("Caption", value));
  EXPECT_EQ(value, "Selecteer map");
}

}  // namespace
