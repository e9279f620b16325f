/*
 * Runs the date dialog modally on a fixed today and checks that calendar and picker follow each
 * other, which actions accept the date and what reaches the caller. The dialog holds a pointer to
 * the caller's date and writes to it on closing, so the variable must outlive the dialog. Controls
 * are read inside the scripted step, because the dialog frees itself after ShowModal.
 */
#include "ui/sDlgDate.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Simulate.h"
#include "tests/ui/FormTestFixture.h"

namespace {

const Clock::DateTime kNow{2024, 3, 14, 15, 9, 26, 0, 5};

using Ymd = std::tuple<int, int, int>;

Ymd DayOf(const Clock::DateTime& date) { return {date.Year, date.Month, date.Day}; }

Clock::DateTime Day(int year, int month, int day) { return {year, month, day}; }

class DlgDateTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Clock::SetFixedNow(kNow);
  }
  void TearDown() override {
    Clock::ClearFixedNow();
    FormTest::TearDown();
  }

  // Shows a new dialog on `date` while `user` acts in it; answers the modal result once the
  // dialog has freed itself.
  int Run(Clock::DateTime& date, std::function<void(TdlgDateTime&)> user) {
    auto* dialog = CreateForm<TdlgDateTime>(nullptr, &date);
    bool freed = false;
    dialog->OnDestroy = [&freed](TObject*) { freed = true; };
    Script().PushForm([user](TForm& form) { user(static_cast<TdlgDateTime&>(form)); });
    // ShowModal runs the scripted step. The freeing waits in the event queue, so the events are
    // processed before the flag is checked and before the local flag goes.
    const int result = dialog->ShowModal();
    Simulate::ProcessEvents();
    EXPECT_TRUE(freed) << "the dialog frees itself after the caller has read the result";
    return result;
  }
};

TEST_F(DlgDateTest, BothControlsStartTodayAndFollowEachOther) {
  // The date is left unset, so both controls start on the fixed day.
  Clock::DateTime date;
  Clock::DateTime calendarAfterPicker;
  Clock::DateTime pickerAfterCalendar;
  const int result = Run(date, [&](TdlgDateTime& d) {
    EXPECT_EQ(d.Caption(), "Kalender");
    EXPECT_EQ(DayOf(d.Calender->Date()), Ymd(2024, 3, 14));
    EXPECT_EQ(DayOf(d.DateTimePicker->Date()), Ymd(2024, 3, 14));
    EXPECT_TRUE(d.Calender->WeekNumbers());
    EXPECT_FALSE(d.Calender->ShowToday());
    EXPECT_EQ(d.DateTimePicker->DateFormat(), dfLong);
    d.DateTimePicker->SetDate(Day(1901, 7, 2));
    calendarAfterPicker = d.Calender->Date();
    d.Calender->SetDate(Day(1850, 1, 31));
    pickerAfterCalendar = d.DateTimePicker->Date();
    Simulate::CloseBox(&d);
  });
  EXPECT_EQ(DayOf(calendarAfterPicker), Ymd(1901, 7, 2));
  EXPECT_EQ(DayOf(pickerAfterCalendar), Ymd(1850, 1, 31));
  // The close box writes the date all the same; the result says it was not accepted.
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(DayOf(date), Ymd(1850, 1, 31));
}

TEST_F(DlgDateTest, DoubleClickOnADayAcceptsAndOnTheTitleDoesNot) {
  Clock::DateTime date;
  bool stayedAfterTitle = false;
  const int result = Run(date, [&](TdlgDateTime& d) {
    TMonthCalendar* calendar = d.Calender;
    const int title = calendar->TitleHeight();
    ASSERT_GT(title, 0);
    // On the navigation, left of the month name.
    const TPoint onTitle{3, title - 3};
    // The cursor is moved as well as the click sent; the one takes screen coordinates, the other
    // those of the calendar.
    Simulate::MoveCursorTo(calendar->ClientToScreen(onTitle));
    Simulate::DoubleClickAt(calendar, onTitle);
    stayedAfterTitle = d.ModalResult() == mrNone;
    // Half the width and half the height left under the title: a title of 30 in a height of 170
    // gives 30 + 70 = 100.
    const TPoint onDay{calendar->Width() / 2, title + (calendar->Height() - title) / 2};
    Simulate::MoveCursorTo(calendar->ClientToScreen(onDay));
    Simulate::DoubleClickAt(calendar, onDay);
  });
  EXPECT_TRUE(stayedAfterTitle);
  EXPECT_EQ(result, mrOk);
  // Which day lies in the middle depends on the layout, so the test asks just that a date was
  // written.
  EXPECT_NE(date.Year, 0);
}

TEST_F(DlgDateTest, EnterAccepts) {
  Clock::DateTime date;
  const int result = Run(date, [](TdlgDateTime& d) {
    Simulate::MoveCursorTo({-1000, -1000});  // the pointer away from the calendar
    d.DateTimePicker->SetDate(Day(1999, 12, 31));
    Simulate::Key(d.DateTimePicker, VK_RETURN);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(DayOf(date), Ymd(1999, 12, 31));
}

}  // namespace
