/*
 * Drives the window that maintains the text lists of a tree, working on a small stored tree with
 * nine places. A test opens the window through the fixture, selects a grid row by text number,
 * calls a handler or uses a control, and then compares the grid, the status bar, the stored
 * records and the bytes of the work file. Modal forms are answered by a script queue, so an answer
 * has to be queued before the call that opens the form. Callbacks such as OnCommitAndRefresh and
 * OnGotoPersoon are replaced by counters or vectors, so the tests see what the window asks of the
 * rest of the program.
 */
#include "lists/sFrmOnderhoud.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ExclusiveAccess.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "tests/lists/ValueListFixture.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"
#include "ui/sDlgtekstEdit.h"

namespace {

using valuelisttest::StoredTexts;

// The chooser's lists by index.
constexpr int kAchternaam = 3;
constexpr int kPlaats = 6;
constexpr int kBronnen = 19;
constexpr int kMateriaal = 22;
constexpr int kGroepen = 23;

// Owns the one window of a test and collects what it reports: `beeps` counts its sound signals and
// `boxTexts` keeps the messages in the order they were shown.
class OnderhoudTest : public valuelisttest::ValueListTest {
 protected:
  // The first call creates and shows the window; later calls only switch its list. A reference
  // taken earlier therefore stays valid after Window(kGroepen). Without an argument the call
  // switches to the places, whatever list was shown before.
  TFrmString& Window(int list = kPlaats) {
    if (!window) {
      window = CreateForm<TFrmString>(nullptr, tree.get());
      window->OnBeep = [this] { ++beeps; };
      window->Show();
    }
    window->ChooseList(list);
    return *window;
  }
  void TearDown() override {
    // The window was created on a raw pointer to the tree, so it goes before the fixture takes
    // down its own state. A test that never opened it leaves a null pointer here, which delete
    // accepts.
    delete window;
    // This flag is global: left on, it would put the next test in read-only mode.
    ExclusiveAccess = false;
    ValueListTest::TearDown();
  }
  // The grid row of a place (the list has its header row).
  int RowOf(uint32_t id) {
    // Searches the places in list order, whichever list the window shows. Position 0 is row 1,
    // below the header, and -1 means the text is no longer in the list. An edit or a sort-as link
    // can move texts, so callers ask for the row again after a change.
    for (int position = 0; position < static_cast<int>(tree->Teksten().Count(orvfPlaats)); ++position) {
      uint32_t at = 0;
      tree->Teksten().TextAt(orvfPlaats, position, at);
      if (at == id) return position + 1;
    }
    return -1;
  }
  // The text dialog answers `text` with OK (or Annuleer when `ok` is false).
  void AnswerText(const char16_t* text, bool ok = true, UnicodeString* shownCaption = nullptr) {
    // The script runs later, when the dialog opens, so it captures by value. The pointers
    // themselves are copied: `text` and `shownCaption` must still point to something living at
    // that time. The cast to a reference throws when another kind of form turns up.
    Script().PushForm([=](TForm& form) {
      auto& dialog = dynamic_cast<TDlgTekstEdit&>(form);
      if (shownCaption) *shownCaption = dialog.Caption();
      // The memo is filled in for Annuleer as well, so a cancelled dialog has a changed text to
      // ignore.
      dialog.edtTekst->SetText(text);
      form.SetModalResult(ok ? mrOk : mrCancel);
    });
  }
  // Queues answers for `count` message boxes, each closed with OK. The cast makes a box's answer
  // fail on any other form, so a text dialog that opens in its place does not pass unnoticed.
  void ExpectBoxes(int count) {
    for (int i = 0; i < count; ++i) {
      Script().PushForm([this](TForm& form) {
        // Trimmed, so that the tests compare the message without the white space around it.
        boxTexts.push_back(dynamic_cast<TMessageBox&>(form).Message->Text().Trim().ToUtf8());
        form.SetModalResult(mrOk);
      });
    }
  }
  // Gives the cell with its markup, which is why the expected texts carry the FONT tags.
  std::string Cell(int col, int row) { return window->GrdLijst->DisplayText(col, row).ToUtf8(); }

