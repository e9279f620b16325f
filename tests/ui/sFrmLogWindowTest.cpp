/*
 * Checks the log window, which shows the entries written to a TFrmLog while DebugLogging is on. An
 * entry from the main thread appears in the memo at once; one from another thread is posted and
 * appears when the main thread processes its events. The tests therefore join the worker and then
 * call Simulate::ProcessEvents before looking at the memo. The rest covers the window as created
 * and the edit menu, by its items, its handlers and one shortcut.
 */
#include "ui/sFrmLogWindow.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

// Entries reach the window only; the tests' log writes no file.
constexpr int kSkipFile = 1;

class FrmLogWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // DebugLogging is global: entries show while it is set, so it is switched on for each test and
    // off again in TearDown.
    DebugLogging = true;
  }
  void TearDown() override {
    DebugLogging = false;
    WidgetTest::TearDown();
  }

  // Lives in the fixture while the windows are locals of the tests, so the log outlives each
  // window that was created on it.
  TFrmLog log_;
};

TEST_F(FrmLogWindowTest, WindowAsItIsMade) {
  TOwnedPtr<TFrmLogWindow> window(CreateForm<TFrmLogWindow>(nullptr, log_));
  EXPECT_EQ(window->Caption(), "Log");
  EXPECT_EQ(window->ClientWidth(), 631);
  EXPECT_EQ(window->ClientHeight(), 573);
  EXPECT_EQ(window->Position(), poOwnerFormCenter);
  EXPECT_TRUE(window->KeyPreview);
  EXPECT_EQ(window->PanelClient->Parent(), window.get());
  EXPECT_EQ(window->PanelBottom->Parent(), window->PanelClient);
  EXPECT_EQ(window->PageControl->Parent(), window->PanelBottom);
  EXPECT_EQ(window->TabLog->PageControl(), window->PageControl);
  EXPECT_EQ(window->TabLog->Caption(), "Log");
  EXPECT_EQ(window->MemoLog->Parent(), window->TabLog);
  EXPECT_EQ(window->MemoLog->Align(), alClient);
  EXPECT_EQ(window->MemoLog->Tag, 1) << "the entries are not translated";
  EXPECT_EQ(window->MemoLog->Color(), clBlack);
  EXPECT_EQ(window->MemoLog->Font().Color(), clLime);
  EXPECT_EQ(window->MemoLog->Font().Height(), -12);
  EXPECT_EQ(window->MemoLog->ScrollBars(), ssBoth);
}

TEST_F(FrmLogWindowTest, EntriesOfEveryThreadArriveInOrderWhileDetailedLoggingIsOn) {
  TOwnedPtr<TFrmLogWindow> window(CreateForm<TFrmLogWindow>(nullptr, log_));
  log_.Write("OPEN STAMBOOM Jansen", kSkipFile);
  log_.Write("", kSkipFile);  // an empty entry shows nothing
  EXPECT_EQ(window->MemoLog->Lines().Count(), 1) << "the main thread's entry shows at once";

  // The worker's entries are numbered so that the checks below can prove their order as well as
  // their arrival.
  std::thread worker([this] {
    for (int i = 0; i < 3; ++i) log_.Write("herstel " + IntToStr(i), kSkipFile);
  });
  worker.join();
  // Hands over the posted entries while DebugLogging is still on; it is switched off only after
  // this, so the last entry alone is held back.
  Simulate::ProcessEvents();
  DebugLogging = false;
  log_.Write("niet getoond", kSkipFile);

  const TStrings& lines = window->MemoLog->Lines();
  // One entry from the main thread plus three from the worker; the empty one and the one written
  // with logging off add no line.
  ASSERT_EQ(lines.Count(), 4);
  EXPECT_EQ(lines[0], "OPEN STAMBOOM Jansen");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[i + 1], "herstel " + IntToStr(i));
}

