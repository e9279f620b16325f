#pragma once
// The common part of the free windows that show a frame of the open tree beside the main window
// (the person list and the calendar): each is created once by the main window's opener and then
// reused. It registers with the window registry under its kind when shown, selects its row when
// activated, unregisters when hidden, and keeps its place in its layout section while hidden or
// inactive. It answers F1 and F9. Its tree is held through TreeWindowLink.
#include <cstdint>

#include "platform/widgets/Keyboard.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/TreeWindowLink.h"
#include "ui/objOrvelinForm.h"

class TFrmTreeHost : public OrvelinForm, public TreeWindowLink {
 public:
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

 protected:
  TFrmTreeHost(TComponent* owner, Stamboom* tree, int kind, nsProgrammaSettings::WindowGeometry& geometry);

  // Translated, placed where it stood last (corrected to stay usable), registered.
  void Appear();
  void SelectRow();
  void StorePlace();
  // Its place stored, unregistered.
  void Disappear();

 private:
  int kind_;
  nsProgrammaSettings::WindowGeometry& geometry_;
};
