// The commands that hold the tree or the window while they run, each run from its menu item and
// ended with OK, with cancel and with a failure: whatever the end, the window takes typing again,
// the Bewerken menu is on and Extra > Alleen-lezen-modus says what the tree takes.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwindow/PersoonRepair.h"
#include "checks/dialogs/sFrmControle.h"
#include "checks/repair/dialogs/sDlgBestandherstel.h"
#include "checks/dialogs/sWizControle.h"
#include "core/ExclusiveAccess.h"
#include "gedcom/dialogs/sDlgGedcomExport.h"
#include "gedcom/dialogs/sDlgGedcomImport.h"
#include "platform/runtime/FileChanges.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tests/support/TestSupport.h"
#include "tree/StamboomPersonen.h"
#include "reports/ui/sDlgRapport.h"
#include "reports/ui/sFrmPreview.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/StamboomTeksten.h"
#include "treefiles/TreeFileCommands.h"
#include "tests/treefiles/Versie6Fixture.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"
#include "treefiles/dialogs/sDlgRestore.h"
#include "model/PersonComplete.h"

namespace {

using personwindowtest::PersonWindowTest;
namespace fs = std::filesystem;

enum class End { Ok, Cancel, Error };

const char* Name(End end) { return end == End::Ok ? "OK" : end == End::Cancel ? "annuleer" : "fout"; }

class LockingCommandsTest : public PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    // The privacy question before exports and reports is a window of its own, not asked here.
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
    folder_ = testsupport::ScratchFolder("vergrendeld");
    mainwindowtest::MakeFixtureTree(folder_ + "/Familie.orvf");
    gedcom_ = folder_ + "/Invoer.ged";
    testsupport::WriteBytes(gedcom_, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Dijk/\n1 SEX M\n0 TRLR\n");
    Start(folder_ + "/Familie.orvf");
  }
  void TearDown() override {
    FileChanges::FailBefore(0, 0);
    for (TFrmPreview* preview : Previews()) preview->Close();
    Simulate::ProcessEvents();
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* list = dynamic_cast<TfrmControle*>(Screen->Forms(i))) list->Free();
    PersonWindowTest::TearDown();
  }
  void Click(const char* item) {
    TMenuItem* menu = window->Comp<TMenuItem>(item);
    ASSERT_NE(menu, nullptr) << item;
    ASSERT_TRUE(menu->Visible() && menu->Enabled()) << item;
    menu->Click();
    Simulate::ProcessEvents();
  }
  UnicodeString U(const std::string& s) const { return UnicodeString::FromUtf8(s); }

  // After the command: the window enabled, the mode as the tree has it, and a place typed into the
  // birth field stored in the shown person's record.
  void ExpectEditable(const std::string& row) {
    SCOPED_TRACE(row);
    Simulate::ProcessEvents();
    ASSERT_NE(window->Tree(), nullptr);
    EXPECT_TRUE(window->Enabled());
    EXPECT_FALSE(ExclusiveAccess.load());
    EXPECT_FALSE(window->Comp<TMenuItem>("mitReadOnly")->Checked());
    EXPECT_TRUE(window->Comp<TMenuItem>("MenuBewerken")->Enabled());
    ASSERT_NE(window->Person(), nullptr);
    auto* field = window->Comp<TEdit>("_BIRTPLAC");
    EXPECT_FALSE(field->ReadOnly());
    const UnicodeString place = U("Zwolle " + row);
    Simulate::Click(field);
    field->SelectAll();
    Simulate::Type(field, place);
    Simulate::Click(window->Comp<TEdit>("_BIRTDATE"));
    EXPECT_EQ(field->Text(), place);
    Stamboom& tree = *window->Tree();
    const PERSOON_REC record = tree.Personen().GetPersoonRec(window->Person()->Persoon.Number);
    EXPECT_EQ(tree.Teksten().Text(orvfPlaats, record.BirthPlace), place) << "stored";
    // The next command starts from a saved tree.
    tree.Save();
  }

  // Bestand > Veiligheidskopie maken: a file chosen (or not), the worker run to its end; the error
  // is a target whose folder is a file.
  void Backup(End end) {
    const UnicodeString archive = end == End::Error ? U(gedcom_ + "/Kopie.qvx")
                                                    : nsOrvelinFolder::GetVeiligheidskopieFolder() + u"Kopie.qvx";
    Script().PushFile({end != End::Cancel, {archive}, 1});
    Click("MitVeiligheidskopie");
    window->TreeCommands().WaitForBackup();
    Simulate::ProcessEvents();
    EXPECT_EQ(user.Texts(DialogRequest::Error).size(), end == End::Error ? 1u : 0u);
    EXPECT_EQ(user.Texts(DialogRequest::Information).size(), end == End::Ok ? 1u : 0u);
  }

  // Bestand > Veiligheidskopie terugzetten: a backup of the tree (a damaged file for the error),
  // restored as a new tree that the window then shows.
  void Restore(End end) {
    const UnicodeString archive = nsOrvelinFolder::GetVeiligheidskopieFolder() + u"Terug.qvx";
    ASSERT_TRUE(window->TreeCommands().MaakVeiligheidskopie(archive, true));
    if (end == End::Error) testsupport::WriteBytes(archive.ToUtf8(), "PK\x03\x04 kapot");
    user.shown.clear();
    const UnicodeString before = window->Tree()->GetContainerPath();
    Script().PushFile({true, {archive}, 1});
    Script().PushForm([end](TForm& form) {
      auto& dialog = dynamic_cast<TDlgRestore&>(form);
      Simulate::Click(end == End::Cancel ? dialog.Button2 : dialog.Button1);
    });
    Click("MitVeiligheidskopieTerugzetten");
    EXPECT_EQ(user.Texts(DialogRequest::Error).size(), end == End::Error ? 1u : 0u);
    EXPECT_EQ(window->Tree()->GetContainerPath() != before, end == End::Ok) << "the restored tree is shown";
  }

  // Bestand > Importeer GEDCOM into a new tree; the cancel is Annuleer during a run into the open
  // tree, answered Ja; the error a file the reader refuses, read into the open tree (a new tree's
  // failure leaves the window without one, as the import is meant to).
  void Import(End end) {
    if (end == End::Error) testsupport::WriteBytes(gedcom_, "");
    const UnicodeString before = window->Tree()->GetContainerPath();
    const uint32_t persons = window->Tree()->Personen().List().Count();
    const UnicodeString output = U(folder_ + "/Import " + Name(end) + std::to_string(++imports_) + ".orvf");
    UnicodeString status;
    Script().PushForm([&, end](TForm& form) {
      auto& dialog = dynamic_cast<TDlgGedcom&>(form);
      if (dialog.ChkHuidig->Checked() != (end != End::Ok)) Simulate::Click(dialog.ChkHuidig);
      dialog.Import->SetText(U(gedcom_));
      if (end == End::Ok) dialog.Output->SetText(output);
      if (end == End::Cancel) QueueOnMainThread([&dialog] { Simulate::Click(dialog.butOK); });
      Simulate::Click(dialog.ButImport);
      status = dialog.LblBar->Caption();
      Simulate::Click(dialog.butOK);
    });
    Click("MenuBestandImportGedcom");
    const char* told[] = {"GEDCOM-import gereed", "GEDCOM-import afgebroken", "GEDCOM-import mislukt"};
    EXPECT_EQ(status, U(told[static_cast<int>(end)]));
    EXPECT_EQ(window->Tree()->GetContainerPath() == output, end == End::Ok);
    if (end != End::Ok) {
      EXPECT_EQ(window->Tree()->GetContainerPath(), before);
      EXPECT_EQ(window->Tree()->Personen().List().Count(), persons) << "nothing of the run kept";
      EXPECT_TRUE(window->Tree()->IsDirect());
    }
  }

  // Bestand > Exporteer GEDCOM; the error is a full disk.
  void Export(End end) {
    const std::string target = folder_ + "/Uitvoer " + Name(end);
    Script().PushForm([&, end](TForm& form) {
      auto& dialog = dynamic_cast<TDlgExport&>(form);
      dialog.Edit->SetText(U(target));
      if (end == End::Error) FileChanges::FailWritesFrom(1, ENOSPC);
      if (end != End::Cancel) Simulate::Click(dialog.ButExport);
      FileChanges::FailBefore(0, 0);
      if (form.Visible() && form.ModalResult() == mrNone) Simulate::Click(dialog.butAnnuleer);
    });
    Click("MenuBestandExportGedcom");
    EXPECT_EQ(fs::exists(target + ".ged") && fs::file_size(target + ".ged") > 0, end == End::Ok);
  }

  // Bestand > Openen of a tree of the program's version 6, converted as it opens; the error is a
  // container cut short, the cancel a file dialog closed.
  void Convert(End end) {
    versie6::Boom boom;
    PERSOON person(1);
    boom.Set("sp", versie6::DataBestand<PERSOON>({person}));
    for (const char* code : {"sr", "so", "sh", "sf", "ma", "ci"}) boom.Set(code, std::string(20, '\0'));
    const std::string old = folder_ + "/Oud" + std::to_string(++imports_) + ".orvf";
    std::string bytes = boom.Bytes();
    if (end == End::Error) bytes.resize(bytes.size() - 7);
    testsupport::WriteBytes(old, bytes);
    const UnicodeString before = window->Tree()->GetContainerPath();
    InstallVersion6Conversion();
    Script().PushFile({end != End::Cancel, {U(old)}, 1});
    Click("MitBestandOpen");
    Stamboom::SetConverter(nullptr);
    EXPECT_EQ(user.Texts(DialogRequest::Error).size(), end == End::Error ? 1u : 0u);
    if (end == End::Ok) {
      ASSERT_NE(window->Tree(), nullptr);
      EXPECT_EQ(window->Tree()->GetContainerPath(), U(folder_ + "/Oud" + std::to_string(imports_) + " (versie 7).orvf"));
    } else if (end == End::Cancel) {
      EXPECT_EQ(window->Tree()->GetContainerPath(), before);
    } else if (!window->Tree()) {
      // The failed opening closed the tree before it: the person opens it again.
      Script().PushFile({true, {before}, 1});
      Click("MitBestandOpen");
    }
  }

  // Persoon > Rapporten > Persoonskaart on a template of the test's own: HTML that opens in a
  // preview, a run stopped with Annuleer, a template with an error.
  void Report(End end) {
    const char* kinds[] = {
        "_FILEMODE(\"html\",\"overwrite\")_WRITBEGI<html><body><p>_NAME _SURN</p></body></html>_WRITEND\n",
        "_FILENAME(\"lang.txt\")_WRITBEGI _LOOPBEGI x _LOOPEND _WRITEND\n", "_LOOPBEGI x\n"};
    const std::string path = folder_ + "/Persoonskaart.qsj";
    testsupport::WriteBytes(path, kinds[static_cast<int>(end)]);
    nsOrvelinSettings::PreferencesReportPath.TextTreeRoot = U(path);
    Script().PushForm([end](TForm& form) {
      auto& rapport = dynamic_cast<TRapport&>(form);
      if (end == End::Cancel) Simulate::Click(rapport.Afbreken);
      rapport.WaitForRun();
      if (rapport.Visible() && rapport.ModalResult() == mrNone) Simulate::Click(rapport.Afbreken);
    });
    const size_t before = Previews().size();
    Click("Persoonskaart1");
    // A preview left open from the run before stays beside the new one.
    EXPECT_EQ(Previews().size(), before + (end == End::Ok ? 1u : 0u));
  }
  static std::vector<TFrmPreview*> Previews() {
    std::vector<TFrmPreview*> previews;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* preview = dynamic_cast<TFrmPreview*>(Screen->Forms(i)); preview && preview->Visible())
        previews.push_back(preview);
    return previews;
  }

  // Stamboom > Bestandscontrole en -reparatie: run to its end, stopped, or on a full disk.
  void Repair(End end) {
    if (end == End::Error) FileChanges::FailWritesFrom(1, ENOSPC);
    window->Comp<TMenuItem>("MenuStamboomReparatie")->Click();
    ASSERT_NE(window->Repair().BestandsherstelVenster, nullptr);
    if (end == End::Cancel) {
      Simulate::Click(window->Repair().BestandsherstelVenster->butStop);
    } else {
      window->Repair().BestandsherstelVenster->Worker()->WaitFor();
    }
    Simulate::ProcessEvents();
    FileChanges::FailBefore(0, 0);
    EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
  }

  // Stamboom > Controleer gegevens: Volgende runs the checks, Annuleer closes the wizard; a stop
  // during the run ends it early.
  void Checks(End end) {
    Script().PushForm([end](TForm& form) {
      auto& wizard = dynamic_cast<TdlgWizControle&>(form);
      if (end == End::Cancel) {
        form.SetModalResult(mrCancel);
        return;
      }
      // Annuleer during the run stops it at its next step.
      if (end == End::Error) QueueOnMainThread([&wizard] { Simulate::Click(wizard.ButOK); });
      Simulate::Click(wizard.ButVolgende);
      if (form.Visible() && form.ModalResult() == mrNone) {
        ADD_FAILURE() << "the wizard did not end";
        form.SetModalResult(mrCancel);
      }
    });
    nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
    nsProgrammaSettings::Check.Gender = true;
    Click("MenuStamboomControleer");
    nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
  }

  std::string folder_;
  std::string gedcom_;
  int imports_ = 0;
};

