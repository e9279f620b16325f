// The main window's file clean-up and file check and repair: the refusal of a damaged tree, the
// question about unsaved changes, a run from the menu to its end, and the format checks of a large
// tree that end behind the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "settings/nsOrvelin.h"
#include "checks/repair/dialogs/sDlgBestandherstel.h"
#include "core/ExclusiveAccess.h"
#include "platform/runtime/FileChanges.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/DamagedTrees.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "app/mainwindow/PersoonRepair.h"
#include "tests/support/TreeRepairFilesTestDoor.h"
#include "tree/StamboomTeksten.h"

namespace {

using personwindowtest::PersonWindowTest;
namespace fs = std::filesystem;

class HerstelWindowTest : public PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    nsOrvelin::AllowRepairOfCorruptFile = false;
    const std::string path = testsupport::ScratchFolder("herstel") + "/Familie.orvf";
    mainwindowtest::MakeFixtureTree(path);
    Start(path);
  }
  void TearDown() override {
    nsOrvelin::AllowRepairOfCorruptFile = false;
    PersonWindowTest::TearDown();
  }
  // The births file cut in the middle of a slot, as a save that did not end leaves it.
  void CutBirths() {
    Stamboom& tree = *window->Tree();
    TestRepairFiles(tree).fileGeboorte.Close();
    const std::string file = TestRepairFiles(tree).fileGeboorte.FileName().ToUtf8();
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    testsupport::WriteBytes(file, testsupport::ReadBytes(file) + "kapot");
  }
  void Click(const char* item) { window->Comp<TMenuItem>(item)->Click(); }
  // A place typed into the birth field and the field left, as a person changes it.
  void TypeBirthPlace(const UnicodeString& place) {
    auto* field = window->Comp<TEdit>("_BIRTPLAC");
    Simulate::Click(field);
    field->SelectAll();
    Simulate::Type(field, place);
    Simulate::Click(window->Comp<TEdit>("_BIRTDATE"));
  }
  // Lets the running worker end; its last call runs the window's on-done.
  void Finish() {
    ASSERT_NE(window->Repair().BestandsherstelVenster, nullptr);
    window->Repair().BestandsherstelVenster->Worker()->WaitFor();
    Application->ProcessMessages();
  }
};

TEST_F(HerstelWindowTest, ADamagedTreeIsRefusedUnlessTheTestPreferenceAllowsIt) {
  CutBirths();
  Click("MenuStamboomReparatie");
  ASSERT_EQ(user.Refusals().size(), 1u);
  EXPECT_EQ(user.Refusals()[0],
            "Dit bestand is de vorige keer niet goed opgeslagen. Bestandscontrole en -reparatie kan niet uitgevoerd "
            "worden.");
  EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
  EXPECT_FALSE(ExclusiveAccess);

  nsOrvelin::AllowRepairOfCorruptFile = true;
  Click("MenuStamboomIntegriteit");
  Finish();
  EXPECT_TRUE(window->Tree()->CheckBestandsGrootte()) << "the clean-up dropped the cut slot";
}

TEST_F(HerstelWindowTest, CancelInTheSaveQuestionStartsNothing) {
  window->Tree()->SetModified(true);
  user.answers = {mrCancel};
  Click("MenuStamboomReparatie");
  ASSERT_EQ(user.Texts(DialogRequest::Question).size(), 1u);
  EXPECT_EQ(user.Texts(DialogRequest::Question)[0],
            "Voor het uitvoeren van deze actie dient u eerst de wijzigingen op te slaan. Als u dit niet doet verliest u "
            "de wijzigingen.\r\n\r\nWijzigingen opslaan?");
  EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
  EXPECT_FALSE(ExclusiveAccess);
}

