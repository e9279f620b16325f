// Every window and dialog at its default size on a small tree: the main window with each tab,
// every side window and modal dialog that the main menu reaches, each page of those dialogs, and
// every message box the program's sources can show, in the program's box and in the layer's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <iostream>
#include <set>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "groups/SelectieRegel.h"
#include "groups/dialogs/sCmpSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "lists/sFrmZoekresultaat.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/ModalRunner.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/MessageBoxTexts.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/app/mainwindow/WindowLayoutAudit.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "ui/objHelp.h"
#include "ui/sDlgQuestion.h"
#include "ui/sFrmVenster.h"

namespace {

using layoutaudit::LayoutAudit;

// A person who wants nothing done: Annuleer where offered, else Nee.
class CautiousUser : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    DialogAnswer answer;
    answer.Result = request.WithCancel ? mrCancel : request.BoxKind == DialogRequest::Question ? mrNo : mrOk;
    return answer;
  }
};

// Audits every modal form as it appears, then cancels it; the desktop's dialogs are cancelled.
class AuditingRunner : public ModalRunner {
 public:
  explicit AuditingRunner(LayoutAudit& audit) : audit_(audit) {}
  int RunForm(TForm& form) override {
    const QPointer<QWidget> owner(QApplication::activeWindow());
    return form.RunModalLoop([this, &form, owner] {
      const std::string view = form.ClassName().ToUtf8() + " \"" + form.Caption().ToUtf8() + "\"" + boxSource;
      audit_.CheckPlacedOver(form, owner.data(), view);
      if (auto* question = dynamic_cast<TdlgQuestion*>(&form)) {
        audit_.AuditMessageBox(form, *question->memContent, view);
      } else if (auto* box = dynamic_cast<TMessageBox*>(&form)) {
        audit_.AuditMessageBox(form, *box->Message, view);
      } else {
        audit_.AuditWithPages(form, view);
      }
      if (answerNext) {
        const std::function<void(TForm&)> answer = std::move(answerNext);
        answerNext = nullptr;
        answer(form);
      } else {
        form.SetModalResult(form.CancelResult);
      }
    });
  }
  std::string boxSource;  // where the box being shown is asked in the sources
  std::function<void(TForm&)> answerNext;  // once, in place of cancelling the next form
  FileDialogAnswer RunFileDialog(const FileDialogRequest&) override { return {}; }
  FolderDialogAnswer RunFolderDialog(const FolderDialogRequest&) override { return {}; }
  ColorDialogAnswer RunColorDialog(const ColorDialogRequest& r) override { return {false, r.Color, {}}; }
  FontDialogAnswer RunFontDialog(const FontDialogRequest& r) override { return {false, r.Font}; }
  PrintDialogAnswer RunPrintDialog(const PrintDialogRequest&) override { return {}; }

 private:
  LayoutAudit& audit_;
};

// Menu items that leave the program, change its language or reach the network.
const std::set<std::string> kNotClicked = {
    "MenuBestandAfsluiten", "menuBestandSluiten",   "MenuTaal",
    "MitPluginBeheer",      "MitPluginNieuw",       "MitDropMatches",
    "MitPauzeerMatches",    "MitMyHeritageMonitor", "MenuPersoonOnlineZoekresultaat",
    "MitPrivacyFilterMH",
};

bool Open(const TForm* form, const std::set<const TForm*>& before) { return form->Visible() && !before.count(form); }

// The windows showing now; a side window closed earlier and shown again counts as opened.
std::set<const TForm*> OpenForms() {
  std::set<const TForm*> forms;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (Screen->Forms(i)->Visible()) forms.insert(Screen->Forms(i));
  return forms;
}

