// The person editor's commands of the main window, driven through their handlers on a small tree:
// the relation kind, witnesses, twin fields, facts, the debug tab, cell links, the person check and
// the filling of the person panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "checks/dialogs/sFrmControle.h"
#include "checks/dialogs/sWizControle.h"
#include "core/ExclusiveAccess.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "personeditor/FactsTab.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonTabRelatie.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/PersoonChecks.h"
#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "app/mainwindow/PersoonTabFeit.h"
#include "app/mainwindow/PersoonWitnesses.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmVenster.h"

namespace {

using mainwindowtest::FixtureTree;
using mainwindowtest::MakeFixtureTree;
using mainwindowtest::U;

// Answers the boxes from a script (Yes when the script is empty), and keeps what was asked.
class ScriptedUser : public DialogService {
 public:
  // The request is stored before the answer is chosen, so a box counts as shown whatever comes
  // back. Without a script a question gets mrYes and another kind of box gets mrOk. A scripted
  // answer replaces either default and is used once, so with {mrNo} the first box gets No and the
  // next one the default again. Message boxes use up the script too, not only questions.
  DialogAnswer Show(const DialogRequest& request) override {
    shown.push_back(request);
    DialogAnswer answer;
    answer.Result = request.BoxKind == DialogRequest::Question ? mrYes : mrOk;
    if (!scripted.empty()) {
      answer.Result = scripted.front();
      scripted.erase(scripted.begin());
    }
    return answer;
  }
  // Compares the whole text, not a part of it, with each request kept since `shown` was last
  // emptied.
  bool Asked(const UnicodeString& text) const {
    for (const DialogRequest& r : shown)
      if (r.Text == text) return true;
    return false;
  }
  std::vector<DialogRequest> shown;
  // Taken from the front, one entry for each box. The tests assign a new list instead of adding to
  // it, which also drops an answer that was never asked for.
  std::vector<int> scripted;
};

// Filled by a free function, so it lives outside the fixture and SetUp empties it for each test.
std::vector<std::vector<std::string>> g_launched;
// Reports success without starting a program; the command line is kept for the test to look at.
bool RecordLaunch(const std::vector<std::string>& argv) {
  g_launched.push_back(argv);
  return true;
}

// The fact dialog as a script: each ShowModal takes the next result and fact kind.
struct FactStep {
  // The modal result handed to the facts tab. In the tests below 4 stores the fact and shows the
  // dialog again, 1 stores it and ends the loop, and mrCancel stores nothing.
  int result;
  int32_t kind;
  // Goes into Gezin of the returned entry, which makes the facts tab give the fact to the siblings
  // as well.
  bool siblings;
};
// Kept outside the dialog, so the steps run on in order whether one dialog object serves several
// passes or each pass makes its own.
std::vector<FactStep> g_factSteps;
// What each dialog was opened with, in order of showing, and not what it returned.
std::vector<FeitInvoer> g_factShown;

// Stands in for the fact dialog without showing a window. The caller hands over an entry with
// SetFeit, ShowModal picks the next step, and GetFeit gives the entry back with that step's
// changes.
class ScriptedFactDialog : public FactDialog {
 public:
  void SetStamboom(Stamboom*) override {}
  // The whole entry is kept, because GetFeit returns it with only the kind and the sibling choice
  // replaced.
  void SetFeit(const FeitInvoer& invoer) override { invoer_ = invoer; }
  void SetCategoryText(const UnicodeString&) override {}
  int ShowModal() override {
    // Recorded before the script is looked at, so a showing that ends in cancel for want of a step
    // is counted as well.
    g_factShown.push_back(invoer_);
    // An empty script cancels, which also ends an adding loop whose last step asked for another
    // pass. step_ keeps its former value here.
    if (g_factSteps.empty()) return mrCancel;
    step_ = g_factSteps.front();
    g_factSteps.erase(g_factSteps.begin());
    return step_.result;
  }
  // Overwrites the caller's entry with the one from SetFeit, then sets the kind and sibling choice
  // of the step that the last ShowModal took.
  void GetFeit(FeitInvoer& invoer) override {
    invoer = invoer_;
    invoer.Feit.Kind = step_.kind;
    invoer.Gezin = step_.siblings;
  }

 private:
  FeitInvoer invoer_;
  FactStep step_{};
};

std::unique_ptr<FactDialog> MakeScriptedFactDialog(TComponent*) { return std::make_unique<ScriptedFactDialog>(); }

// Gives each test a real main window on a fresh fixture tree, with the message boxes, the fact
// dialog and the launching of programs replaced by recorders. Tests call the window's handlers
// directly and then look at the controls, the current person or the tree itself. Links written
// straight into the tree are not yet in the loaded person, so such tests call CommitAndRefresh
// before they go on.
class PersonEditorTest : public WidgetTest {
 protected:
  // The order matters: settings, registry and fact dialog maker are in place before the window is
  // made, and the tree is opened in a window that is already shown. The scripted user comes after
  // StartUp, so `shown` holds no boxes from opening the tree.
  void SetUp() override {
    WidgetTest::SetUp();
    nsProgrammaSettings::LoadSettings();
    nsOrvelin::ThreadPrivacy.Set(false);
    folder_ = testsupport::ScratchFolder("editor");
    fixture_ = MakeFixtureTree(folder_ + "/Familie.orvf");
    CreateWindowRegistry(nullptr);
    FactsTab::SetDialogMaker(MakeScriptedFactDialog);
    window_ = CreateForm<TFrmPersoon>(nullptr);
    window_->Show();
    Shell::TestHooks::SetLauncher(RecordLaunch);
    g_launched.clear();
    g_factSteps.clear();
    g_factShown.clear();
    // A fatal failure in SetUp makes the test framework skip the test body, but TearDown is still
    // run.
    ASSERT_TRUE(window_->StartUp(U(fixture_.path)));
    // Must be read before the scripted user is installed; afterwards the earlier service could no
    // longer be found and put back.
    previous_ = InstalledDialogService();
    InstallDialogService(&user_);
    MakeGrids();
  }
  void TearDown() override {
    // user_ is a member of the fixture and ends with it, so the installed service must stop
    // pointing to it first.
    InstallDialogService(previous_);
    if (window_->Tree()) {
      // The tests leave changes in the tree. Clearing the mark first lets the tree be closed as
      // one without unsaved changes.
      window_->Tree()->SetModified(false);
      window_->SetGeenStamboom(true);
    }
    // The window goes before the registry of windows that was created ahead of it.
    window_->Free();
    if (FrmVensters) FrmVensters->Free();
    // These values are static and outlive the window, so a test that changed them would otherwise
    // influence the next one.
    TFrmPersoon::LayoutLock = true;
    ExclusiveAccess = false;
    nsOrvelin::TestDiagnostics = false;
    // The hooks point to functions of this test and are taken out again, so that tests elsewhere
    // in the same program don't meet them.
    FactsTab::SetDialogMaker(nullptr);
    Shell::TestHooks::SetLauncher(nullptr);
    WidgetTest::TearDown();
  }

