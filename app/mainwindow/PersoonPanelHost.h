#pragma once
// What the person panel and its tabs ask of the window: the field events it shares with the other
// parts, the Edit menu's commands, the commit after a change, the window's font and bounds, and
// the relatives' menus, bookmark captions and result button that other parts fill.
#include <cstdint>
#include <functional>

#include "app/mainwindow/PersoonPartHost.h"
#include "platform/runtime/UnicodeString.h"

class PERSOON_RELATIE;
class TMenuItem;
class TObject;
class TPopupMenu;
class TWinControl;

class PersoonPanelHost : public PersoonPartHost {
 public:
  // The relatives a navigation menu goes to.
  enum class RelativeMenu { Ouders, Partner, Kind, Gezin };

  virtual void VeldEnter(TObject* sender) = 0;
  virtual void VeldExit(TObject* sender) = 0;
  virtual void SexClick(TObject* sender) = 0;
  virtual void ColourClick(TObject* sender) = 0;
  virtual void ApplySwitchCaptions() = 0;
  virtual void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) = 0;
  virtual bool SetCommandEnabled(const UnicodeString& name, bool enabled) = 0;
  virtual TWinControl* FocusedControl() const = 0;
  virtual bool IsWindowInFront() const = 0;
  virtual void SetWindowFontHeight(int height) = 0;
  // Left, top, width and height of the window.
  virtual void WindowBounds(int& left, int& top, int& width, int& height) const = 0;
  // Other parts.
  virtual void GotoRelativeClick(RelativeMenu menu, TObject* sender) = 0;
  virtual void FillRelativesPopup(TPopupMenu* menu, const PERSOON_RELATIE& list, const std::function<void(TObject*)>& click,
                                  int kind, int filter) = 0;
  virtual void FillRelativesMenu(TMenuItem* menu, const PERSOON_RELATIE& list, const std::function<void(TObject*)>& click,
                                 int kind, int filter) = 0;
  virtual int PartnerGridRow() const = 0;
  virtual void FillBookmarkCaptions() = 0;
  virtual void SizeOnlineResultButton() = 0;
  virtual void FillTabGroepen() = 0;

 protected:
  ~PersoonPanelHost() = default;
};
