/*
 * Exercises the small helpers that windows share: bounds, edit fonts, cursor and screen positions,
 * and choosing or opening a folder. Real forms and controls are made for each test, while the
 * outside world is replaced: a recording launcher takes the place of starting programs, key states
 * are set by hand and folder dialogs are answered from a script. The fixture installs the launcher
 * before each test and removes it, with any held key, afterwards.
 */
#include "ui/WindowHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Shell.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TranslationScope.h"

namespace {

// The argument lists of the launches so far. It is global because the launcher hook is given a
// plain function, which can't carry state of its own.
std::vector<std::vector<std::string>> g_started;

// Reports success without starting anything, so the code under test goes on as after a real
// launch.
bool RecordLaunch(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

class WindowHelpersTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    g_started.clear();
    Shell::TestHooks::SetLauncher(RecordLaunch);
  }
  void TearDown() override {
    Shell::TestHooks::SetLauncher(nullptr);
    KeyState::TestHooks::ClearModifiers();
    WidgetTest::TearDown();
  }
};

// Adds nothing to TEdit; only its type differs, which is what the font test needs.
class TNaamEdit : public TEdit {
 public:
  using TEdit::TEdit;
};

TEST_F(WindowHelpersTest, ClampFormBoundsKeepsAFormUsable) {
  // Left and top are raised to 0 and the client size to at least 150 each way, every value on its
  // own: 150 by 149 changes only in height. Values already large enough stay.
  const struct {
    TBounds client;  // left, top, client width, client height
    TBounds expected;
  } cases[] = {
      {{-20, -5, 100, 400}, {0, 0, 150, 400}},
      {{10, 20, 640, 480}, {10, 20, 640, 480}},
      {{0, 0, 150, 149}, {0, 0, 150, 150}},
      {{-1, 300, 20, 20}, {0, 300, 150, 150}},
  };
  for (const auto& c : cases) {
    TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
    form->SetLeft(c.client.Left);
    form->SetTop(c.client.Top);
    form->SetClientWidth(c.client.Width);
    form->SetClientHeight(c.client.Height);
    ClampFormBounds(*form);
    EXPECT_EQ((TBounds{form->Left(), form->Top(), form->ClientWidth(), form->ClientHeight()}), c.expected)
        << c.client.Left << "," << c.client.Top << " " << c.client.Width << "x" << c.client.Height;
  }
}

TEST_F(WindowHelpersTest, LargeEditFontsOnlyForEditsAndMemosOfExactlyThatKind) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetHeight(21);
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetHeight(80);
  auto* derived = new TNaamEdit(form.get());
  derived->SetParent(form.get());
  derived->SetHeight(21);
  // A copy taken before any change, to compare with later.
  const TFont plain = edit->Font();

  ApplyLargeEditFonts(*form, false);
  EXPECT_EQ(edit->Font(), plain);
  EXPECT_EQ(edit->Height(), 21);

  ApplyLargeEditFonts(*form, true);
  // The edit shrinks from 21 to 16 along with its new font, but the memo keeps its height. The
  // derived edit keeps both font and height, because the helper goes by the exact type.
  EXPECT_EQ(edit->Font().Size(), -14);
  EXPECT_EQ(edit->Height(), 16);
  EXPECT_EQ(memo->Font().Size(), -14);
  EXPECT_EQ(memo->Height(), 80);
  EXPECT_EQ(derived->Font(), plain);
  EXPECT_EQ(derived->Height(), 21);
}

