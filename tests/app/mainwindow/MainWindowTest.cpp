// The main window as the program runs it: started on a tree, its commands, keys and closing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>

#include "core/ExclusiveAccess.h"
#include "gedcom/dialogs/sDlgGedcomImport.h"
#include "groups/SelectieRegel.h"
#include "groups/dialogs/sCmpSelectie.h"
#include "groups/dialogs/sDlgSelectie.h"
#include "lists/sCmpKalender.h"
#include "lists/sFrmZoekresultaat.h"
#include "lists/sCmpPersonenlijst.h"
#include "lists/sFrmOnderhoud.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/AdvStringGrid.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/IniFile.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/RecordsPerson.h"
#include "platform/widgets/ToolBars.h"
#include "platform/widgets/CppWebBrowser.h"
#include "reports/ui/sFrmPreview.h"
#include "settings/dialogs/sDlgEigenschappen.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tree/Stamboom.h"
#include "platform/runtime/FilePaths.h"
#include "treefiles/TreeFileCommands.h"
#include "treefiles/dialogs/sDlgRestore.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonWindows.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonEditMenu.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonTreeFiles.h"
#include "tree/StamboomPersonen.h"
#include "ui/objHelp.h"
#include "ui/sFrmVenster.h"

namespace {

using mainwindowtest::FixtureTree;
using mainwindowtest::MakeFixtureTree;
using mainwindowtest::U;

// Answers every box as a user who wants nothing done: Annuleer where it is offered, else Nee; and
// keeps what was asked.
class CautiousUser : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    shown.push_back(request);
    DialogAnswer answer;
    answer.Result = request.WithCancel ? mrCancel : request.BoxKind == DialogRequest::Question ? mrNo : mrOk;
    if (!scripted.empty()) {
      answer.Result = scripted.front();
      scripted.erase(scripted.begin());
    }
    return answer;
  }
  int Errors() const {
    int count = 0;
    for (const DialogRequest& r : shown) count += r.BoxKind == DialogRequest::Error;
    return count;
  }
  bool Asked(const char16_t* text) const {
    for (const DialogRequest& r : shown)
      if (r.Text == UnicodeString(text)) return true;
    return false;
  }
  std::vector<DialogRequest> shown;
  std::vector<int> scripted;
};

std::vector<std::vector<std::string>> g_launched;
bool RecordLaunch(const std::vector<std::string>& argv) {
  g_launched.push_back(argv);
  return true;
}

// The certainty items of the partner, children and parents menus.
bool IsCertaintyItem(const UnicodeString& name) {
  for (const char16_t* grid : {u"Partner", u"Kind", u"Ouder"})
    for (const char16_t* word : {u"Zeker", u"Waarschijnlijk", u"Twijfelachtig", u"Onbetrouwbaar"})
      if (name == UnicodeString(grid) + word) return true;
  return false;
}

class MainWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nsProgrammaSettings::LoadSettings();
    // The version checks of the start-up and of the plug-in commands ask a closed local port.
    nsOrvelin::DownloadServer = u"https://127.0.0.1:1";
    // As the program's entry does: the user-interface thread shows every person as stored.
    nsOrvelin::ThreadPrivacy.Set(false);
    folder_ = testsupport::ScratchFolder("main");
    fixture_ = MakeFixtureTree(folder_ + "/Familie.orvf");
    CreateWindowRegistry(nullptr);
    window_ = CreateForm<TFrmPersoon>(nullptr);
    window_->Show();
    Shell::TestHooks::SetLauncher(RecordLaunch);
    objHelp::TestHooks::SetPageOpener([](const UnicodeString&) { return true; });
    g_launched.clear();
  }
  void TearDown() override {
    if (previous_) InstallDialogService(previous_);
    if (window_->Tree()) {
      window_->Tree()->SetModified(false);
      window_->SetGeenStamboom(true);
    }
    window_->Free();
    if (FrmVensters) FrmVensters->Free();
    TFrmPersoon::LayoutLock = true;
    ExclusiveAccess = false;
    KeyState::TestHooks::ClearModifiers();
    Shell::TestHooks::SetLauncher(nullptr);
    objHelp::TestHooks::SetPageOpener(nullptr);
    WidgetTest::TearDown();
  }

  // Starts the window as the program does, then lets `user` answer every box.
  void Start(const std::string& commandLine) {
    ASSERT_TRUE(window_->StartUp(U(commandLine)));
    previous_ = InstalledDialogService();
    InstallDialogService(&user_);
  }

  TFrmPersoon& W() { return *window_; }
  // The person's header at the top of the window.
  TPanel& Header() { return *window_->Comp<TPanel>("PnlLeftTop"); }

  std::string folder_;
  FixtureTree fixture_;
  TFrmPersoon* window_ = nullptr;
  CautiousUser user_;
  DialogService* previous_ = nullptr;
};

TEST_F(MainWindowTest, StartsOnTheCommandLineTreeAndShowsItsFirstPerson) {
  Start(fixture_.path);
  ASSERT_NE(W().Tree(), nullptr);
  ASSERT_NE(W().Person(), nullptr);
  const uint32_t first = W().Tree()->Personen().List().GetViewItem(0)->Number;
  EXPECT_EQ(W().Person()->PersoonNr, first);
  EXPECT_NE(W().Caption().Pos(u"Familie (8 personen) - "), 0) << W().Caption().ToUtf8();
  EXPECT_TRUE(W().Comp<TAction>("ActPersoonVerwijder") != nullptr);
  EXPECT_TRUE(W().Comp<TMenuItem>("MenuBewerken")->Enabled());
  EXPECT_FALSE(W().Comp<TAction>("ActBestandSave")->Enabled());  // nothing changed yet
  EXPECT_FALSE(W().Comp<TAction>("ActGotoVorige")->Enabled());  // empty history after opening
  EXPECT_EQ(nsProgrammaSettings::Recent, U(fixture_.path));

  Simulate::ProcessEvents();
  const QImage shot = W().Handle()->grab().toImage();
  std::set<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 5)
    for (int x = 0; x < shot.width(); x += 5) colours.insert(shot.pixel(x, y));
  EXPECT_GT(colours.size(), 8u) << "the window drew next to nothing";
  const QString artefacts = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
  ASSERT_TRUE(QDir().mkpath(artefacts));
  EXPECT_TRUE(shot.save(artefacts + QStringLiteral("/mainwindow.png")));
}