  // The grids this part of the window works with, where the window's grid construction puts them.
  void MakeGrids() {
    // Grid name and the panel that holds it. The panels must already exist in the window, because
    // they become the parents.
    const std::pair<const char*, const char*> grids[] = {
        {"GrdLevensloop", "pnlChronologie"}, {"GrdFeit", "pnlFeitFeit"}, {"GrdGetuigen", "pnlGeboorteGetuigen"},
        {"GrdOvlGetuigen", "pnlOverlijdenGetuigen"}, {"GrdHuwGetuigen", "pnlHuwelijkGetuigen"},
        {"GrdPartner", "PnlPartner"}};
    for (const auto& [name, panel] : grids) {
      // A grid the window already has is left alone; a second one under the same name would make
      // the lookup by name ambiguous.
      if (W().Comp<TAdvStringGrid>(name)) continue;
      // Constructed with the window as owner, so it is released together with the window and can
      // be found among its components.
      auto* grid = new TAdvStringGrid(&W());
      grid->SetName(U(name));
      grid->SetParent(W().Comp<TWinControl>(panel));
      const bool header = UnicodeString(name) == u"GrdFeit" || UnicodeString(name) == u"GrdLevensloop";
      // Five columns for the facts, two for the others. Only the facts and life-course grids have
      // a header row, so their first entry is at row 1, while witness and partner grids start at
      // row 0. The SetRow calls in the tests depend on this.
      grid->SetColCount(UnicodeString(name) == u"GrdFeit" ? 5 : 2);
      grid->SetRowCount(5);
      grid->SetFixedCols(0);
      grid->SetFixedRows(header ? 1 : 0);
    }
    // Done after the loop, when all the grids of the table exist.
    W().RelativeGrids().ConnectEditGrids();
  }

  TFrmPersoon& W() { return *window_; }
  // The result is dereferenced without a check, so the name must belong to a menu item of this
  // window.
  TMenuItem& Item(const char* name) { return *W().Comp<TMenuItem>(name); }
  // Reads the relation that is current for the person on screen, so the right person must have
  // been opened first.
  uint32_t Marriage() { return W().Person()->GetCurrentRelatie().Relatie.HuwelijkId; }
  // A witness of the father's marriage.
  uint32_t AddMarriageWitness(const char16_t* name) {
    // Stores the first name as a text, makes a person that refers to it, and links that person to
    // the father's marriage. The father must be the current person, since Marriage() takes the id
    // from the screen. Only the tree is changed: the window shows the witness after
    // CommitAndRefresh.
    PERSOON_REC p(0);
    p.FirstNames = W().Tree()->Teksten().StoreText(orvfVoornaam, name, false);
    const uint32_t witness = W().Tree()->Personen().AddPersoon(p, true);
    RELATIE_IDX link(fixture_.father);
    link.Verwant = witness;
    link.Type = RelatieType::GetuigeHuwelijk;
    link.HuwelijkId = Marriage();
    W().Tree()->Relaties().AddRelatieKoppeling(&link, false);
    return witness;
  }
  // Looks from the side of the witness, where the link carries the mirrored type: a link added as
  // GetuigeHuwelijk is read here as AlsGetuigeHuwelijk. The result is 0 when no link is left. Only
  // the first link is read, which is enough for persons made by AddMarriageWitness, who have just
  // one.
  int16_t WitnessKind(uint32_t witness) {
    PERSOON_RELATIE links;
    W().Tree()->Relaties().AllRelatives(witness, links);
    return links.IsEmpty() ? 0 : links[0].Relatie.Type;
  }

