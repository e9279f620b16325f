/*
 * Runs the dialogs around restoring and backing up a tree without a user: fields are filled in
 * code, button handlers are fired, and the modal result, captions and folders on disk are
 * compared. Answers to message boxes come from a script, so a test pushes an answer before the
 * press that will ask for it. The fixture takes a scratch folder before the test body starts.
 */
#include "treefiles/dialogs/sDlgRestore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/DialogService.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "treefiles/dialogs/sDlgBackup.h"
#include "treefiles/dialogs/sDlgBestandNietInVoorkeur.h"
#include "tree/Stamboom.h"

namespace {

namespace fs = std::filesystem;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

class DlgRestoreTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    folder = testsupport::ScratchFolder("locatie");
  }

  TOwnedPtr<TDlgRestore> Make(const Stamboom* open = nullptr) {
    TOwnedPtr<TDlgRestore> dialog(CreateForm<TDlgRestore>(nullptr, open));
    return dialog;
  }

  // OK with the tree edit holding `text`; the modal result it leaves.
  int PressOk(TDlgRestore& dialog, const std::string& text) {
    dialog.edtStamboom->SetText(U(text));
    // The handler is called directly, so mrOk is set beforehand; an accepted name leaves it
    // standing, while a refusal turns it into mrNone, which keeps a modal form open.
    dialog.SetModalResult(mrOk);
    dialog.Button1Click(nullptr);
    return dialog.ModalResult();
  }

  std::string folder;
};

TEST_F(DlgRestoreTest, DefaultModeLeavesTheMaterialOutAndMakesTheNameATreeName) {
  auto dialog = Make();
  dialog->SetStamboom(U(folder + "/stamboom.orvf"));
  dialog->Show();
  EXPECT_FALSE(dialog->chkStamboom->Visible());
  // The material path is derived from the tree's folder: /stamboom.orvf gives way to /Materiaal,
  // and the edit stays disabled in this mode.
  EXPECT_EQ(dialog->edtMateriaal->Text().ToUtf8(), folder + "/Materiaal");
  EXPECT_FALSE(dialog->edtMateriaal->Enabled());
  EXPECT_EQ(dialog->LblHeader->Caption(), u"Geef locatie voor de bestanden");

  // Another extension is replaced; the folder is made.
  EXPECT_EQ(PressOk(*dialog, folder + "/nieuw/Familie.txt"), mrOk);
  EXPECT_EQ(dialog->GetStamboom().ToUtf8(), folder + "/nieuw/Familie.orvf");
  EXPECT_TRUE(dialog->GetStamboomChecked());
  EXPECT_FALSE(dialog->GetMateriaalChecked());
  EXPECT_TRUE(fs::is_directory(folder + "/nieuw"));

  dialog->edtStamboom->SetText(u"");
  // Called by hand so that the check on the button does not depend on SetText raising the change
  // event.
  dialog->edtStamboomChange(nullptr);
  EXPECT_FALSE(dialog->Button1->Enabled());

  dialog->SetEnkelBestand(true);
  EXPECT_FALSE(dialog->edtMateriaal->Visible());
  EXPECT_EQ(dialog->LblHeader->Caption(), u"Geef locatie voor bestand");
}