// A window stored as large as the screen or larger comes back inside it after the start, frame
// included, and is not pushed past its edge by the start's own resize.
// A person without names leaves no dash at the end of the title.
TEST_F(MainWindowTest, TheTitleOfAPersonWithoutNamesEndsWithoutADash) {
  Start(fixture_.path);
  ASSERT_NE(W().Tree(), nullptr);
  PERSOON_REC nameless(0);
  nameless.Sex = Geslacht::Onbekend;
  const uint32_t number = W().Tree()->Personen().AddPersoon(nameless, true);
  W().GotoPersoon(number, true);
  const std::string caption = W().Caption().ToUtf8();
  EXPECT_NE(caption.find("(9 personen)"), std::string::npos) << caption;
  EXPECT_EQ(caption.find(" - "), std::string::npos) << caption;
  W().GotoPersoon(fixture_.father, true);
  EXPECT_NE(W().Caption().Pos(u"(9 personen) - Jan Jansen"), 0) << W().Caption().ToUtf8();
  W().Tree()->SetModified(false);
}

TEST_F(MainWindowTest, AStartKeepsTheRestoredWindowInsideTheScreen) {
  const TBounds area = Screen->WorkArea();
  auto& screen = nsProgrammaSettings::MainScreen;
  screen.ScreenTop = area.Left;
  screen.ScreenLeft = area.Top + 20;
  screen.ScreenWidth = area.Width + 1;
  screen.ScreenHeight = area.Height + 1;
  W().PlaceWindowFromLayout();
  Start(fixture_.path);
  const QRect frame = W().Handle()->frameGeometry();
  EXPECT_GE(frame.left(), area.Left);
  EXPECT_GE(frame.top(), area.Top);
  EXPECT_LE(frame.right(), area.Left + area.Width - 1);
  EXPECT_LE(frame.bottom(), area.Top + area.Height - 1) << "the status bar stays on the screen";
}

// A GEDCOM file opened from the desktop ("orvelin file.ged") starts the import on it, with a new
// tree proposed, and opens no other tree first.
TEST_F(MainWindowTest, AGedcomFileOnTheCommandLineStartsItsImport) {
  const std::string ged = folder_ + "/Van Dijk.GED";
  testsupport::WriteBytes(ged, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Dijk/\n0 TRLR\n");
  UnicodeString import;
  UnicodeString output;
  bool canImport = false;
  Script().PushForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TDlgGedcom&>(form);
    import = dialog.Import->Text();
    output = dialog.Output->Text();
    canImport = dialog.ButImport->Enabled();
    Simulate::Click(dialog.butOK);
  });
  Start(ged);
  EXPECT_EQ(W().Tree(), nullptr);
  Simulate::ProcessEvents();
  EXPECT_EQ(import, U(ged));
  EXPECT_TRUE(output.EndsWith(u"/Van Dijk.orvf")) << output.ToUtf8();
  EXPECT_TRUE(canImport);
}

// "Eigenschappen..." shows the tree properties dialog, and its results reach the tree.
TEST_F(MainWindowTest, ThePropertiesCommandEditsTheOpenTree) {
  Start(fixture_.path);
  ASSERT_NE(W().Tree(), nullptr);
  auto* item = W().Comp<TMenuItem>("Eigenschappen1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->Enabled());
  Script().PushForm([](TForm& form) {
    auto& d = dynamic_cast<TDlgEigenschappen&>(form);
    d.edtVerwantschapGeneraties->SetText(u"100");
    Simulate::Click(d.butOK);
  });
  item->Click();
  EXPECT_EQ(W().Tree()->GetSettings().MaxMainScreen, 62);
  EXPECT_TRUE(W().Tree()->IsModified());
}

// Applying changed preferences: the online tab follows its setting, the tree stays open and
// nothing is started while the font size stayed.
TEST_F(MainWindowTest, AppliedPreferencesReachTheWindow) {
  Start(fixture_.path);
  ASSERT_NE(W().Tree(), nullptr);
  nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices = false;
  W().Preferences().ApplySettings(nsOrvelinSettings::PreferencesMain.FontSize, false, true);
  EXPECT_FALSE(W().Comp<TTabSheet>("TabOnlineInformatie")->TabVisible());
  EXPECT_NE(W().Tree(), nullptr);
  EXPECT_NE(W().Person(), nullptr);
  EXPECT_TRUE(g_launched.empty());
}

TEST_F(MainWindowTest, WithoutATreeOnlyTheFileCommandsAreOffered) {
  nsProgrammaSettings::Recent = UnicodeString();
  Start("");
  EXPECT_EQ(W().Tree(), nullptr);
  EXPECT_NE(W().Caption().Pos(u"Geen stamboom open"), 0) << W().Caption().ToUtf8();
  EXPECT_TRUE(W().Comp<TAction>("ActBestandOpen")->Enabled());
  EXPECT_FALSE(W().Comp<TMenuItem>("MenuPersoon")->Enabled());
  EXPECT_FALSE(W().Comp<TAction>("ActGotoVorige")->Enabled());
}

TEST_F(MainWindowTest, CtrlHeldAtStartOpensNoTree) {
  KeyState::TestHooks::SetModifiers(ssCtrl);
  Start(fixture_.path);
  EXPECT_EQ(W().Tree(), nullptr);
}

TEST_F(MainWindowTest, AQuotedCommandLineIsNoFileAndTheLastTreeOpensInstead) {
  nsProgrammaSettings::Recent = U(fixture_.path);
  Start("\"" + fixture_.path + "\"");
  ASSERT_NE(W().Tree(), nullptr);
}

TEST_F(MainWindowTest, KeysGoToRelativesAndBackThroughTheHistory) {
  Start(fixture_.path);
  W().GotoPersoon(fixture_.father, true);
  uint16_t key = VK_F2;
  W().OnKeyDown(&W(), key, TShiftState());
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.grandfather);
  key = VK_ESCAPE;
  W().UpdateInterface();
  W().OnKeyDown(&W(), key, TShiftState());
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.father);
  KeyState::TestHooks::SetModifiers(ssShift);
  key = VK_F2;  // the second child
  ASSERT_EQ(W().Person()->Kinderen.Count(), 3u) << W().Person()->PersoonNr;
  W().OnKeyDown(&W(), key, ssShift);
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.children[1]);
  KeyState::TestHooks::SetModifiers(ssShift);
  key = VK_F5;  // there is no fifth child
  W().OnKeyDown(&W(), key, ssShift);
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.children[1]);
  KeyState::TestHooks::ClearModifiers();
  W().Navigation().ButPrevOudClick(nullptr);
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.father);
  W().UpdateInterface();
  EXPECT_TRUE(W().Comp<TAction>("ActGotoVolgende")->Enabled());
  W().Navigation().ButNextClick(nullptr);
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.children[1]);
}

