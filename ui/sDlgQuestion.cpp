/*
 * Shows message requests in one reusable modal window and turns the way it was closed into an
 * answer. A request arrives in Show, moves to the user-interface thread and is copied into the
 * form's fields by Ask; FormShow then derives buttons, picture, texts, size and place from those
 * fields. FormHide undoes what a showing changed, so the next one starts from the designed state.
 * Construction installs the window as the dialog service and remembers the one it replaces, which
 * destruction puts back.
 */
#include "ui/sDlgQuestion.h"

#include "platform/runtime/Thread.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

TdlgQuestion* dlgQuestion = nullptr;

namespace {

// The message comes translated from the box functions; the window's translation leaves it alone.
constexpr int kUntranslatedTag = 1;

TImage* MakeImage(TdlgQuestion* form, const char* name, DialogRequest::Kind kind) {
  auto* image = MakeControl<TImage>(form, form, name, 8, 8, 40, 40);
  image->SetTransparent(true);
  MessageBoxes::LoadKindPicture(*image, kind);
  return image;
}

TButton* MakeButton(TdlgQuestion* form, const char* name, const char* caption, int left, int result,
                    bool& pressed) {
  auto* button = MakeControl<TButton>(form, form, name, left, 220, 75, 25);
  button->SetCaption(caption);
  button->ModalResult = result;
  // The handler keeps a reference to the flag, so the flag has to live as long as the button; here
  // it is a member of the form that owns the button. It tells a pressed button apart from another
  // way of closing with the same modal result.
  button->OnClick = [&pressed](TObject*) { pressed = true; };
  return button;
}

}  // namespace