  TFrmString* window = nullptr;
  int beeps = 0;
  std::vector<std::string> boxTexts;
};

TEST_F(OnderhoudTest, EachListShowsItsColumnsAndCommands) {
  TFrmString& w = Window(kPlaats);
  EXPECT_EQ(w.Caption().ToUtf8(), "Onderhoud Plaats");
  EXPECT_EQ(w.GrdLijst->ColCount(), 2);
  EXPECT_EQ(w.GrdLijst->FixedRows(), 1);
  // Nine texts and the header row.
  EXPECT_EQ(w.GrdLijst->RowCount(), 10);
  EXPECT_EQ(w.StatusBar1->Panels(0).Text().ToUtf8(), "Teksten: 9");
  EXPECT_EQ(Cell(0, 0), "<FONT>Tekst</FONT>");
  // The second column holds the sort-as text: Leiden is linked to Haarlem.
  EXPECT_EQ(Cell(1, RowOf(leiden)), "<FONT>Haarlem</FONT>");
  EXPECT_TRUE(w.butSort->Enabled());
  EXPECT_FALSE(w.chkCase->Enabled());
  EXPECT_EQ(registry.Names().front(), "Register 5");

  Window(kGroepen);
  EXPECT_EQ(w.GrdLijst->ColCount(), 1);
  EXPECT_EQ(w.GrdLijst->FixedRows(), 0);
  // An empty list keeps one blank row in the grid, so the row count alone does not tell it from a
  // list with one text.
  EXPECT_EQ(w.GrdLijst->RowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "<FONT></FONT>");
  EXPECT_FALSE(w.butSort->Enabled());
  EXPECT_FALSE(w.ButModify->Enabled());  // an empty list

  // Stored before the list is chosen, so that the disabled buttons below come from the kind of
  // list and not from its being empty. The search for users stays available.
  Text(orvfMateriaalTekst, u"foto.jpg");
  Window(kMateriaal);
  EXPECT_FALSE(w.ButModify->Enabled());
  EXPECT_FALSE(w.Tekstwijzigen1->Enabled());
  EXPECT_TRUE(w.butZoek->Enabled());

  Window(kPlaats);  // from an empty list without header back to one with it
  EXPECT_EQ(w.GrdLijst->FixedRows(), 1);
  EXPECT_EQ(w.GrdLijst->RowCount(), 10);

  Window(kAchternaam);
  EXPECT_TRUE(w.chkCase->Enabled());
  // Choosing a list also records its index in the global settings.
  EXPECT_EQ(nsProgrammaSettings::Maintenance.Last, kAchternaam);
}

TEST_F(OnderhoudTest, RowsGrowWithTheirLinesAndTheSecondColumnKeepsItsRoom) {
  const uint32_t lines = Text(orvfPlaats, u"Aa\nbb\ncc");
  TFrmString& w = Window();
  // The text of the cell is requested before the height of its row is read, here and for Utrecht
  // below.
  w.GrdLijst->DisplayText(0, RowOf(lines));
  EXPECT_EQ(w.GrdLijst->RowHeights(RowOf(lines)), 3 * w.GrdLijst->DefaultRowHeight());
  w.GrdLijst->DisplayText(0, RowOf(utrecht));
  EXPECT_EQ(w.GrdLijst->RowHeights(RowOf(utrecht)), w.GrdLijst->DefaultRowHeight());
  // The first column starts wider than the grid itself. Resizing must bring it back so that 75
  // pixels remain for the second: with a client width of 500, a column of 550 becomes 425.
  w.GrdLijst->SetColWidths(0, w.GrdLijst->ClientWidth() + 50);
  w.PnlClientResize(nullptr);
  EXPECT_EQ(w.GrdLijst->ColWidths(0), w.GrdLijst->ClientWidth() - 75);
}

// Words a little over half the column wide each go to a line of their own: a count of widths
// gives two lines for three such words, and the row must still hold all three.
TEST_F(OnderhoudTest, ARowHoldsTheWordsThatWrapWholeToTheNextLine) {
  const uint32_t words = Text(orvfPlaats, u"mmmmmmmm mmmmmmmm mmmmmmmm");
  TFrmString& w = Window();
  const int row = RowOf(words);
  TAdvStringGrid& grid = *w.GrdLijst;
  // Wide enough to keep the three words on one line, so that a third of the measured width stands
  // for one word.
  grid.SetColWidths(0, 2000);
  const int word = grid.CellTextWidth(0, row) / 3;  // as the grid draws it, on one line
  for (const int share : {60, 45}) {  // a word's share of the column, in percent
    // With a word of 90 pixels, a share of 60 gives a column of 150, where one word fits on a line
    // and three lines are needed. A share of 45 gives 200, where two words fit and the third goes
    // to a second line.
    grid.SetColWidths(0, word * 100 / share);
    grid.DisplayText(0, row);
    EXPECT_FALSE(grid.CellTextCut(0, row)) << "column " << grid.ColWidths(0) << ", row " << grid.RowHeights(row);
  }
}

TEST_F(OnderhoudTest, TypingPositionsAndFindNextWraps) {
  TFrmString& w = Window();
  // Typing alone moves the selection to the first text that fits, and the typed part is shown bold
  // in its cell.
  w.EdtZoek->SetText(u"gou");
  EXPECT_EQ(w.GrdLijst->Row(), RowOf(gouda));
  EXPECT_EQ(Cell(0, RowOf(gouda)), "<FONT><b>gou</b>da</FONT>");
  w.EdtZoek->SetText(u"zz");
  EXPECT_EQ(w.GrdLijst->Row(), 1);  // past the last text: the first row

  w.EdtZoek->SetText(u"zw");
  ASSERT_EQ(w.GrdLijst->Row(), RowOf(zwolle));  // the last row
  // The search starts below the selected row. From the last row it has to wrap, and the beep tells
  // the user that it did.
  w.actZoekenExecute(&w);
  EXPECT_EQ(w.GrdLijst->Row(), RowOf(zwolle));  // wrapped round to itself
  EXPECT_EQ(beeps, 1);
  w.EdtZoek->SetText(u"qqq");
  // Read after the typing, because typing already moves the selection. A search without any hit
  // must then leave the row alone and still beep.
  const int row = w.GrdLijst->Row();
  w.actZoekenExecute(&w);
  EXPECT_EQ(w.GrdLijst->Row(), row);
  EXPECT_EQ(beeps, 2);
}

TEST_F(OnderhoudTest, TheUsersOfATextFillTheResultGrid) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(amsterdm));
  w.butZoekClick(nullptr);
  // One entry for each use and not for each person: the same person can occur more than once.
  ASSERT_EQ(w.Resultaat().size(), 4u);
  EXPECT_EQ(w.CurrentText(), amsterdm);
  // By display text: Jansen's two lines, then Pietersen's.
  EXPECT_EQ(w.Resultaat()[0].PersonNumber, jan);
  EXPECT_EQ(w.Resultaat()[1].PersonNumber, jan);
  EXPECT_EQ(w.Resultaat()[3].PersonNumber, piet);
  // Four uses and the header row.
  EXPECT_EQ(w.grdResultaat->RowCount(), 5);
  EXPECT_EQ(w.grdResultaat->DisplayText(1, 2).ToUtf8(), "Plaats kerkelijk huwelijk");
  EXPECT_EQ(w.StatusBar1->Panels(1).Text().ToUtf8(), "Gevonden: 4");
  EXPECT_TRUE(w.butRapport->Enabled());

  std::vector<uint32_t> visited;
  std::vector<uint32_t> tabs;
  w.OnGotoPersoon = [&](uint32_t n) { visited.push_back(n); };
  w.OnToonTab = [&](uint32_t veld) { tabs.push_back(veld); };
  // Row 4 is entry 3 of the result because of the header, which makes it Pietersen.
  w.grdResultaat->SetRow(4);
  // A double click does two things, each once: it goes to the person and it shows the tab of the
  // field where the text is used.
  w.grdResultaatDblClick(nullptr);
  EXPECT_EQ(visited, std::vector<uint32_t>{piet});
  EXPECT_EQ(tabs.size(), 1u);
}