TEST_F(MainWindowTest, AFieldLeftChangedIsWrittenAndTheWindowRebuilt) {
  Start(fixture_.path);
  W().GotoPersoon(fixture_.father, true);
  auto* surname = W().Comp<TEdit>("_SURN");
  ASSERT_NE(surname, nullptr);
  EXPECT_EQ(surname->Text(), u"Jansen");
  W().VeldEnter(surname);
  surname->SetText(u"Janssen");
  W().VeldExit(surname);
  EXPECT_NE(W().Caption().Pos(u"Jan Janssen"), 0) << W().Caption().ToUtf8();
  EXPECT_EQ(PersonComplete(W().Tree(), fixture_.father, true).TekstVeld(false, u"_SURN", UnicodeString()),
            u"Janssen");
  EXPECT_TRUE(W().Tree()->IsModified());
  EXPECT_TRUE(W().Comp<TAction>("ActBestandSave")->Enabled());
  // In read-only mode the field keeps the stored value at the next rebuild.
  ExclusiveAccess = true;
  W().VeldEnter(surname);
  surname->SetText(u"Smit");
  W().VeldExit(surname);
  W().GotoPersoon(fixture_.father, false);
  EXPECT_EQ(surname->Text(), u"Janssen");
  ExclusiveAccess = false;
}

TEST_F(MainWindowTest, TheSexLabelCyclesThroughItsThreeValues) {
  Start(fixture_.path);
  W().GotoPersoon(fixture_.father, true);
  auto* sex = W().Comp<TLabel>("_SEX");
  ASSERT_NE(sex, nullptr);
  EXPECT_EQ(sex->Caption(), u"Man");
  const std::pair<const char16_t*, uint8_t> steps[] = {{u"Vrouw", 0}, {u"M/V", 2}, {u"Man", 1}};
  for (const auto& [word, stored] : steps) {
    W()._SEXClick(sex);
    EXPECT_EQ(sex->Caption(), word);
    EXPECT_EQ(W().Tree()->Personen().GetPersoonRec(fixture_.father).Sex, stored);
  }
}

TEST_F(MainWindowTest, DeletingAPersonAsksAndShowsTheNextOne) {
  Start(fixture_.path);
  objPersonenLijst& view = W().Tree()->Personen().List();
  const uint32_t last = view.GetViewItem(view.CountView() - 1)->Number;
  const uint32_t beforeLast = view.GetViewItem(view.CountView() - 2)->Number;
  W().GotoPersoon(last, true);
  W().MenuPersoonVerwijderClick(nullptr);  // the cautious user says no
  EXPECT_EQ(W().Person()->PersoonNr, last);
  EXPECT_EQ(view.Count(), 8u);
  user_.scripted = {mrYes};
  W().MenuPersoonVerwijderClick(nullptr);
  EXPECT_EQ(view.Count(), 7u);
  EXPECT_EQ(W().Tree()->Personen().GetPersoonRec(last).Number, 0u);
  EXPECT_EQ(W().Person()->PersoonNr, beforeLast);  // the last one went: the one before it shows
  for (uint32_t visited : W().historyBack) EXPECT_NE(visited, last);
  W().Tree()->SetModified(false);
}

TEST_F(MainWindowTest, ClosingAsksToQuitOnlyWhenThereIsNothingToSave) {
  Start(fixture_.path);
  TCloseAction action = caFree;
  W().FormClose(&W(), action);  // Nee
  EXPECT_EQ(action, caNone);
  EXPECT_TRUE(user_.Asked(u"Orvelin afsluiten?"));
  EXPECT_NE(W().Tree(), nullptr);

  // With changes the save question comes instead; Annuleer keeps everything open.
  user_.shown.clear();
  W().Tree()->SetModified(true);
  action = caFree;
  W().FormClose(&W(), action);
  EXPECT_EQ(action, caNone);
  EXPECT_FALSE(user_.Asked(u"Orvelin afsluiten?"));
  EXPECT_TRUE(user_.Asked(u"Wijzigingen opslaan?"));
  EXPECT_NE(W().Tree(), nullptr);
  W().Tree()->SetModified(false);

  // A remembered yes closes without the question.
  TIniFile(nsOrvelinFolder::GetProgramFolder() + SettingsFileName).WriteInteger(u"DefaultAnswer", u"1", mrYes);
  user_.shown.clear();
  action = caFree;
  W().FormClose(&W(), action);
  EXPECT_NE(action, caNone);
  EXPECT_FALSE(user_.Asked(u"Orvelin afsluiten?"));
  EXPECT_EQ(W().Tree(), nullptr);
}