  std::string folder_;
  FixtureTree fixture_;
  // Not a smart pointer: TearDown ends the window with Free.
  TFrmPersoon* window_ = nullptr;
  ScriptedUser user_;
  DialogService* previous_ = nullptr;
};

TEST_F(PersonEditorTest, MarriageIntoLivingTogetherAsksAndTakesTheWitnesses) {
  W().GotoPersoon(fixture_.father, true);
  const uint32_t a = AddMarriageWitness(u"Gerrit");
  const uint32_t b = AddMarriageWitness(u"Hendrik");
  // Brings the links just written to the tree into the loaded person; the count of two below
  // depends on it.
  W().CommitAndRefresh(false, false, 1);
  ASSERT_EQ(W().Person()->GetRelatieGetuigen().Count(), 2u);
  const UnicodeString question =
      u"Door het wijzigen van de relatievorm worden de getuigen verwijderd. De relatievorm toch wijzigen?";
  // Refusing must leave both the relation form and the links of the witnesses as they were.
  user_.scripted = {mrNo};
  W().LinkCommands()._MARR2Click(&Item("_TOGE"));
  EXPECT_TRUE(user_.Asked(question));
  EXPECT_EQ(W().Person()->GetCurrentRelatie().RelationType, HuwelijkType::Huwelijk);
  EXPECT_EQ(WitnessKind(a), RelatieType::AlsGetuigeHuwelijk);

  user_.scripted = {mrYes};
  // The second menu has its own item for the same choice. It goes through the same handler, and
  // the check mark is then expected on the item of the first menu too.
  W().LinkCommands()._MARR2Click(&Item("_TOGE2"));
  EXPECT_EQ(W().Person()->GetCurrentRelatie().RelationType, HuwelijkType::Samenwonen);
  // Zero means that the link itself is gone, not that it was given another role.
  EXPECT_EQ(WitnessKind(a), 0);
  EXPECT_EQ(WitnessKind(b), 0);
  EXPECT_TRUE(Item("_TOGE").Checked());
  // Living together into a relation: no question.
  user_.shown.clear();
  // The witnesses were already removed in the step before, so nothing can be lost by this change.
  W().LinkCommands()._MARR2Click(&Item("_OTHE"));
  EXPECT_TRUE(user_.shown.empty());
  EXPECT_EQ(W().Person()->GetCurrentRelatie().RelationType, HuwelijkType::Overig);
}

// Both forms can have witnesses, so the links are kept and only their type changes, there and
// back. That is why no box may appear.
TEST_F(PersonEditorTest, BetweenMarriageAndRegistrationTheWitnessesChangeTheirRole) {
  W().GotoPersoon(fixture_.father, true);
  const uint32_t witness = AddMarriageWitness(u"Gerrit");
  W().CommitAndRefresh(false, false, 1);
  W().LinkCommands()._MARR2Click(&Item("_REGI"));
  EXPECT_TRUE(user_.shown.empty());
  EXPECT_EQ(WitnessKind(witness), RelatieType::AlsGetuigeRegistratie);
  EXPECT_EQ(W().Person()->GetRelatieGetuigen().Count(), 1u);
  W().LinkCommands()._MARR2Click(&Item("_MARR"));
  EXPECT_EQ(WitnessKind(witness), RelatieType::AlsGetuigeHuwelijk);
  // Changing the relation twice must leave the partner's own record in place under its number.
  EXPECT_EQ(W().Tree()->Personen().GetPersoonRec(fixture_.mother).Number, fixture_.mother);
}

TEST_F(PersonEditorTest, NoRelationClearsEverythingAfterTheQuestion) {
  W().GotoPersoon(fixture_.father, true);
  // A note and a place give the question something to warn about; without relation data the choice
  // goes through silently, as the end of this test shows.
  W().Person()->SetTekstVeld(u"_RELANOTE", u"Getrouwd in de kerk");
  W().Person()->SetTekstVeld(u"_RELAPLAC", u"Utrecht");
  W().CommitAndRefresh(false, false, 1);
  user_.scripted = {mrNo};
  W().LinkCommands()._MARR2Click(&Item("_NORE"));
  EXPECT_EQ(W().Person()->TekstVeld(false, u"_RELANOTE", u""), u"Getrouwd in de kerk");
  // Asserted before the first entry is read, since indexing an empty list would be undefined.
  ASSERT_EQ(user_.shown.size(), 1u);
  // Pos counts from 1 and returns 0 for text that is not found, so unequal to 0 means present.
  EXPECT_NE(user_.shown[0].Text.Pos(u"'Geen relatie'"), 0);
  EXPECT_NE(user_.shown[0].Text.Pos(u"\r\nWilt u doorgaan?"), 0);
  W().LinkCommands()._MARR2Click(&Item("_NORE"));  // Yes
  EXPECT_EQ(W().Person()->GetCurrentRelatie().RelationType, HuwelijkType::GeenRelatie);
  // The last argument differs from the expected empty text, so getting that argument back instead
  // of the stored value would fail the check.
  EXPECT_EQ(W().Person()->TekstVeld(false, u"_RELANOTE", u"x"), u"");
  EXPECT_EQ(W().Person()->TekstVeld(false, u"_RELAPLAC", u"x"), u"");
  // Nothing left: no question the second time.
  user_.shown.clear();
  W().LinkCommands()._MARR2Click(&Item("_NORE2"));
  EXPECT_TRUE(user_.shown.empty());
}

TEST_F(PersonEditorTest, ABirthWitnessGetsItsCertaintyAndRole) {
  W().GotoPersoon(fixture_.children[0], true);
  // The link runs from the child to the witness, so the grandfather appears in the child's list of
  // birth witnesses.
  RELATIE_IDX link(fixture_.children[0]);
  link.Verwant = fixture_.grandfather;
  link.Type = RelatieType::GetuigeGeboorte;
  ASSERT_TRUE(W().Tree()->Relaties().AddRelatieKoppeling(&link, false));
  W().CommitAndRefresh(false, false, 1);
  // This grid has no header, so row 0 is the first witness. The handler works on the selected row.
  W().Comp<TAdvStringGrid>("GrdGetuigen")->SetRow(0);
  // One handler serves the certainty items and the role items, and tells them apart by the sender.
  // The second click must keep what the first one stored, hence the check on both values
  // afterwards.
  W().Witnesses().Primairebron7Click(&Item("Onbetrouwbaar7"));
  W().Witnesses().Primairebron7Click(&Item("GetuigeGDoop"));
  ASSERT_EQ(W().Person()->GetuigenGeboorte.Count(), 1u);
  EXPECT_EQ(W().Person()->GetuigenGeboorte[0].Relatie.Betrouwbaarheid, 3u);
  EXPECT_EQ(W().Person()->GetuigenGeboorte[0].Relatie.Soort, 1);
}

TEST_F(PersonEditorTest, TheDeathWitnessMenuFollowsTheWitness) {
  W().GotoPersoon(fixture_.grandfather, true);
  // The person has no witnesses yet, so there is nothing the items could work on and they must be
  // disabled.
  W().Witnesses().PupOvlGetuigenPopup(nullptr);
  EXPECT_FALSE(Item("Primairebron8").Enabled());
  EXPECT_FALSE(Item("OvlGBegrafenis").Enabled());
  RELATIE_IDX link(fixture_.grandfather);
  link.Verwant = fixture_.father;
  link.Type = RelatieType::GetuigeOverlijden;
  // Role 1 and certainty 2 are expected back as the check marks on OvlGBegrafenis and
  // Twijfelachtig8.
  link.Soort = 1;
  link.Betrouwbaarheid = 2;
  ASSERT_TRUE(W().Tree()->Relaties().AddRelatieKoppeling(&link, false));
  W().CommitAndRefresh(false, false, 1);
  // The state of the items is worked out when the menu opens, so it has to be opened again after
  // the witness was added.
  W().Witnesses().PupOvlGetuigenPopup(nullptr);
  EXPECT_TRUE(Item("OvlGBegrafenis").Checked());
  EXPECT_FALSE(Item("OvlGAangifte").Checked());
  EXPECT_TRUE(Item("Twijfelachtig8").Checked());
  EXPECT_FALSE(Item("Primairebron8").Checked());
  EXPECT_TRUE(Item("Primairebron8").Enabled());
}

TEST_F(PersonEditorTest, TwinFieldsFollowEachOtherWithTheDateAsStored) {
  // The birth tab's own baptism fields.
  auto* tabDate = W().Comp<TEdit>("_BAPTDATE2");
  auto* tabPlace = W().Comp<TEdit>("_BAPTPLAC2");
  ASSERT_NE(tabDate, nullptr);
  ASSERT_NE(tabPlace, nullptr);
  W().GotoPersoon(fixture_.father, true);
  tabDate->SetText(u"3-4-1850");
  // The twin gets the date after parsing and formatting, while the field being typed in keeps its
  // raw text.
  EXPECT_EQ(W().Comp<TEdit>("_BAPTDATE")->Text(), PackedDate::Format(PackedDate(u"3-4-1850"), 0));
  // Without this, the comparison above would also pass if both sides were empty.
  EXPECT_NE(W().Comp<TEdit>("_BAPTDATE")->Text(), u"");
  EXPECT_EQ(tabDate->Text(), u"3-4-1850");  // the copy does not come back
  // Now from the other side. A place is copied letter for letter, unlike a date.
  W().Comp<TEdit>("_BAPTPLAC")->SetText(u"ams");
  EXPECT_EQ(tabPlace->Text(), u"ams");
}

TEST_F(PersonEditorTest, FactsAreAddedInALoopAndCopiedToTheSiblings) {
  W().GotoPersoon(fixture_.children[0], true);
  // One click on the command uses up all three steps: two results of 4 keep the loop going and the
  // final 1 ends it. Only the address is meant for the siblings.
  g_factSteps = {{4, FeitSoort::Beroep, false}, {4, FeitSoort::Adres, true}, {1, FeitSoort::Titel, false}};
  W().TabFeit().Feittoevoegen1Click(nullptr);
  EXPECT_EQ(W().Person()->Feiten.size(), 3u);
  // Asserted because the lines below index the second and third showing.
  ASSERT_EQ(g_factShown.size(), 3u);
  // Each pass opens on the kind and the choices of the one before.
  EXPECT_EQ(g_factShown[1].Feit.Kind, FeitSoort::Beroep);
  // The third showing opens with Adres and with the sibling choice on, both taken over from the
  // second pass; the second showing still has that choice off.
  EXPECT_EQ(g_factShown[2].Feit.Kind, FeitSoort::Adres);
  EXPECT_TRUE(g_factShown[2].Gezin);
  EXPECT_FALSE(g_factShown[1].Gezin);
  // The address went to the two other children, not to the person twice.
  for (uint32_t sibling : {fixture_.children[1], fixture_.children[2]})
    EXPECT_EQ(PersonComplete(W().Tree(), sibling, true).Feiten.size(), 1u);
  EXPECT_EQ(W().Comp<TTabSheet>("TabFeit")->Caption(), u"Feiten 3");
  // Annuleer adds nothing.
  W().TabFeit().Feittoevoegen1Click(nullptr);
  // The script is used up by now, so the dialog answers with cancel and the count stays at three.
  EXPECT_EQ(W().Person()->Feiten.size(), 3u);
}

TEST_F(PersonEditorTest, DeletingAFactAsksAndRemovesOnlyThisPersonsLink) {
  W().GotoPersoon(fixture_.children[0], true);
  // Given to the siblings as well, so that the last part can tell removing one person's link from
  // removing the fact for everybody.
  g_factSteps = {{1, FeitSoort::Beroep, true}};
  W().TabFeit().Feittoevoegen1Click(nullptr);
  ASSERT_EQ(W().Person()->Feiten.size(), 1u);
  // Row 0 is the header, so the first fact is at row 1.
  W().Comp<TAdvStringGrid>("GrdFeit")->SetRow(1);
  user_.scripted = {mrNo};
  W().TabFeit().FeitVerwijderenClick(nullptr);
  EXPECT_TRUE(user_.Asked(u"Feit verwijderen?"));
  EXPECT_EQ(W().Person()->Feiten.size(), 1u);
  // The Delete key goes through the same question as the menu. The script is empty again after the
  // No, so this time the answer is Yes.
  uint16_t key = VK_DELETE;
  W().FieldEvents().GrdFeitKeyDown(nullptr, key, TShiftState());
  EXPECT_TRUE(W().Person()->Feiten.empty());
  EXPECT_EQ(PersonComplete(W().Tree(), fixture_.children[1], true).Feiten.size(), 1u);
  // Without facts the number disappears but the blank after the word stays, and the comparison is
  // exact.
  EXPECT_EQ(W().Comp<TTabSheet>("TabFeit")->Caption(), u"Feiten ");
}

TEST_F(PersonEditorTest, TheFactMenuShowsViewOnlyInReadOnlyMode) {
  W().GotoPersoon(fixture_.children[0], true);
  g_factSteps = {{1, FeitSoort::Beroep, false}};
  W().TabFeit().Feittoevoegen1Click(nullptr);
  // In this mode the facts may still be looked at, so the edit item stays enabled under another
  // caption while deleting is disabled.
  ExclusiveAccess = true;
  W().FieldEvents().PupFeitPopup(nullptr);
  EXPECT_EQ(Item("FeitWijzigen").Caption(), u"Bekijken");
  EXPECT_TRUE(Item("FeitWijzigen").Enabled());
  EXPECT_FALSE(Item("FeitVerwijderen").Enabled());
  ExclusiveAccess = false;
  // Opening the menu again must undo both changes; the caption is set in both modes, not only in
  // the read-only one.
  W().FieldEvents().PupFeitPopup(nullptr);
  EXPECT_EQ(Item("FeitWijzigen").Caption(), u"Wijzigen");
  EXPECT_TRUE(Item("FeitVerwijderen").Enabled());
}

TEST_F(PersonEditorTest, TheDebugTabDumpsTheLinksInTestBuildsOnly) {
  auto* memo = W().Comp<TMemo>("DebugMemo");
  ASSERT_NE(memo, nullptr);
  W().GotoPersoon(fixture_.father, true);
  // With the diagnostics off, going to a person writes nothing here. The flag is read on each
  // visit, so going to the same person again fills the memo.
  EXPECT_EQ(memo->Lines().Count(), 0);
  nsOrvelin::TestDiagnostics = true;
  W().GotoPersoon(fixture_.father, true);
  const UnicodeString text = memo->Lines().Text();
  EXPECT_EQ(memo->Lines()[0], u"Materiaal");
  EXPECT_EQ(memo->Lines()[2], u"Huidige: -1");
  // The labels are padded with blanks to one width, and the number follows in a fixed column. The
  // blanks are therefore part of what is looked for.
  EXPECT_NE(text.Pos(u"KOPPELINGEN         " + IntToStr(fixture_.father)), 0) << text.ToUtf8();
  EXPECT_NE(text.Pos(u"KIND                " + IntToStr(fixture_.children[0]) + u", RELATIE ID "), 0);
  EXPECT_NE(text.Pos(u", HUWELIJK"), 0);
  // The first letter is left out, so the word matches with a capital or without. The line must end
  // there and be followed by a rule of eighty dashes.
  EXPECT_NE(text.Pos(u"rivacygevoelig\r\n" + UnicodeString(80, u'-')), 0) << text.ToUtf8();
}

TEST_F(PersonEditorTest, ACellLinkOpensOnlyADocumentInTheMaterialFolder) {
  const std::string material = folder_ + "/Materiaal";
  std::filesystem::create_directories(material);
  testsupport::WriteBytes(material + "/foto.jpg", "jpg");
  // This file really exists, so a refusal below can't be explained by a missing document.
  testsupport::WriteBytes(folder_ + "/buiten.jpg", "jpg");
  W().Tree()->GetSettings().SetFilesPath(U(material));
  // Starts as true, so the false that is expected afterwards must come from the handler.
  bool handled = true;
  W().GrdAnchorClick(nullptr, 1, 1, u"$materiaal/foto.jpg", handled);
  EXPECT_FALSE(handled);
  ASSERT_EQ(g_launched.size(), 1u);
  // The first entry of the command line is the program, the second the document to open.
  EXPECT_NE(g_launched[0][1].find("foto.jpg"), std::string::npos);
  // The prefix is written in capitals and the path climbs out of the material folder; the next
  // call names the same outside file by its full path. Neither may add a launch, so the count
  // stays at one.
  W().GrdAnchorClick(nullptr, 1, 1, u"$MATERIAAL/../buiten.jpg", handled);
  W().GrdAnchorClick(nullptr, 1, 1, U(folder_ + "/buiten.jpg"), handled);
  // A person number without stored matches opens nothing.
  W().GrdAnchorClick(nullptr, 1, 1, IntToStr(fixture_.father), handled);
  EXPECT_EQ(g_launched.size(), 1u);
}

TEST_F(PersonEditorTest, APersonWithoutFindingsIsReportedClean) {
  W().GotoPersoon(fixture_.father, true);
  W().Checks().MenuPersoonControleerClick(nullptr);
  ASSERT_FALSE(user_.shown.empty());
  EXPECT_EQ(user_.shown.back().Text, u"Er zijn geen fouten gevonden.");
  // Checking only reads, so it must not leave the tree marked as changed.
  EXPECT_FALSE(W().Tree()->IsModified());
}

// The findings of the person check, and of the check wizard, go to a result list of their own.
std::vector<TfrmControle*> ResultLists() {
  // Result lists are owned by the application and not by the main window, so they are looked for
  // among its components. The caller deletes the lists it gets; one left behind would be counted
  // in the next call.
  std::vector<TfrmControle*> lists;
  for (int i = 0; Application && i < Application->ComponentCount(); ++i)
    if (auto* list = dynamic_cast<TfrmControle*>(Application->Components(i))) lists.push_back(list);
  return lists;
}

TEST_F(PersonEditorTest, FindingsOfTheChecksGoToAResultList) {
  // A fresh settings object drops whatever was loaded, then only the age check is switched on, so
  // each finding comes from that check.
  nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
  nsProgrammaSettings::Check.Age = true;
  nsProgrammaSettings::Check.AgeLimit = 100;
  W().GotoPersoon(fixture_.grandfather, true);
  W().Checks().MenuPersoonControleerClick(nullptr);
  // The message that nothing was found must stay away once there is a result list.
  EXPECT_TRUE(user_.shown.empty());
  std::vector<TfrmControle*> lists = ResultLists();
  ASSERT_EQ(lists.size(), 1u);
  ASSERT_EQ(lists[0]->Regels.size(), 1u);
  EXPECT_EQ(lists[0]->Regels[0].Persoon1, fixture_.grandfather);
  EXPECT_TRUE(lists[0]->Visible());
  // The arrow keys in the list go back to the person in this window.
  W().GotoPersoon(fixture_.father, true);
  // The window was moved to the father first, so that the return to the grandfather can be seen.
  uint16_t key = VK_DOWN;
  lists[0]->ListKeyUp(lists[0]->List, key, {});
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.grandfather);
  // Removes the list from the application, so that the run of the wizard starts with none and
  // again ends with exactly one.
  delete lists[0];

