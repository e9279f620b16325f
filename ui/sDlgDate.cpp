/*
 * Builds a small calendar dialog in code and keeps its two date controls equal. A change in either
 * control runs a handler that copies its date into the other, while one shared flag stops that
 * copy from starting another. A double click or Enter sets the modal result, and closing writes
 * the calendar's date through the pointer given to the constructor, which must therefore stay
 * valid until the dialog has closed.
 */
#include "ui/sDlgDate.h"

#include "platform/widgets/ComCtrls.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

TdlgDateTime::TdlgDateTime(TComponent* owner, Clock::DateTime* date) : OrvelinForm(owner), date_(date) {
  SetName("dlgDateTime");
  SetCaption("Kalender");
  SetBorderStyle(bsToolWindow);
  SetBorderIcons(biSystemMenu);
  SetPosition(poDesigned);
  KeyPreview = true;
  SetClientWidth(191);
  SetClientHeight(159);

  Calender = MakeControl<TMonthCalendar>(this, this, "Calender", 0, 0, 193, 137);
  Calender->SetWeekNumbers(true);
  Calender->SetShowToday(false);
  DateTimePicker = MakeControl<TDateTimePicker>(this, this, "DateTimePicker", 0, 137, 191, 22);
  DateTimePicker->SetDateFormat(dfLong);
  DateTimePicker->SetDateMode(dmUpDown);
  // Both start at the same moment; the controls follow each other only from here on.
  const Clock::DateTime now = Clock::Now();
  Calender->SetDate(now);
  DateTimePicker->SetDate(now);

  Calender->OnChange = [this](TObject* sender) { CalenderChange(sender); };
  Calender->OnDblClick = [this](TObject* sender) { CalenderDblClick(sender); };
  DateTimePicker->OnChange = [this](TObject* sender) { DateTimePickerChange(sender); };
  OnKeyPress = [this](TObject* sender, char16_t& key) { FormKeyPress(sender, key); };
  OnShow = [this](TObject*) { TranslateComponent(this); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TdlgDateTime::CalenderChange(TObject*) {
  if (following_) return;
  following_ = true;
  DateTimePicker->SetDate(Calender->Date());
  following_ = false;
}

void TdlgDateTime::DateTimePickerChange(TObject*) {
  if (following_) return;
  following_ = true;
  Calender->SetDate(DateTimePicker->Date());
  following_ = false;
}

void TdlgDateTime::CalenderDblClick(TObject*) {
  TPoint point;
  // The event carries no position, so the pointer is looked up; if that fails, the click counts as
  // one on a day.
  if (GetCursorPosInWindow(Calender, point) && point.y < Calender->TitleHeight()) return;
  SetModalResult(mrOk);
}

void TdlgDateTime::FormKeyPress(TObject* sender, char16_t& key) {
  if (key == u'\r') CalenderDblClick(sender);
}

void TdlgDateTime::FormClose(TObject*, TCloseAction& action) {
  // A null pointer is allowed: the date is then simply not handed back.
  if (date_) *date_ = Calender->Date();
  action = caFree;
}