// Every command the window offers, used once as a cautious user would (every dialog cancelled):
// the program goes on, no error shows, and the tree's files stay as they were.
TEST_F(MainWindowTest, EveryOfferedCommandCanBeUsedWithoutHarm) {
  Start(fixture_.path);
  ASSERT_NE(W().Tree(), nullptr);
  const std::string was = testsupport::ReadBytes(fixture_.path);
  std::vector<UnicodeString> unexpected;
  Script().SetUnexpectedHandler([&](const UnicodeString& dialog) { unexpected.push_back(dialog); });

  std::vector<TComponent*> commands;
  for (int i = 0; i < W().ComponentCount(); ++i) {
    TComponent* c = W().Components(i);
    if (dynamic_cast<TAction*>(c) || dynamic_cast<TToolButton*>(c)) commands.push_back(c);
    if (auto* item = dynamic_cast<TMenuItem*>(c); item && item->Count() == 0 && !item->IsLine())
      commands.push_back(c);
  }
  int used = 0;
  for (TComponent* c : commands) {
    // Field controls ("_BURI", "_CHILLESS", ...) edit the person by design; they are the editor's.
    if (c->Name().Pos(u"_") == 1) continue;
    // The order of partners and children changes the tree by design, without a question.
    if (c->Name().Pos(u"MitPartner") == 1 || c->Name().Pos(u"MitKind") == 1) continue;
    // Making a reference person and setting a link's certainty change the tree by design, without
    // a question.
    if (c->Name() == u"ActPersoonReferentieSet" || c->Name() == u"MitMaakReferentie") continue;
    if (IsCertaintyItem(c->Name())) continue;
    // The clean-up and the check and repair rewrite the tree's files and save it, by design.
    if (c->Name() == u"ActBestandscontrole" || c->Name() == u"MenuStamboomIntegriteit" ||
        c->Name() == u"MenuStamboomReparatie") {
      continue;
    }
    if (!W().Tree()) W().TreeCommands().OpenBestand(U(fixture_.path), true);
    ASSERT_NE(W().Tree(), nullptr);
    W().UpdateInterface();
    SCOPED_TRACE(c->Name().ToUtf8());
    if (auto* action = dynamic_cast<TAction*>(c)) {
      if (!action->Enabled() || !action->Visible()) continue;
      action->Execute();
    } else if (auto* item = dynamic_cast<TMenuItem*>(c)) {
      if (!item->Enabled() || !item->Visible()) continue;
      item->Click();
    } else if (auto* button = dynamic_cast<TToolButton*>(c)) {
      if (!button->Enabled() || !button->Visible()) continue;
      button->Click();
    }
    ++used;
    Simulate::ProcessEvents();
    ASSERT_EQ(FrmPersoon, &W());
    EXPECT_EQ(user_.Errors(), 0);
    if (W().Tree()) {
      EXPECT_FALSE(W().Tree()->IsModified());
    }
  }
  EXPECT_GT(used, 40);
  if (W().Tree()) {
    W().Tree()->SetModified(false);
    W().SetGeenStamboom(true);
  }
  const std::string now = testsupport::ReadBytes(fixture_.path);
  EXPECT_EQ(now.size(), was.size());
  const auto differs = std::mismatch(was.begin(), was.end(), now.begin(), now.end());
  EXPECT_TRUE(differs.first == was.end()) << "the container changed at byte " << (differs.first - was.begin());
  Script().SetUnexpectedHandler(
      [](const UnicodeString& dialog) { ADD_FAILURE() << "dialog without a scripted answer: " << dialog; });
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheEditMenuFollowsTheFocusedField) {
  Start(fixture_.path);
  auto* surname = W().Comp<TEdit>("_SURN");
  W().FocusControl(surname);
  W().VeldEnter(surname);
  surname->SelectAll();
  W().EditMenu().EditChange(surname);
  EXPECT_TRUE(W().Comp<TAction>("ActEditCopy")->Enabled());
  EXPECT_TRUE(W().Comp<TAction>("ActEditSelectAll")->Enabled());
  surname->SetSelLength(0);
  W().EditMenu().EditChange(surname);
  EXPECT_FALSE(W().Comp<TAction>("ActEditCut")->Enabled());  // nothing selected
  W().VeldExit(surname);
  for (const char* name : {"ActEditUndo", "ActEditCut", "ActEditCopy", "ActEditPaste", "ActEditSelectAll"})
    EXPECT_FALSE(W().Comp<TAction>(name)->Enabled()) << name;  // leaving a field disables the menu
}

}  // namespace

