#pragma once
// What the person panel and its tabs ask of the window: the field events it shares with the other
// parts, the field with the focus, the commit after a change, and the window's font and bounds.
#include <cstdint>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class TObject;
class TWinControl;

class PersoonPanelHost : public PersoonPartHost {
 public:
  virtual void VeldEnter(TObject* sender) = 0;
  virtual void VeldExit(TObject* sender) = 0;
  virtual void _SEXClick(TObject* sender) = 0;
  virtual void ApplySwitchCaptions() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual TWinControl* FocusedControl() const = 0;
  virtual void SetWindowFontHeight(int height) = 0;
  // Left, top, width and height of the window.
  virtual void WindowBounds(int& left, int& top, int& width, int& height) const = 0;

 protected:
  ~PersoonPanelHost() = default;
};
