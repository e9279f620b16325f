// Every window and dialog at its default size on a small tree: the main window with each tab,
// every side window and modal dialog that the main menu reaches, each page of those dialogs, and
// every message box the program's sources can show, in the program's box and in the layer's own.
// Then the same windows filled from trees of real data (a shared GEDCOM sample, and a tree of long
// names with a thousand findings), each dialog over the window it was opened from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "app/mainwindow/sFrmPersoon.h"
#include "checks/CheckRun.h"
#include "checks/dialogs/sFrmControle.h"
#include "core/ExclusiveAccess.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomImportRun.h"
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
#include "platform/widgets/WorkWindow.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/MessageBoxTexts.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/app/mainwindow/WindowLayoutAudit.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"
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
    // The window it is opened from: the active one, unless that is a floating tool window.
    QWidget* active = QApplication::activeWindow();
    if (active && (active->windowFlags() & Qt::WindowType_Mask) == Qt::Tool)
      active = LastActiveWorkWindow() ? LastActiveWorkWindow()->Handle() : nullptr;
    const QPointer<QWidget> owner(active);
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

  // The shared sample `name` imported into a new tree in the scratch folder; empty when the
  // samples are not on this machine.
  std::string ImportSample(const std::string& name) {
    const std::string gedcom = std::string(ORVELIN_GEDCOM_SAMPLES) + "/samples/" + name;
    if (std::string(ORVELIN_GEDCOM_SAMPLES).empty() || !std::filesystem::exists(gedcom)) return {};
    const std::string target = testsupport::ScratchFolder("audit-data") + "/" + name + ".orvf";
    DialogService* previous = InstalledDialogService();
    InstallDialogService(&cautious_);
    Gedcom reader;
    GedcomImportRun run(reader);
    const bool imported = run.IntoNewTree(UnicodeString::FromUtf8(target), UnicodeString::FromUtf8(gedcom)) ==
                          GedcomImportRun::Result::Imported;
    InstallDialogService(previous);
    if (!imported || !run.NewTree) return {};
    run.NewTree->SetModified(true);
    run.NewTree->Save();
    return target;
  }

  // The person of the open tree whose description holds `text`, else the first.
  uint32_t PersonNamed(const char16_t* text) {
    auto& list = window->Tree()->Personen().List();
    for (uint32_t i = 0; i < list.CountView(); ++i) {
      const PERSOON_REC& p = *list.GetViewItem(i);
      if (window->Tree()->Teksten().GetPersoonTekst(p, false).Pos(text) > 0) return p.Number;
    }
    return list.CountView() > 0 ? list.GetViewItem(0)->Number : 0;
  }

  // The main window at a person and every window its menus open, filled from the open tree.
  void AuditTree(const std::string& view, uint32_t person, LayoutAudit& audit) {
    window->GotoPersoon(person, true);
    QCoreApplication::processEvents();
    audit.AuditWithPages(*window, "TFrmPersoon " + view);
    ClickAll(*window->Comp<TMainMenu>("Hoofdmenu")->Items(), audit);
    audit.AuditWithPages(*window, "TFrmPersoon " + view + " na de vensters");
    window->Tree()->SetModified(false);
  }

  mainwindowtest::FixtureTree fixture_;
  CautiousUser cautious_;
};

// A tree of persons with long names, each of them a finding of the checks (no sex given).
std::string MakeLongNamesTree(int persons) {
  const std::string path = testsupport::ScratchFolder("audit-long") + "/Lange namen.orvf";
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(UnicodeString::FromUtf8(path), UnicodeString())) return {};
  }
  Stamboom tree(nullptr, true);
  if (!tree.Open(UnicodeString::FromUtf8(path), false)) return {};
  for (int i = 0; i < persons; ++i) {
    PERSOON_REC p(0);
    p.FirstNames = tree.Teksten().StoreText(orvfVoornaam, u"Wilhelmina Theodora Alexandrina Josephina Carolina", false);
    const UnicodeString surname = u"van Oldenbarnevelt tot Tjarda van Starkenborgh Stachouwer " + IntToStr(i + 1);
    p.Surname = tree.Teksten().StoreText(orvfAchternaam, surname, false);
    p.Sex = Geslacht::Onbekend;
    p.BirthDate = PackedDate(33, 1, 1800 + i % 150).GetValue();
    tree.Personen().AddPersoon(p, true);
  }
  tree.Save();
  return path;
}

TEST_F(WindowLayoutAudit, EveryWindowFitsItsTextsAndControlsAtItsDefaultSize) {
  LayoutAudit audit;
  AuditingRunner runner(audit);
  InstallModalRunner(&runner);
  Start(fixture_.path);
  InstallDialogService(&cautious_);  // until the end; the fixture puts back what was before
  window->GotoPersoon(fixture_.father, true);  // the long marriage place and facts
  QCoreApplication::processEvents();
  audit.AuditWithPages(*window, "TFrmPersoon");
  ClickAll(*window->Comp<TMainMenu>("Hoofdmenu")->Items(), audit);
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

TEST_F(WindowLayoutAudit, WindowsFilledFromRealDataShowTheirTextsWholeOverTheirOwners) {
  const std::string bourbon = ImportSample("bourbon.ged");
  if (bourbon.empty()) GTEST_SKIP() << "the shared GEDCOM samples are not on this machine";
  const std::string longNames = MakeLongNamesTree(1000);
  ASSERT_FALSE(longNames.empty());
  LayoutAudit audit;
  audit.FromData = true;
  AuditingRunner runner(audit);
  InstallModalRunner(&runner);

  Start(bourbon);
  InstallDialogService(&cautious_);
  AuditTree("bourbon", PersonNamed(u"Louis"), audit);

  window->Comp<TMenuItem>("menuBestandSluiten")->Click();
  QCoreApplication::processEvents();
  Start(longNames);
  InstallDialogService(&cautious_);
  AuditTree("lange namen", PersonNamed(u"Wilhelmina"), audit);
  // The findings of the checks, in their window.
  nsProgrammaSettings::Check.Gender = true;
  CheckRun check(*window->Tree(), nullptr);
  const bool running = true;
  check.Run(running);
  auto* findings = CreateForm<TfrmControle>(nullptr, window->Tree());
  findings->Regels = check.TakeRows();
  EXPECT_GE(findings->Regels.size(), 1000u);
  findings->RowsAdded();
  findings->Show();
  QCoreApplication::processEvents();
  audit.AuditWithPages(*findings, "TfrmControle lange namen");
  findings->Free();
  window->Tree()->SetModified(false);

  std::cout << audit.Summary() << std::endl;
  // Faults of the layout of single windows that real data brings out and that are not mended
  // yet; each also shows on the code before texts followed their data. Anything else fails.
  const std::vector<std::string> knownFaults = {};
  int known = 0;
  for (const layoutaudit::Finding& f : audit.Findings()) {
    const std::string line = f.control + ": " + f.what;
    if (std::any_of(knownFaults.begin(), knownFaults.end(), [&](const std::string& k) { return line.find(k) != std::string::npos; })) {
      ++known;
      continue;
    }
    ADD_FAILURE() << f.view << ": " << f.control << ": " << f.what;
  }
  std::cout << known << " of the findings are known faults of single windows, left for later" << std::endl;
  EXPECT_GE(audit.FilledFromData(), 60);
}

}  // namespace
