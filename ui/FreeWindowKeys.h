#pragma once
// The two keys every window beside the main window answers in its key preview: F1 opens the help
// of the window's active control (of the window itself when none is active), F9 brings the window
// registry to the front (WindowRegistration.h). The help is the program's help object's, unless a
// test installs its own.
#include <cstdint>
#include <functional>

class TComponent;
class TForm;

namespace FreeWindowKeys {

// Opens the help topic of a component in place of the help object's ShowControlHelp (tests).
using ControlHelp = std::function<void(TComponent* component)>;
void InstallControlHelp(ControlHelp help);

// Answers F1 (112) and F9 (120) for `form`; true when `key` was one of them.
bool HandleKey(TForm& form, uint16_t key);

// Escape closes a side window that holds no input of its own; true when it did.
bool CloseOnEscape(TForm& form, uint16_t key);

}  // namespace FreeWindowKeys
