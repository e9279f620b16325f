/*
 * Builds a small frame with three labelled edit boxes for a source and reports when one of them is
 * left with another value than it had on entry. MakeField ties each box to VeldEnter, which
 * remembers the value, and VeldExit, which compares it and calls the callback. Both share one
 * remembered text and one number, so an exit must follow the entry of the same control.
 */
#include "lists/sCmpBronEdit.h"

#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/objStyle.h"

TCmpBronEdit::TCmpBronEdit(TComponent* owner, ChangeCallback onChange) : TFrame(owner), onChange_(std::move(onChange)) {
  SetName("CmpBronEdit");
  SetBounds(0, 0, 320, 120);
  Label2 = MakeControl<TLabel>(this, this, "Label2", 3, 3, 314, 15);
  Label2->SetCaption(u"Hier komen de velden van de bron (archief, akte, ...?)");
  EdtArchief = MakeField("Archief", "EdtArchief", 24);
  EdtAkte = MakeField("Akte", "EdtAkte", 54);
  EdtAkte->SetNumbersOnly(true);
  EdtVraagteken = MakeField("?", "EdtVraagteken", 84);
  ApplyFontSize(owner);
  // Runs after all controls exist, so that each is scaled; fontSize_ is updated last because the
  // scaling still needs the old size.
  ScaleControlBounds(this, fontSize_);
  fontSize_ = GetFontSize();
}

// A field takes 30 units in height: with top 24 the label starts at 24, the box runs from 38 to
// 53, and the next field starts at 54.
TEdit* TCmpBronEdit::MakeField(const char* label, const char* name, int top) {
  auto* caption = MakeControl<TLabel>(this, this, (std::string("Lbl") + name).c_str(), 3, top, 314, 13);
  caption->SetCaption(UnicodeString::FromUtf8(label));
  auto* edit = MakeControl<TEdit>(this, this, name, 3, top + 14, 314, 15);
  edit->SetBorderStyle(bsNone);
  edit->OnEnter = [this](TObject* s) { VeldEnter(s); };
  edit->OnExit = [this](TObject* s) { VeldExit(s); };
  return edit;
}

void TCmpBronEdit::VeldEnter(TObject* sender) {
  if (!sender) return;
  unsupported_ = false;
  if (auto* edit = dynamic_cast<TEdit*>(sender)) {
    enteredText_ = edit->Text();
  } else if (auto* memo = dynamic_cast<TMemo*>(sender)) {
    enteredText_ = memo->Text();
  } else if (auto* label = dynamic_cast<TLabel*>(sender)) {
    enteredText_ = label->Caption();
  } else if (auto* combo = dynamic_cast<TComboBox*>(sender)) {
    enteredValue_ = combo->ItemIndex();
  } else if (auto* box = dynamic_cast<TCheckBox*>(sender)) {
    enteredValue_ = box->Checked() ? 1 : 0;
  } else if (auto* radio = dynamic_cast<TRadioButton*>(sender)) {
    enteredValue_ = radio->Checked() ? 1 : 0;
  } else if (dynamic_cast<TMenuItem*>(sender)) {
    enteredValue_ = 0;
  }
}

void TCmpBronEdit::VeldExit(TObject* sender) {
  if (!sender) return;
  bool changed = false;
  // Typed texts are compared trimmed; the text remembered on entry is not.
  if (auto* edit = dynamic_cast<TEdit*>(sender)) {
    changed = edit->Text().Trim() != enteredText_;
  } else if (auto* memo = dynamic_cast<TMemo*>(sender)) {
    changed = memo->Text().Trim() != enteredText_;
  } else if (auto* label = dynamic_cast<TLabel*>(sender)) {
    changed = label->Caption() != enteredText_;
  } else if (auto* combo = dynamic_cast<TComboBox*>(sender)) {
    changed = combo->ItemIndex() != enteredValue_;
  } else if (auto* box = dynamic_cast<TCheckBox*>(sender)) {
    changed = (box->Checked() ? 1 : 0) != enteredValue_;
  } else if (auto* radio = dynamic_cast<TRadioButton*>(sender)) {
    changed = (radio->Checked() ? 1 : 0) != enteredValue_;
  } else if (auto* item = dynamic_cast<TMenuItem*>(sender)) {
    changed = item->Tag != enteredValue_;
  } else {
    // No value can be compared for other controls, so no change is reported; the next entry resets
    // the flag.
    unsupported_ = true;
  }
  // The callback receives the frame, not the field that changed, and may be empty.
  if (changed && onChange_) onChange_(this);
}