TEST_F(OnderhoudTest, CorrectingAMisspeltPlaceMergesItIntoTheExistingOne) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(amsterdm));
  int refreshed = 0;
  w.OnCommitAndRefresh = [&] { ++refreshed; };
  UnicodeString caption;
  // The spaces and the line break must be trimmed off before the comparison, or the answer would
  // not match the Amsterdam that is already stored.
  AnswerText(u"  Amsterdam \r\n", true, &caption);
  w.ButModifyClick(nullptr);
  EXPECT_EQ(caption.ToUtf8(), "Tekst wijzigen");
  // The merge leaves one place fewer: eight texts and the header. The old number must be gone from
  // the records as well as from the file, and Jansen's birthplace now carries the number of the
  // existing text.
  EXPECT_EQ(w.GrdLijst->RowCount(), 9);
  EXPECT_EQ(StoredPlaceIds().count(amsterdm), 0u);
  EXPECT_FALSE(StoredTexts(WorkFile(u"_pl")).contains(amsterdm));
  EXPECT_EQ(Rec(jan).BirthPlace, amsterdam);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(tree->IsDirect());
}

TEST_F(OnderhoudTest, ACaseChangeKeepsTheNumberAndAnEmptyMemoChangesNothing) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(utrecht));
  AnswerText(u"UTRECHT");
  w.EditTekst();
  // Only the capitals differ, so the text is rewritten under its own number and the records that
  // refer to it need no change.
  EXPECT_EQ(tree->Teksten().Text(orvfPlaats, utrecht), u"UTRECHT");
  EXPECT_EQ(Rec(anna).BirthPlace, utrecht);

  // Comparing the bytes of the whole file also catches a rewrite that would leave the visible list
  // the same.
  const std::string before = testsupport::ReadBytes(WorkFile(u"_pl"));
  w.GrdLijst->SetRow(RowOf(utrecht));
  // A memo with nothing but spaces counts as empty. The second attempt has a real text but is
  // cancelled.
  AnswerText(u"   ");
  w.EditTekst();
  AnswerText(u"Elders", false);
  w.EditTekst();
  EXPECT_EQ(testsupport::ReadBytes(WorkFile(u"_pl")), before);
}

