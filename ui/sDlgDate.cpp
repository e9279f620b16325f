#include "ui/sDlgDate.h"

#include "platform/widgets/ComCtrls.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

// While it is set, `flag` keeps a change of one control from coming back from the other.
class FollowGuard {
 public:
  explicit FollowGuard(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~FollowGuard() { flag_ = saved_; }
  FollowGuard(const FollowGuard&) = delete;
  FollowGuard& operator=(const FollowGuard&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TdlgDateTime::TdlgDateTime(TComponent* owner, Clock::DateTime* date) : OrvelinForm(owner), date_(date) {
  const FollowGuard guard(following_);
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
  const FollowGuard guard(following_);
  DateTimePicker->SetDate(Calender->Date());
}

void TdlgDateTime::DateTimePickerChange(TObject*) {
  if (following_) return;
  const FollowGuard guard(following_);
  Calender->SetDate(DateTimePicker->Date());
}

void TdlgDateTime::CalenderDblClick(TObject*) {
  TPoint point;
  if (GetCursorPosInWindow(Calender, point) && point.y < Calender->TitleHeight()) return;
  SetModalResult(mrOk);
}

void TdlgDateTime::FormKeyPress(TObject* sender, char16_t& key) {
  if (key == u'\r') CalenderDblClick(sender);
}

void TdlgDateTime::FormClose(TObject*, TCloseAction& action) {
  if (date_) *date_ = Calender->Date();
  action = caFree;
}
