/*
 * Drives the GEDCOM import dialog from choosing paths to the log it leaves. The fixture writes a
 * small GEDCOM file and gives the dialog a fake main window that records which trees are closed,
 * handed over and listed as recent. Boxes and file dialogs are answered from a script that must be
 * filled beforehand, and functions queued before an import run while the reader is busy. Settings,
 * the proposal counter and the keyboard modifiers are global, so they are reset around each test.
 */
#include "gedcom/dialogs/sDlgGedcomImport.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <memory>
#include <string>
#include <vector>

#include "gedcom/dialogs/GedcomImportOwner.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomRelaties.h"

namespace {

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Two persons joined as a couple, without children; importing it into a new tree gives two links,
// the number that a test below expects.
const char* const kFamily =
    "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n0 @I2@ INDI\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";

// Plays the main window: it owns the open tree and records the calls the dialog makes.
class Owner : public GedcomImportOwner {
 public:
  void CloseStamboom() override {
    ++closed;
    open.reset();
  }
  void AddRecentFile(const UnicodeString& path) override { recent.push_back(path); }
  void SetStamboom(Stamboom* tree, std::unique_ptr<Stamboom> owned) override {
    // The tree is noted on each call, but ownership moves only when a tree is passed along;
    // otherwise the one already held stays.
    current = tree;
    if (owned) open = std::move(owned);
  }

  std::unique_ptr<Stamboom> open;
  // Set only by a handover. OpenTree leaves it alone, so null after a run means that nothing was
  // handed over.
  Stamboom* current = nullptr;
  int closed = 0;
  std::vector<UnicodeString> recent;
};

class DlgGedcomTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nsProgrammaSettings::GedcomImport = {false, false, true, true};
    nsProgrammaSettings::Path = {};
    // A static counter behind the proposed tree names; without the reset the names would depend on
    // the tests run before.
    TDlgGedcom::ChosenTreeFiles = 0;
    folder_ = U(testsupport::ScratchFolder("dlg"));
    gedcom_ = folder_ + u"/Familie.ged";
    testsupport::WriteBytes(gedcom_.ToUtf8(), kFamily);
    dialog.reset(CreateForm<TDlgGedcom>(nullptr, &owner));
  }
  void TearDown() override {
    dialog.reset();
    // A test below holds Shift down, which would otherwise carry over into the next test.
    KeyState::TestHooks::ClearModifiers();
    WidgetTest::TearDown();
  }

  // The caller's part: the tree, empty fields, then the dialog shows.
  void ShowWith(Stamboom* tree) {
    // The tree has to be set before showing, because showing decides from it whether importing
    // into the current tree can be chosen.
    dialog->Tree = tree;
    dialog->Show();
  }

  // An open tree at `name` in the scratch folder, held by the owner as the main window's tree.
  Stamboom* OpenTree(const char16_t* name) {
    const UnicodeString path = folder_ + u"/" + name;
    {
      Stamboom maker(nullptr, true);
      // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return void.
      EXPECT_TRUE(maker.CreateNew(path, UnicodeString()));
    }
    owner.open = std::make_unique<Stamboom>(nullptr, true);
    EXPECT_TRUE(owner.open->Open(path, false));
    return owner.open.get();
  }

  // Declared before the dialog, so that it is destroyed after it; the dialog keeps a pointer to
  // it.
  Owner owner;
  TOwnedPtr<TDlgGedcom> dialog;
  UnicodeString folder_;
  UnicodeString gedcom_;
};