  ASSERT_TRUE(W().IsCommandAvailable(u"MenuStamboomControleer"));
  // Queued before the command is called, because the wizard is shown during that call and the
  // script then operates it from within.
  Script().PushForm([](TForm& form) {
    auto& wizard = dynamic_cast<TdlgWizControle&>(form);
    wizard.ButVolgendeClick(wizard.ButVolgende);  // the age limit and marking
    wizard.ButVolgendeClick(wizard.ButVolgende);  // the run
  });
  W().Checks().MenuStamboomControleerClick(nullptr);
  lists = ResultLists();
  ASSERT_EQ(lists.size(), 1u);
  // A set, since neither the order of the lines nor several lines for one person matter here.
  std::set<uint32_t> found;
  for (const CONTROLE_REGEL& row : lists[0]->Regels) found.insert(row.Persoon1);
  EXPECT_EQ(found, (std::set<uint32_t>{fixture_.grandfather, fixture_.grandmother, fixture_.secondWife}));
  delete lists[0];
}

TEST_F(PersonEditorTest, ThePanelsAndMenusFollowThePerson) {
  W().GotoPersoon(fixture_.father, true);
  EXPECT_EQ(W().Comp<TAdvPanel>("PnlKinderen")->Caption().Text(), u"Kinderen (3)");
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoKind")->Items()->Count(), 3);
  // The same children are offered in a second menu, which must be filled along with the popup.
  EXPECT_EQ(W().Comp<TMenuItem>("PupGotoKind2")->Count(), 3);
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoVader")->Items()->Count(), 1);
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoMoeder")->Items()->Count(), 1);
  // A father's menu item goes to the father.
  W().Comp<TPopupMenu>("PupGotoVader")->Items()->Items(0)->Click();
  // Shows that the item carries the number of its person, not just the name.
  EXPECT_EQ(W().Person()->PersoonNr, fixture_.grandfather);
  W().GotoPersoon(fixture_.children[1], true);
  // Without children the caption has no number at all, rather than "(0)".
  EXPECT_EQ(W().Comp<TAdvPanel>("PnlKinderen")->Caption().Text(), u"Kinderen");
  // The family menu lists every entry of the family list, the person's own included.
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoGezin")->Items()->Count(), 3);
  // The childless mark.
  W().Person()->SetVeld(u"_CHILLESS", true);
  // Writes the mark and draws the panels again; only then can the caption change.
  W().CommitAndRefresh(false, false, 1);
  EXPECT_EQ(W().Comp<TAdvPanel>("PnlKinderen")->Caption().Text(), u"Kinderloos");
  // A parent of unknown sex is in neither parent menu.
  PersonComplete grandmother(W().Tree(), fixture_.grandmother, true);
  // Changed through an object of its own and not through the window, so the menus can only know it
  // by reading the tree again on the next visit.
  grandmother.SetTekstVeld(u"_SEX", u"M/V");
  W().GotoPersoon(fixture_.father, true);
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoVader")->Items()->Count(), 1);
  EXPECT_EQ(W().Comp<TPopupMenu>("PupGotoMoeder")->Items()->Count(), 0);
}

