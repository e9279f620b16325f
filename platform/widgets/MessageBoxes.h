#pragma once
// The message boxes and questions of the window program: the dialog service that TApplication
// installs until the program puts its own question dialog in its place. Each request is shown as
// a modal form, so the modal runner answers it in tests.
//
// A question shows "Ja" and "Nee" (and "Annuleer" when asked, never together with the check box);
// a message one "OK". Esc and the close box give the cancel answer: Annuleer when it is there,
// else Nee (a message: OK). The check box counts only when the user pressed a button: closing the
// box never remembers an answer.
//
// The rules in namespace MessageBoxes are those of every message box form, whatever its layout:
// this layer's box and the program's question dialog both follow them.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/runtime/DialogService.h"
#include "platform/widgets/Forms.h"

#include <vector>

class TImage;
class TMemo;
class TCheckBox;
class TButton;
class TControl;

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

 protected:
  bool DialogKey(uint16_t key, TShiftState shift) override;

 private:
  void RememberClick();

  int rememberMode_;
  bool pressed_ = false;
};

std::unique_ptr<DialogService> MakeMessageBoxService();

namespace MessageBoxes {
// Translates the boxes' own Dutch texts (buttons, check box); without one they stay Dutch.
void SetTextTranslator(std::function<UnicodeString(const UnicodeString&)> translate);

// The Dutch caption of the check box of a remember mode: 0 "Onthoud het antwoord", 1 "Deze vraag
// altijd met 'Ja' beantwoorden", 2 "Deze vraag altijd met 'Nee' beantwoorden", any other mode
// "Deze vraag niet weer tonen".
UnicodeString RememberCaption(int mode);
// A question with a remember mode shows the check box.
bool ShowsRememberBox(const DialogRequest& request);
// A question shows "Annuleer" when asked to, and never beside the check box.
bool ShowsCancelButton(const DialogRequest& request);
// What Esc and the close box answer a question: Annuleer when it is shown, else Nee.
int QuestionCancelResult(const DialogRequest& request);

struct ButtonStates {
  bool YesEnabled = true;
  bool NoEnabled = true;
};
// While the check box is ticked only the button of the answer that the mode remembers can be
// pressed: a mode that stores a Yes (1, and 6 for "Deze vraag niet weer tonen") locks "Nee", any
// other mode but 0 locks "Ja". Mode 0 remembers the answer given and locks neither.
ButtonStates ButtonsForRememberBox(int mode, bool checked);
// The answer of a box that closed with `result`: the check box counts when it is shown and ticked
// and the user pressed a button.
DialogAnswer AnswerOf(int result, bool buttonPressed, const TCheckBox& remember);
// The desktop's picture of a box kind, at the image's size.
void LoadKindPicture(TImage& image, DialogRequest::Kind kind);
// Esc does what the close box does (the cancel answer, never remembered): true when `key` is a
// plain Esc and `form` was closed.
bool CloseOnEscape(TForm& form, uint16_t key, TShiftState shift);

// The controls of one box as FitBox places them: the picture at the top left, the message beside
// it, under them the line and the check box (each when given and visible), and the buttons shown,
// left to right, at the bottom right.
struct BoxParts {
  TImage* Picture = nullptr;
  TMemo* Message = nullptr;
  TControl* Line = nullptr;
  TCheckBox* Remember = nullptr;
  std::vector<TButton*> Buttons;
};
// Sizes `form` to what it shows: the message wraps at a readable width and is shown whole, the
// check box and the buttons keep their texts' room, and the box never leaves the work area (a
// message too long for it scrolls). Every box calls this after its texts are final.
void FitBox(TForm& form, const BoxParts& parts);

// Shows `request` in a new box of this layer, on the user-interface thread.
DialogAnswer ShowMessageBox(const DialogRequest& request);
}  // namespace MessageBoxes
