/*
 * Turns a report template's dialog description into a modal form and stores the answers in the
 * same description. BuildSjabDialog checks the kind, sizes the form from the item count and the
 * font scale, lets PlaceItems make the controls, and after OK lets ReadBack copy their state. The
 * two share the form's items vector, whose order must equal the item order of the description. The
 * form itself supplies the frame, the resizing and the number field rules.
 */
#include "reports/ui/sFrmSjabDialog.h"

#include <algorithm>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ScrollBox.h"
#include "platform/widgets/StdCtrls.h"
#include "recordfiles/RecordSets.h"
#include "ui/WindowTranslation.h"
#include "ui/objStyle.h"

TSjabDialogForm::TSjabDialogForm(TComponent* owner) : OrvelinForm(owner) {
  SetName("SjabDialogForm");
  SetCaption("SjabDialogForm");
  SetPosition(poOwnerFormCenter);
  SetBorderIcons(biSystemMenu);
  SetClientWidth(200);
  SetClientHeight(kDesignHeight);
  PnlBottom = MakeControl<TPanel>(this, this, "PnlBottom", 0, kDesignHeight - 41, 200, 41);
  PnlBottom->SetAlign(alBottom);
  PnlBottom->SetBevelOuter(bvNone);
  OkKnop = MakeControl<TButton>(this, PnlBottom, "OkKnop", 62, 8, 75, 25);
  OkKnop->SetCaption("OK");
  OkKnop->SetDefault(true);
  OkKnop->ModalResult = mrOk;
  ScrollBox1 = MakeControl<TScrollBox>(this, this, "ScrollBox1", 0, 0, 200, kDesignHeight - 41);
  ScrollBox1->SetAlign(alClient);
  GroupBox = MakeControl<TGroupBox>(this, ScrollBox1, "GroupBox", 8, 4, 184, kGroupDesignHeight);
  OnResize = [this](TObject* sender) { FormResize(sender); };
}

// The design sizes belong to font size 10: at size 12 a width of 200 becomes 200 * 12 / 10 = 240.
// Multiplying before dividing keeps the integer division from rounding the factor down to 1.
void TSjabDialogForm::ScaleClientSize() {
  SetClientWidth(ClientWidth() * GetFontSize() / 10);
  SetClientHeight(ClientHeight() * GetFontSize() / 10);
}

namespace {

// Stretches the items to end 12 before the right edge of the group: in a group of 184 an item at
// 12 becomes 184 - 24 = 160 wide. The walk starts at the form and goes down through nested
// containers, so it selects by class name; the OK button keeps its width.
void WidenItems(TWinControl& parent, int groupWidth) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (control->ClassNameIs("TCheckBox") || control->ClassNameIs("TRadioButton") || control->ClassNameIs("TLabel") ||
        control->ClassNameIs("TEdit")) {
      control->SetWidth(std::max(0, groupWidth - (control->Left() + 12)));
    }
    if (auto* inner = dynamic_cast<TWinControl*>(control)) WidenItems(*inner, groupWidth);
  }
}

}  // namespace

void TSjabDialogForm::FormResize(TObject*) { WidenItems(*this, GroupBox->Width()); }

void TSjabDialogForm::NumberKeyPress(TEdit& edit, char16_t& key) {
  const bool atStart = edit.SelStart() == 0 && edit.SelLength() == 0;
  const UnicodeString text = edit.Text();
  const bool signed_ = !text.IsEmpty() && (text[1] == u'-' || text[1] == u'+');
  // With the caret before an existing sign every key is refused, digits included, since typing 5
  // in front of -12 would give 5-12.
  if (atStart && signed_) {
    key = 7;
    return;
  }
  if (atStart && (key == u'+' || key == u'-')) return;
  if (key >= u'0' && key <= u'9') return;
  if (key == 8) return;
  key = 7;
}

int TSjabDialogForm::LeadingNumber(const UnicodeString& text) {
  int i = 1;
  while (i <= text.Length() && !(text[i] >= u'0' && text[i] <= u'9')) ++i;
  int64_t value = 0;
  for (; i <= text.Length() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Capped at each digit, so a long run of digits ends at INT32_MAX and the 64-bit product
    // cannot overflow.
    value = std::min<int64_t>(value * 10 + (text[i] - u'0'), INT32_MAX);
  }
  return static_cast<int>(value);
}

