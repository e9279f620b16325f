#pragma once
// The calendar dialog: picks a date from a month calendar, with a date field below it that follows
// the calendar and the other way round. It is made with a null owner and the address of the
// caller's variable, which receives the calendar's date whenever the dialog closes; the modal
// result says whether the user accepted it (1, by a double click or Enter on a day). The dialog
// frees itself once the caller has read the result.
#include "platform/runtime/Clock.h"
#include "ui/objOrvelinForm.h"

class TDateTimePicker;
class TMonthCalendar;

class TdlgDateTime : public OrvelinForm {
 public:
  TdlgDateTime(TComponent* owner, Clock::DateTime* date);

  TMonthCalendar* Calender;
  TDateTimePicker* DateTimePicker;

  void CalenderChange(TObject* Sender);
  void DateTimePickerChange(TObject* Sender);
  // Accepts, unless the pointer is over the calendar's month and year navigation.
  void CalenderDblClick(TObject* Sender);
  void FormKeyPress(TObject* Sender, char16_t& Key);
  void FormClose(TObject* Sender, TCloseAction& Action);

 private:
  Clock::DateTime* date_;
  // Set while one control follows the other, so that the change does not echo back.
  bool following_ = false;
};