TEST_F(WindowHelpersTest, CursorPositionInsideAWindowOnly) {
  TOwnedPtr<TForm> form(CreateForm<TForm>(nullptr));
  form->SetBounds(100, 80, 400, 300);
  auto* memo = new TMemo(form.get());
  memo->SetParent(form.get());
  memo->SetBounds(20, 30, 120, 60);
  form->Show();
  Simulate::ProcessEvents();

  TPoint point{-1, -1};
  EXPECT_FALSE(GetCursorPosInWindow(nullptr, point));
  // The right and bottom edges count as inside: (120, 60) is accepted in a memo of 120 by 60,
  // while 121 is not.
  const struct {
    TPoint local;
    bool inside;
  } cases[] = {{{5, 7}, true}, {{0, 0}, true}, {{120, 60}, true}, {{121, 10}, false}, {{10, -1}, false}};
  for (const auto& c : cases) {
    Simulate::MoveCursorTo(memo->ClientToScreen(c.local));
    // Reset for each case, so that an unchanged -1, -1 proves that a miss leaves the caller's
    // point alone.
    point = {-1, -1};
    EXPECT_EQ(GetCursorPosInWindow(memo, point), c.inside) << c.local.x << "," << c.local.y;
    EXPECT_EQ(point, (c.inside ? c.local : TPoint{-1, -1})) << c.local.x << "," << c.local.y;
  }
}

TEST_F(WindowHelpersTest, ScreenSizeIsThePrimaryScreens) {
  TPoint size;
  GetScreenSize(size);
  EXPECT_GT(size.x, 0);
  EXPECT_EQ(size, (TPoint{Screen->Width(), Screen->Height()}));
}

TEST_F(WindowHelpersTest, ShiftOpensTheFolderInsteadOfAsking) {
  const std::string folder = testsupport::ScratchFolder("materiaal");
  const UnicodeString path = UnicodeString::FromUtf8(folder);
  EXPECT_FALSE(OpenFolderIfShiftDown(path));
  // Shift stays down for the rest of this test, which is why SelectFolder further on opens the
  // folder too. An empty path opens nothing, even with the key held.
  KeyState::TestHooks::SetModifiers(ssShift);
  EXPECT_FALSE(OpenFolderIfShiftDown(UnicodeString()));
  EXPECT_TRUE(g_started.empty());
  EXPECT_TRUE(OpenFolderIfShiftDown(path));
  ASSERT_EQ(g_started.size(), 1u);
  EXPECT_EQ(g_started[0].back(), folder);

  UnicodeString chosen = path;
  // False means that no folder was chosen: the caller's path is unchanged, although the folder was
  // opened as a second launch.
  EXPECT_FALSE(SelectFolder(nullptr, chosen));  // no dialog: none is scripted
  EXPECT_EQ(chosen, path);
  EXPECT_EQ(g_started.size(), 2u);
}

TEST_F(WindowHelpersTest, SelectFolderAsksInTheTranslatedDialog) {
  const testsupport::TranslationScope english(testsupport::TranslationScope::Pairs{
      {u"Selecteer map", u"Select folder"}, {u"Selecteer of maak de gewenste map", u"Select or make the folder"}});
  TOwnedPtr<TForm> owner(CreateForm<TForm>(nullptr));
  UnicodeString folder = "/data/materiaal";
  // A cancelled dialog may still carry a folder; the caller's path must not take it over.
  Script().PushFolder({false, "/elders"});
  EXPECT_FALSE(SelectFolder(owner.get(), folder));
  EXPECT_EQ(folder, "/data/materiaal");
  const FolderDialogRequest& asked = Script().LastFolderRequest();
  EXPECT_EQ(asked.Caption, "Select folder");
  EXPECT_EQ(asked.Title, "Select or make the folder");
  // The dialog starts in the folder that the caller passed in.
  EXPECT_EQ(asked.Directory, "/data/materiaal");
  EXPECT_TRUE(asked.AllowCreate);

  Script().PushFolder({true, "/data/foto's"});
  EXPECT_TRUE(SelectFolder(owner.get(), folder));
  EXPECT_EQ(folder, "/data/foto's");
  EXPECT_EQ(owner->ComponentCount(), 0) << "the dialog is freed";
  EXPECT_TRUE(g_started.empty());
}

}  // namespace