namespace {

TEST_F(MainWindowTest, AMarkOfTheMiscellaneousTabIsWrittenOnClick) {
  Start(fixture_.path);
  W().GotoPersoon(fixture_.father, true);
  auto* exclude = W().Comp<TCheckBox>("_PRIV");
  ASSERT_NE(exclude, nullptr);
  EXPECT_FALSE(exclude->Checked());
  exclude->SetChecked(true);  // raises the click, as the user's would
  EXPECT_TRUE(W().Tree()->Personen().GetPersoonRec(fixture_.father).GetFlag(PersoonFlag::NotPublished));
  EXPECT_TRUE(exclude->Checked());
  // Read-only: the box shows the refusal.
  ExclusiveAccess = true;
  exclude->SetChecked(false);
  EXPECT_TRUE(exclude->Checked());
  ExclusiveAccess = false;
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ThePersonListWindowIsOneWindowAndGoesWithTheTree) {
  Start(fixture_.path);
  W().Navigation().MenuVensterPersonenlijstClick(nullptr);
  Form* entry = nsOrvelin::OpenWindows.Get(2);
  ASSERT_NE(entry, nullptr);
  TForm* window = entry->Window;
  EXPECT_TRUE(window->Visible());
  // Its activation hands the idle slot to its list; its hide takes the search fields away.
  Application->OnIdle = nullptr;
  window->OnActivate(window);
  EXPECT_TRUE(static_cast<bool>(Application->OnIdle));
  auto* list = dynamic_cast<TcmpPersonenlijst*>(window->FindComponent(u"cmpPersonenlijst"));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->SearchFields().empty());
  window->Hide();
  EXPECT_TRUE(list->SearchFields().empty());
  W().Navigation().MenuVensterPersonenlijstClick(nullptr);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(2)->Window, window);  // shown again, not made again
  EXPECT_FALSE(list->SearchFields().empty());
  EXPECT_EQ(nsOrvelin::OpenWindows.Count(), 1u);
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(false);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(2), nullptr);  // closing the tree took the window with it
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheCalendarWindowHoldsTheCalendarOfTheTreeAndGoesWithIt) {
  Start(fixture_.path);
  W().Windows().ActVensterKalenderExecute(nullptr);
  Form* entry = nsOrvelin::OpenWindows.Get(4);
  ASSERT_NE(entry, nullptr);
  auto* calendar = dynamic_cast<TcmpKalender*>(entry->Window->FindComponent(u"cmpKalender"));
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(entry->Window->Visible());
  EXPECT_EQ(calendar->Count(), W().Tree()->Personen().List().CountView());  // every birth is a complete date
  // A double click makes the row's person the main window's.
  calendar->GrdKalender->SetRow(1);
  const uint32_t person = calendar->SelectedEntry()->Persoon;
  calendar->GrdKalenderDblClick(calendar->GrdKalender);
  EXPECT_EQ(W().Person()->PersoonNr, person);
  W().Windows().ActVensterKalenderExecute(nullptr);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(4)->Window, entry->Window);  // shown again, not made again
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(false);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(4), nullptr);
}

}  // namespace

namespace {

// The menu "Onderhoud" opens the one value-list window on the item's list; every later opening,
// from the menu or for the focused field, reuses it, and the tree's close takes it away.
TEST_F(MainWindowTest, TheValueListWindowIsOneWindowOnTheChosenList) {
  Start(fixture_.path);
  auto* item = W().Comp<TMenuItem>("OnderhoudAchternaam");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->Enabled());
  item->Click();
  Form* entry = nsOrvelin::OpenWindows.Get(5);
  ASSERT_NE(entry, nullptr);
  auto* window = dynamic_cast<TFrmString*>(entry->Window);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Caption(), u"Onderhoud Achternaam");
  EXPECT_EQ(window->Pool(), orvfAchternaam);
  W().Comp<TMenuItem>("OnderhoudPlaats")->Click();
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(5)->Window, window);
  EXPECT_EQ(window->Pool(), orvfPlaats);
  W().TreeFileMenu().Onderhoud1Click(nullptr);  // no field has the focus: the code list
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(5)->Window, window);
  EXPECT_EQ(window->Pool(), orvfCode);
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(false);
  EXPECT_EQ(nsOrvelin::OpenWindows.Get(5), nullptr);
}

// The read-only command reaches the value-list window: its edit commands follow the mode both ways.
TEST_F(MainWindowTest, TheReadOnlyCommandReachesTheValueListWindow) {
  Start(fixture_.path);
  W().Comp<TMenuItem>("OnderhoudAchternaam")->Click();
  auto* window = dynamic_cast<TFrmString*>(nsOrvelin::OpenWindows.Get(5)->Window);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->ButModify->Enabled());
  W().TreeFileMenu().mitReadOnlyClick(nullptr);
  ASSERT_TRUE(ExclusiveAccess);
  EXPECT_FALSE(window->ButModify->Enabled());
  EXPECT_FALSE(window->ButOnderhoud->Enabled());
  W().TreeFileMenu().mitReadOnlyClick(nullptr);
  ASSERT_FALSE(ExclusiveAccess);
  EXPECT_TRUE(window->ButModify->Enabled());
  EXPECT_TRUE(window->ButOnderhoud->Enabled());
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(false);
}

// A value-list window open at the last close comes back at the start on the list it showed then.
TEST_F(MainWindowTest, TheStartReopensTheValueListWindowOnTheListLastShown) {
  nsProgrammaSettings::Maintenance.Visible = true;
  nsProgrammaSettings::Maintenance.Last = 6;  // "Plaats"
  Start(fixture_.path);
  Form* entry = nsOrvelin::OpenWindows.Get(5);
  ASSERT_NE(entry, nullptr);
  auto* window = dynamic_cast<TFrmString*>(entry->Window);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Visible());
  EXPECT_EQ(window->Pool(), orvfPlaats);
  EXPECT_EQ(nsProgrammaSettings::Maintenance.Last, 6);
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(false);
  nsProgrammaSettings::Maintenance.Visible = false;
  nsProgrammaSettings::Maintenance.Last = 0;
}

}  // namespace

