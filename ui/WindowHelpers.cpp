/*
 * Corrects the bounds and fonts of forms, reads the pointer and screen, and puts folder, address
 * and date questions to the user. The folder helpers build on one another: SelectFolderInto calls
 * SelectFolder, which first tries OpenFolderIfShiftDown. A folder shown through Shift therefore
 * comes back as "not confirmed", and the field keeps its text. Nothing is remembered between
 * calls.
 */
#include "ui/WindowHelpers.h"

#include <algorithm>

#include "core/DateReading.h"
#include "core/MessageBoxes.h"
#include "core/SystemHelpers.h"
#include "core/Translate.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"

namespace {

constexpr int kMinimumClientSize = 150;
constexpr int kLargeFontSize = -14;
constexpr int kLargeEditHeight = 16;

}  // namespace

bool OpenFolderIfShiftDown(const UnicodeString& folder) {
  if (!KeyState::IsKeyDown(VK_SHIFT) || folder.IsEmpty()) return false;
  // Shift asked for the folder itself: that it may not open is the file manager's to show.
  Shell::OpenFolder(folder);
  return true;
}

void OpenOutsideAddress(const UnicodeString& address) {
  const auto tr = [](const char16_t* text) { return TranslateString(TheTranslate(), text); };
  if (!AskQuestionDefaultNo(tr(u"Deze koppeling gaat naar een adres buiten het rapport:") + u"\n\n" + address + u"\n\n" +
                            tr(u"Dit adres in de browser openen?"))) {
    return;
  }
  if (!Shell::OpenUrl(address)) ShowError(tr(u"De browser kon niet worden gestart."));
}

// Position and size are corrected separately, against fixed lower limits. The far edges of the
// screen are not looked at here; KeepFormOnWorkArea does that.
void ClampFormBounds(TForm& form) {
  if (form.Top() < 0) form.SetTop(0);
  if (form.Left() < 0) form.SetLeft(0);
  if (form.ClientWidth() < kMinimumClientSize) form.SetClientWidth(kMinimumClientSize);
  if (form.ClientHeight() < kMinimumClientSize) form.SetClientHeight(kMinimumClientSize);
}

void KeepFormOnWorkArea(TForm& form) {
  const TBounds area = Screen->WorkArea();
  if (area.Width <= 0 || area.Height <= 0) return;
  // The size comes before the position: std::clamp needs its lower limit not above its upper one,
  // and a form wider than the area would turn them round. With an area from 0 to 1920, a form 800
  // wide at Left 1500 gets the limits 0 and 1120 and moves to 1120.
  if (form.Width() > area.Width) form.SetWidth(area.Width);
  if (form.Height() > area.Height) form.SetHeight(area.Height);
  const int left = std::clamp(form.Left(), area.Left, area.Left + area.Width - form.Width());
  const int top = std::clamp(form.Top(), area.Top, area.Top + area.Height - form.Height());
  if (left != form.Left() || top != form.Top()) form.SetBounds(left, top, form.Width(), form.Height());
}

void ApplyLargeEditFonts(TForm& form, bool large) {
  // False leaves the form as it is; it does not bring back smaller fonts set by an earlier call.
  if (!large) return;
  for (int i = 0; i < form.ComponentCount(); ++i) {
    TComponent* component = form.Components(i);
    const UnicodeString kind = component->ClassName();
    // The exact class name is what makes the static_cast below valid.
    if (kind == "TEdit") {
      auto* edit = static_cast<TEdit*>(component);
      edit->Font().SetSize(kLargeFontSize);
      edit->SetHeight(kLargeEditHeight);
    } else if (kind == "TMemo") {
      static_cast<TMemo*>(component)->Font().SetSize(kLargeFontSize);
    }
  }
}

bool GetCursorPosInWindow(const TControl* window, TPoint& point) {
  if (!window) return false;
  // The result goes through a local, so the caller's point keeps its value when the answer is
  // false.
  const TPoint local = window->ScreenToClient(Screen->CursorPos());
  if (!PointInRect(local, {0, 0, window->Width(), window->Height()})) return false;
  point = local;
  return true;
}

void GetScreenSize(TPoint& point) { point = {Screen->Width(), Screen->Height()}; }

bool SelectFolder(TComponent* owner, UnicodeString& folder) {
  if (OpenFolderIfShiftDown(folder)) return false;
  // Owned by the window while it shows, freed when done.
  TOwnedPtr<TFolderDialog> dialog(new TFolderDialog(owner));
  dialog->Caption = TranslateString(TheTranslate(), "Selecteer map");
  dialog->Title = TranslateString(TheTranslate(), "Selecteer of maak de gewenste map");
  dialog->Directory = folder;
  dialog->AllowCreate = true;
  const bool confirmed = dialog->Execute();
  // Read back after a cancel as well, so callers must go by the answer and not by a changed
  // folder.
  folder = dialog->Directory;
  return confirmed;
}

bool SelectFolderInto(TComponent* owner, TEdit* field) {
  // A copy of the text: SelectFolder may write to it before the answer is known, while the field
  // changes only on a confirmed choice.
  UnicodeString folder = field->Text();
  if (!SelectFolder(owner, folder)) return false;
  field->SetText(folder);
  return true;
}

bool DateFieldsMayBeStored(std::initializer_list<TEdit*> fields) {
  for (TEdit* field : fields) {
    // Stops at the first refused field, so the fields after it are not looked at in this call.
    // Spaces around the text do not count.
    if (DateReading::MayStoreAsRead(field->Text().Trim())) continue;
    // A field that cannot take the focus still makes the answer false.
    if (field->CanFocus()) field->SetFocus();
    return false;
  }
  return true;
}