TEST_F(OnderhoudTest, CorrectingTheLastTextLeavesTheRowAboveSelected) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(zwolle));
  // The new text still sorts after Utrecht and so stays at the end of the list. The selection does
  // not follow it but ends on the row above.
  AnswerText(u"Zwolle aan de IJssel");
  w.EditTekst();
  EXPECT_EQ(w.GrdLijst->Row(), RowOf(utrecht));
}

TEST_F(OnderhoudTest, SortAsSetsAndClearsTheLink) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(utrecht));
  UnicodeString caption;
  AnswerText(u"Stad Utrecht", true, &caption);
  w.SorteerAls();
  EXPECT_EQ(caption.ToUtf8(), "Sorteren als");
  EXPECT_EQ(tree->Teksten().LinkedText(orvfPlaats, utrecht), u"Stad Utrecht");
  // The sort-as text was not in the list yet, so it is stored as a place of its own: 10 rows
  // become 11.
  EXPECT_EQ(w.GrdLijst->RowCount(), 11);
  // Looked up again, since Utrecht now sorts as Stad Utrecht and the new text has been added.
  w.GrdLijst->SetRow(RowOf(utrecht));
  // Here an empty answer has a meaning, unlike in EditTekst: it removes the link, after which the
  // text sorts as itself.
  AnswerText(u"");
  w.SorteerAls();
  EXPECT_EQ(tree->Teksten().LinkedText(orvfPlaats, utrecht), u"Utrecht");
}

