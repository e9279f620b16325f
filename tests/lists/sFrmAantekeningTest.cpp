/*
 * Drives the notes window through its own event handlers and checks what it shows as well as what
 * it leaves in the tree's `_at.qvf` file and text pool. W() creates the window on first use, so a
 * test can put a file on disk before the window reads it. AddNote runs the add, rename, type and
 * commit steps in one go, and Titles and Node read the result back from the tree view. A message
 * box is announced to `boxes` with Expect before the step that raises it.
 */
#include "lists/sFrmAantekening.h"

#include <gtest/gtest.h>

#include "core/ExclusiveAccess.h"
#include "model/AantekeningFile.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "tests/lists/ListsFixture.h"
#include "tests/lists/ScriptedBoxes.h"
#include "tests/support/HeadlessBoxes.h"
#include "tree/TreeTexts.h"

namespace {

class AantekeningTest : public liststest::ListsTest {
 protected:
  void TearDown() override {
    // The window was built on the fixture's tree, so it goes before the base class tears down.
    // Deleting null is harmless when a test never called W().
    delete window;
    // These globals outlive the test; resetting them here keeps a failed ASSERT from leaving the
    // next test read-only.
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
    ListsTest::TearDown();
  }
  TFrmAantekening& W() {
    // A test that deletes the window itself must also null `window`; otherwise W() returns a
    // dangling reference and TearDown deletes it twice.
    if (!window) {
      window = CreateForm<TFrmAantekening>(nullptr, tree.get());
      window->Show();
    }
    return *window;
  }
  void Reshow() {
    W().Hide();
    W().Show();
  }
  // Lists one level only, in display order: the children of `parent`, or the root nodes when it is
  // null.
  std::vector<std::string> Titles(TTreeNode* parent = nullptr) {
    std::vector<std::string> titles;
    TTreeNode* node = parent ? parent->getFirstChild() : W().tlList->Items().GetFirstNode();
    for (; node; node = node->getNextSibling()) titles.push_back(node->Text().ToUtf8());
    return titles;
  }
  // Searches nodes at every depth and returns the first match, so titles should be unique within a
  // test. Null means not found, which the deletion test relies on.
  TTreeNode* Node(const std::string& title) {
    for (int i = 0; i < W().tlList->Items().Count(); ++i)
      if (W().tlList->Items().Item(i)->Text().ToUtf8() == title) return W().tlList->Items().Item(i);
    return nullptr;
  }
  // A note added under `parent` with `title` and `text`, through the window's commands.
  TTreeNode* AddNote(const std::string& parent, const char16_t* title, const char16_t* text) {
    // The selection decides where the note goes, and the new note is selected afterwards, which is
    // how `node` is obtained.
    W().tlList->SetSelected(Node(parent));
    W().ToevoegenClick(nullptr);
    TTreeNode* node = W().tlList->Selected();
    // The in-place editor is left; the title arrives as the end of an edit would bring it.
    W().tlList->EndEdit(true);
    // The handler takes the title by reference and may replace it, so it needs a variable of its
    // own.
    UnicodeString name = title;
    W().tlListEdited(W().tlList, node, name);
    W().Memo1->SetText(text);
    W().Commit();
    return node;
  }
  std::string NotesFile() { return FileSystem::ReadFileBytes(tree->GetBasePath() + u"_at.qvf"); }