namespace {

// The start page's control of that name, as shown on the screen.
template <class T>
T& StartControl(TFrmPersoon& window, const char* name) {
  T* control = window.Comp<T>(name);
  EXPECT_NE(control, nullptr) << name;
  return *control;
}

void ClickOnScreen(TControl& control) {
  ASSERT_TRUE(control.Handle()->isVisible()) << control.Name().ToUtf8();
  QTest::mouseClick(control.Handle(), Qt::LeftButton);
  Simulate::ProcessEvents();
}

// A start without a tree shows the ways to begin and the trees opened last (those that still
// exist, the last one first); a click on one opens it and the page goes, and it comes back with
// the list brought up to date when the tree closes.
TEST_F(MainWindowTest, AStartWithoutATreeShowsTheWaysToBeginAndTheTreesOpenedLast) {
  const FixtureTree second = MakeFixtureTree(folder_ + "/Tweede boom.orvf");
  nsProgrammaSettings::Recent = UnicodeString();
  nsProgrammaSettings::FileHistory = {U(fixture_.path), U(folder_ + "/Verdwenen.orvf"), U(second.path)};
  Start("");
  ASSERT_EQ(W().Tree(), nullptr);
  Simulate::ProcessEvents();
  auto& page = StartControl<TPanel>(W(), "PnlStart");
  EXPECT_TRUE(page.Handle()->isVisible());
  for (const char* name : {"butStartNieuw", "butStartOpen", "butStartGedcom", "lblStartRecent"})
    EXPECT_TRUE(StartControl<TControl>(W(), name).Handle()->isVisible()) << name;
  auto& first = StartControl<TButton>(W(), "butStartRecent0");
  auto& next = StartControl<TButton>(W(), "butStartRecent1");
  EXPECT_EQ(first.Caption(), u"Familie");
  EXPECT_EQ(next.Caption(), u"Tweede boom");
  EXPECT_EQ(next.Hint(), U(second.path));
  EXPECT_FALSE(StartControl<TButton>(W(), "butStartRecent2").Handle()->isVisible()) << "a tree that is gone";

  ClickOnScreen(next);
  ASSERT_NE(W().Tree(), nullptr);
  EXPECT_EQ(W().Tree()->GetContainerPath(), U(second.path));
  EXPECT_FALSE(page.Handle()->isVisible());
  EXPECT_TRUE(W().Comp<TPanel>("PnlAlignRechts")->Handle()->isVisible());

  W().Comp<TMenuItem>("menuBestandSluiten")->Click();
  Simulate::ProcessEvents();
  ASSERT_EQ(W().Tree(), nullptr);
  EXPECT_TRUE(page.Handle()->isVisible());
  EXPECT_EQ(first.Caption(), u"Tweede boom");
  EXPECT_EQ(next.Caption(), u"Familie");
}

// The three ways to begin are the File menu's commands: a new tree and a GEDCOM import show
// their dialogs, and opening takes the tree chosen in the file dialog.
TEST_F(MainWindowTest, TheStartPageButtonsRunTheFileCommands) {
  nsProgrammaSettings::Recent = UnicodeString();
  nsProgrammaSettings::FileHistory = {};
  Start("");
  Simulate::ProcessEvents();
  EXPECT_FALSE(StartControl<TLabel>(W(), "lblStartRecent").Handle()->isVisible()) << "no tree opened yet";
  std::vector<std::string> shown;
  for (const char* name : {"butStartNieuw", "butStartGedcom"}) {
    Script().PushForm([&](TForm& form) {
      shown.push_back(form.Caption().ToUtf8());
      form.SetModalResult(mrCancel);
    });
    ClickOnScreen(StartControl<TButton>(W(), name));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Nieuw Orvelin-bestand", "GEDCOM-import"}));
  EXPECT_EQ(W().Tree(), nullptr);

  Script().PushFile({true, {U(fixture_.path)}, 1});
  ClickOnScreen(StartControl<TButton>(W(), "butStartOpen"));
  ASSERT_NE(W().Tree(), nullptr);
  EXPECT_EQ(W().Tree()->GetContainerPath(), U(fixture_.path));
  EXPECT_FALSE(StartControl<TPanel>(W(), "PnlStart").Handle()->isVisible());
}

// Bestand has an item of its own for the restore: a backup chosen among the backups, restored
// through a dialog of its own that proposes a new tree beside the backup.
TEST_F(MainWindowTest, TheRestoreOfABackupHasItsOwnMenuItemAndDialog) {
  Start(fixture_.path);
  const UnicodeString archive = nsOrvelinFolder::GetVeiligheidskopieFolder() + u"Familie_kopie.qvx";
  ASSERT_TRUE(W().TreeCommands().MaakVeiligheidskopie(archive, true));
  TMenuItem* item = W().Comp<TMenuItem>("MitVeiligheidskopieTerugzetten");
  ASSERT_EQ(item->Parent(), W().Comp<TMenuItem>("MenuBestand"));
  EXPECT_TRUE(item->Visible() && item->Enabled());
  EXPECT_EQ(item->Caption(), u"Veiligheidskopie terugzetten...");

  Script().PushFile({true, {archive}, 1});
  UnicodeString caption;
  UnicodeString proposed;
  Script().PushForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TDlgRestore&>(form);
    caption = dialog.Caption();
    proposed = dialog.edtStamboom->Text();
    form.SetModalResult(mrCancel);
  });
  item->Click();
  Simulate::ProcessEvents();
  EXPECT_EQ(Script().LastFileRequest().Filter, u"Veiligheidskopie (*.qvx)|*.qvx");
  EXPECT_EQ(Script().LastFileRequest().InitialDir, nsOrvelinFolder::GetVeiligheidskopieFolder());
  EXPECT_EQ(caption, u"Veiligheidskopie terugzetten");
  // The tree goes to the trees folder under the backup's name, not into the backups' folder.
  EXPECT_EQ(proposed, IncludeTrailingPathDelimiter(nsOrvelinFolder::GetStambomenFolder()) +
                          ChangeFileExt(ExtractFileName(archive), u".orvf"));
  EXPECT_EQ(W().Tree()->GetContainerPath(), U(fixture_.path)) << "cancelled: the open tree stays";
}