TEST_F(DlgRestoreTest, OkRefusesBadNamesTheOpenTreeAndAsksBeforeReplacing) {
  const std::string path = folder + "/Open.orvf";
  {
    // The inner scope destroys the maker before the same file is opened below.
    Stamboom maker(nullptr, true);
    ASSERT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  }
  Stamboom open(nullptr, true);
  ASSERT_TRUE(open.Open(U(path), false));
  auto dialog = Make(&open);
  dialog->Show();

  // An empty name, a character that Windows forbids and a reserved device name, which stays
  // reserved with an extension behind it.
  for (const std::string& bad : {std::string(""), folder + "/a*b.orvf", folder + "/COM1.orvf"}) {
    SCOPED_TRACE(bad);
    Script().PushResult(mrOk);
    EXPECT_EQ(PressOk(*dialog, bad), mrNone);
    // An empty script proves that a message was really shown; mrNone alone would also fit a silent
    // refusal.
    EXPECT_EQ(Script().Pending(), 0);
  }
  Script().PushResult(mrOk);
  EXPECT_EQ(PressOk(*dialog, path), mrNone) << "the open tree";

  const std::string existing = folder + "/Bestaand.orvf";
  testsupport::WriteBytes(existing, "boom");
  ::chmod(existing.c_str(), 0444);
  // The file is read-only at this point; No keeps the dialog open, and Yes on the same name
  // accepts it.
  Script().PushResult(mrNo);
  EXPECT_EQ(PressOk(*dialog, existing), mrNone);
  Script().PushResult(mrYes);
  EXPECT_EQ(PressOk(*dialog, existing), mrOk);
  struct stat info {};
  ASSERT_EQ(::stat(existing.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0200, 0u) << "made writable to be replaced";

  // Only the old-format twin exists: announced as going to be overwritten.
  testsupport::WriteBytes(folder + "/Oud.qvd", "oud");
  Script().PushResult(mrYes);
  EXPECT_EQ(PressOk(*dialog, folder + "/Oud.orvf"), mrOk);
  EXPECT_EQ(Script().Pending(), 0);
}

TEST_F(DlgRestoreTest, RestoreModeLetsEitherPartBeChosen) {
  auto dialog = Make();
  dialog->SetStamboom(U(folder + "/Terug.orvf"));
  dialog->SetMateriaal(U(folder + "/mat"));
  dialog->SetRestoreMode(true);
  dialog->Show();
  EXPECT_EQ(dialog->Caption(), u"Veiligheidskopie terugzetten") << "a restore makes no new tree";
  EXPECT_TRUE(dialog->chkStamboom->Visible());
  dialog->chkStamboom->SetChecked(false);
  EXPECT_FALSE(dialog->edtStamboom->Enabled());
  dialog->chkMateriaal->SetChecked(true);
  EXPECT_TRUE(dialog->edtMateriaal->Enabled());
  // PressOk is not used here, since it would put a new text in the tree edit that was just
  // disabled.
  dialog->SetModalResult(mrOk);
  dialog->Button1Click(nullptr);
  EXPECT_EQ(dialog->ModalResult(), mrOk);
  EXPECT_FALSE(dialog->GetStamboomChecked());
  EXPECT_TRUE(dialog->GetMateriaalChecked());
  EXPECT_EQ(dialog->GetMateriaal().ToUtf8(), folder + "/mat/");
  EXPECT_TRUE(fs::is_directory(folder + "/mat"));
}

TEST_F(DlgRestoreTest, FileOutsideThePreferredFolderAnswersWithItsThreeResults) {
  for (const auto& [button, result] : {std::pair{"ButKopie", 1}, std::pair{"ButVerplaats", 4}, std::pair{"ButAnnuleer", 2}}) {
    SCOPED_TRACE(button);
    TOwnedPtr<TBestandNietInVoorkeur> dialog(CreateForm<TBestandNietInVoorkeur>(nullptr));
    // Runs once ShowModal shows the form and ends it by a click. The name is copied into the
    // closure; one that matches no button would make the cast null and crash here.
    Script().PushForm([name = std::string(button)](TForm& form) {
      dynamic_cast<TButton*>(form.FindComponent(UnicodeString::FromUtf8(name)))->Click();
    });
    EXPECT_EQ(dialog->ShowModal(), result);
  }
}

TEST_F(DlgRestoreTest, BackupWindowShowsProgressAndItsStopButtonAsksOnce) {
  BackupDialogWindow window(nullptr);
  int stops = 0;
  window.OnStop = [&] {
    ++stops;
    window.SetStopping();
  };
  window.Show();
  EXPECT_EQ(window.Form()->Caption(), u"Veiligheidskopie");
  window.SetProgress(4, 3);
  EXPECT_EQ(window.Form()->pbTotaal->Max(), 4);
  EXPECT_EQ(window.Form()->pbTotaal->Position(), 3);
  window.Form()->ButStop->Click();
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(window.Form()->ButStop->Caption(), u"Moment");
  EXPECT_FALSE(window.Form()->ButStop->Enabled());
  // The first click disabled the button, so this one must not reach OnStop again.
  window.Form()->ButStop->Click();
  EXPECT_EQ(stops, 1);
}

}  // namespace