  TFrmAantekening* window = nullptr;
  liststest::ScriptedBoxes boxes;
};

const std::vector<std::string> kCategories = {"Aantekeningen", "Bronnen", "Contacten", "Logboek", "Te doen",
                                              "Webpagina's"};

TEST_F(AantekeningTest, ANewTreeShowsTheSixCategories) {
  EXPECT_EQ(Titles(), kCategories);
  EXPECT_TRUE(FileSystem::FileExists(TFrmAantekening::CategoryFile()));
  EXPECT_EQ(registry.Names().front(), "Register 10");
  EXPECT_FALSE(W().IsGeenRubriek(Node("Logboek")));
  EXPECT_FALSE(W().ButTekstVerwijderen->Enabled()) << "a category cannot be deleted";
}

TEST_F(AantekeningTest, NotesComeBackInTheSameShape) {
  TTreeNode* reis = AddNote("Logboek", u"Reis", u"Naar Parijs");
  AddNote("Reis", u"Dag 1", u"Aangekomen");
  // The expanded state is stored too, hence the second Commit. Destroying the window afterwards
  // means the shape below can only come from the file.
  reis->SetExpanded(true);
  W().Commit();
  W().Hide();
  delete window;
  window = nullptr;
  EXPECT_EQ(Titles(Node("Logboek")), std::vector<std::string>{"Reis"});
  EXPECT_EQ(Titles(Node("Reis")), std::vector<std::string>{"Dag 1"});
  EXPECT_TRUE(Node("Reis")->Expanded());
  W().tlList->SetSelected(Node("Dag 1"));
  EXPECT_EQ(W().Memo1->Text().ToUtf8(), "Aangekomen");
  EXPECT_EQ(Titles().size(), kCategories.size()) << "no category twice";
}

TEST_F(AantekeningTest, ANoteTitledAsACategoryKeepsThatCategoryOut) {
  // Saved before the first W(), so the window opens on this file. "Bronnen" sits one level down,
  // under "Archief", and that alone keeps the root category from being added.
  NotesTree shape;
  const ITreeNodes::Node top = shape.AddChild(nullptr);
  shape.SetText(top, u"Archief");
  const ITreeNodes::Node inner = shape.AddChild(top);
  shape.SetText(inner, u"Bronnen");
  ASSERT_TRUE(AantekeningFile(tree.get(), &shape).Save());
  std::vector<std::string> expected = {"Aantekeningen", "Archief", "Contacten", "Logboek", "Te doen", "Webpagina's"};
  EXPECT_EQ(Titles(), expected);
}

TEST_F(AantekeningTest, ACategoryNameIsRefusedAsATitle) {
  TTreeNode* note = AddNote("Te doen", u"Bellen", u"");
  boxes.Expect(1);
  // Starts as false, so a true result has to come from the handler; the later call for "Logboek"
  // starts from true for the same reason.
  bool allow = false;
  W().tlListEditing(W().tlList, note, allow);
  ASSERT_TRUE(allow);
  UnicodeString title = u"Logboek";
  W().tlListEdited(W().tlList, note, title);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Logboek is een gereserveerde naam."});
  // The refused title is replaced by the old one through the reference.
  EXPECT_EQ(title.ToUtf8(), "Bellen");
  W().tlListEditing(W().tlList, Node("Logboek"), allow);
  EXPECT_FALSE(allow) << "a category's title is not edited";
}

TEST_F(AantekeningTest, DeletingANoteTakesItsSubNotesAndKeepsTheTexts) {
  TTreeNode* parent = AddNote("Contacten", u"Familie", u"Ooms");
  AddNote("Familie", u"Oom Piet", u"Adres");
  AddNote("Familie", u"Tante Jo", u"Telefoon");
  // Read before the deletion, because the node is gone afterwards while its text must still be
  // found under this id.
  const uint32_t text = TreeViewNodes::TextId(Node("Oom Piet"));
  W().tlList->SetSelected(parent);
  boxes.Expect(1, mrYes);
  W().VerwijderenClick(nullptr);
  EXPECT_EQ(boxes.texts,
            std::vector<std::string>{"De aantekening Familie met onderliggende aantekeningen verwijderen?"});
  EXPECT_EQ(Node("Familie"), nullptr);
  EXPECT_EQ(Node("Oom Piet"), nullptr);
  EXPECT_EQ(Node("Tante Jo"), nullptr);
  EXPECT_EQ(PoolText(tree.get(), orvfAantekening, text).ToUtf8(), "Adres");
  Reshow();
  EXPECT_EQ(Titles(), kCategories);
}

TEST_F(AantekeningTest, ShiftDateAppendsTodaysHeading) {
  W().tlList->SetSelected(Node("Logboek"));
  KeyState::TestHooks::SetModifiers(ssShift);
  W().DatumClick(nullptr);
  KeyState::TestHooks::ClearModifiers();
  const std::string separator = RegionalSettings::DateSeparator().ToUtf8();
  // The heading is expected on the last line but one, so at least two lines must exist before
  // indexing.
  ASSERT_GE(W().Memo1->Lines().Count(), 2);
  EXPECT_EQ(W().Memo1->Lines()[W().Memo1->Lines().Count() - 2].ToUtf8(),
            "[zaterdag 15" + separator + "06" + separator + "2024]");
  EXPECT_TRUE(W().IsModified());
}

TEST_F(AantekeningTest, AReadOnlyTreeKeepsItsNotes) {
  AddNote("Logboek", u"Vast", u"Oud");
  const std::string before = NotesFile();
  ExclusiveAccess = true;
  // Showing the window again lets it set its buttons for the read-only state.
  Reshow();
  EXPECT_FALSE(W().MitToevoegen->Enabled());
  EXPECT_FALSE(W().butDatum->Enabled());
  W().tlList->SetSelected(Node("Vast"));
  // Calling the handlers directly bypasses the disabled buttons, so the refusal has to come from
  // Commit and ToevoegenClick themselves.
  W().Memo1->SetText(u"Nieuw");
  W().Commit();
  W().tlList->SetSelected(Node("Logboek"));
  W().ToevoegenClick(nullptr);
  EXPECT_EQ(NotesFile(), before);
  EXPECT_EQ(Titles(Node("Logboek")), std::vector<std::string>{"Vast"});
  ExclusiveAccess = false;
  W().tlList->SetSelected(Node("Vast"));
  EXPECT_EQ(W().Memo1->Text().ToUtf8(), "Oud");
}

TEST_F(AantekeningTest, EmptyingANoteLeavesItsOldTextInThePool) {
  TTreeNode* note = AddNote("Logboek", u"Kort", u"Weg ermee");
  const uint32_t old = TreeViewNodes::TextId(note);
  W().Memo1->SetText(UnicodeString());
  W().Commit();
  // Id 0 stands for a note without text; the old id stays readable in the pool.
  EXPECT_EQ(TreeViewNodes::TextId(note), 0u);
  EXPECT_EQ(PoolText(tree.get(), orvfAantekening, old).ToUtf8(), "Weg ermee");
}

TEST_F(AantekeningTest, ThePrintedNoteIsEscaped) {
  AddNote("Logboek", u"<b>Titel</b>", u"<script>alert(1)</script>");
  W().PrintClick(nullptr);
  ASSERT_EQ(pages.size(), 1u);
  const std::string body = LastBody();
  // Searching without the closing bracket also catches a script tag that carries attributes.
  EXPECT_EQ(body.find("<script"), std::string::npos);
  EXPECT_NE(body.find("<p><i>&lt;b&gt;Titel&lt;/b&gt;</i></p>"), std::string::npos);
}

TEST_F(AantekeningTest, ADamagedNotesFileIsReportedAndTheWindowCloses) {
  // A title that claims more bytes than the file holds.
  testsupport::WriteBytes((tree->GetBasePath() + u"_at.qvf").ToUtf8(), std::string("\x01\0\0\0\xff\xff\xff\x0f", 8));
  // The box must be expected before W(), since creating and showing the window is what reads the
  // file.
  boxes.Expect(1);
  W();
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Fout in aantekeningenbestand"});
  EXPECT_FALSE(W().Visible());
}

}  // namespace
