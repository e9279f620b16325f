#pragma once
// The small frame in which the fields of one source are typed: the archive, the deed number
// (digits only) and a third field. It tells its host that a field changed when the field is left
// with another value than it had on entry; the host reads and writes the fields itself.
#include <cstdint>
#include <functional>

#include "platform/widgets/Forms.h"

class TEdit;
class TLabel;

class TCmpBronEdit : public TFrame {
 public:
  using ChangeCallback = std::function<void(TObject* sender)>;

  TCmpBronEdit(TComponent* owner, ChangeCallback onChange);

  // Entering and leaving a field; written for any control kind so that further fields can use them.
  void VeldEnter(TObject* sender);
  void VeldExit(TObject* sender);
  // Set when the control left was of a kind the frame does not compare.
  bool Unsupported() const { return unsupported_; }

  TLabel* Label2 = nullptr;
  TEdit* EdtArchief = nullptr;
  TEdit* EdtAkte = nullptr;
  TEdit* EdtVraagteken = nullptr;

 private:
  TEdit* MakeField(const char* label, const char* name, int top);

  ChangeCallback onChange_;
  UnicodeString enteredText_;
  int enteredValue_ = 0;
  bool unsupported_ = false;
  int fontSize_ = 10;
};
