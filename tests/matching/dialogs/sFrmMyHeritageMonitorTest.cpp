/*
 * Drives the monitor window directly and reads back what its labels, log and edit menu then hold.
 * The fixture owns one window for each test. SetStatus turns a status record into label texts,
 * AddLine appends to the log, and Show, Hide and Free report to the installed WindowRegistration
 * hooks, which here write to a local list.
 */
#include "matching/dialogs/sFrmMyHeritageMonitor.h"

#include <gtest/gtest.h>

#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/WindowRegistration.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

class MonitorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    monitor = new TFrmMyHeritageMonitor(nullptr);
  }
  void TearDown() override {
    // A test that frees the window itself has to null or replace the pointer, otherwise it would
    // be freed twice here.
    if (monitor) monitor->Free();
    WidgetTest::TearDown();
  }
  // The order is part of the tests: index 0 is the main status text and index 2 the window
  // seconds.
  std::vector<UnicodeString> Labels() const {
    return {monitor->LblStatus->Caption(),         monitor->LblStatusMovar->Caption(),
            monitor->LblWindowsSeconds->Caption(), monitor->LblMaxPerWindow->Caption(),
            monitor->LblLeftWindow->Caption(),     monitor->LblStatusRequestQueue->Caption(),
            monitor->LblQueued->Caption()};
  }
  TFrmMyHeritageMonitor* monitor = nullptr;
};

}  // namespace

TEST_F(MonitorTest, StatusLabelsFollowTheState) {
  MyHeritageRateLimiting limits;
  limits.SetWait(12);
  limits.SetLeftInWindow(5);
  MyHeritageMonitorStatus status;
  // The status holds a pointer, so the limits must outlive the SetStatus calls that read them.
  status.RateLimiting = &limits;
  status.QueueOpen = true;
  status.QueueLength = 3;
  status.State = MatchStatus::Wait;
  monitor->SetStatus(status);
  EXPECT_EQ(Labels(), (std::vector<UnicodeString>{u"Wait 12 sec", u"Online", u"60", u"30", u"5", u"Opened", u"3"}));
  // The limits stay attached with 5 left, yet a bad token shows zeros. The queue length is
  // independent of both and stays 3.
  status.State = MatchStatus::BadToken;
  status.QueueOpen = false;
  monitor->SetStatus(status);
  EXPECT_EQ(Labels(), (std::vector<UnicodeString>{u"Offline", u"Bad token", u"0", u"0", u"0", u"Closed", u"3"}));
  status.State = MatchStatus::Online;
  monitor->SetStatus(status);
  status.State = MatchStatus::UnknownError;  // keeps the last state text
  monitor->SetStatus(status);
  EXPECT_EQ(Labels()[0], u"Online");
  EXPECT_EQ(Labels()[2], u"0");
}

TEST_F(MonitorTest, LinesAreAppendedWithAnOptionalTimeStamp) {
  // An empty text adds nothing, not even a time stamp, while the single space below counts as a
  // line.
  monitor->AddLine(u"", true);
  EXPECT_EQ(monitor->MemoLog->Lines().Count(), 0);
  monitor->AddLine(u"Matches found: 3", true);
  monitor->AddLine(u" ", false);
  ASSERT_EQ(monitor->MemoLog->Lines().Count(), 2);
  const UnicodeString stamped = monitor->MemoLog->Lines()[0];
  EXPECT_TRUE(stamped.EndsWith(u" -> Matches found: 3"));
  EXPECT_EQ(stamped.Length(), 11 + 4 + 16);  // hh:mm:ss:cc
  EXPECT_EQ(monitor->MemoLog->Lines()[1], u" ");
}

TEST_F(MonitorTest, ShownItIsInTheWindowListAsKind18AndItsLogHasTheEditMenu) {
  std::vector<std::pair<TForm*, int>> registered;
  monitor->Free();
  monitor = CreateForm<TFrmMyHeritageMonitor>(nullptr);
  WindowRegistration::Install({[&](TForm* form, int kind) { registered.push_back({form, kind}); },
                               [&](TForm* form) {
                                 // Erasing by form makes a repeated removal harmless.
                                 std::erase_if(registered, [form](const auto& entry) { return entry.first == form; });
                               },
                               {},
                               {}});
  monitor->Show();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0].first, monitor);
  EXPECT_EQ(registered[0].second, 18);
  monitor->Hide();
  EXPECT_TRUE(registered.empty());
  monitor->Show();
  monitor->Free();  // a window freed while shown leaves the list too
  monitor = nullptr;
  EXPECT_TRUE(registered.empty());
  // The hooks capture the local list by reference, so they must be replaced before it goes out of
  // scope.
  WindowRegistration::Install({});

  monitor = new TFrmMyHeritageMonitor(nullptr);
  ASSERT_EQ(monitor->MemoLog->PopupMenu(), monitor->EditMenu);
  std::vector<UnicodeString> captions;
  TMenuItem* items = monitor->EditMenu->Items();
  for (int i = 0; i < items->Count(); ++i) captions.push_back(items->Items(i)->Caption());
  EXPECT_EQ(captions, (std::vector<UnicodeString>{u"Knippen", u"Kopiëren", u"Plakken", u"Verwijderen", u"-",
                                                  u"Alles selecteren"}));
  EXPECT_EQ(monitor->MemoLog->Font().Name(), u"Courier New");
}