namespace {

int Trunc(double value) { return static_cast<int>(value); }

// The text as a whole number; 0 when it is none.
int NumberOfText(const UnicodeString& text) {
  int value = 0;
  return text.Trim().TryToInt(value) ? value : 0;
}

// Tops with scale 1 and r 20: radio buttons and check boxes come at 17, 37, 57; fields at 37, 77,
// 117, two rows each, to leave room for the label above the edit.
void PlaceItems(TSjabDialogForm& dialog, DSet& description, double s, int r) {
  const uint32_t kind = description.Value2;
  const int n = static_cast<int>(description.Count());
  const int width = static_cast<int>(description.Value1);
  const int controlHeight = Trunc(GetBaseControlHeight() * s) + 3;
  for (int i = 0; i < n; ++i) {
    const SjabDialog& item = *description.Get(i);
    const UnicodeString name = "Item" + IntToStr(i);
    if (kind == SjabDialogKind::Radio || kind == SjabDialogKind::Check) {
      const int top = Trunc(17 * s + i * r);
      // The not-set value is non-zero, so it needs its own test to show as unchecked.
      const bool checked = item.Value != 0 && item.Value != kSjabDialogNotSet;
      if (kind == SjabDialogKind::Radio) {
        auto* button = MakeControl<TRadioButton>(&dialog, dialog.GroupBox, name.ToUtf8().c_str(), 12, top,
                                                 Trunc(width * s - 20), controlHeight);
        button->SetCaption(item.Text1);
        button->SetChecked(checked);
        dialog.items.push_back(button);
      } else {
        auto* box = MakeControl<TCheckBox>(&dialog, dialog.GroupBox, name.ToUtf8().c_str(), 12, top, width - 20,
                                           controlHeight);
        box->SetCaption(item.Text1);
        box->SetChecked(checked);
        dialog.items.push_back(box);
      }
      continue;
    }
    // A field is a label with its edit below it.
    const int top = Trunc(37 * s + 2 * r * i);
    const int spacing = Trunc(3 * s);
    const int editWidth = Trunc(dialog.GroupBox->Width() - 20);
    auto* label = MakeControl<TLabel>(&dialog, dialog.GroupBox, ("Label" + IntToStr(i)).ToUtf8().c_str(), 12,
                                      top - controlHeight - spacing, editWidth, controlHeight);
    label->SetCaption(item.Text1);
    auto* edit = MakeControl<TEdit>(&dialog, dialog.GroupBox, name.ToUtf8().c_str(), 12, top, editWidth,
                                    Trunc(21 * s));
    if (kind == SjabDialogKind::Edit) {
      edit->SetText(item.Text2);
    } else {
      // An unset number starts from the digits in Text2, so "ca. 12 jaar" shows 12. A set one is
      // read as signed: 0xFFFFFFFB shows as -5.
      const int number = item.Value == kSjabDialogNotSet ? TSjabDialogForm::LeadingNumber(item.Text2)
                                                         : static_cast<int32_t>(item.Value);
      edit->SetText(IntToStr(number));
      edit->OnKeyPress = [edit](TObject*, char16_t& key) { TSjabDialogForm::NumberKeyPress(*edit, key); };
    }
    dialog.items.push_back(edit);
  }
}

void ReadBack(const TSjabDialogForm& dialog, DSet& description) {
  const uint32_t kind = description.Value2;
  for (size_t i = 0; i < dialog.items.size(); ++i) {
    auto& item = const_cast<SjabDialog&>(*description.Get(static_cast<int>(i)));
    if (kind == SjabDialogKind::Radio) {
      item.Value = static_cast<TRadioButton*>(dialog.items[i])->Checked() ? 1 : 0;
    } else if (kind == SjabDialogKind::Check) {
      item.Value = static_cast<TCheckBox*>(dialog.items[i])->Checked() ? 1 : 0;
    } else if (kind == SjabDialogKind::Edit) {
      item.Text2 = static_cast<TEdit*>(dialog.items[i])->Text();
    } else {
      // Text that is no whole number, such as an empty field, is stored as 0; a negative number
      // goes in as its 32-bit pattern.
      item.Value = static_cast<uint32_t>(NumberOfText(static_cast<TEdit*>(dialog.items[i])->Text()));
    }
  }
}

}  // namespace

bool BuildSjabDialog(TComponent* owner, DSet& description) {
  const uint32_t kind = description.Value2;
  const bool known = kind == SjabDialogKind::Radio || kind == SjabDialogKind::Check ||
                     kind == SjabDialogKind::Edit || kind == SjabDialogKind::NumberEdit;
  // Set before the kind is tested, so an unknown kind and a cancelled dialog leave the mark too.
  description.Flag = true;
  if (!known) return false;
  const double s = GetFontScale();
  const int n = static_cast<int>(description.Count());
  const int r = Trunc(20 * s);
  const int limit = Screen->Height() - 40;
  TOwnedPtr<TSjabDialogForm> dialog(CreateForm<TSjabDialogForm>(owner));
  const bool fields = kind == SjabDialogKind::Edit || kind == SjabDialogKind::NumberEdit;
  // With scale 1, three radio buttons give 3 * 20 = 60, so a group height of 60 + 30 = 90 and a
  // form height of 60 + 110 = 170. Two fields give 50 here plus 40 below, so 120 and 200.
  const int extra = fields ? Trunc(n * r + 10 * s) : n * r;
  dialog->SetCaption(description.Text1);
  dialog->GroupBox->SetCaption(description.Text2);
  dialog->SetWidth(Trunc((static_cast<int>(description.Value1) + 30) * s));
  dialog->GroupBox->SetWidth(Trunc(static_cast<int>(description.Value1) * s));
  dialog->GroupBox->SetHeight(extra + n * (fields ? r : 0) + TSjabDialogForm::kGroupDesignHeight);
  // A long list stops at the screen height less 40; the scroll box then gives access to the rest.
  dialog->SetHeight(std::min(extra + n * (fields ? r : 0) + TSjabDialogForm::kDesignHeight, limit));
  PlaceItems(*dialog, description, s, r);
  dialog->ScrollBox1->UpdateScrollRange();
  TranslateComponent(dialog.get());
  // Any other way of closing leaves the items as they were.
  if (dialog->ShowModal() != mrOk) return false;
  ReadBack(*dialog, description);
  return true;
}
