#pragma once
// What the shell's own commands ask of the window: the refresh and the layout after a view
// switch, the Extra menu's captions, the language switch, going to a person, the window's font
// and its closing.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class TFont;

class PersoonShellCommandsHost : public PersoonPartHost {
 public:
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual void LayOutPanes() = 0;
  virtual void ApplySwitchCaptions() = 0;
  // The program's texts, the windows' and Qt's own in the language of that name.
  virtual void SwitchLanguage(const UnicodeString& language) = 0;
  virtual void GotoPersoon(uint32_t personNumber, bool pushHistory) = 0;
  virtual const TFont& WindowFont() const = 0;
  virtual void CloseWindow() = 0;

 protected:
  ~PersoonShellCommandsHost() = default;
};
