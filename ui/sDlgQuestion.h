#pragma once
// The question dialog: the one dialog behind every question, error and information box of the
// program. The box functions (core/MessageBoxes.h) hand it their request through the dialog
// service, which this dialog is while it exists; it shows the request modally and answers how the
// user closed it. It is made once, with the main window as owner, and reused for every box: each
// showing places it where the last one was closed, each hiding puts its buttons back as designed
// and its texts back into Dutch.
//
// Esc and the close box give the cancel answer (Annuleer when it is shown, else Nee) and never
// remember it; the check box counts only for a pressed button, and while it is ticked only the
// button of the answer it remembers can be pressed (MessageBoxes::ButtonsForRememberBox).
#include <cstdint>

#include "platform/runtime/DialogService.h"
#include "ui/DialogPlace.h"
#include "ui/objOrvelinForm.h"

class TBevel;
class TButton;
class TCheckBox;
class TImage;
class TMemo;

class TdlgQuestion : public OrvelinForm, public DialogService {
 public:
  explicit TdlgQuestion(TComponent* owner);

  // Fills the dialog from `request`, shows it modally on the user-interface thread and answers
  // its modal result (6 Ja, 7 Nee, 2 Annuleer; the "OK" of a message is Nee's 7) and the check
  // box. A box asked while this one shows (from a worker, or from inside a box) gets a box of
  // its own.
  DialogAnswer Show(const DialogRequest& request) override;
  using OrvelinForm::Show;

  TImage* imgQuestion;
  TImage* imgInfo;
  TImage* imgError;
  TMemo* memContent;
  TBevel* Bevel1;
  TCheckBox* chkRememberAnswer;
  TButton* butYes;
  TButton* butNo;
  TButton* butAnnuleer;

  // Set before each showing (see DialogRequest).
  DialogRequest::Kind Kind = DialogRequest::Question;
  int RememberMode = -1;
  bool DefaultNo = false;
  bool WithCancel = false;

  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void chkRememberAnswerClick(TObject* Sender);
  void memContentClick(TObject* Sender);

 protected:
  // Keeps the buttons' scaled lefts as designed, and becomes the dialog service.
  void AfterConstruction() override;
  // Hands the service back to the one it stood in for.
  void BeforeDestruction() override;
  bool DialogKey(uint16_t key, TShiftState shift) override;

 private:
  DialogAnswer Ask(const DialogRequest& request);
  // The fields as a request, for the rules every box follows.
  DialogRequest Asked() const;
  void ShowKind();
  TImage* ShownImage() const;

  int designedLeftYes_ = 0;
  int designedLeftNo_ = 0;
  int designedLeftAnnuleer_ = 0;
  bool pressed_ = false;
  DialogService* replaced_ = nullptr;
  DialogPlace place_;
};

// The program's question dialog, from its creation by the main window to its end; null before
// and after.
extern TdlgQuestion* dlgQuestion;
