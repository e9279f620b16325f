/*
 * Drives the list of sources, the source edit fields and the dialog that links a source, by
 * calling their event handlers directly instead of sending real clicks. The fixture puts two
 * sources in the tree, sorts them, and builds the list frame and the dialog only when a test first
 * asks for them. Column layout, sort keys and lock live in the global
 * nsProgrammaSettings::SourceList, which the frame and the tests both use, so that state is saved
 * before a test and put back after it. Tests read results from displayed cells, the settings, the
 * dialog's record and the texts of the scripted message boxes.
 */
#include "lists/sCmpBronnen.h"

#include <gtest/gtest.h>

#include "lists/sCmpBronEdit.h"
#include "lists/sDlgBronKoppelen.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/lists/ListsFixture.h"
#include "tests/lists/ScriptedBoxes.h"
#include "tests/support/HeadlessBoxes.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomTeksten.h"
#include "tests/support/TreeRepairFilesTestDoor.h"
#include "tree/TreeTexts.h"
#include "tree/objBron.h"

namespace {

class BronnenTest : public liststest::ListsTest {
 protected:
  // The settings are saved before they are reset, otherwise TearDown would put back the test's own
  // values. The two kinds are chosen so that number and text order differ: kind 2 sorts before
  // kind 0 because the list goes by the type's text. Sorting comes last, once both sources exist.
  void SetUp() override {
    ListsTest::SetUp();
    savedList_ = nsProgrammaSettings::SourceList;
    savedConnect_ = nsProgrammaSettings::Connect;
    nsProgrammaSettings::ResetSourceListColumns();
    nsProgrammaSettings::SourceList.SortLock = false;
    doop = Source(2, u"Gemeentearchief", 0, u"Doopboek");
    geboorte = Source(0, u"Regionaal archief", 17, u"Akte");
    TCmpBronnen::SortBronnen(*tree);
  }
  // Dialog and frame both got the tree from the fixture, so they go before the base class tears
  // down. The dialog is a raw pointer and may still be null, which delete accepts.
  void TearDown() override {
    delete dialog;
    frame.reset();
    nsProgrammaSettings::SourceList = savedList_;
    nsProgrammaSettings::Connect = savedConnect_;
    ListsTest::TearDown();
  }
  // Stores the texts in the note pool and puts the record straight into BronnenLijst through the
  // test door. The list is not sorted here, so a caller that adds a source must sort afterwards.
  // The returned number is the one NewId gave.
  uint32_t Source(int32_t kind, const char16_t* archive, uint32_t deed, const char16_t* note) {
    StamboomTeksten& notes = tree->Teksten();
    BRON source(tree->Feiten().Sources().NewId());
    source.Kind = kind;
    source.Archive = notes.StoreText(orvfNotitie, archive);
    source.DeedNumber = deed;
    source.Note = notes.StoreText(orvfNotitie, note);
    TestRepairFiles(*tree).BronnenLijst.Add(new BRON(source));
    return source.Number;
  }
  // Built at the first call, so a test can change settings or sources before it and have the new
  // frame start from them.
  TCmpBronnen& Frame() {
    if (!frame) {
      frame.reset(new TCmpBronnen(nullptr, false));
      frame->SetBounds(0, 0, 900, 300);
      frame->SetStamboom(tree.get());
      frame->Refresh();
    }
    return *frame;
  }
  // Looks the order up at each call, so a kind is still found after a column move. A kind missing
  // from ColumnOrder would give the size of the order, one past the last column.
  static int ColumnOf(int kind) {
    const auto& order = nsProgrammaSettings::SourceList.ColumnOrder;
    return static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
  }
  std::string Cell(int kind, int row) { return Frame().Grid->DisplayText(ColumnOf(kind), row).ToUtf8(); }
  // Row 0 is the header. The modifier state is shared by the whole process, so it is cleared right
  // after the click; a Shift left behind would turn the next plain click into a Shift click.
  void HeaderClick(int kind, bool shift) {
    if (shift) KeyState::TestHooks::SetModifiers(ssShift);
    Frame().GrdBronnenClickCell(Frame().Grid, 0, ColumnOf(kind));
    KeyState::TestHooks::ClearModifiers();
  }
  void HeaderPopup() {
    const TRect cell = Frame().Grid->CellRect(1, 0);
    Simulate::MoveCursorTo(Frame().Grid->ClientToScreen({cell.Left + 2, cell.Top + 2}));
    Frame().PupKolommenPopup(nullptr);
  }
  // Searches only the top level of the menu and returns null when no caption matches, so a test
  // that goes on to use the item must know it is there.
  TMenuItem* Item(const std::string& caption) {
    TMenuItem* root = Frame().PupKolommen->Items();
    for (int i = 0; i < root->Count(); ++i)
      if (root->Items(i)->Caption().ToUtf8() == caption) return root->Items(i);
    return nullptr;
  }
  TDlgBronKoppelen& Dialog() {
    if (!dialog) dialog = CreateForm<TDlgBronKoppelen>(nullptr, tree.get());
    return *dialog;
  }