// An existing report opened through Bestand > Open shows in a preview window of its own, beside
// the open tree.
TEST_F(MainWindowTest, AnHtmlFileOpenedThroughTheFileMenuShowsInAPreview) {
  Start(fixture_.path);
  const std::string report = folder_ + "/Overzicht.htm";
  testsupport::WriteBytes(report, "<html><body><h1>Kwartierstaat</h1></body></html>");
  Script().PushFile({true, {U(report)}, 1});
  W().Comp<TMenuItem>("MitBestandOpen")->Click();
  Simulate::ProcessEvents();
  TFrmPreview* preview = nullptr;
  for (int i = 0; i < W().ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TFrmPreview*>(W().Components(i))) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->Visible());
  EXPECT_EQ(preview->windowKind, -1);
  EXPECT_EQ(preview->Browser->LocationURL(), U(report));
  EXPECT_TRUE(preview->Browser->WaitUntilLoaded());
  EXPECT_TRUE(user_.shown.empty());
  EXPECT_EQ(W().Tree()->GetContainerPath(), U(fixture_.path));
  preview->Close();
}

// A side window closed and opened again from its menu item comes back where the person left it,
// however often.
TEST_F(MainWindowTest, ASideWindowReopenedFiveTimesComesBackWhereItWasLeft) {
  Start(fixture_.path);
  const auto shownForms = [] {
    std::set<TForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->Visible()) forms.insert(Screen->Forms(i));
    return forms;
  };
  const auto open = [&](const char* item) -> TForm* {
    const std::set<TForm*> before = shownForms();
    W().Comp<TMenuItem>(item)->Click();
    Simulate::ProcessEvents();
    for (TForm* form : shownForms())
      if (!before.count(form)) return form;
    return nullptr;
  };
  for (const char* item : {"Rapporten1", "MitGroepen", "Kalender1", "Venster1"}) {
    SCOPED_TRACE(item);
    if (FrmVensters && FrmVensters->Visible()) FrmVensters->Close();
    Simulate::ProcessEvents();
    TForm* window = open(item);
    ASSERT_NE(window, nullptr);
    window->SetBounds(300, 90, 420, 330);  // where the person put it, clear of the header
    Simulate::ProcessEvents();
    const std::vector<int> placed = {window->Left(), window->Top(), window->ClientWidth(), window->ClientHeight()};
    for (int i = 0; i < 5; ++i) {
      Simulate::CloseBox(window);
      Simulate::ProcessEvents();
      ASSERT_FALSE(window->Visible());
      window = open(item);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ((std::vector<int>{window->Left(), window->Top(), window->ClientWidth(), window->ClientHeight()}), placed)
          << "opened again " << i + 1 << " times";
    }
    window->Close();
    Simulate::ProcessEvents();
  }
}

// The window list, left over the person's header (Code, Naam), moves off it when a tree opens.
TEST_F(MainWindowTest, TheWindowListNeverCoversThePersonsHeader) {
  Start(fixture_.path);
  ASSERT_NE(FrmVensters, nullptr);
  FrmVensters->ShowAndActivate();
  Simulate::ProcessEvents();
  const auto screenRect = [](const TControl& c) {
    const TPoint p = c.ClientToScreen({0, 0});
    return QRect(p.x, p.y, c.Width(), c.Height());
  };
  const QRect header = screenRect(Header());
  FrmVensters->SetBounds(header.x() + 10, header.y() + 10, 160, 160);
  ASSERT_TRUE(QRect(FrmVensters->Left(), FrmVensters->Top(), 160, 160).intersects(header));

  const FixtureTree second = MakeFixtureTree(folder_ + "/Tweede.orvf");
  Script().PushFile({true, {U(second.path)}, 1});
  W().Comp<TMenuItem>("MitBestandOpen")->Click();
  Simulate::ProcessEvents();
  ASSERT_NE(W().Tree(), nullptr);
  ASSERT_EQ(W().Tree()->GetContainerPath(), U(second.path));
  EXPECT_TRUE(FrmVensters->Visible());
  const QRect list(FrmVensters->Left(), FrmVensters->Top(), FrmVensters->Width(), FrmVensters->Height());
  EXPECT_FALSE(list.intersects(screenRect(Header()))) << "the list at " << list.x() << "," << list.y();

  // Placed over the header again, it moves off once the main window is resized (as when the
  // desktop's frame arrives while a dialog is up and nothing is opened or activated).
  const QRect moved = screenRect(Header());
  FrmVensters->SetBounds(moved.x() + 10, moved.y() + 10, 160, 160);
  W().SetBounds(W().Left(), W().Top(), W().Width() - 20, W().Height());
  Simulate::ProcessEvents();
  const QRect after(FrmVensters->Left(), FrmVensters->Top(), FrmVensters->Width(), FrmVensters->Height());
  EXPECT_FALSE(after.intersects(screenRect(Header()))) << "the list at " << after.x() << "," << after.y();

  // Placed just below the tool bars, it stays clear of them when the desktop frames the main
  // window after the list was placed: the main window then only moves, a title bar lower.
  const auto barsRect = [&] {
    QRect bars;
    for (int i = 0; i < W().ComponentCount(); ++i)
      if (auto* bar = dynamic_cast<TControlBar*>(W().Components(i)); bar && bar->Visible()) bars |= screenRect(*bar);
    return bars;
  };
  const QRect bars = barsRect();
  ASSERT_FALSE(bars.isEmpty());
  FrmVensters->SetBounds(screenRect(Header()).right() + 40, bars.bottom() + 4, 160, 160);
  Simulate::ProcessEvents();
  ASSERT_FALSE(QRect(FrmVensters->Left(), FrmVensters->Top(), 160, 160).intersects(barsRect()));
  W().SetBounds(W().Left(), W().Top() + 20, W().Width(), W().Height());
  Simulate::ProcessEvents();
  const QRect framed(FrmVensters->Left(), FrmVensters->Top(), FrmVensters->Width(), FrmVensters->Height());
  EXPECT_FALSE(framed.intersects(barsRect())) << "the list at " << framed.x() << "," << framed.y();
  EXPECT_FALSE(framed.intersects(screenRect(Header()))) << "the list at " << framed.x() << "," << framed.y();
}

