#include "ui/DialogPlace.h"

#include <cstdlib>

#include "platform/widgets/Forms.h"
#include "ui/WindowHelpers.h"

namespace {

// The desktop may shift a window by a pixel as it frames it; the person moves it further.
constexpr int kMovedAtLeast = 3;

}  // namespace

void DialogPlace::Apply(TForm& form, const nsProgrammaSettings::DialogPosition& remembered) {
  if (remembered.IsStartPlace()) {
    form.PlaceOverOpener();
  } else {
    form.SetBounds(remembered.ScreenLeft, remembered.ScreenTop, form.Width(), form.Height());
    KeepFormOnWorkArea(form);
  }
  openedLeft_ = form.Left();
  openedTop_ = form.Top();
}

void DialogPlace::Keep(const TForm& form, nsProgrammaSettings::DialogPosition& remembered) const {
  if (std::abs(form.Left() - openedLeft_) < kMovedAtLeast && std::abs(form.Top() - openedTop_) < kMovedAtLeast) return;
  remembered.ScreenLeft = form.Left();
  remembered.ScreenTop = form.Top();
}