// The partner panel's caption is markup: a tree text enters it escaped.
TEST_F(PersonEditorTest, ThePartnerCaptionEscapesTreeText) {
  W().GotoPersoon(fixture_.father, true);
  // A place name that looks like a link; put into the caption unescaped, it would become a working
  // anchor.
  W().Person()->SetTekstVeld(u"_RELAPLAC", u"<A href=\"x\">Ede</A>");
  W().CommitAndRefresh(false, false, 1);
  const UnicodeString caption = W().Comp<TAdvPanel>("PnlPartner")->Caption().Text();
  EXPECT_EQ(caption.Pos(u"<A"), 0) << caption.ToUtf8();
  EXPECT_NE(caption.Pos(u"&lt;A"), 0) << caption.ToUtf8();
}

TEST_F(PersonEditorTest, ThePagesShownAreRemembered) {
  W().GotoPersoon(fixture_.father, true);
  auto* pages = W().Comp<TPageControl>("PageHuwelijk");
  // The page is chosen first and the handler called by hand afterwards, as it reads the active
  // page from the control.
  pages->SetActivePage(W().Comp<TTabSheet>("TabTHHKHuwelijk"));
  W().FieldEvents().PageHuwelijkChange(pages);
  EXPECT_EQ(nsProgrammaSettings::MainScreen.TabMarriage, 1);
  pages->SetActivePage(W().Comp<TTabSheet>("TabTHHOndertrouw"));
  W().FieldEvents().PageHuwelijkChange(pages);
  EXPECT_EQ(nsProgrammaSettings::MainScreen.TabMarriage, 0);
  W().Comp<TPageControl>("PageMain")->SetActivePageIndex(4);
  // A pending wish to show the relation tab ends as soon as the page is changed, so the flag must
  // be off afterwards.
  W().TabRelatie().SetRelationTabWanted(true);
  W().FieldEvents().PageMainChange(W().Comp<TPageControl>("PageMain"));
  EXPECT_EQ(nsProgrammaSettings::MainScreen.TabCurrent, 4);
  EXPECT_FALSE(W().TabRelatie().RelationTabWanted());
}

}  // namespace