// Shift+Delete removes a text nothing uses at once; a text that a record or another text's sort-as
// link uses stays, also when the users list would not show the record.
TEST_F(OnderhoudTest, ShiftDeleteRemovesOnlyWhatNothingUses) {
  TFrmString& w = Window();
  // Haarlem is in this list only because Leiden sorts as it; no record has to refer to it.
  for (uint32_t used : {delft, gouda, haarlem, amsterdm}) {
    w.GrdLijst->SetRow(RowOf(used));
    // One box for each attempt, which gives the four equal messages compared after the loop.
    ExpectBoxes(1);
    uint16_t key = VK_DELETE;
    w.GrdLijstKeyDown(w.GrdLijst, key, ssShift);
    EXPECT_FALSE(tree->Teksten().Text(orvfPlaats, used).IsEmpty()) << used;
  }
  EXPECT_EQ(boxTexts, std::vector<std::string>(4, "De tekst is in gebruik en kan daarom niet verwijderd worden."));
  // No box is queued here, because an unused text goes without a question or a message.
  w.GrdLijst->SetRow(RowOf(zwolle));
  uint16_t key = VK_DELETE;
  w.GrdLijstKeyDown(w.GrdLijst, key, ssShift);
  EXPECT_TRUE(tree->Teksten().Text(orvfPlaats, zwolle).IsEmpty());
  EXPECT_EQ(w.StatusBar1->Panels(0).Text().ToUtf8(), "Teksten: 8");
}

TEST_F(OnderhoudTest, RemovalTakesExactlyTheTextsNothingUses) {
  TFrmString& w = Window();
  ExpectBoxes(1);
  w.ButOnderhoudClick(nullptr);
  // Leiden and Zwolle go and seven of the nine texts remain, which with the header makes the eight
  // rows checked below.
  EXPECT_EQ(boxTexts.back(), "Er zijn 2 overbodige teksten verwijderd. Zie het log-bestand voor meer informatie.");
  const std::map<uint32_t, uint32_t> stored = StoredTexts(WorkFile(u"_pl"));
  std::set<uint32_t> left;
  for (const auto& [id, link] : stored) left.insert(id);
  EXPECT_EQ(left, (std::set<uint32_t>{amsterdam, amsterdm, utrecht, delft, gouda, breda, haarlem}));
  // The other direction of the same rule: each place number in the records must still have its
  // text in the file.
  for (uint32_t id : StoredPlaceIds()) EXPECT_TRUE(stored.contains(id)) << "dangling place " << id;
  EXPECT_EQ(w.GrdLijst->RowCount(), 8);
  // The candidates were chosen before the first removal: Haarlem, which only Leiden sorted as,
  // goes in the next run.
  ExpectBoxes(2);
  w.ButOnderhoudClick(nullptr);
  EXPECT_EQ(boxTexts.back(), "Er is 1 overbodige tekst verwijderd. Zie het log-bestand voor meer informatie.");
  EXPECT_TRUE(tree->Teksten().Text(orvfPlaats, haarlem).IsEmpty());
  w.ButOnderhoudClick(nullptr);
  EXPECT_EQ(boxTexts.back(), "Er zijn geen overbodige teksten gevonden.");
}

TEST_F(OnderhoudTest, RemovalKeepsTheNameOfAGroupWithoutMembers) {
  GROEP group;
  // The group itself refers to its name, and that must count as a use although no person belongs
  // to it. The text stored after it belongs to no group and is the one removed.
  group.SetNaamId(Text(orvfGroepNaam, u"Leeg"));
  ASSERT_TRUE(tree->Groepen().AddGroep(group));
  Text(orvfGroepNaam, u"Weg");
  TFrmString& w = Window(kGroepen);
  ExpectBoxes(1);
  w.ButOnderhoudClick(nullptr);
  EXPECT_EQ(boxTexts.back(), "Er is 1 overbodige tekst verwijderd. Zie het log-bestand voor meer informatie.");
  EXPECT_EQ(tree->Teksten().Text(orvfGroepNaam, group.GetNaamId()), u"Leeg");
}