class WindowLayoutAudit : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    nsOrvelin::DownloadServer = u"https://127.0.0.1:1";
    fixture_ = mainwindowtest::MakeFixtureTree(testsupport::ScratchFolder("audit") + "/Familie.orvf", true);
    Shell::TestHooks::SetLauncher([](const std::vector<std::string>&) { return true; });
    objHelp::TestHooks::SetPageOpener([](const UnicodeString&) { return true; });
  }
  void TearDown() override {
    InstallModalRunner(&Script());
    Shell::TestHooks::SetLauncher(nullptr);
    objHelp::TestHooks::SetPageOpener(nullptr);
    PersonWindowTest::TearDown();
  }

  // Clicks every item below `item` (depth first) and audits the windows each one opens.
  void ClickAll(TMenuItem& item, LayoutAudit& audit) {
    for (int i = 0; i < item.Count(); ++i) {
      TMenuItem& sub = *item.Items(i);
      const std::string name = sub.Name().ToUtf8();
      // Unnamed items are the lists the program fills (trees and reports opened last).
      if (name.empty() || kNotClicked.count(name) || !sub.Visible()) continue;
      if (sub.Count() > 0) {
        sub.Click();  // opening a menu brings its items up to date
        ClickAll(sub, audit);
        continue;
      }
      if (!sub.Enabled() || sub.Caption() == u"-") continue;
      const std::set<const TForm*> before = OpenForms();
      sub.Click();
      QCoreApplication::processEvents();
      for (int f = Screen->FormCount() - 1; f >= 0; --f) {
        TForm* form = Screen->Forms(f);
        if (!Open(form, before)) continue;
        audit.AuditWithPages(*form,
                             form->ClassName().ToUtf8() + " \"" + form->Caption().ToUtf8() + "\" (" + name + ")");
        form->Close();
      }
      QCoreApplication::processEvents();
    }
  }

  // Searches all data for the fixture's surname, as a person does through the menu, and audits
  // the result window.
  void AuditSearchResult(AuditingRunner& runner, LayoutAudit& audit) {
    runner.answerNext = [](TForm& form) {
      auto& dialog = dynamic_cast<TDlgSelectie&>(form);
      ConditieRegel rule = dialog.GetConditie();
      ASSERT_EQ(rule.GetRubriek(), kRubriekAlleGegevens);
      rule.SetWaardeTekst(u"Jansen");
      dialog.cmpSelectie->SetConditie(rule);
      dialog.ButOK->Click();
    };
    const std::set<const TForm*> before = OpenForms();
    window->Comp<TMenuItem>("MenuStamboomZoek")->Click();
    QCoreApplication::processEvents();
    int results = 0;
    for (int f = Screen->FormCount() - 1; f >= 0; --f) {
      auto* form = dynamic_cast<TFrmZoekresultaat*>(Screen->Forms(f));
      if (!form || !Open(form, before)) continue;
      ++results;
      audit.AuditWithPages(*form, "TFrmZoekresultaat \"" + form->Caption().ToUtf8() + "\"");
      form->Close();
    }
    EXPECT_EQ(results, 1);
  }

  // Shows every box text of the sources through the dialog service in use, as its function does.
  static void ShowEveryBox(AuditingRunner& runner, const std::vector<layoutaudit::BoxText>& boxes) {
    int questionId = 900;
    for (const layoutaudit::BoxText& box : boxes) {
      runner.boxSource = " (" + box.where + ")";
      const UnicodeString text = UnicodeString::FromUtf8(box.text);
      if (box.function == "ShowError") ShowError(text);
      else if (box.function == "ShowInformation") ShowInformation(text);
      else if (box.function == "AskQuestion") AskQuestion(text, box.withCancel);
      else if (box.function == "AskQuestionDefaultNo") AskQuestionDefaultNo(text);
      else if (box.function == "AskQuestionRemembered") AskQuestionRemembered(questionId++, text);
      else AskQuestionRememberedMode(questionId++, 6, text);
    }
    runner.boxSource.clear();
  }

  mainwindowtest::FixtureTree fixture_;
  CautiousUser cautious_;
};

TEST_F(WindowLayoutAudit, EveryWindowFitsItsTextsAndControlsAtItsDefaultSize) {
  LayoutAudit audit;
  AuditingRunner runner(audit);
  InstallModalRunner(&runner);
  Start(fixture_.path);
  InstallDialogService(&cautious_);  // until the end; the fixture puts back what was before
  window->GotoPersoon(fixture_.father, true);  // the long marriage place and facts
  QCoreApplication::processEvents();
  audit.AuditWithPages(*window, "TFrmPersoon");
  ClickAll(*window->Hoofdmenu->Items(), audit);
  AuditSearchResult(runner, audit);
  // Every window made on the way was the main window's: its own controls are seen again.
  audit.AuditWithPages(*window, "TFrmPersoon na de vensters");
  window->Tree()->SetModified(false);  // what the walk changed is not asked about
  window->Comp<TMenuItem>("menuBestandSluiten")->Click();
  QCoreApplication::processEvents();
  ASSERT_EQ(window->Tree(), nullptr);
  audit.Audit(*window, "TFrmPersoon zonder stamboom");

  const std::vector<layoutaudit::BoxText> boxes = layoutaudit::BoxTextsInSources(ORVELIN_TEST_DIR "/../../..");
  ASSERT_GT(boxes.size(), 100u);
  ASSERT_NE(dlgQuestion, nullptr);
  InstallDialogService(dlgQuestion);
  ShowEveryBox(runner, boxes);
  const std::unique_ptr<DialogService> layerBoxes = MakeMessageBoxService();
  InstallDialogService(layerBoxes.get());
  ShowEveryBox(runner, boxes);
  InstallDialogService(&cautious_);
  EXPECT_EQ(audit.MessageBoxes(), static_cast<int>(2 * boxes.size()));

  std::cout << audit.Summary() << std::endl;
  for (const layoutaudit::Finding& f : audit.Findings()) ADD_FAILURE() << f.view << ": " << f.control << ": " << f.what;
  EXPECT_GE(audit.Views(), 60);
}

}  // namespace
