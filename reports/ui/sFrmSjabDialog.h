#pragma once
// The dialog a report template asks its questions in: radio buttons, check boxes, text fields or
// number fields, one per item of the template's dialog description. Built on the user-interface
// thread while the report thread waits; the answers go back into the description's items.
#include <vector>

#include "ui/objOrvelinForm.h"

class DSet;
class TButton;
class TControl;
class TEdit;
class TGroupBox;
class TPanel;
class TScrollBox;

// The dialog kinds, by the tag codes of the kinds.
namespace SjabDialogKind {
inline constexpr uint32_t Radio = 221;
inline constexpr uint32_t Check = 222;
inline constexpr uint32_t Edit = 223;
inline constexpr uint32_t NumberEdit = 224;
}  // namespace SjabDialogKind

// The state of an item that was never set.
inline constexpr uint32_t kSjabDialogNotSet = 0x80000000u;

class TSjabDialogForm : public OrvelinForm {
 public:
  explicit TSjabDialogForm(TComponent* owner);

  TPanel* PnlBottom;
  TButton* OkKnop;
  TScrollBox* ScrollBox1;
  TGroupBox* GroupBox;
  // The control of each item (the edit of a text or number field), by item index.
  std::vector<TControl*> items;

  void FormResize(TObject* Sender);
  void ScaleClientSize() override;

  // The key filter of number fields: a sign only at the start of a text without one, digits and
  // backspace anywhere; anything else is rejected (turned into 7).
  static void NumberKeyPress(TEdit& edit, char16_t& key);
  // The number a number field starts with when its state is not set: the first run of digits of
  // the value text, skipping leading non-digits.
  static int LeadingNumber(const UnicodeString& text);

  static constexpr int kDesignHeight = 110;
  static constexpr int kGroupDesignHeight = 30;
};

// Builds the dialog for `description`, shows it modally and writes the answers back: true when
// the user chose OK. The description is marked shown in every case.
bool BuildSjabDialog(TComponent* owner, DSet& description);