TEST_F(DlgGedcomTest, ImportIsEnabledOnlyForAUsablePairOfPaths) {
  const UnicodeString exchange = nsOrvelinFolder::GetGedcomFolder() + u"Jansen.orvf";
  struct Case {
    const char* name;
    bool current;
    UnicodeString import;
    UnicodeString output;
    bool enabled;
    int boxes;  // the refusal of a tree in the folder of exchanged files
  };
  const Case cases[] = {
      {"both paths", false, gedcom_, folder_ + u"/Nieuw.orvf", true, 0},
      {"no tree file", false, gedcom_, u"", false, 0},
      {"no GEDCOM file", false, u"", folder_ + u"/Nieuw.orvf", false, 0},
      {"tree in the GEDCOM folder", false, gedcom_, exchange, false, 1},
      {"current tree needs no tree file", true, gedcom_, u"", true, 0},
      {"current tree still needs the GEDCOM file", true, u"", u"", false, 0},
  };
  // Needs an open tree, as the box for the current tree is disabled without one.
  ShowWith(OpenTree(u"Huidig.orvf"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.boxes; ++i) Script().PushResult(mrOk);
    dialog->ChkHuidig->SetChecked(c.current);
    dialog->Import->SetText(c.import);
    dialog->Output->SetText(c.output);
    EXPECT_EQ(dialog->ButImport->Enabled(), c.enabled);
    EXPECT_EQ(dialog->Output->Enabled(), !c.current);
    EXPECT_EQ(dialog->SpeedButton2->Enabled(), !c.current);
    // Nothing left over means that the expected refusal did appear and took its answer.
    EXPECT_EQ(Script().Pending(), 0);
    // Emptied so that the next case, which sets its fields one after another, does not begin with
    // this case's tree path.
    dialog->Output->SetText(u"");
  }
}

TEST_F(DlgGedcomTest, SettingsGoIntoTheBoxesOnShowAndBackOnClose) {
  // The setting asks for the current tree, but without an open tree the box stays unchecked.
  nsProgrammaSettings::GedcomImport = {true, true, false, false};
  ShowWith(nullptr);
  EXPECT_FALSE(dialog->ChkHuidig->Enabled()) << "no open tree";
  EXPECT_FALSE(dialog->ChkHuidig->Checked());
  EXPECT_TRUE(dialog->ChkNotitie->Checked());
  EXPECT_FALSE(dialog->ChkTussenvoegsel->Checked());
  EXPECT_FALSE(dialog->ChkNaamconversie->Checked());
  EXPECT_TRUE(dialog->PnlDialog->Visible());
  EXPECT_FALSE(dialog->PnlLog->Visible());
  EXPECT_EQ(dialog->butOK->ModalResult, mrCancel);

  dialog->ChkNaamconversie->SetChecked(true);
  // Starts as another value than the expected one, so caFree must have been set by the handler.
  TCloseAction action = caHide;
  dialog->FormClose(nullptr, action);
  EXPECT_EQ(action, caFree);
  // It was true before: closing writes back the state of the box, not the earlier setting.
  EXPECT_FALSE(nsProgrammaSettings::GedcomImport.InCurrenTree);
  EXPECT_TRUE(nsProgrammaSettings::GedcomImport.NameUpperAndLowercase);

  // A second dialog with the same setting, now with an open tree, does get the box checked and its
  // tree file field disabled.
  TOwnedPtr<TDlgGedcom> second(CreateForm<TDlgGedcom>(nullptr, &owner));
  second->Tree = OpenTree(u"Huidig.orvf");
  nsProgrammaSettings::GedcomImport.InCurrenTree = true;
  second->Show();
  EXPECT_TRUE(second->ChkHuidig->Enabled());
  EXPECT_TRUE(second->ChkHuidig->Checked());
  EXPECT_FALSE(second->Output->Enabled());
}

TEST_F(DlgGedcomTest, ChoosingTheGedcomFileProposesATreeFileInTheTreeFolder) {
  const UnicodeString trees = folder_ + u"/Stambomen/";
  nsProgrammaSettings::Path.FileNew = trees;
  ShowWith(nullptr);
  struct Case {
    const char* name;
    UnicodeString chosen;
    UnicodeString proposal;
  };
  // A tree file is proposed only when the GEDCOM file lies elsewhere: uit/Jansen.ged gives
  // Stambomen/Jansen.orvf. In the tree folder itself or in the folder above it the field stays
  // empty.
  const Case cases[] = {
      {"elsewhere", folder_ + u"/uit/Jansen.ged", trees + u"Jansen.orvf"},
      {"in the tree folder", trees + u"Jansen.ged", u""},
      {"above the tree folder", folder_ + u"/Jansen.ged", u""},
  };
  // The cases share one dialog, so the empty result of the second also shows that the first
  // proposal was cleared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script().PushFile({true, {c.chosen}, 1});
    dialog->ImportClick(nullptr);
    EXPECT_EQ(dialog->Import->Text(), c.chosen);
    EXPECT_EQ(dialog->Output->Text(), c.proposal);
    EXPECT_EQ(nsProgrammaSettings::Path.GedcomImport, ExtractFilePath(c.chosen));
  }
  EXPECT_EQ(Script().LastFileRequest().DefaultExt, u"ged");

  // The tree file's own dialog proposes the GEDCOM file's name in the tree folder.
  Script().PushFile({true, {trees + u"Ander.orvf"}, 1});
  dialog->OutputClick(nullptr);
  // The name comes from the GEDCOM file of the last case and is proposed without an extension.
  EXPECT_EQ(Script().LastFileRequest().FileName, trees + u"Jansen");
  EXPECT_EQ(dialog->Output->Text(), trees + u"Ander.orvf");
}