namespace {

// Every text field of the window, typed into and left: the stored field reads back as typed (a
// date as the program formats it), also after the tree was saved, closed and opened again.
TEST_F(PersonEditorTest, EveryTextFieldCommitsByItsTagAndSurvivesReopening) {
  const uint32_t person = fixture_.father;  // with a relation, for the relation's fields
  W().GotoPersoon(person, true);
  // What is typed into a field, by the kind of its tag; a twin ("_BAPTDATE2") gets its twin's.
  auto typed = [](UnicodeString tag) -> UnicodeString {
    // Positions count from 1: "_BAPTDATE2" has ten characters, and taking nine from position 1
    // gives "_BAPTDATE". Twins must get the same text, because the one written later would
    // otherwise replace the other's value.
    if (tag.EndsWith(u"2")) tag = tag.SubString(1, tag.Length() - 1);
    // The day follows from the length of the tag and lies between 1 and 27, so it is valid in
    // June. For "_BAPTDATE", nine characters, the text is "10-6-1951".
    if (tag.EndsWith(u"DATE") || tag == u"_RELASTAR") return IntToStr(1 + tag.Length() % 27) + u"-6-1951";
    if (tag.EndsWith(u"TIME")) return u"14:35";
    if (tag == u"_BIRTWEIG") return u"3250";
    if (tag == u"_BIRTLENG") return u"52";
    // Starts at the second character to drop the underscore: "_NOTE" gives "Tekst NOTE".
    return u"Tekst " + tag.SubString(2, tag.Length() - 1);
  };
  auto expected = [&](const UnicodeString& tag) {
    const UnicodeString text = typed(tag);
    // Only the dates made above end this way, so the ending is enough to know which texts come
    // back formatted.
    const bool date = text.EndsWith(u"-6-1951");
    return date ? PackedDate::Format(PackedDate(text), 0) : text;
  };
  std::vector<TWinControl*> fields;
  for (int i = 0; i < W().ComponentCount(); ++i) {
    auto* control = dynamic_cast<TWinControl*>(W().Components(i));
    // Controls bound to stored data have a name that starts with an underscore, which is the tag
    // they are stored under. Other controls are passed over, and so is _PHOTTITL.
    if (!control || control->Name().Pos(u"_") != 1 || control->Name() == u"_PHOTTITL") continue;
    if (dynamic_cast<TEdit*>(control) || dynamic_cast<TMemo*>(control)) fields.push_back(control);
  }
  // Guards the loops below, which would pass without checking anything if the search found no
  // fields.
  ASSERT_GT(fields.size(), 50u);
  // Only used on controls from `fields`, which are edits or memos, so the second cast can't give
  // null.
  auto text = [](TWinControl* control) {
    if (auto* edit = dynamic_cast<TEdit*>(control)) return edit->Text();
    return dynamic_cast<TMemo*>(control)->Text();
  };
  for (TWinControl* control : fields) {
    const UnicodeString tag = control->Name();
    SCOPED_TRACE(tag.ToUtf8());
    // Entering comes before the change and leaving after it, as for a user; the value is written
    // to the tree on leaving.
    W().VeldEnter(control);
    if (auto* edit = dynamic_cast<TEdit*>(control))
      edit->SetText(u" " + typed(tag) + u" ");  // blanks around are not stored
    else
      dynamic_cast<TMemo*>(control)->SetText(typed(tag));
    W().VeldExit(control);
    // Read through a new object from the tree, so the check does not depend on what the window has
    // in memory.
    EXPECT_EQ(PersonComplete(W().Tree(), person, true).TekstVeld(false, tag, u"?"), expected(tag));
  }
  // Writing a death marks the person deceased.
  EXPECT_TRUE(W().Tree()->Personen().GetPersoonRec(person).GetFlag(PersoonFlag::Deceased));
  // Saved first and marked as unchanged afterwards, so that closing has nothing left to save. What
  // is read after opening must then come from the file.
  ASSERT_TRUE(W().Tree()->Save());
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(true);
  W().TreeCommands().OpenBestand(U(fixture_.path), false);
  ASSERT_NE(W().Tree(), nullptr);
  W().GotoPersoon(person, false);
  // The controls belong to the window, which stays open while the tree is replaced, so the
  // pointers collected earlier are still valid.
  for (TWinControl* control : fields) {
    SCOPED_TRACE(control->Name().ToUtf8());
    EXPECT_EQ(text(control), expected(control->Name()));
  }
}

// The stillborn mark is written when its box is left, marks the person deceased, and keeps the
// deceased mark from being cleared.
TEST_F(PersonEditorTest, StillbirthMarksThePersonDeceased) {
  // The boxes of the birth and death tabs.
  auto* stillborn = W().Comp<TCheckBox>("_STIL");
  auto* deceased = W().Comp<TCheckBox>("_DEAT");
  ASSERT_NE(stillborn, nullptr);
  ASSERT_NE(deceased, nullptr);
  W().GotoPersoon(fixture_.children[1], true);
  EXPECT_FALSE(stillborn->Checked());
  W().VeldEnter(stillborn);
  stillborn->SetChecked(true);
  W().VeldExit(stillborn);
  // A copy taken after the box was left. Later changes don't show in it, so the checks further
  // down fetch the record again.
  const PERSOON_REC stored = W().Tree()->Personen().GetPersoonRec(fixture_.children[1]);
  EXPECT_TRUE(stored.GetFlag(PersoonFlag::Stillborn));
  EXPECT_TRUE(stored.GetFlag(PersoonFlag::Deceased));
  EXPECT_TRUE(deceased->Checked());
  W().VeldEnter(deceased);
  // The user tries to clear the mark while stillborn is still set. The stored mark must stay, and
  // the box must be ticked again so that it agrees with the record.
  deceased->SetChecked(false);
  W().VeldExit(deceased);
  EXPECT_TRUE(W().Tree()->Personen().GetPersoonRec(fixture_.children[1]).GetFlag(PersoonFlag::Deceased));
  EXPECT_TRUE(deceased->Checked());
  // Clearing the stillborn mark leaves the deceased mark.
  W().VeldEnter(stillborn);
  stillborn->SetChecked(false);
  W().VeldExit(stillborn);
  EXPECT_FALSE(W().Tree()->Personen().GetPersoonRec(fixture_.children[1]).GetFlag(PersoonFlag::Stillborn));
  // The mark was set as a consequence of stillborn but is not taken back with it.
  EXPECT_TRUE(W().Tree()->Personen().GetPersoonRec(fixture_.children[1]).GetFlag(PersoonFlag::Deceased));
}

}  // namespace

