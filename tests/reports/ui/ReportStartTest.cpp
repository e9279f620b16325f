// The one start of every report: a missing template, the preferences first with Shift, the privacy
// question and the flag the run then works with.
#include <filesystem>

#include "core/SystemHelpers.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/ui/ReportMenus.h"
#include "reports/ui/sDlgRapport.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/reports/ui/ReportUiFixture.h"

namespace {

namespace fs = std::filesystem;

// Lives at file scope because the launcher hook takes a plain function, so it outlasts a test: a
// test that counts launches has to clear it first.
std::vector<std::vector<std::string>> g_launched;
// Stands in for the desktop's launcher. It keeps the arguments, starts no process and answers
// true.
bool RecordLaunch(const std::vector<std::string>& argv) {
  g_launched.push_back(argv);
  return true;
}

class ReportStartTest : public reportuitest::ReportUiTest {
 protected:
  void SetUp() override {
    // The base goes first, as it makes the templates folder that Template writes into.
    ReportUiTest::SetUp();
    // The list is global, and several tests read slot 0 to tell whether a start was recorded, so
    // it must be empty at the outset.
    RecentReports = {};
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
    RecentReports = {};
    ReportUiTest::TearDown();
  }
  // A template that writes the run's privacy flag into a file of the run.
  UnicodeString FlagTemplate() { return Template("vlag.qsj", "_FILENAME(\"vlag.txt\")_WRITBEGI[_PRIVFILT]_WRITEND\n"); }
  // Searches the whole output tree because the run may write into a folder whose name the test
  // does not know. "(none)" means that no file was written, which differs from "[]", the text of a
  // run whose flag was false.
  std::string WrittenFlag() const {
    for (const auto& entry : fs::recursive_directory_iterator(reportRoot)) {
      if (entry.path().filename() == "vlag.txt") return testsupport::ReadBytes(entry.path().string());
    }
    return "(none)";
  }
  // The run window: waits for the run and closes (Ctrl keeps it open with its result).
  static void RunAndClose() {
    // Has to be called before StartRapport, and after the script of any dialog that opens earlier,
    // since the answers are used in the order they are pushed and the cast does not check the
    // form's kind. Waiting before closing lets the run finish writing its file.
    Script().PushForm([](TForm& form) {
      auto& rapport = static_cast<TRapport&>(form);
      rapport.WaitForRun();
      rapport.Close();
    });
  }
};

TEST_F(ReportStartTest, AMissingTemplateIsReportedAndNothingRuns) {
  UnicodeString shown;
  Script().PushForm([&](TForm& box) {
    shown = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  EXPECT_FALSE(StartRapport(tree.get(), jan, u"/nergens/x.qsj", false, false, false, nullptr));
  EXPECT_EQ(shown, u"Rapport niet gevonden: /nergens/x.qsj");
  EXPECT_TRUE(RecentReports[0].IsEmpty());
}

TEST_F(ReportStartTest, ShiftOpensTheReportPreferencesFirst) {
  const UnicodeString text = Template("Tekst.qsj", "x\n");
  const UnicodeString graphic = Template("Grafisch.qsj", "x\n");
  // No page has index -1, so the comparison below fails if the preferences never open.
  int page = -1;
  Script().PushForm([&](TForm& form) {
    page = static_cast<TVoorkeuren&>(form).PageMain->ActivePageIndex();
    form.SetModalResult(mrCancel);
  });
  // The two flags after the path are Ctrl and Shift, so this is Shift alone. Cancelling the
  // preferences ends the start with false, before a run window opens.
  EXPECT_FALSE(StartRapport(tree.get(), jan, text, false, true, false, nullptr));
  EXPECT_EQ(page, TVoorkeuren::kPageText);
  Script().PushForm([&](TForm& form) {
    page = static_cast<TVoorkeuren&>(form).PageMain->ActivePageIndex();
    form.SetModalResult(mrCancel);
  });
  // Both templates hold the same text in the same folder and differ only in name, so their content
  // cannot be what selects the page.
  EXPECT_FALSE(StartRapport(tree.get(), jan, graphic, false, true, false, nullptr));
  EXPECT_EQ(page, TVoorkeuren::kPageGraphic);
  EXPECT_TRUE(RecentReports[0].IsEmpty()) << "a cancelled start is no recent report";
}

TEST_F(ReportStartTest, ThePrivacyAnswerIsTheRunsFlagAndGoesAfterTheRun) {
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  const UnicodeString path = FlagTemplate();
  // Annuleer: no run.
  Script().PushForm([](TForm& form) { Simulate::Click(static_cast<TDlgPrivacyfilter&>(form).BtnAnnuleer); });
  EXPECT_FALSE(StartRapport(tree.get(), jan, path, true, false, false, nullptr));
  EXPECT_EQ(WrittenFlag(), "(none)");
  // Ja: the run works with the filter, and the flag of this thread is back as it was.
  const std::optional<bool> before = nsOrvelin::ThreadPrivacy.Find();
  // The question comes before the run window, so its answer is pushed first.
  Script().PushForm([](TForm& form) { Simulate::Click(static_cast<TDlgPrivacyfilter&>(form).BtnJa); });
  RunAndClose();
  EXPECT_TRUE(StartRapport(tree.get(), jan, path, true, false, false, nullptr));
  EXPECT_EQ(WrittenFlag(), "[1]");
  // Compares the optionals themselves, so a thread that had no entry before must have none
  // afterwards, not merely a false one.
  EXPECT_EQ(nsOrvelin::ThreadPrivacy.Find(), before);
  EXPECT_EQ(RecentReports[0], path);
}

// Ctrl and Shift open a template of the program's folders in the desktop's editor and run nothing.
TEST_F(ReportStartTest, CtrlAndShiftOpenTheTemplateInsteadOfRunningIt) {
  g_launched.clear();
  Shell::TestHooks::SetLauncher(RecordLaunch);
  // Makes the fixture's folder the plug-ins folder, so that Eigen.qsj counts as a template of the
  // program while Vreemd.qsj, in a scratch folder of its own, does not.
  nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = U(templates);
  const UnicodeString own = Template("Eigen.qsj", "x\n");
  // False here means that no run took place, even though the template was opened.
  EXPECT_FALSE(StartRapport(tree.get(), jan, own, true, true, false, nullptr));
  const std::string elsewhere = testsupport::ScratchFolder("elders") + "/Vreemd.qsj";
  testsupport::WriteBytes(elsewhere, "x\n");
  EXPECT_FALSE(StartRapport(tree.get(), jan, U(elsewhere), true, true, false, nullptr));
  // The hook and the folder are put back before the ASSERT below, which leaves the test at once
  // when it fails and would otherwise carry both into later tests.
  Shell::TestHooks::SetLauncher(nullptr);
  nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = UnicodeString();
  ASSERT_EQ(g_launched.size(), 1u) << "only the template of the plug-ins folder";
  EXPECT_EQ(g_launched[0].back(), "file://" + own.ToUtf8());
  EXPECT_TRUE(RecentReports[0].IsEmpty());
}

TEST_F(ReportStartTest, WithTheFilterOffNothingIsAsked) {
  // Only the run window has a scripted answer; a privacy question would take it in the window's
  // place.
  RunAndClose();
  EXPECT_TRUE(StartRapport(tree.get(), jan, FlagTemplate(), true, false, false, nullptr));
  EXPECT_EQ(WrittenFlag(), "[]") << "a test tag is empty when false";
}

}  // namespace