// While the run lasts the files are the worker's and both commands are off; its end saves the tree
// and gives the files back.
TEST_F(HerstelWindowTest, ARunFromTheMenuEndsSavedWithTheCommandsBack) {
  const std::string container = window->Tree()->GetContainerPath().ToUtf8();
  const auto before = fs::last_write_time(container);
  Click("MenuStamboomIntegriteit");
  EXPECT_TRUE(ExclusiveAccess);
  EXPECT_FALSE(window->Comp<TAction>("ActBestandscontrole")->Enabled());
  EXPECT_FALSE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
  Finish();
  EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_EQ(ExclusiveOwnerThread.load(), 0u);
  EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
  EXPECT_NE(fs::last_write_time(container), before) << "saved";
  EXPECT_FALSE(window->Tree()->IsModified());
  EXPECT_TRUE(user.Texts(DialogRequest::Error).empty()) << user.Texts(DialogRequest::Error).front();
  ASSERT_EQ(user.Texts(DialogRequest::Information).size(), 1u) << "the end is told";
  EXPECT_TRUE(user.Texts(DialogRequest::Information)[0].starts_with("Bestand opschonen gereed. "));
}

// However a run ends (OK on its message, Stop, a failure), the window takes changes again: the
// fields take typing, their labels are enabled, the read-only item is unchecked, and a second run
// can start.
TEST_F(HerstelWindowTest, EveryEndOfARunGivesTheWindowBackForEditing) {
  struct Row {
    const char* how;
    bool stop;
    bool fail;
  };
  const Row rows[] = {{"fout", false, true}, {"OK", false, false}, {"Stop", true, false}};
  const auto enabledLabels = [this] {
    int n = 0;
    for (int i = 0; i < window->ComponentCount(); ++i) {
      auto* label = dynamic_cast<TLabel*>(window->Components(i));
      if (label && label->ClassNameIs("TLabel") && label->Enabled()) ++n;
    }
    return n;
  };
  const int labels = enabledLabels();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    if (row.fail) FileChanges::FailWritesFrom(1, ENOSPC);
    Click("MenuStamboomReparatie");
    ASSERT_NE(window->Repair().BestandsherstelVenster, nullptr);
    if (row.stop) {
      // While the run owns the files the mode cannot be switched off, and its item says so.
      Click("mitReadOnly");
      EXPECT_TRUE(ExclusiveAccess);
      EXPECT_TRUE(window->Comp<TMenuItem>("mitReadOnly")->Checked());
      Simulate::Click(window->Repair().BestandsherstelVenster->butStop);
    } else {
      Finish();
    }
    FileChanges::FailBefore(0, 0);
    Simulate::ProcessEvents();
    EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
    EXPECT_FALSE(ExclusiveAccess);
    EXPECT_FALSE(window->Comp<TMenuItem>("mitReadOnly")->Checked());
    EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
    EXPECT_FALSE(window->Comp<TEdit>("_BIRTPLAC")->ReadOnly());
    EXPECT_EQ(enabledLabels(), labels);
    const UnicodeString place = UnicodeString(u"Zwolle ") + UnicodeString::FromUtf8(row.how);
    TypeBirthPlace(place);
    EXPECT_EQ(window->Comp<TEdit>("_BIRTPLAC")->Text(), place);
    EXPECT_TRUE(window->Tree()->IsModified());
    // The next run starts from a saved tree.
    user.answers = {mrYes};
  }
}

// The end of a run tells what it found and mended, or that the tree was sound.
TEST_F(HerstelWindowTest, TheEndOfARunTellsWhatWasFoundAndMended) {
  Click("MenuStamboomReparatie");
  Finish();
  ASSERT_EQ(user.Texts(DialogRequest::Information).size(), 1u);
  EXPECT_EQ(user.Texts(DialogRequest::Information)[0],
            "Bestandscontrole en -reparatie gereed. Er is niets gevonden dat hersteld moest worden.");

  user.shown.clear();
  const uint32_t unused = window->Tree()->Teksten().StoreText(orvfPlaats, u"Nergensdorp");
  Click("MenuStamboomIntegriteit");
  Finish();
  ASSERT_EQ(user.Texts(DialogRequest::Information).size(), 1u);
  const std::string told = user.Texts(DialogRequest::Information)[0];
  EXPECT_TRUE(told.starts_with("Bestand opschonen gereed. Gevonden en hersteld:\r\n")) << told;
  EXPECT_NE(told.find("Tekst (" + std::to_string(unused) + ") \"Nergensdorp\" verwijderd"), std::string::npos) << told;
}