TEST_F(OnderhoudTest, SwitchingOffCaseIsRefusedWhileTwoNamesWouldBecomeOne) {
  // Set before the two names are stored, so that they are kept as two texts that differ only in a
  // capital.
  ASSERT_TRUE(tree->Teksten().SetCaseSensitive(orvfAchternaam, true));
  tree->Teksten().StoreText(orvfAchternaam, u"berg");
  tree->Teksten().StoreText(orvfAchternaam, u"Berg");
  TFrmString& w = Window(kAchternaam);
  ASSERT_TRUE(w.chkCase->Checked());
  const std::string before = testsupport::ReadBytes((tree->GetBasePath() + u"_an.qvf").ToUtf8());
  ExpectBoxes(1);
  w.chkCase->SetChecked(false);  // the box's click runs the switch
  ASSERT_EQ(boxTexts.size(), 1u);
  // Only the opening of the message is compared; what follows the bracket is left free.
  EXPECT_NE(boxTexts[0].find("Er zijn dubbele namen gevonden ("), std::string::npos) << boxTexts[0];
  // The refusal puts the tick back. That there was just one message shows that putting it back
  // does not start the switch a second time.
  EXPECT_TRUE(w.chkCase->Checked());
  EXPECT_TRUE(tree->Teksten().IsCaseSensitive(orvfAchternaam));
  EXPECT_EQ(testsupport::ReadBytes((tree->GetBasePath() + u"_an.qvf").ToUtf8()), before);
}

// In read-only mode no command writes: the dialogs are not even shown.
TEST_F(OnderhoudTest, ReadOnlyModeRefusesEveryEdit) {
  TFrmString& w = Window();
  const std::string before = testsupport::ReadBytes(WorkFile(u"_pl"));
  ExclusiveAccess = true;
  // Disables the buttons. The calls below go straight to the methods, past those buttons, so each
  // command has to refuse by itself.
  w.ApplyReadOnly(&w);
  EXPECT_FALSE(w.ButModify->Enabled());
  EXPECT_FALSE(w.ButOnderhoud->Enabled());
  // Nothing uses Zwolle, so read-only mode is the only thing that keeps Shift+Delete from removing
  // it.
  w.GrdLijst->SetRow(RowOf(zwolle));
  // One refusal for each of the four commands. If one opened the text dialog instead, the cast in
  // the queued answer would throw.
  ExpectBoxes(4);
  w.EditTekst();
  w.SorteerAls();
  w.ButOnderhoudClick(nullptr);
  uint16_t key = VK_DELETE;
  w.GrdLijstKeyDown(w.GrdLijst, key, ssShift);
  EXPECT_EQ(boxTexts.size(), 4u);
  ExclusiveAccess = false;
  EXPECT_EQ(testsupport::ReadBytes(WorkFile(u"_pl")), before);
}