TEST_F(FrmLogWindowTest, WorkerEntriesAfterTheWindowIsGoneReachNothing) {
  TOwnedPtr<TFrmLogWindow> window(CreateForm<TFrmLogWindow>(nullptr, log_));
  std::thread worker([this] { log_.Write("na het sluiten", kSkipFile); });
  worker.join();
  // The order matters: the entry is written while the window exists, the window is destroyed, and
  // then the events run. The pending hand-over must cope with a window that is gone.
  window.reset();  // the posted hand-over is still waiting
  Simulate::ProcessEvents();
  // Here the window is gone before the entry is written, the other half of the case.
  std::thread late([this] { log_.Write("nog later", kSkipFile); });
  late.join();
  Simulate::ProcessEvents();
  // There is nothing left to compare; the test passes by getting here without a crash.
  SUCCEED();
}

TEST_F(FrmLogWindowTest, EditMenuItemsInOrder) {
  TOwnedPtr<TFrmLogWindow> window(CreateForm<TFrmLogWindow>(nullptr, log_));
  EXPECT_EQ(window->MemoLog->PopupMenu(), window->EditMenu);
  // Listed in menu order, since the loop compares by index. Entries without a shortcut use scNone
  // and the separator has image index -1.
  const struct {
    const char* name;
    UnicodeString caption;
    TShortCut shortCut;
    int image;
  } items[] = {
      {"MitKnippen", u"Knippen", ShortCut('X', ssCtrl), 11},   {"MitKopieren", u"Kopiëren", ShortCut('C', ssCtrl), 10},
      {"MitPlakken", u"Plakken", ShortCut('V', ssCtrl), 14},   {"MitVerwijderen", u"Verwijderen", scNone, 9},
      {"N1", u"-", scNone, -1},                                 {"MitSelecteren", u"Alles selecteren", ShortCut('A', ssCtrl), 20},
  };
  TMenuItem* menu = window->EditMenu->Items();
  // Asserted, not just expected, because the loop below indexes six items.
  ASSERT_EQ(menu->Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(menu->Items(i)->Name(), items[i].name);
    EXPECT_EQ(menu->Items(i)->Caption(), items[i].caption) << items[i].name;
    EXPECT_EQ(menu->Items(i)->ShortCut(), items[i].shortCut) << items[i].name;
    EXPECT_EQ(menu->Items(i)->ImageIndex(), items[i].image) << items[i].name;
  }

  log_.Write("regel een", kSkipFile);
  window->Show();
  // The shortcut is sent to the memo, so the window is shown and the memo focused first.
  window->MemoLog->SetFocus();
  Simulate::ProcessEvents();
  Simulate::Key(window->MemoLog, 'A', ssCtrl);
  EXPECT_EQ(window->MemoLog->SelText(), window->MemoLog->Text());
}

TEST_F(FrmLogWindowTest, EditMenuCommandsActOnTheMemo) {
  TOwnedPtr<TFrmLogWindow> window(CreateForm<TFrmLogWindow>(nullptr, log_));
  log_.Write("regel een", kSkipFile);
  log_.Write("regel twee", kSkipFile);
  TMemo* memo = window->MemoLog;
  // Taken before any command runs, as the reference for both the selection and the text after
  // pasting.
  const UnicodeString all = memo->Text();
  // The desktop's clipboard holds plain line feeds.
  const UnicodeString copied = u"regel een\nregel twee\n";

  // The steps build on each other: the selection made here is what copying and deleting act on,
  // and the copied text is what pasting brings back. Cutting needs a new selection, because
  // pasting replaced the memo's content.
  window->MitSelecterenClick(nullptr);
  EXPECT_EQ(memo->SelText(), all);
  window->MitKopierenClick(nullptr);
  EXPECT_EQ(Clipboard().AsText(), copied);
  window->MitVerwijderenClick(nullptr);
  EXPECT_TRUE(memo->Text().IsEmpty());
  window->MitPlakkenClick(nullptr);
  // The clipboard text has plain line feeds, yet pasting must give exactly the memo's earlier
  // text.
  EXPECT_EQ(memo->Text(), all);
  window->MitSelecterenClick(nullptr);
  window->MitKnippenClick(nullptr);
  EXPECT_TRUE(memo->Text().IsEmpty());
  EXPECT_EQ(Clipboard().AsText(), copied);
}

}  // namespace
