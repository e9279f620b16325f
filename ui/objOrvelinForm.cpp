/*
 * Adapts a newly built form to the user's settings in one fixed sequence: fonts, control bounds,
 * client size, read-only state, hints and position. The two walks for read-only and hints go down
 * the component tree by exact class name and stop at each component they set. The read-only walk
 * can be run again later through ReapplyReadOnly, as the state may change while a window is open.
 */
#include "ui/objOrvelinForm.h"

#include "core/ExclusiveAccess.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "ui/ReapplyReadOnly.h"
#include "ui/objStyle.h"

namespace {

constexpr int kDesignFontSize = 10;

bool IsClass(const TComponent& c, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (c.ClassNameIs(UnicodeString(name))) return true;
  return false;
}

// The system's own texts (tool tips, menus, message boxes) at nine tenths of the font size.
void ApplyScreenFonts() {
  // Whole-number division rounds down: font size 12 gives 108 / 10 = 10.
  const int size = GetFontSize() * 9 / 10;
  Screen->HintFont().SetSize(size);
  Screen->IconFont().SetSize(size);
  Screen->MenuFont().SetSize(size);
  Screen->MessageFont().SetSize(size);
  Screen->CaptionFont().SetSize(size);
}

bool ReadOnlyState() { return ExclusiveAccess.load(); }

}  // namespace

OrvelinForm::OrvelinForm(TComponent* owner) : TForm(owner) {}

void OrvelinForm::AfterConstruction() {
  ApplyScreenFonts();
  LayoutFontSize = kDesignFontSize;
  // The font, read-only and hint walks start at the owner and so reach its other components too;
  // without an owner the base walks do nothing. The scaling starts at the form itself.
  TComponent* owner = Owner();
  ApplyFontSize(owner);
  ScaleControls();
  ScaleClientSize();
  ApplyReadOnly(owner);
  ApplyShowHint(owner);
  // Must follow both scaling steps, which divide by the old value; set earlier, it would make
  // their ratio 1 and leave the design layout unscaled.
  LayoutFontSize = GetFontSize();
  if (BorderStyle() == bsDialog) SetPosition(poMainFormCenter);
  TForm::AfterConstruction();
}

void OrvelinForm::ScaleControls() { ScaleControlBounds(this, LayoutFontSize); }

void OrvelinForm::ScaleClientSize() {
  if (BorderStyle() == bsSizeable) return;
  // At font size 12 a design width of 400 becomes 400 * 12 / 10 = 480. A layout size of 0 counts
  // as the design size, which avoids a division by zero.
  const int divisor = LayoutFontSize == 0 ? kDesignFontSize : LayoutFontSize;
  const int n = GetFontSize();
  SetClientWidth(ClientWidth() * n / divisor);
  SetClientHeight(ClientHeight() * n / divisor);
}

void OrvelinForm::ApplyReadOnly(TComponent* root) { ApplyReadOnlyBase(root); }

void OrvelinForm::ApplyShowHint(TComponent* root) { ApplyShowHintBase(root); }

void ReapplyReadOnly(OrvelinForm& form) {
  form.ApplyReadOnlyBase(&form);
  // The virtual call runs a window's own override after the base walk; without an override the
  // base walk simply runs twice, with the same result.
  form.ApplyReadOnly(&form);
}

void OrvelinForm::ApplyReadOnlyBase(TComponent* root) {
  if (!root) return;
  const bool readOnly = ReadOnlyState();
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* component = root->Components(i);
    if (component->ClassNameIs("TEdit")) {
      static_cast<TEdit*>(component)->SetReadOnly(readOnly);
    } else if (component->ClassNameIs("TMemo")) {
      static_cast<TMemo*>(component)->SetReadOnly(readOnly);
    } else if (IsClass(*component, {"TLabel", "TCheckBox", "TRadioButton", "TAdvOfficeCheckBox"})) {
      if (auto* control = dynamic_cast<TControl*>(component)) control->SetEnabled(!readOnly);
    } else {
      ApplyReadOnlyBase(component);
    }
  }
}

void OrvelinForm::ApplyShowHintBase(TComponent* root) {
  if (!root) return;
  const bool show = nsOrvelinSettings::PreferencesScreenMain.ShowHint;
  for (int i = 0; i < root->ComponentCount(); ++i) {
    TComponent* component = root->Components(i);
    auto* control = dynamic_cast<TControl*>(component);
    if (control && IsClass(*component, {"TEdit", "TMemo", "TLabel", "TCheckBox", "TRadioButton",
                                        "TAdvOfficeCheckBox", "TToolButton", "TSpeedButton", "TImage",
                                        "TDockablePanel"})) {
      control->SetShowHint(show);
    } else {
      ApplyShowHintBase(component);
    }
  }
}