// So does it when the tree comes from a GEDCOM import on the start page, as on a first start.
TEST_F(MainWindowTest, TheWindowListMovesOffTheHeaderOfATreeImportedFromTheStartPage) {
  nsProgrammaSettings::Recent = UnicodeString();
  nsProgrammaSettings::FileHistory = {};
  Start("");
  ASSERT_NE(FrmVensters, nullptr);
  FrmVensters->ShowAndActivate();
  Simulate::ProcessEvents();
  const auto header = [&] {
    const TPoint p = Header().ClientToScreen({0, 0});
    return QRect(p.x, p.y, Header().Width(), Header().Height());
  };
  FrmVensters->SetBounds(header().x() + 10, header().y() + 10, 160, 160);
  const std::string ged = folder_ + "/Start.ged";
  testsupport::WriteBytes(ged, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Dijk/\n0 TRLR\n");
  Script().PushForm([&](TForm& form) {
    auto& dialog = dynamic_cast<TDlgGedcom&>(form);
    dialog.Import->SetText(U(ged));
    dialog.Output->SetText(U(folder_ + "/Start.orvf"));
    Simulate::Click(dialog.ButImport);
    Simulate::Click(dialog.butOK);
  });
  ClickOnScreen(StartControl<TButton>(W(), "butStartGedcom"));
  Simulate::ProcessEvents();
  ASSERT_NE(W().Tree(), nullptr);
  ASSERT_TRUE(Header().Visible());
  const QRect list(FrmVensters->Left(), FrmVensters->Top(), FrmVensters->Width(), FrmVensters->Height());
  EXPECT_TRUE(FrmVensters->Visible());
  EXPECT_FALSE(list.intersects(header())) << "the list at " << list.x() << "," << list.y();
}


// A search through the menu opens its result beside the person's header, and a second result
// stands apart from the first, neither over the header.
TEST_F(MainWindowTest, SearchResultsOpenClearOfThePersonsHeader) {
  Start(fixture_.path);
  const TPoint origin = Header().ClientToScreen({0, 0});
  const QRect header(origin.x, origin.y, Header().Width(), Header().Height());
  std::vector<TFrmZoekresultaat*> results;
  for (int n = 0; n < 2; ++n) {
    Script().PushForm([](TForm& form) {
      auto& dialog = dynamic_cast<TDlgSelectie&>(form);
      dialog.cmpSelectie->SetConditie(MakeConditionRule(81, 3, RegelOperator::Gelijk, u"Jansen", false, false));
      dialog.ButOK->Click();
    });
    W().Comp<TMenuItem>("MenuStamboomZoek")->Click();
    Simulate::ProcessEvents();
    TFrmZoekresultaat* result = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* w = dynamic_cast<TFrmZoekresultaat*>(Screen->Forms(i)); w && w->Visible() &&
          std::find(results.begin(), results.end(), w) == results.end())
        result = w;
    ASSERT_NE(result, nullptr) << "search " << n + 1;
    results.push_back(result);
    const QRect frame = result->Handle()->frameGeometry();
    EXPECT_FALSE(frame.intersects(header)) << "search " << n + 1 << " at " << frame.x() << "," << frame.y();
  }
  EXPECT_NE(results[0]->Handle()->frameGeometry().topLeft(), results[1]->Handle()->frameGeometry().topLeft());
  for (TFrmZoekresultaat* result : results) delete result;
}


// The side windows of the Tonen menu first stand beside the person's header; once the person
// placed one, over the header too, it comes back there.
TEST_F(MainWindowTest, SideWindowsFirstOpenClearOfThePersonsHeaderThenWhereTheyWereLeft) {
  Start(fixture_.path);
  if (FrmVensters && FrmVensters->Visible()) FrmVensters->Close();
  const TPoint origin = Header().ClientToScreen({0, 0});
  const QRect header(origin.x, origin.y, Header().Width(), Header().Height());
  const auto shown = [this] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (TForm* form = Screen->Forms(i); form != &W() && form != FrmVensters && form->Visible()) return form;
    return static_cast<TForm*>(nullptr);
  };
  for (const char* item : {"MenuVensterPersonenlijst", "Rapporten1", "MitGroepen", "Kalender1", "MitVerwantschap",
                           "MenuExtraNotities"}) {
    SCOPED_TRACE(item);
    W().Comp<TMenuItem>(item)->Click();
    Simulate::ProcessEvents();
    TForm* window = shown();
    ASSERT_NE(window, nullptr);
    const QRect frame = window->Handle()->frameGeometry();
    EXPECT_FALSE(frame.intersects(header)) << "at " << frame.x() << "," << frame.y();
    window->SetBounds(header.x(), header.y(), 420, 330);
    Simulate::ProcessEvents();
    const QPoint left = window->Handle()->frameGeometry().topLeft();
    Simulate::CloseBox(window);
    Simulate::ProcessEvents();
    W().Comp<TMenuItem>(item)->Click();
    Simulate::ProcessEvents();
    window = shown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Handle()->frameGeometry().topLeft(), left) << "opened again";
    window->Close();
    Simulate::ProcessEvents();
  }
}

}  // namespace