// A tree with a damaged member opens read-only, pointing to the repair.
class DamagedTreeRepairTest : public HerstelWindowTest {
 protected:
  void SetUp() override { PersonWindowTest::SetUp(); }
  // The fixture tree with the damage of that row of the damage table.
  void StartDamaged(const std::string& what) {
    path_ = testsupport::ScratchFolder("herstel") + "/Familie.orvf";
    mainwindowtest::MakeFixtureTree(path_);
    const auto* row = std::find_if(std::begin(damagedtree::kDamages), std::end(damagedtree::kDamages),
                                   [&](const damagedtree::Damage& d) { return d.what == what; });
    ASSERT_NE(row, std::end(damagedtree::kDamages));
    ASSERT_TRUE(damagedtree::WriteDamaged(path_, testsupport::ReadBytes(path_), *row));
    // The opening's message about the damage comes before the user answers the boxes.
    std::vector<UnicodeString> atOpening;
    Script().SetUnexpectedHandler([&](const UnicodeString& dialog) { atOpening.push_back(dialog); });
    Start(path_);
    Script().SetUnexpectedHandler(
        [](const UnicodeString& dialog) { ADD_FAILURE() << "dialog without a scripted answer: " << dialog; });
    EXPECT_EQ(atOpening.size(), 1u);
    ASSERT_TRUE(window->Tree()->IsOpenedDamaged());
    EXPECT_TRUE(ExclusiveAccess);
    EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
    EXPECT_FALSE(window->Comp<TMenuItem>("MenuStamboomIntegriteit")->Enabled()) << "only the repair";
  }
  std::string path_;
};

// The repair from the menu puts the missing mirror back: the tree is writable again, saved, and
// opens whole.
TEST_F(DamagedTreeRepairTest, TheRepairMendsALinkWithoutItsMirrorAndTheTreeBecomesWritable) {
  StartDamaged("a link without its mirror");
  const std::string container = testsupport::ReadBytes(path_);
  Click("MenuStamboomReparatie");
  Finish();
  EXPECT_TRUE(user.Texts(DialogRequest::Question).empty()) << "nothing to save first";
  ASSERT_EQ(user.Texts(DialogRequest::Information).size(), 1u) << "the report alone";
  EXPECT_NE(user.Texts(DialogRequest::Information)[0].find("Koppelingen index: 1 ontbrekende tegenhangers toegevoegd"),
            std::string::npos)
      << user.Texts(DialogRequest::Information)[0];
  EXPECT_FALSE(window->Tree()->IsOpenedDamaged());
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomIntegriteit")->Enabled());
  EXPECT_NE(testsupport::ReadBytes(path_), container) << "saved";
  window->SetGeenStamboom(true);
  Stamboom reopened(nullptr, true);
  ASSERT_TRUE(reopened.Open(UnicodeString::FromUtf8(path_), false));
  EXPECT_FALSE(reopened.IsOpenedDamaged());
  EXPECT_TRUE(reopened.CheckFormats().empty());
}

// A damage that its passes cannot mend keeps the tree read-only, says so, and nothing is saved
// over the container.
TEST_F(DamagedTreeRepairTest, ADamageTheRepairCannotMendKeepsTheTreeReadOnly) {
  StartDamaged("a text without its terminating zero");
  const std::string container = testsupport::ReadBytes(path_);
  Click("MenuStamboomReparatie");
  Finish();
  ASSERT_EQ(user.Refusals().size(), 1u);
  EXPECT_EQ(user.Refusals()[0].rfind("De bestandscontrole en -reparatie heeft niet alles kunnen herstellen. Dit bestand "
                                     "is de vorige keer niet goed opgeslagen. Beschadigd: Achternaam: teksten niet "
                                     "aaneengesloten",
                                     0),
            0u)
      << user.Refusals()[0];
  EXPECT_TRUE(ExclusiveAccess);
  EXPECT_EQ(ExclusiveOwnerThread.load(), 0u);
  EXPECT_TRUE(window->Tree()->IsOpenedDamaged());
  EXPECT_EQ(testsupport::ReadBytes(path_), container);
  EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled()) << "to be tried again";
}