TEST_F(OnderhoudTest, TheTotalOverviewListsEveryTextWithItsUsersEscaped) {
  const uint32_t script = Text(orvfPlaats, u"<script>alert(1)</script>");
  // Gives the odd text a user, so that it is listed with a person below it.
  Edit(anna, [&](PERSOON_REC& p) { p.DeathPlace = script; });
  TFrmString& w = Window();
  w.ToolButton1Click(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  EXPECT_EQ(body.find("<script"), std::string::npos);
  EXPECT_NE(body.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(body.find("<a href=\"[JUMP]" + std::to_string(jan) + "\">"), std::string::npos);
  EXPECT_NE(body.find("Plaats kerkelijk huwelijk"), std::string::npos);
  // Zwolle: no users, the spacer row after it.
  EXPECT_NE(body.find("Zwolle</td><td bgcolor=\"#F0F0F0\">&nbsp;</td></tr><tr><td>[Geen personen]</td><td></td></tr>"
                      "<tr><td>&nbsp;</td><td>&nbsp;</td></tr>"),
            std::string::npos);
  EXPECT_NE(body.find("<p><b>Onderhoud Plaats Proef</b></p>"), std::string::npos) << body.substr(0, 200);
}

TEST_F(OnderhoudTest, CancelToThePrivacyQuestionMakesNoReport) {
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  TFrmString& w = Window();
  Script().PushForm([](TForm& form) { form.SetModalResult(mrCancel); });
  w.ToolButton1Click(nullptr);
  EXPECT_TRUE(pages.empty());
  // The filter must be off again after a cancelled question too, or later reading on this thread
  // would leave out persons.
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

TEST_F(OnderhoudTest, TheSortAsOverviewOfAOneColumnListHasOneColumn) {
  Text(orvfBronTekst, u"Akte");
  TFrmString& w = Window(kBronnen);
  w.ToolButton2Click(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  // The table is compared from its opening to its closing tag, so a leftover second column, in the
  // heading or in a row, would show.
  EXPECT_NE(body.find("<table><tr><td><i>Tekst</i></td></tr><tr><td>Akte</td></tr></table>"), std::string::npos)
      << body;
}

TEST_F(OnderhoudTest, TheFoundUsersReportCoversTheSearchedText) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(utrecht));
  w.butZoekClick(nullptr);
  // Anna's birthplace is the only use of Utrecht, hence the one field named in the report.
  ASSERT_EQ(w.Resultaat().size(), 1u);
  w.butRapportClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  EXPECT_NE(body.find("<br />Utrecht</b></p>"), std::string::npos) << body;
  EXPECT_NE(body.find("Plaats geboorte"), std::string::npos);
}

}  // namespace

namespace {

// The search ran with the filter off; the report, answered Yes, reads the persons again under the
// filter: a person marked not to be published is left out.
TEST_F(OnderhoudTest, TheFoundUsersReportAppliesThePrivacyAnswer) {
  TFrmString& w = Window();
  w.GrdLijst->SetRow(RowOf(amsterdm));
  w.butZoekClick(nullptr);
  ASSERT_EQ(w.Resultaat().size(), 4u);
  // Marked after the search, so the four entries already found still include Pietersen. Only a
  // fresh reading of the record can leave him out of the report.
  Edit(piet, [](PERSOON_REC& p) { p.SetFlag(PersoonFlag::NotPublished, true); });
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  Script().PushForm([](TForm& form) { form.SetModalResult(mrYes); });
  w.butRapportClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  EXPECT_EQ(body.find("Pietersen"), std::string::npos) << body;
  EXPECT_NE(body.find("Jansen"), std::string::npos);
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
}

}  // namespace

// Choosing a text with the mouse or the keys shows the count of its own users, without "Zoek".
TEST_F(OnderhoudTest, ChoosingATextShowsItsUsersCount) {
  TFrmString& w = Window();
  w.Show();
  const TRect cell = w.GrdLijst->CellRect(0, RowOf(amsterdm));
  // The middle of the cell, clear of its borders.
  Simulate::ClickAt(w.GrdLijst, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  EXPECT_EQ(w.StatusBar1->Panels(1).Text().ToUtf8(), "Gevonden: 4");
  Simulate::Key(w.GrdLijst, VK_DOWN);
  ASSERT_NE(w.GrdLijst->Row(), RowOf(amsterdm));
  // Compared with the size of the new result instead of a fixed number, as the row below may have
  // any number of users. The last check makes sure that the result belongs to another text.
  EXPECT_EQ(w.StatusBar1->Panels(1).Text().ToUtf8(),
            "Gevonden: " + std::to_string(w.Resultaat().size()));
  EXPECT_NE(w.CurrentText(), amsterdm);
}