  std::unique_ptr<TCmpBronnen> frame;
  TDlgBronKoppelen* dialog = nullptr;
  uint32_t doop = 0, geboorte = 0;
  liststest::ScriptedBoxes boxes;

 private:
  nsProgrammaSettings::ListSettings<nsProgrammaSettings::kSourceListColumns> savedList_;
  nsProgrammaSettings::WindowGeometry savedConnect_;
};

TEST_F(BronnenTest, TheDefaultLayoutSortsByTypeAndNote) {
  EXPECT_EQ(Frame().Grid->ColWidths(ColumnOf(0)), 0) << "Intern# is hidden";
  EXPECT_EQ(Cell(1, 0), "<b>Type (1)</b>");
  EXPECT_EQ(Cell(4, 0), "<b>Notitie (2)</b>");
  EXPECT_EQ(Cell(2, 0), "Archief");
  EXPECT_EQ(Cell(1, 1), GetBronSoortTekst(2).ToUtf8()) << "Doop before Geboorte";
  EXPECT_EQ(Cell(3, 2), "17");
  EXPECT_EQ(Cell(3, 1), "") << "deed 0 shows an empty cell";
}

// A plain click replaces the old keys with the clicked column as key 1. A Shift click on that same
// column cannot take it away, as the list would have no key left. Once the lock is on, a click on
// Notitie changes nothing.
TEST_F(BronnenTest, HeaderClicksChooseTheKeysAndALockIgnoresThem) {
  Frame();
  HeaderClick(2, false);
  EXPECT_EQ(Cell(2, 0), "<b>Archief (1)</b>");
  EXPECT_EQ(Cell(2, 1), "Gemeentearchief");
  HeaderClick(2, true);
  EXPECT_EQ(Cell(2, 0), "<b>Archief (1)</b>") << "the only key stays";
  Frame().butLockClick(nullptr);
  HeaderClick(4, false);
  EXPECT_EQ(Cell(2, 0), "<b>Archief (1)</b>");
  EXPECT_TRUE(boxes.texts.empty()) << "no message";
}

// Type is a sort key and its menu item is therefore disabled, while Archief can be hidden, which
// shows as width 0. The test then also moves a column and changes the key, so that order, widths
// and sorting have all left their defaults before the restore.
TEST_F(BronnenTest, TheColumnMenuKeepsSortKeysAndRestoresTheDefaults) {
  Frame();
  HeaderPopup();
  ASSERT_NE(Item("Type"), nullptr);
  EXPECT_FALSE(Item("Type")->Enabled());
  EXPECT_TRUE(Item("Archief")->Enabled());
  Frame().ColumnMenuItemClick(Item("Archief"));
  EXPECT_EQ(Frame().Grid->ColWidths(ColumnOf(2)), 0);
  Frame().GridColumnMoved(Frame().Grid, 0, 4);
  HeaderClick(3, false);
  HeaderPopup();
  Frame().ColumnMenuItemClick(Item("Standaardinstelling"));
  EXPECT_EQ(nsProgrammaSettings::SourceList.ColumnOrder, (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ(nsProgrammaSettings::SourceList.ColumnVWidth, (std::array<int, 5>{0, 100, 150, 75, 640}));
  EXPECT_EQ(Cell(1, 0), "<b>Type (1)</b>");
}

// Works on the sorted list without a frame. Positions count from 0, unlike grid rows: Doop is 0
// and Geboorte is 1. Lower-case input finds the capitalised type texts.
TEST_F(BronnenTest, TheSearchGoesToTheFirstSourceNotLess) {
  EXPECT_EQ(TCmpBronnen::ZoekPositie(*tree, {{1, u"geb"}}), 1);
  EXPECT_EQ(TCmpBronnen::ZoekPositie(*tree, {{1, u"doo"}}), 0);
}

// VeldEnter remembers the text as it stands and VeldExit compares it with the trimmed text.
// "Archief" against "  Archief  " is therefore no change, but " Rand " entered and left untouched
// counts as one, since "Rand" differs from the remembered text. Passing the frame itself, which is
// not one of its fields, sets Unsupported.
TEST_F(BronnenTest, TheEditFrameReportsOnlyChangedFields) {
  int changes = 0;
  TCmpBronEdit edit(nullptr, [&changes](TObject*) { ++changes; });
  edit.EdtArchief->SetText(u"Archief");
  edit.VeldEnter(edit.EdtArchief);
  edit.EdtArchief->SetText(u"  Archief  ");
  edit.VeldExit(edit.EdtArchief);
  EXPECT_EQ(changes, 0) << "blanks around an unchanged text";
  edit.EdtArchief->SetText(u" Rand ");
  edit.VeldEnter(edit.EdtArchief);
  edit.VeldExit(edit.EdtArchief);
  EXPECT_EQ(changes, 1) << "the remembered text is not trimmed";
  edit.VeldEnter(&edit);
  edit.VeldExit(&edit);
  EXPECT_TRUE(edit.Unsupported());
  EXPECT_TRUE(edit.EdtAkte->NumbersOnly());
}

TEST_F(BronnenTest, AddModeHidesThePickAndNamesTheNextButton) {
  BronKoppelRecord record;
  record.Mode = 1;
  Dialog().ShowRecord(record);
  Dialog().Show();
  EXPECT_FALSE(Dialog().ButKiesUitLijst->Visible());
  EXPECT_EQ(Dialog().ButVolgende->Caption().ToUtf8(), "Volgende toevoegen");
  EXPECT_EQ(Dialog().ClientWidth(), 484);
  EXPECT_EQ(Dialog().ClientHeight(), 400);
  Dialog().Hide();
  record.Mode = 0;
  Dialog().ShowRecord(record);
  Dialog().Show();
  EXPECT_TRUE(Dialog().ButKiesUitLijst->Visible());
  EXPECT_EQ(Dialog().ButVolgende->Caption().ToUtf8(), "Volgende koppelen");
}

// Row 1 is the Doop source, the first in sort order. After the pick the archive field is disabled,
// and text put into it by code must not reach the result: the record keeps the stored source's
// number and archive.
TEST_F(BronnenTest, APickedSourceComesBackUnchanged) {
  Dialog().ShowRecord(BronKoppelRecord());
  Dialog().Show();
  Dialog().cmpBronnen->Grid->SetRow(1);
  Dialog().ButKiesUItLijstClick(nullptr);
  EXPECT_FALSE(Dialog().cmpBronEdit->EdtArchief->Enabled());
  EXPECT_EQ(Dialog().cmpBronEdit->EdtArchief->Text().ToUtf8(), "Gemeentearchief");
  Dialog().cmpBronEdit->EdtArchief->SetText(u"Iets anders");
  ASSERT_TRUE(Dialog().ReadInput());
  EXPECT_EQ(Dialog().Record().Bron.Number, doop);
  EXPECT_EQ(PoolText(tree.get(), orvfNotitie, Dialog().Record().Bron.Archive).ToUtf8(), "Gemeentearchief");
}

// Two answers are scripted because two attempts fail: one with no field filled in, one with
// 99999999999, which is above the 32-bit maximum of 4294967295. Blanks around 42 are accepted, an
// archive left empty gives text id 0, and list index 7 becomes Kind 7.
TEST_F(BronnenTest, TypedFieldsAreCheckedBeforeAnythingIsStored) {
  Dialog().ShowRecord(BronKoppelRecord());
  Dialog().Show();
  boxes.Expect(2);
  EXPECT_FALSE(Dialog().ReadInput());
  Dialog().cmpBronEdit->EdtAkte->SetText(u"99999999999");
  EXPECT_FALSE(Dialog().ReadInput()) << "beyond 32 bits";
  EXPECT_EQ(boxes.texts,
            (std::vector<std::string>{"Voer minimaal een van de velden in.", "Alleen cijfers zijn toegestaan."}));
  Dialog().cmpBronEdit->EdtAkte->SetText(u" 42 ");
  Dialog().CmbBrontype->SetItemIndex(7);
  ASSERT_TRUE(Dialog().ReadInput()) << "a deed without an archive";
  EXPECT_EQ(Dialog().Record().Bron.DeedNumber, 42u);
  EXPECT_EQ(Dialog().Record().Bron.Archive, 0u);
  EXPECT_EQ(Dialog().Record().Bron.Kind, 7);
}

}  // namespace
