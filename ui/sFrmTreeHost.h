#pragma once
// The common part of the free windows that show a frame of the open tree beside the main window
// (the person list and the calendar): each is created once by the main window's opener and then
// reused. It registers with the window registry under its kind when shown, selects its row when
// activated, unregisters when hidden or destroyed, keeps its place in its layout section while
// hidden or inactive, and hides when closed. It answers F1 and F9. Its tree is held through
// TreeWindowLink. A window with more to do overrides the handlers and calls these first.
#include <cstdint>

#include "platform/widgets/Keyboard.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TFrmTreeHost : public OrvelinForm, public TreeWindowLink {
 public:
  // Translated, placed where it stood last (corrected to stay usable), registered.
  virtual void FormShow(TObject* Sender);
  virtual void FormActivate(TObject* Sender);
  virtual void FormDeactivate(TObject* Sender);
  virtual void FormHide(TObject* Sender);
  virtual void FormClose(TObject* Sender, TCloseAction& Action);
  virtual void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

 protected:
  TFrmTreeHost(TComponent* owner, Stamboom* tree, int kind, nsProgrammaSettings::WindowGeometry& geometry);

  void StorePlace();

 private:
  int kind_;
  nsProgrammaSettings::WindowGeometry& geometry_;
};
