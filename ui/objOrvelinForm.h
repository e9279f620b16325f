#pragma once
// The base of every window and dialog of the program. At construction it makes the window follow
// the user's font size, the read-only state and the show-hints preference, and centres
// dialog-bordered windows on the main window.
//
// Forms are built in code: the derived constructor creates the controls at their design bounds
// (font size 10); the adjustments run afterwards, in AfterConstruction, where the derived object is
// complete. A form that must act after scaling overrides AfterConstruction and calls this one first.
#include "platform/widgets/Forms.h"

class OrvelinForm : public TForm {
 public:
  explicit OrvelinForm(TComponent* owner);

  // The font size in points that the current bounds and client size were laid out for: 10 (the
  // design size) until the adjustments end, the configured size afterwards.
  int LayoutFontSize = 10;

  // Scales the bounds of the form's controls from LayoutFontSize to the configured size.
  virtual void ScaleControls();
  // Scales the client size of a form without a sizeable border.
  virtual void ScaleClientSize();
  // Applies the read-only state to `root`'s component tree (null: nothing).
  virtual void ApplyReadOnly(TComponent* root);
  // Applies the show-hints preference to `root`'s component tree (null: nothing).
  virtual void ApplyShowHint(TComponent* root);

  // The base behaviour of the two walks, for overrides and for the window registry, which applies
  // both the base walk and a window's own.
  void ApplyReadOnlyBase(TComponent* root);
  void ApplyShowHintBase(TComponent* root);

 protected:
  void AfterConstruction() override;
};
