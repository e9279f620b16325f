#pragma once
// The message boxes and questions of the window program: the dialog service that TApplication
// installs. Each request is shown as a modal form, so the modal runner answers it in tests.
//
// A question shows "Ja" and "Nee" (and "Annuleer" when asked, never together with the check box);
// a message one "OK". Esc answers Annuleer when it is there, else Nee (a message: OK); so does the
// close box. The check box counts only when the user pressed a button: closing the box never
// remembers an answer.
#include <functional>
#include <memory>

#include "platform/runtime/DialogService.h"
#include "platform/widgets/Forms.h"

class TImage;
class TMemo;
class TCheckBox;
class TButton;

class TMessageBox : public TForm {
 public:
  TMessageBox(TComponent* owner, const DialogRequest& request);

  // The answer for the modal result the box closed with.
  DialogAnswer Answer(int result) const;

  TImage* Picture;
  TMemo* Message;
  TCheckBox* Remember;
  TButton* YesButton;
  TButton* NoButton;
  TButton* CancelButton;
  TButton* OkButton;

 private:
  void RememberClick();

  int rememberMode_;
  bool pressed_ = false;
};

std::unique_ptr<DialogService> MakeMessageBoxService();

namespace MessageBoxes {
// Translates the boxes' own Dutch texts (buttons, check box); without one they stay Dutch.
void SetTextTranslator(std::function<UnicodeString(const UnicodeString&)> translate);
}  // namespace MessageBoxes