namespace {

// Two persons in a row with "Volgende koppelen", then Annuleer: the second one is current, the
// person before on the back history; Annuleer at once changes nothing.
TEST_F(PersonEditorTest, NewPersonsAreAddedInARowAndTheLastBecomesCurrent) {
  W().GotoPersoon(fixture_.father, true);
  const uint32_t before = W().Tree()->Personen().List().Count();
  // Queues one dialog: fills in a woman with the given first name and presses the button that the
  // member pointer selects. Both values are captured by copy, because the script runs after this
  // function has returned.
  auto enter = [](const char16_t* first, TButton* TDlgRelatie::*button) {
    Script().PushForm([first, button](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      EXPECT_EQ(d.HelpContext, 11411000);
      d.RadGeslachtVrouw->SetChecked(true);
      d.EdtVoornaam->SetText(first);
      d.EdtNaam->SetText(u"Nieuw");
      Simulate::Click(d.*button);
    });
  };
  // ButVolgende stores the person and opens the dialog for the next one, ButOK stores and ends.
  // Both scripts are queued before the single command that uses them.
  enter(u"Eerste", &TDlgRelatie::ButVolgende);
  enter(u"Tweede", &TDlgRelatie::ButOK);
  W().LinkCommands().MenuPersoonNieuwClick(nullptr);
  EXPECT_EQ(W().Tree()->Personen().List().Count(), before + 2);
  EXPECT_EQ(W().Comp<TEdit>("_NAMEFIRS")->Text(), u"Tweede");
  EXPECT_EQ(W().Comp<TLabel>("_SEX")->Caption(), u"Vrouw");
  ASSERT_FALSE(W().historyBack.empty());
  // The history holds the person who was on screen before the command, not the first of the two
  // new ones.
  EXPECT_EQ(W().historyBack.back(), fixture_.father);
  const uint32_t second = W().Person()->PersoonNr;
  Script().PushResult(mrCancel);
  W().LinkCommands().MenuPersoonNieuwClick(nullptr);
  EXPECT_EQ(W().Person()->PersoonNr, second);
  EXPECT_EQ(W().Tree()->Personen().List().Count(), before + 2);
}

}  // namespace

namespace {

// The tab "Diversen" shows which marks the person carries; publication exclusion wins.
TEST_F(PersonEditorTest, TheMiscellaneousTabImageFollowsTheMarks) {
  // Must be on before the mark is set, because the image for things to look up depends on this
  // setting.
  nsOrvelinSettings::PreferencesScreen.ShowTabTodo = true;
  W().GotoPersoon(fixture_.father, true);
  auto* tab = W().Comp<TTabSheet>("TabDiversen");
  auto* heading = W().Comp<TLabel>("LblUitzoeken");
  EXPECT_EQ(tab->ImageIndex(), -1);
  W().Comp<TCheckBox>("_INQUBIRT")->SetChecked(true);  // commits on the click
  EXPECT_EQ(tab->ImageIndex(), 5);
  EXPECT_EQ(heading->Font().Color(), static_cast<TColor>(255));
  W().Comp<TCheckBox>("_PRIV")->SetChecked(true);
  // The earlier mark is still set, so this shows which of the two images is chosen when both
  // apply.
  EXPECT_EQ(tab->ImageIndex(), 21);
  EXPECT_EQ(heading->Font().Color(), static_cast<TColor>(255));  // kept as it was
  // Switched off before the box is cleared, because that click works out the image anew. The
  // remaining mark then gives no image, although the heading keeps its colour.
  nsOrvelinSettings::PreferencesScreen.ShowTabTodo = false;
  W().Comp<TCheckBox>("_PRIV")->SetChecked(false);
  EXPECT_EQ(tab->ImageIndex(), -1);
  EXPECT_EQ(heading->Font().Color(), static_cast<TColor>(255));
  // The facts tab's image needs a fact and its setting.
  nsOrvelinSettings::PreferencesScreen.ShowTabFact = true;
  g_factSteps = {{1, FeitSoort::Beroep, false}};
  W().TabFeit().Feittoevoegen1Click(nullptr);
  EXPECT_EQ(W().Comp<TTabSheet>("TabFeit")->ImageIndex(), 4);
}

}  // namespace