TdlgQuestion::TdlgQuestion(TComponent* owner) : OrvelinForm(owner) {
  SetName("dlgQuestion");
  SetCaption("Dialog");
  SetBorderStyle(bsDialog);
  SetBorderIcons(0);
  SetClientWidth(313);
  SetClientHeight(253);

  // The three pictures lie on the same spot; ShowKind makes exactly one of them visible.
  imgQuestion = MakeImage(this, "imgQuestion", DialogRequest::Question);
  imgInfo = MakeImage(this, "imgInfo", DialogRequest::Information);
  imgError = MakeImage(this, "imgError", DialogRequest::Error);
  imgError->SetVisible(false);

  memContent = MakeControl<TMemo>(this, this, "memContent", 68, 14, 232, 155);
  memContent->SetReadOnly(true);
  memContent->SetBorderStyle(bsNone);
  memContent->SetColor(clBtnFace);
  memContent->SetTabStop(false);
  memContent->WantReturns = false;  // Enter answers with the focused button
  memContent->Tag = kUntranslatedTag;
  memContent->OnClick = [this](TObject* sender) { memContentClick(sender); };

  Bevel1 = MakeControl<TBevel>(this, this, "Bevel1", 8, 176, 297, 2);
  Bevel1->SetShape(bsBottomLine);

  chkRememberAnswer = MakeControl<TCheckBox>(this, this, "chkRememberAnswer", 8, 192, 297, 17);
  chkRememberAnswer->SetCaption(MessageBoxes::RememberCaption(6));
  chkRememberAnswer->OnClick = [this](TObject* sender) { chkRememberAnswerClick(sender); };

  butYes = MakeButton(this, "butYes", "Ja", 61, mrYes, pressed_);
  butYes->SetDefault(true);
  butNo = MakeButton(this, "butNo", "Nee", 141, mrNo, pressed_);
  butNo->Cancel = true;
  butAnnuleer = MakeButton(this, "butAnnuleer", "Annuleer", 222, mrCancel, pressed_);
  butAnnuleer->Cancel = true;

  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TdlgQuestion::AfterConstruction() {
  OrvelinForm::AfterConstruction();
  designedLeftYes_ = butYes->Left();
  designedLeftNo_ = butNo->Left();
  designedLeftAnnuleer_ = butAnnuleer->Left();
  // The current service must be read before this one is installed; the other way round the dialog
  // would remember itself and hand the service back to itself when it is destroyed.
  replaced_ = InstalledDialogService();
  InstallDialogService(this);
  dlgQuestion = this;
}

void TdlgQuestion::BeforeDestruction() {
  // If another service has been installed in the meantime, it is left in place.
  if (InstalledDialogService() == this) InstallDialogService(replaced_);
  if (dlgQuestion == this) dlgQuestion = nullptr;
  OrvelinForm::BeforeDestruction();
}

DialogAnswer TdlgQuestion::Show(const DialogRequest& request) {
  DialogAnswer answer;
  // Synchronize waits until the call has run, so the lambda may use the local answer and the
  // caller's request by reference.
  TThread::Synchronize([&] { answer = Ask(request); });
  return answer;
}

DialogAnswer TdlgQuestion::Ask(const DialogRequest& request) {
  // The one window cannot be shown modally twice, and filling it again would overwrite the
  // question still on screen.
  if (Visible()) return MessageBoxes::ShowMessageBox(request);
  SetCaption(request.Caption);
  memContent->SetText(request.Text);
  Kind = request.BoxKind;
  RememberMode = request.RememberMode;
  DefaultNo = request.DefaultNo;
  WithCancel = request.WithCancel;
  // Without this reset, a button pressed in an earlier box would count for this one.
  pressed_ = false;
  const int result = ShowModal();
  return MessageBoxes::AnswerOf(result, pressed_, *chkRememberAnswer);
}

DialogRequest TdlgQuestion::Asked() const {
  DialogRequest request;
  request.BoxKind = Kind;
  request.RememberMode = RememberMode;
  request.DefaultNo = DefaultNo;
  request.WithCancel = WithCancel;
  return request;
}

void TdlgQuestion::FormShow(TObject*) {
  // This copy is taken before WithCancel is overwritten on the next line, so the rules for the
  // check box and the cancel result still see the request as it came in.
  const DialogRequest asked = Asked();
  WithCancel = MessageBoxes::ShowsCancelButton(asked);

  chkRememberAnswer->SetVisible(MessageBoxes::ShowsRememberBox(asked));
  chkRememberAnswer->SetCaption(MessageBoxes::RememberCaption(RememberMode));
  chkRememberAnswer->SetEnabled(true);
  // Every question starts unticked, with both buttons free.
  chkRememberAnswer->SetChecked(false);
  // Called directly because clearing a box that is already clear need not raise a click, while the
  // buttons' states also depend on the new RememberMode.
  chkRememberAnswerClick(chkRememberAnswer);

  if (!WithCancel) butAnnuleer->SetVisible(false);
  CancelResult = Kind == DialogRequest::Question ? MessageBoxes::QuestionCancelResult(asked) : butNo->ModalResult;
  ShowKind();
  // Has to follow ShowKind, which sets Dutch captions, and come before FitBox, which sizes the box
  // to the texts.
  TranslateComponent(this);
  // The box takes the size of its texts, then its stored place, on the work area.
  MessageBoxes::BoxParts parts{ShownImage(), memContent, Bevel1, chkRememberAnswer, {}};
  // Hidden buttons are left out, so they take no part in the layout.
  for (TButton* b : {butYes, butNo, butAnnuleer})
    if (b->Visible()) parts.Buttons.push_back(b);
  MessageBoxes::FitBox(*this, parts);
  place_.Apply(*this, nsProgrammaSettings::QuestionDialog);
  MessageBeep();
}

TImage* TdlgQuestion::ShownImage() const {
  return Kind == DialogRequest::Information ? imgInfo : Kind == DialogRequest::Error ? imgError : imgQuestion;
}

void TdlgQuestion::ShowKind() {
  imgQuestion->SetVisible(Kind == DialogRequest::Question);
  imgInfo->SetVisible(Kind == DialogRequest::Information);
  imgError->SetVisible(Kind == DialogRequest::Error);
  butNo->SetVisible(true);
  // A message has one button, and butNo plays that part with the caption "OK"; its modal result
  // stays mrNo.
  if (Kind != DialogRequest::Question) {
    butYes->SetVisible(false);
    butNo->SetCaption("OK");
    SetActiveControl(butNo);
    return;
  }
  butYes->SetVisible(true);
  butYes->SetCaption("Ja");
  butNo->SetCaption("Nee");
  SetActiveControl(DefaultNo ? butNo : butYes);
}

// Visibility and lefts go back to the designed state, because FormShow only hides the cancel
// button and never shows it again. The Dutch texts have to return too, so that the next
// translation starts from its source language.
void TdlgQuestion::FormHide(TObject*) {
  butAnnuleer->SetVisible(true);
  butYes->SetVisible(true);
  butNo->SetVisible(true);
  butYes->SetLeft(designedLeftYes_);
  butNo->SetLeft(designedLeftNo_);
  butAnnuleer->SetLeft(designedLeftAnnuleer_);
  UntranslateComponent(this);
}

void TdlgQuestion::FormClose(TObject*, TCloseAction&) {
  // Keeps the place for the next showing; the action is left as it came, since the window is
  // reused and must not be freed here.
  place_.Keep(*this, nsProgrammaSettings::QuestionDialog);
}

void TdlgQuestion::chkRememberAnswerClick(TObject*) {
  const MessageBoxes::ButtonStates states =
      MessageBoxes::ButtonsForRememberBox(RememberMode, chkRememberAnswer->Checked());
  butYes->SetEnabled(states.YesEnabled);
  butNo->SetEnabled(states.NoEnabled);
}

void TdlgQuestion::memContentClick(TObject*) {
  // The Yes button may be hidden, as in a message, or disabled by the ticked check box; then the
  // other button gets the focus. If that one cannot take it either, nothing happens.
  TButton* target = butYes->Visible() && butYes->CanFocus() ? butYes : butNo;
  if (target->CanFocus()) target->SetFocus();
}

bool TdlgQuestion::DialogKey(uint16_t key, TShiftState shift) {
  // Escape is tried first; the base form sees the key only when it did not close the box.
  return MessageBoxes::CloseOnEscape(*this, key, shift) || OrvelinForm::DialogKey(key, shift);
}