// The person's own read-only mode keeps refusing the repair.
TEST_F(HerstelWindowTest, ReadOnlyModeChosenByThePersonRefusesTheRepair) {
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  window->UpdateInterface();
  EXPECT_FALSE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
  Click("MenuStamboomReparatie");
  EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
}

}  // namespace

namespace {

// Closing the tree while a run works on it stops the run first; nothing of it is saved.
TEST_F(HerstelWindowTest, ClosingTheTreeStopsARunningRun) {
  const std::string container = window->Tree()->GetContainerPath().ToUtf8();
  const std::string before = testsupport::ReadBytes(container);
  Click("MenuStamboomReparatie");
  ASSERT_NE(window->Repair().BestandsherstelVenster, nullptr);
  window->SetGeenStamboom(true);
  EXPECT_EQ(window->Tree(), nullptr);
  EXPECT_EQ(window->Repair().BestandsherstelVenster, nullptr);
  EXPECT_FALSE(ExclusiveAccess);
  Application->ProcessMessages();
  EXPECT_EQ(testsupport::ReadBytes(container), before);
}

}  // namespace

namespace {

// No drops the changes: the tree is opened again from its container and the run works on that.
TEST_F(HerstelWindowTest, NoInTheSaveQuestionRunsOnTheTreeOpenedAgain) {
  Stamboom* first = window->Tree();
  const uint32_t added = first->Teksten().StoreText(orvfPlaats, u"Nieuwdorp");
  first->SetModified(true);
  user.answers = {mrNo};
  Click("MenuStamboomReparatie");
  ASSERT_NE(window->Tree(), nullptr);
  Finish();
  EXPECT_TRUE(window->Tree()->Teksten().Text(orvfPlaats, added).IsEmpty()) << "the change was dropped";
  EXPECT_FALSE(window->Tree()->IsModified());
}

// A large tree is shown before its format checks end: read-only meanwhile, and saying so in the
// status bar; their outcome comes when they end. The checks are held while the test looks.
class ChecksBehindTest : public DamagedTreeRepairTest {
 protected:
  void SetUp() override {
    DamagedTreeRepairTest::SetUp();
    Stamboom::SetFormatChecksBehindFrom(0);
    Stamboom::HoldFormatChecks(true);
    path_ = testsupport::ScratchFolder("achter") + "/Familie.orvf";
    mainwindowtest::MakeFixtureTree(path_);
  }
  void TearDown() override {
    Stamboom::HoldFormatChecks(false);
    Stamboom::SetFormatChecksBehindFrom(Stamboom::kFormatChecksBehindFrom);
    DamagedTreeRepairTest::TearDown();
  }
  void Damage(const std::string& what) {
    const auto* row = std::find_if(std::begin(damagedtree::kDamages), std::end(damagedtree::kDamages),
                                   [&](const damagedtree::Damage& d) { return d.what == what; });
    ASSERT_NE(row, std::end(damagedtree::kDamages));
    ASSERT_TRUE(damagedtree::WriteDamaged(path_, testsupport::ReadBytes(path_), *row));
  }
  void ReleaseChecks() {
    Stamboom::HoldFormatChecks(false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (window->Tree() && window->Tree()->FormatChecksRunning() && std::chrono::steady_clock::now() < end)
      Application->ProcessMessages();
    ASSERT_FALSE(window->Tree()->FormatChecksRunning());
  }
  // The status bar's first panel.
  std::string StatusInfo() const { return window->Comp<THTMLStatusBar>("StatusBar")->Panels(0).Text().ToUtf8(); }
  // While the checks run: the person shown, the mode held, no change taken.
  void ExpectShownReadOnly() {
    ASSERT_TRUE(window->Tree()->FormatChecksRunning());
    EXPECT_FALSE(window->Comp<TEdit>("_NAMEFIRS")->Text().IsEmpty()) << "the first person shown";
    EXPECT_EQ(StatusInfo(), "De bestanden worden gecontroleerd; tot dat klaar is kan er niets gewijzigd worden.");
    EXPECT_TRUE(window->Comp<TMenuItem>("mitReadOnly")->Checked());
    EXPECT_FALSE(window->Comp<TMenuItem>("mitReadOnly")->Enabled()) << "the mode cannot be switched off";
    EXPECT_FALSE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
    const UnicodeString before = window->Comp<TEdit>("_BIRTPLAC")->Text();
    TypeBirthPlace(u"Zwolle");
    EXPECT_EQ(window->Comp<TEdit>("_BIRTPLAC")->Text(), before);
    EXPECT_FALSE(window->Tree()->IsModified());
    EXPECT_TRUE(user.shown.empty()) << user.Refusals().front();
  }
};

// A damaged tree still gets the message of an opening that checks at once, and stays read-only
// with its repair offered.
TEST_F(ChecksBehindTest, ADamagedTreeGetsItsMessageWhenTheChecksEnd) {
  Damage("a text without its terminating zero");
  Start(path_);
  ExpectShownReadOnly();
  ReleaseChecks();
  ASSERT_EQ(user.Refusals().size(), 1u);
  const std::string told = user.Refusals()[0];
  EXPECT_TRUE(window->Tree()->IsOpenedDamaged());
  EXPECT_TRUE(ExclusiveAccess);
  EXPECT_TRUE(window->Comp<TMenuItem>("MenuStamboomReparatie")->Enabled());
  EXPECT_EQ(StatusInfo().find("gecontroleerd"), std::string::npos) << "the message gone";
  // The same words as when the opening waits for its checks.
  window->SetGeenStamboom(true);
  Stamboom::SetFormatChecksBehindFrom(Stamboom::kFormatChecksBehindFrom);
  Stamboom waited(nullptr, true);
  ASSERT_TRUE(waited.Open(UnicodeString::FromUtf8(path_), false));
  ASSERT_EQ(user.Refusals().size(), 2u);
  EXPECT_EQ(user.Refusals()[1], told);
  EXPECT_TRUE(told.starts_with("Dit bestand is de vorige keer niet goed opgeslagen. Beschadigd: Achternaam: ")) << told;
}

// A whole tree becomes writable when they end, without a word.
TEST_F(ChecksBehindTest, AWholeTreeTakesChangesOnceTheChecksEnd) {
  Start(path_);
  ExpectShownReadOnly();
  ReleaseChecks();
  EXPECT_TRUE(user.shown.empty());
  EXPECT_FALSE(ExclusiveAccess);
  EXPECT_EQ(StatusInfo().find("gecontroleerd"), std::string::npos) << "the message gone";
  EXPECT_TRUE(window->Comp<TMenuItem>("mitReadOnly")->Enabled());
  TypeBirthPlace(u"Zwolle");
  EXPECT_EQ(window->Comp<TEdit>("_BIRTPLAC")->Text(), u"Zwolle");
  EXPECT_TRUE(window->Tree()->IsModified());
}

// A tree closed while they run leaves the mode as it was before, and nothing is said.
TEST_F(ChecksBehindTest, ClosingWhileTheyRunEndsThemUnsaid) {
  Start(path_);
  ASSERT_TRUE(window->Tree()->FormatChecksRunning());
  Click("menuBestandSluiten");
  EXPECT_EQ(window->Tree(), nullptr);
  EXPECT_FALSE(ExclusiveAccess);
  Stamboom::HoldFormatChecks(false);
  Application->ProcessMessages();
  EXPECT_TRUE(user.shown.empty());
}

}  // namespace