TEST_F(LockingCommandsTest, EveryEndOfEveryCommandLeavesTheTreeEditable) {
  struct Row {
    const char* command;
    std::function<void(End)> run;
  };
  const Row rows[] = {
      {"backup", [this](End e) { Backup(e); }},   {"restore", [this](End e) { Restore(e); }},
      {"import", [this](End e) { Import(e); }},   {"export", [this](End e) { Export(e); }},
      {"checks", [this](End e) { Checks(e); }},   {"conversion", [this](End e) { Convert(e); }},
      {"report", [this](End e) { Report(e); }},   {"repair", [this](End e) { Repair(e); }},
  };
  for (const Row& row : rows) {
    // Each command from the fixture tree, as a program started on it.
    Start(folder_ + "/Familie.orvf");
    for (End end : {End::Ok, End::Cancel, End::Error}) {
      const std::string name = std::string(row.command) + " " + Name(end);
      SCOPED_TRACE(name);
      user.shown.clear();
      row.run(end);
      ExpectEditable(name);
      // Twice in a row: the command still works after each end.
      user.shown.clear();
      row.run(end);
      ExpectEditable(name + " again");
    }
  }
}

}  // namespace

namespace {

// Every window the main window's menus open, opened again while the first is still open and
// once it closed: each time it shows, and no box says it cannot.
class WindowsTwiceTest : public LockingCommandsTest {
 protected:
  // The windows shown beside the main window.
  std::vector<TForm*> Shown() {
    Simulate::ProcessEvents();
    std::vector<TForm*> found;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      TForm* form = Screen->Forms(i);
      if (form != window && form->Visible()) found.push_back(form);
    }
    return found;
  }
};

