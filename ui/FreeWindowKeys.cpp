/*
 * Maps F1, F9 and Escape to actions for side windows; each handler returns false for a key it does
 * not answer, so the caller can go on with it.
 */
#include "ui/FreeWindowKeys.h"

#include <utility>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "ui/WindowRegistration.h"
#include "ui/objHelp.h"

namespace FreeWindowKeys {
namespace {

// Empty until a replacement is installed; HandleKey then falls back to objHelp. Installing an
// empty function restores that fallback.
ControlHelp& Help() {
  static ControlHelp help;
  return help;
}

}  // namespace

void InstallControlHelp(ControlHelp help) { Help() = std::move(help); }

bool HandleKey(TForm& form, uint16_t key) {
  if (key == VK_F9) {
    WindowRegistration::ShowAndActivate();
    return true;
  }
  if (key != VK_F1) return false;
  TComponent* topic = form.ActiveControl();
  if (!topic) topic = &form;
  if (Help())
    Help()(topic);
  else
    objHelp::ShowControlHelp(topic);
  return true;
}

// Kept apart from HandleKey, so that a window has to opt in to closing on Escape.
bool CloseOnEscape(TForm& form, uint16_t key) {
  if (key != VK_ESCAPE) return false;
  form.Close();
  return true;
}

}  // namespace FreeWindowKeys