namespace {

// The life-course grid draws its lines decorated from the person's life course; what it stores
// stays as it was, so a repaint adds nothing.
TEST_F(PersonEditorTest, TheLifeCourseGridDecoratesItsCellsWhenDrawn) {
  W().GotoPersoon(fixture_.father, true);
  auto* grid = W().Comp<TAdvStringGrid>("GrdLevensloop");
  ASSERT_NE(grid, nullptr);
  // Row 0 is the header; the entries of the life course start at row 1.
  EXPECT_NE(grid->DisplayText(0, 0).Pos(u"Leeftijd"), 0);
  EXPECT_NE(grid->DisplayText(1, 0).Pos(u"Persoon"), 0);
  Levensloop line;
  line.PersoonNr = fixture_.mother;
  // A character with a meaning in markup, which must be drawn as "&lt;25" in the decorated cell.
  line.Leeftijd = u"<25";
  line.Omschrijving1 = u"Huwelijk";
  line.Omschrijving2 = u"met";
  line.Omschrijving3 = u"Maria";
  line.Image = 2;
  // Replaces the loaded life course directly. Entry 0 is drawn at row 1, hence the two rows set on
  // the grid next.
  W().Person()->Levenslopen = {line};
  grid->SetRowCount(2);
  nsOrvelinSettings::PreferencesScreenMain.ShowReliability = true;
  const UnicodeString age = grid->DisplayText(0, 1);
  EXPECT_NE(age.Pos(u"&lt;25"), 0) << age.ToUtf8();
  const UnicodeString event = grid->DisplayText(1, 1);
  EXPECT_NE(event.Pos(u"idx:2"), 0) << event.ToUtf8();
  // The three parts of the description are joined with single blanks.
  EXPECT_NE(event.Pos(u"Huwelijk met Maria"), 0);
  // If the decorated text were stored back into the cell, a second drawing would decorate it once
  // more and differ.
  EXPECT_EQ(grid->DisplayText(1, 1), event);  // drawing again gives the same
  nsOrvelinSettings::PreferencesScreenMain.ShowReliability = false;
  // The same cell without the image, so the setting is read on each drawing.
  EXPECT_EQ(grid->DisplayText(1, 1).Pos(u"idx:"), 0);
}

}  // namespace

namespace {

// Ages known to a year ("24 of 25") fit the age column whole once the window lays itself out, after
// it was made narrow and wide again too.
TEST_F(PersonEditorTest, TheLifeCourseAgesFitTheirColumn) {
  W().GotoPersoon(fixture_.father, true);
  auto* grid = W().Comp<TAdvStringGrid>("GrdLevensloop");
  ASSERT_NE(grid, nullptr);
  std::vector<Levensloop> lines;
  for (const char16_t* age : {u"24 of 25", u"&lt;100 of 101", u"7"}) {
    Levensloop line;
    line.PersoonNr = fixture_.mother;
    line.Leeftijd = age;
    line.Omschrijving1 = u"Huwelijk";
    lines.push_back(line);
  }
  W().Person()->Levenslopen = lines;
  // One row more than there are ages, for the header.
  grid->SetRowCount(static_cast<int>(lines.size()) + 1);
  const int width = W().Width();
  // First 200 narrower, then the original width again, so that a column which shrank has to grow
  // back.
  for (const int wide : {width - 200, width}) {
    W().SetWidth(wide);
    // Lets the pending resize and layout run; without it the widths from before the change would
    // be measured.
    Simulate::ProcessEvents();
    // Starts at row 0, so the heading of the column must fit as well.
    for (int row = 0; row < grid->RowCount(); ++row)
      EXPECT_LE(grid->CellTextWidth(0, row), grid->ColWidths(0))
          << wide << " " << grid->DisplayText(0, row).ToUtf8();
  }
}

// A person made entirely through the window: added in the relation dialog, named, given a birth, a
// death, a fact and a note; saved, closed and opened, it reads back as entered.
TEST_F(PersonEditorTest, APersonMadeThroughTheWindowReadsBackAfterReopening) {
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgRelatie&>(form);
    d.RadGeslachtMan->SetChecked(true);
    d.EdtVoornaam->SetText(u"Gerrit");
    Simulate::Click(d.ButOK);
  });
  W().LinkCommands().MenuPersoonNieuwClick(nullptr);
  const uint32_t person = W().Person()->PersoonNr;
  // A number of 0 would mean that no person was made.
  ASSERT_NE(person, 0u);
  const std::pair<const char*, const char16_t*> entries[] = {
      {"_SURN", u"Nieuwkomer"}, {"_BIRTDATE", u"2-2-1902"}, {"_BIRTPLAC", u"Assen"},
      {"_DEATDATE", u"9-9-1980"}, {"_DEATPLAC", u"Emmen"},  {"_NOTE", u"Kwam uit Drenthe."}};
  for (const auto& [tag, value] : entries) {
    auto* control = W().Comp<TWinControl>(tag);
    ASSERT_NE(control, nullptr) << tag;
    W().VeldEnter(control);
    // The note is a memo and the other entries are edits, which have no common way here to set the
    // text.
    if (auto* edit = dynamic_cast<TEdit*>(control))
      edit->SetText(value);
    else
      dynamic_cast<TMemo*>(control)->SetText(value);
    W().VeldExit(control);
  }
  g_factSteps = {{1, FeitSoort::Beroep, false}};
  W().TabFeit().Feittoevoegen1Click(nullptr);
  ASSERT_TRUE(W().Tree()->Save());
  // Saving came first; this only lets the tree close as unchanged before it is opened from the
  // file.
  W().Tree()->SetModified(false);
  W().SetGeenStamboom(true);
  W().TreeCommands().OpenBestand(U(fixture_.path), false);
  ASSERT_NE(W().Tree(), nullptr);
  W().GotoPersoon(person, false);
  EXPECT_EQ(W().Comp<TEdit>("_NAMEFIRS")->Text(), u"Gerrit");
  EXPECT_EQ(W().Comp<TLabel>("_SEX")->Caption(), u"Man");
  for (const auto& [tag, value] : entries) {
    const UnicodeString stored = W().Person()->TekstVeld(false, UnicodeString(tag), u"?");
    // Dates come back in the program's own format, so "2-2-1902" is compared after parsing and
    // formatting, and the other texts as typed.
    const bool date = UnicodeString(tag).EndsWith(u"DATE");
    EXPECT_EQ(stored, date ? PackedDate::Format(PackedDate(UnicodeString(value)), 0) : UnicodeString(value)) << tag;
  }
  ASSERT_EQ(W().Person()->Feiten.size(), 1u);
  EXPECT_EQ(W().Person()->Feiten[0].Kind, FeitSoort::Beroep);
  // Nobody ticked the deceased box: the mark comes from entering the death and must also have been
  // saved.
  EXPECT_TRUE(W().Tree()->Personen().GetPersoonRec(person).GetFlag(PersoonFlag::Deceased));
}

}  // namespace