TEST_F(WindowsTwiceTest, EveryWindowOfTheMenusOpensAgainOpenOrClosed) {
  // Materiaal... opens nothing on a tree without material, as its command is meant to.
  std::vector<UnicodeString> modal;
  Script().SetUnexpectedHandler([&](const UnicodeString& dialog) { modal.push_back(dialog); });
  const char* items[] = {"MenuVensterPersonenlijst", "MitBronnen", "Rapporten1", "MitGroepen", "MitFeiten",
                         "Kalender1", "MitVerwantschap", "MenuExtraNotities", "Venster1",
                         "MenuStamboomZoek", "Eigenschappen1"};
  for (const char* item : items) {
    SCOPED_TRACE(item);
    TMenuItem* menu = window->Comp<TMenuItem>(item);
    ASSERT_NE(menu, nullptr);
    if (!menu->Visible() || !menu->Enabled()) continue;  // nothing in this tree to show
    modal.clear();
    user.shown.clear();
    // Each window from none: the window list, shown at the start, closed too.
    for (TForm* form : Shown()) form->Close();
    Click(item);
    const std::vector<TForm*> first = Shown();
    const size_t modalRuns = modal.size();
    if (first.empty() && modalRuns == 0) {
      ADD_FAILURE() << "nothing opened";
      continue;
    }
    Click(item);
    EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
    EXPECT_EQ(modal.size(), 2 * modalRuns) << "a modal window runs again";
    const std::vector<TForm*> second = Shown();
    EXPECT_GE(second.size(), first.size()) << "the first stays open";
    for (TForm* form : second) form->Close();
    Simulate::ProcessEvents();
    Click(item);
    EXPECT_TRUE(user.Refusals().empty()) << user.Refusals().front();
    EXPECT_EQ(modal.size(), 3 * modalRuns);
    EXPECT_EQ(Shown().size(), first.size()) << "shown again after its close";
    for (TForm* form : Shown()) form->Close();
    Simulate::ProcessEvents();
  }
  ExpectEditable("windows");
}

}  // namespace