TEST_F(DlgGedcomTest, WithoutAChosenGedcomFileTheProposalsCountOnWithinTheRun) {
  ShowWith(nullptr);
  // With the GEDCOM field empty a standard name is used, and each accepted choice raises the
  // number: the second proposal is Familie1 whatever file was picked.
  for (const char16_t* expected : {u"Familie", u"Familie1", u"Familie2"}) {
    Script().PushFile({true, {folder_ + u"/x.orvf"}, 1});
    dialog->OutputClick(nullptr);
    EXPECT_EQ(Script().LastFileRequest().FileName, expected);
  }
  Script().PushFile({false, {}, 1});
  dialog->OutputClick(nullptr);  // cancelled: nothing counts
  Script().PushFile({true, {folder_ + u"/x.orvf"}, 1});
  dialog->OutputClick(nullptr);
  // Three choices were accepted, so the number is 3; had the cancelled dialog counted, it would be
  // 4.
  EXPECT_EQ(Script().LastFileRequest().FileName, u"Familie3");
}

TEST_F(DlgGedcomTest, RefusedPathsLeaveTheOptionsShownAndNothingChanged) {
  Stamboom* open = OpenTree(u"Huidig.orvf");
  ShowWith(open);
  const UnicodeString existing = folder_ + u"/Bestaand.orvf";
  testsupport::WriteBytes(existing.ToUtf8(), "oud");
  // A tree that another program has open (its lock is held).
  const UnicodeString elsewhere = folder_ + u"/Elders.orvf";
  {
    Stamboom maker(nullptr, true);
    ASSERT_TRUE(maker.CreateNew(elsewhere, UnicodeString()));
  }
  // Stays open during the whole test, so its lock is held while the cases run.
  Stamboom other(nullptr, true);
  ASSERT_TRUE(other.Open(elsewhere, false));
  struct Case {
    const char* name;
    UnicodeString import;
    UnicodeString output;
    int answer;  // the box or question
  };
  // In the last case the folder part of the tree path is the existing file Bestaand.orvf, so no
  // folder can be made there.
  const Case cases[] = {
      {"missing GEDCOM file", folder_ + u"/geen.ged", folder_ + u"/Nieuw.orvf", mrOk},
      {"the open tree itself", gedcom_, open->GetContainerPath(), mrOk},
      {"a tree open elsewhere", gedcom_, elsewhere, mrYes},  // Yes would overwrite, were it asked
      {"existing file, not overwritten", gedcom_, existing, mrNo},
      {"folder that cannot be made", gedcom_, existing + u"/Nieuw.orvf", mrOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog->Import->SetText(c.import);
    dialog->Output->SetText(c.output);
    Script().PushResult(c.answer);
    dialog->RunImport();
    EXPECT_EQ(Script().Pending(), 0);
    EXPECT_TRUE(dialog->PnlDialog->Visible());
    // A refusal has to come before the open tree is closed, or the user would lose it for an
    // import that never starts.
    EXPECT_EQ(owner.closed, 0);
    EXPECT_EQ(testsupport::ReadBytes(existing.ToUtf8()), "oud");
  }
  EXPECT_TRUE(other.IsOpen());
  // The folder of the tree open elsewhere is still there, so the attempt did not clear it away.
  EXPECT_TRUE(FileSystem::FolderExists(other.GetDatamap()));
}

TEST_F(DlgGedcomTest, ANewTreeIsImportedAndHandedToTheMainWindow) {
  ShowWith(OpenTree(u"Huidig.orvf"));
  // No folder and an extension in capitals: beside the GEDCOM file, with ".orvf" after it.
  dialog->Import->SetText(gedcom_);
  // Only ".orvf" in small letters counts as the extension here, so the result is Nieuw.ORVF.orvf.
  dialog->Output->SetText(u"Nieuw.ORVF");
  dialog->RunImport();

  const UnicodeString target = folder_ + u"/Nieuw.ORVF.orvf";
  EXPECT_EQ(dialog->Output->Text(), target);
  // The tree that was open is closed once, before the new one takes its place at the owner.
  EXPECT_EQ(owner.closed, 1);
  ASSERT_TRUE(owner.open);
  EXPECT_EQ(owner.current, owner.open.get());
  EXPECT_EQ(owner.open->GetContainerPath(), target);
  EXPECT_EQ(owner.open->Relaties().Links().Count(), 2u);
  EXPECT_EQ(owner.recent, std::vector<UnicodeString>{target});
  EXPECT_TRUE(dialog->PnlLog->Visible());
  EXPECT_FALSE(dialog->PnlDialog->Visible());
  EXPECT_FALSE(dialog->Bar->Visible());
  EXPECT_FALSE(dialog->ButImport->Enabled());
  EXPECT_EQ(dialog->LblBar->Caption(), u"GEDCOM-import gereed");
  EXPECT_EQ(dialog->butOK->Caption(), u"OK");
  EXPECT_EQ(dialog->butOK->ModalResult, mrOk);
  // This is the result of the dialog itself; the one checked just before belongs to the button and
  // takes effect only when it is pressed.
  EXPECT_EQ(dialog->ModalResult(), mrNone) << "the dialog stays for the log";
  EXPECT_GT(dialog->MemoLog->Lines().Count(), 0);
}

TEST_F(DlgGedcomTest, StoppingDuringTheRunAsksAndKeepsTheLogWithTheOkButton) {
  Stamboom* open = OpenTree(u"Huidig.orvf");
  const uint32_t links = open->Relaties().Links().Count();
  ShowWith(open);
  dialog->ChkHuidig->SetChecked(true);
  dialog->Import->SetText(gedcom_);
  // The user presses the button while the reader runs and answers Yes.
  int modalDuringRun = -1;
  // Runs from the message loop inside RunImport, so the click arrives while the reader is at work.
  QueueOnMainThread([&] {
    modalDuringRun = dialog->butOK->ModalResult;
    dialog->butOK->Click();
  });
  // Answers the question that the click raises; it must be queued before the run starts, because
  // RunImport returns only after the whole import.
  Script().PushResult(mrYes);
  dialog->RunImport();

  EXPECT_EQ(modalDuringRun, mrNone) << "while the reader runs the button only asks";
  EXPECT_EQ(dialog->ModalResult(), mrNone);
  // The count from before the run: the stopped import leaves no links behind in the open tree.
  EXPECT_EQ(open->Relaties().Links().Count(), links);
  EXPECT_TRUE(open->IsDirect());
  EXPECT_EQ(dialog->LblBar->Caption(), u"GEDCOM-import gereed");
  EXPECT_EQ(dialog->butOK->ModalResult, mrOk);
  EXPECT_EQ(owner.current, nullptr) << "a stopped import hands nothing over";
  EXPECT_EQ(dialog->Gedcom.GetState(), 0);
}

TEST_F(DlgGedcomTest, AsAModalDialogItEndsWithOkAfterARunWhateverClosesIt) {
  owner.open.reset();
  auto* modal = CreateForm<TDlgGedcom>(nullptr, &owner);  // frees itself when it closes
  bool closedDuringRun = false;
  // This function runs once ShowModal has the form on screen, so everything in it happens inside
  // the modal loop.
  Script().PushForm([&](TForm&) {
    modal->Import->SetText(gedcom_);
    modal->Output->SetText(folder_ + u"/Modaal.orvf");
    // The close box during the run does not end the dialog.
    QueueOnMainThread([&] {
      Simulate::CloseBox(modal);
      closedDuringRun = modal->ModalResult() != mrNone;
    });
    // Returns only when the import has ended, so the close box used during the run and the one
    // below test two different states.
    modal->ButImport->Click();
    EXPECT_TRUE(modal->PnlLog->Visible());
    // The close box now ends the dialog with mrOk, as the OK button would.
    Simulate::CloseBox(modal);
  });
  EXPECT_EQ(modal->ShowModal(), mrOk);
  EXPECT_FALSE(closedDuringRun);
  ASSERT_TRUE(owner.open);
  EXPECT_EQ(owner.open->GetContainerPath(), folder_ + u"/Modaal.orvf");
  // Handles what is still queued after the form has closed, before the fixture is taken down.
  Simulate::ProcessEvents();
}

// Opened on a file named beforehand (as from the command line), the dialog is ready to go: Enter
// wherever the focus starts imports, and Enter again on the log ends it with OK.
TEST_F(DlgGedcomTest, EnterOnAFileChosenBeforeTheDialogShowsImportsIt) {
  owner.open.reset();
  auto* modal = CreateForm<TDlgGedcom>(nullptr, &owner);  // frees itself when it closes
  modal->ChooseImportFile(gedcom_);
  bool imported = false;
  Script().PushForm([&](TForm& form) {
    Simulate::ProcessEvents();
    ASSERT_NE(form.ActiveControl(), nullptr);
    // Goes to whichever control has the focus at first, not to the import button by name.
    Simulate::Key(form.ActiveControl(), VK_RETURN, {}, u'\r');
    // Read between the two presses, so it shows that the first Enter alone ran the import.
    imported = owner.open != nullptr;
    if (form.ModalResult() == mrNone && form.ActiveControl()) Simulate::Key(form.ActiveControl(), VK_RETURN, {}, u'\r');
    // A way out: if Enter did not end the dialog, ShowModal would not return, and the test would
    // hang where it should fail on the result.
    if (form.ModalResult() == mrNone) form.SetModalResult(mrAbort);
  });
  EXPECT_EQ(modal->ShowModal(), mrOk);
  EXPECT_TRUE(imported);
  Simulate::ProcessEvents();
}

TEST_F(DlgGedcomTest, ShiftClosesTheDialogOnceTheReaderHasRun) {
  // Without an owner there is no main window to take the tree, so the dialog has to keep it.
  dialog.reset(CreateForm<TDlgGedcom>(nullptr, nullptr));
  ShowWith(nullptr);
  dialog->Import->SetText(gedcom_);
  dialog->Output->SetText(folder_ + u"/Nieuw.orvf");
  // Held during the run, this makes the dialog end with mrOk by itself, where it otherwise stays
  // open to show the log.
  KeyState::TestHooks::SetModifiers(ssShift);
  dialog->RunImport();
  EXPECT_EQ(dialog->ModalResult(), mrOk);
  ASSERT_TRUE(dialog->KeptTree()) << "no main window: the dialog keeps the tree";
  EXPECT_TRUE(dialog->KeptTree()->IsOpen());
}

TEST_F(DlgGedcomTest, ErrorsAreRedLinesAndProgramLogMessagesStayOutOfTheMemo) {
  ShowWith(nullptr);
  // The second argument decides where a message goes: 0 gives a black line, 1 a red one, and 2
  // leaves the pane untouched, so three calls give two lines.
  dialog->AddLog(u"alleen in het logbestand", 2);
  dialog->AddLog(u"gewoon", 0);
  dialog->AddLog(u"fout", 1);
  TRichEdit* memo = dialog->MemoLog;
  ASSERT_EQ(memo->Lines().Count(), 2);
  EXPECT_TRUE(memo->Lines()[0].EndsWith(u" -> gewoon"));
  EXPECT_EQ(memo->Lines()[0].Length(), 8 + 4 + 6);  // hh:mm:ss, " -> ", the text
  EXPECT_EQ(memo->LineColor(0), clBlack);
  EXPECT_TRUE(memo->Lines()[1].EndsWith(u" -> fout"));
  EXPECT_EQ(memo->LineColor(1), clRed);

  // A message longer than the pane wraps to lines below and is read without scrolling sideways.
  dialog->PnlDialog->Hide();
  // The log pane normally appears with a run; it is shown by hand here because wrapping depends on
  // its real width.
  dialog->PnlLog->Show();
  dialog->AddLog(u"Regel 1376: gezin @F17@ heeft geen ouders en geen kinderen en wordt daarom niet opgenomen", 1);
  auto* view = static_cast<QPlainTextEdit*>(memo->Handle());
  // Lets the layout be worked out before it is measured.
  Simulate::ProcessEvents();
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  // Blocks count from 0, so block 2 is the long message after the two short ones; more than one
  // layout line means that it wrapped.
  EXPECT_GT(view->document()->findBlockByNumber(2).layout()->lineCount(), 1);
  EXPECT_NE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

// A message that comes again for other lines (a range date in every few persons) is one line of
// the pane with its count; the log file keeps every one of them.
TEST_F(DlgGedcomTest, ARepeatedMessageIsOneLineWithItsCount) {
  std::string text = "0 HEAD\r\n1 SOUR Proef\r\n1 CHAR UTF-8\r\n";
  // The start years run from 1631 to 1633, so the three messages differ in text and still have to
  // be counted as one kind.
  for (int i = 1; i <= 3; ++i) {
    text += "0 @I" + std::to_string(i) + "@ INDI\r\n1 BIRT\r\n2 DATE BET 163" + std::to_string(i) + " AND 1640\r\n";
  }
  // An estimated date gives a message of another kind, which must not be added to the count of the
  // ranges.
  text += "0 @I9@ INDI\r\n1 DEAT\r\n2 DATE EST 1700\r\n0 TRLR\r\n";
  testsupport::WriteBytes(gedcom_.ToUtf8(), text);
  ShowWith(nullptr);
  dialog->Import->SetText(gedcom_);
  dialog->Output->SetText(folder_ + u"/Bereik.orvf");
  dialog->ButImport->Click();

  std::vector<std::string> ranges;
  int estimated = 0;
  TRichEdit* memo = dialog->MemoLog;
  for (int i = 0; i < memo->Lines().Count(); ++i) {
    const std::string line = memo->Lines()[i].ToUtf8();
    if (line.find("BET 163") != std::string::npos) {
      ranges.push_back(line);
      EXPECT_EQ(memo->LineColor(i), clRed);
    }
    estimated += line.find("EST 1700") != std::string::npos;
  }
  ASSERT_EQ(ranges.size(), 1u);
  // The line keeps the text of the first message, here the one with 1631, and gets the count at
  // its end.
  EXPECT_NE(ranges[0].find("BET 1631 AND 1640"), std::string::npos) << ranges[0];
  EXPECT_TRUE(ranges[0].ends_with(" (3 keer)")) << ranges[0];
  EXPECT_EQ(estimated, 1) << "a message of another kind keeps its own line";
  const std::string log = testsupport::ReadBytes((folder_ + u"/Bereik.log").ToUtf8());
  // The log file holds two bytes per character, low byte first, so each ASCII character is
  // searched for with a zero byte after it.
  const auto utf16 = [](const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) bytes += {c, '\0'};
    return bytes;
  };
  size_t inFile = 0;
  // Counts by the part that the three messages have in common, "BET 163", and steps one byte past
  // each hit.
  for (size_t at = log.find(utf16("BET 163")); at != std::string::npos; at = log.find(utf16("BET 163"), at + 1)) ++inFile;
  EXPECT_EQ(inFile, 3u);
  // In the tree's own log, in their order: the reader's last line before the driver's end.
  const size_t last = log.find(utf16("GEDCOM-bestand verwerken gereed"));
  ASSERT_NE(last, std::string::npos);
  // Compares positions in the file: the reader's closing line stands before the line that ends the
  // whole import.
  EXPECT_LT(last, log.find(utf16("EINDE GEDCOM-IMPORT")));
}

}  // namespace
